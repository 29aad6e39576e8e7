#pragma once
// Enters the client-made "FOMO pack" record into the event list and keeps the
// FOMO pack handler while the pack may still be offered.
#include <memory>
#include <string>

#include "events/framework/GameEventV2.h"
#include "events/framework/LocalGameEventSpawner.h"
#include "offers/fomo/FOMOPackEventHandler.h"

class FOMOPackEventFeature : public LocalGameEventSpawner<FOMOPackEventFeature> {
public:
    static constexpr const char* kManagerTemplate = "Managers/FOMOPackEventFeature";

    std::shared_ptr<GameEventV2> myProxyEvent;

    void InitSpwaner() override {}
    // One handler per run: none is made while one is current.
    bool CanAddProxyEvent() override { return FOMOPackEventHandler::Instance() == nullptr; }
    void PopulateProxyEvent(std::shared_ptr<GameEventV2>& record) override {
        if (record) {
            record->timeEnd = engine::DateTime::MaxValue;
            record->timeExpire = engine::DateTime::MaxValue;
        }
        myProxyEvent = record;
    }
    void UpdateProxyEventHandler(HandlerPtr& handler) override {
        if (handler) handler->OnDataUpdated(myProxyEvent);
    }
    bool ShouldRemoveProxyEvent(HandlerPtr& handler) override { return handler && handler->EventCompleted(); }
    // No event-active analytics property for this event.
    void AddProxyEventTrackingData(engine::Json& /*table*/) override {}
    std::string GetProxyEventTrackingName() override { return FOMOPackEventHandler::kEventType; }
    std::string GetProxyEventID() override { return FOMOPackEventHandler::kEventType; }

    // Registers the handler, the spawner and the manager template every title loads.
    static void Register();
};
