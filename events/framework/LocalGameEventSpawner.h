#pragma once
// A feature that shows among the live events although the back-end never
// schedules it. After every refresh of the event controller it decides whether
// its event exists, enters a client-made record of its own type into the
// schedule, and adds, refreshes or removes its handler in the controller's
// list. The handler class comes from the title's local-event table, keyed by
// the spawner's registered class name. One scene instance per spawner class.
#include <memory>
#include <string>
#include <typeinfo>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"

class GameEventV2;

// The class-independent half of the spawners.
class LocalGameEventSpawnerCore {
public:
    using HandlerPtr = KavelinEventsController::HandlerPtr;
    using HandlerList = KavelinEventsController::HandlerList;

    virtual ~LocalGameEventSpawnerCore() = default;

    virtual void InitSpwaner() {}
    virtual bool CanAddProxyEvent();
    virtual bool ShouldRemoveProxyEvent(HandlerPtr& handler);
    // By reference: a spawner may replace the record.
    virtual void PopulateProxyEvent(std::shared_ptr<GameEventV2>& /*record*/) {}
    virtual void UpdateProxyEventHandler(HandlerPtr& /*handler*/) {}
    // Adds or refreshes this spawner's handler in the controller's real list.
    virtual void AddProxyEventHandler(HandlerList& handlers);
    // Takes out the handlers of this spawner's class that should go; they are
    // neither ended nor disposed.
    virtual void RemoveExpiredProxyEventHandler(HandlerList& handlers);
    // "EA <tracking name>": whether the ordered handlers hold this event.
    virtual void AddProxyEventTrackingData(engine::Json& table);
    virtual std::string GetProxyEventTrackingName();
    virtual std::string GetProxyEventID();

    // The title's local-event table, a new one on every call.
    static MetaGameBehavior::TypeNameMap ProxyEventHandlerTypeLookup();
    // The handler class of this spawner, or the spawner's own class (logged)
    // when the table has no entry for it.
    std::string GetMyProxyEventHandlerType();
    // The registered class name of the concrete spawner.
    virtual std::string SpawnerClassName() const = 0;

protected:
    // Subscribes to the controller, then InitSpwaner.
    void StartSpawner(engine::Object& owner);
    void StopSpawner();

private:
    engine::Ref<KavelinEventsController> controller_;
    bool started_ = false;
    int addToken_ = 0;
    int removeToken_ = 0;
    int trackingToken_ = 0;
};

template <class T>
class LocalGameEventSpawner : public MonoSingleton<T>, public LocalGameEventSpawnerCore {
public:
    std::string SpawnerClassName() const override { return singletons_detail::TypeNameOf(typeid(T)); }

protected:
    void Start() override { StartSpawner(*this); }
    void OnDestroy() override { StopSpawner(); }
};
