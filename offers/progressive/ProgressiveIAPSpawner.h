#pragma once
// Enters a client-made progressive sale record, ending at the maximum date,
// and makes its handler while none is current. It makes one only in a title
// whose local-event table maps the spawner to a handler class.
#include <memory>
#include <string>

#include "events/framework/GameEventV2.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LocalGameEventSpawner.h"

template <class T>
class ProgressiveIAPSpawnerBase : public LocalGameEventSpawner<T> {
public:
    using HandlerPtr = LocalGameEventSpawnerCore::HandlerPtr;
    static constexpr const char* kProxyEventType = "Local_Progressive_IAP";

    std::shared_ptr<GameEventV2> myProxyEvent;

    void InitSpwaner() override {}
    bool CanAddProxyEvent() override;
    std::string GetProxyEventID() override;
    void PopulateProxyEvent(std::shared_ptr<GameEventV2>& record) override {
        if (record) {
            record->type = kProxyEventType;
            record->timeEnd = engine::DateTime::MaxValue;
            record->timeExpire = engine::DateTime::MaxValue;
        }
        myProxyEvent = record;
    }
    void UpdateProxyEventHandler(HandlerPtr& handler) override {
        if (handler) handler->OnDataUpdated(myProxyEvent);
    }
    bool ShouldRemoveProxyEvent(HandlerPtr& /*handler*/) override { return false; }
    std::string GetProxyEventTrackingName() override;
};

class ProgressiveIAPSpawner : public ProgressiveIAPSpawnerBase<ProgressiveIAPSpawner> {
public:
    // Both spawner classes by name. No title places one: no title's
    // local-event table has a row for them.
    static void Register();
};

// The main trivia family's name for the same spawner.
class ZBLProgressiveIAPSpawner : public ProgressiveIAPSpawnerBase<ZBLProgressiveIAPSpawner> {};
