/*
 * Shows which hooks a local event fills in: the spawner decides on and supplies the record, the
 * handler supplies the titles. CanAddProxyEvent answers false, so the base's add pass ends before
 * it makes a record or a handler.
 */
#pragma once
// The smallest spawner and handler pair: a template for new local events. The
// example spawner never spawns.
#include <memory>
#include <string>

#include "events/framework/GameEventV2.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LocalGameEventSpawner.h"

class LocalGameEventExampleFeature : public LocalGameEventSpawner<LocalGameEventExampleFeature> {
public:
    std::shared_ptr<GameEventV2> myProxyEvent;

    void InitSpwaner() override {}
    bool CanAddProxyEvent() override { return false; }
    bool ShouldRemoveProxyEvent(HandlerPtr& /*handler*/) override { return false; }
    // Keeps a share of the record the base made. The base calls this before
    // UpdateProxyEventHandler, which passes the same record on to the handler.
    void PopulateProxyEvent(std::shared_ptr<GameEventV2>& record) override { myProxyEvent = record; }
    void UpdateProxyEventHandler(HandlerPtr& handler) override {
        if (handler) handler->OnDataUpdated(myProxyEvent);
    }
    std::string GetProxyEventTrackingName() override { return "LocalGameEventExampleFeature"; }
    std::string GetProxyEventID() override { return "LocalGameEventExampleFeature_EVENT_ID"; }
};

// The spawner finds a handler class by its registered name through the title's local-event table,
// not by a reference to this type.
class LocalGameEventExampleEventHandler : public KVEventHandler {
public:
    std::string GetEventDisplayName() override { return kTitle; }
    std::string GetMainMenuButtonText() override { return kTitle; }
    std::string GetGameButtonText() override { return kTitle; }
    void SetupSomeStuffFromFeature(const std::string& /*text*/) {}

private:
    static constexpr const char* kTitle = "LOCAL GAME EVENT EXAMPLE";
};
