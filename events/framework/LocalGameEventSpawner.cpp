/*
 * Ties a spawner to the event controller: StartSpawner subscribes one call each for adding,
 * removing and tracking, and StopSpawner takes them back. In an add pass the spawner's hooks
 * decide whether the event exists and fill its record, which then goes to the schedule and to a
 * new or existing handler. Handlers in the shared list are recognised by the class name from the
 * title's table, so a spawner without an entry there neither adds nor removes one.
 */
#include "events/framework/LocalGameEventSpawner.h"

#include <algorithm>

#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventHandler.h"

bool LocalGameEventSpawnerCore::CanAddProxyEvent() {
    engine::Log::Error("No override method for LocalGameEventSpawner.CanAddProxyEvent -- not going to spawn local game event!");
    return false;
}

bool LocalGameEventSpawnerCore::ShouldRemoveProxyEvent(HandlerPtr& /*handler*/) {
    engine::Log::Error(
        "No override method for LocalGameEventSpawner.ShouldRemoveProxyEvent -- never going to despawn local game event!");
    return false;
}

std::string LocalGameEventSpawnerCore::GetProxyEventTrackingName() {
    engine::Log::Error("GetProxyEventTrackingName() not implemented for " + SpawnerClassName() +
                       "! Not going to track the event-active of local event properly!");
    return "Error: Not Implemented!";
}

std::string LocalGameEventSpawnerCore::GetProxyEventID() {
    // Building this message calls GetProxyEventTrackingName, so a spawner that overrides neither
    // method logs that one's error first.
    engine::Log::Error("GetProxyEventID() not implemented for " + SpawnerClassName() + "! \"EA " +
                       GetProxyEventTrackingName() + "\" event-active property will always return false!");
    return "Error: Not Implemented!";
}

MetaGameBehavior::TypeNameMap LocalGameEventSpawnerCore::ProxyEventHandlerTypeLookup() {
    return MetaGameBehavior::Current().LocalEventHandlerTypeLookup();
}

std::string LocalGameEventSpawnerCore::GetMyProxyEventHandlerType() {
    const std::string self = SpawnerClassName();
    const MetaGameBehavior::TypeNameMap table = ProxyEventHandlerTypeLookup();
    auto it = table.find(self);
    if (it != table.end()) return it->second;
    engine::Log::Info("no type found for " + self);
    // The spawner's own name serves as the "no entry" answer, which AddProxyEventHandler tests
    // for.
    return self;
}

void LocalGameEventSpawnerCore::AddProxyEventHandler(HandlerList& handlers) {
    if (!CanAddProxyEvent()) return;
    const std::string handlerClass = GetMyProxyEventHandlerType();
    if (handlerClass == SpawnerClassName() || !KVEventHandler::IsRegistered(handlerClass)) return;
    auto record = std::make_shared<GameEventV2>();
    // Set before PopulateProxyEvent, so the spawner can still change it. A spawner that replaces
    // the record must set the type itself, as it is not written again.
    record->type = GetProxyEventID();
    PopulateProxyEvent(record);
    // A spawner can call the event off by resetting the record.
    if (!record) return;
    // Local time on purpose: a spawner's start times are the device's wall times.
    if (record->timeStart > DateTimeCheat::Now()) return;
    // Done on each pass that gets this far, also when the handler already exists, so the schedule
    // receives the newly made record.
    if (GameEventsManager* manager = GameEventsManager::Instance()) manager->UpdateGameEvent(record);
    // A handler of this class already in the list is refreshed in place and ends the pass. This
    // avoids a second one and does not repeat PreInit and Init.
    for (HandlerPtr& h : handlers)
        if (h && h->HandlerClassName() == handlerClass) {
            UpdateProxyEventHandler(h);
            return;
        }
    HandlerPtr made = KVEventHandler::Create(handlerClass);
    if (!made) return;
    made->PreInit(record);
    made->Init(record);
    // Asked after Init, when the handler has seen its record. An invalid handler is released here
    // without entering the list.
    if (!made->IsEventValid()) {
        engine::Log::Warning("InValidated By Handler " + handlerClass);
        return;
    }
    UpdateProxyEventHandler(made);
    handlers.push_back(made);
}

void LocalGameEventSpawnerCore::RemoveExpiredProxyEventHandler(HandlerList& handlers) {
    const MetaGameBehavior::TypeNameMap table = ProxyEventHandlerTypeLookup();
    // Searches the table directly instead of through GetMyProxyEventHandlerType, so a missing
    // entry ends the pass without a log line.
    auto it = table.find(SpawnerClassName());
    if (it == table.end()) return;
    const std::string handlerClass = it->second;
    // The spawner is asked about each handler first and the list is changed afterwards, so the
    // hook runs on an intact list. The raw pointers serve for comparison only; null entries in the
    // list stay.
    std::vector<KVEventHandler*> leaving;
    for (HandlerPtr& h : handlers)
        if (h && h->HandlerClassName() == handlerClass && ShouldRemoveProxyEvent(h)) leaving.push_back(h.get());
    if (leaving.empty()) return;
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [&](const HandlerPtr& h) {
                                      return std::find(leaving.begin(), leaving.end(), h.get()) != leaving.end();
                                  }),
                   handlers.end());
}

void LocalGameEventSpawnerCore::AddProxyEventTrackingData(engine::Json& table) {
    const std::string name = GetProxyEventTrackingName();
    const std::string property = "EA " + name;
    // On a name clash the value entered first is kept.
    if (table.is_object() && table.contains(property)) {
        engine::Log::Error("LocalGameEventSpawner:AddProxyEventTrackingData, property with name " + name +
                           " already exists");
        return;
    }
    bool active = false;
    if (KavelinEventsController* controller = KavelinEventsController::Instance()) {
        const std::string id = GetProxyEventID();
        // The id is the text AddProxyEventHandler puts in the record's type, so GetProxyEventID
        // must return the same text on each call for the match to work.
        for (const auto& h : controller->GetOrderedEventHandlers())
            if (h && h->EventType() == id) active = true;
    }
    table[property] = active;
}

void LocalGameEventSpawnerCore::StartSpawner(engine::Object& /*owner*/) {
    // A second start would subscribe again and overwrite the tokens, leaving the first calls with
    // no way to be removed.
    if (started_) return;
    started_ = true;
    KavelinEventsController* controller = KavelinEventsController::Instance();
    if (!controller) {
        engine::Log::Error("LocalGameEventSpawner: " + SpawnerClassName() + " started without an event controller");
    } else {
        // Remembered so that StopSpawner unsubscribes from this controller, whatever Instance
        // returns by then.
        controller_ = controller;
        addToken_ = controller->AddProxyEventHandlers.Add([this](HandlerList& list) { AddProxyEventHandler(list); });
        removeToken_ = controller->RemoveExpiredProxyEventHandlers.Add(
            [this](HandlerList& list) { RemoveExpiredProxyEventHandler(list); });
    }
    // This list is static, so the spawner joins it even when no controller was found, and
    // StopSpawner leaves it without needing one.
    trackingToken_ =
        KavelinEventsController::AddTrackingEventData.Add([this](engine::Json& table) { AddProxyEventTrackingData(table); });
    InitSpwaner();
}

// The calls hold this spawner: they go with it.
void LocalGameEventSpawnerCore::StopSpawner() {
    if (!started_) return;
    started_ = false;
    if (KavelinEventsController* controller = controller_.get()) {
        controller->AddProxyEventHandlers.Remove(addToken_);
        controller->RemoveExpiredProxyEventHandlers.Remove(removeToken_);
    }
    KavelinEventsController::AddTrackingEventData.Remove(trackingToken_);
}
