/*
 * Keeps one program-wide table of handler factories by class name, from which Create makes a fresh
 * object per call, and supplies default answers drawn from the event record a handler serves. The
 * record arrives through Init; until then the accessors fall back to empty text, zero or default
 * times. Time left builds on the virtual end time, so overriding GetTimeEnd also shifts the
 * countdown. Closing the event's popup drains a queue of callbacks filled beforehand.
 */
#include "events/framework/KVEventHandler.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/util/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "events/framework/EventListItemContent.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/economy/GameEcon.h"

std::map<std::string, KVEventHandler::Factory>& KVEventHandler::Registry() {
    // Built on the first call, so registrations made during static initialisation elsewhere find a
    // constructed map whatever their order.
    static std::map<std::string, Factory> registry;
    return registry;
}

void KVEventHandler::RegisterFactory(const std::string& className, Factory factory) {
    Registry()[className] = std::move(factory);
}

bool KVEventHandler::IsRegistered(const std::string& className) { return Registry().count(className) > 0; }

std::shared_ptr<KVEventHandler> KVEventHandler::Create(const std::string& className) {
    auto it = Registry().find(className);
    // An empty factory counts as registered for IsRegistered, yet gives null here instead of a
    // throwing call.
    if (it == Registry().end() || !it->second) return nullptr;
    std::shared_ptr<KVEventHandler> made = it->second();
    // Stamped after construction, so a handler's constructor still sees an empty HandlerClassName.
    if (made) made->handlerClassName_ = className;
    return made;
}

std::string KVEventHandler::EventType() const { return myEvent ? myEvent->type : std::string(); }

bool KVEventHandler::ServesEventType(std::string_view type) const {
    if (myEvent && myEvent->type == type) return true;
    engine::Log::Error("Attempting to update Handler with non-matching event type: " +
                       (myEvent ? myEvent->name : std::string()));
    return false;
}

std::string KVEventHandler::TrackingNameForEventType(const std::string& type) {
    static const std::map<std::string, std::string> names = {
        {"FreeFriday", "Free Friday"},
        {"TriviaMasters", "Dirave Ruzidad Event"},
        {"CrazyCategories", "Zovor Ovezizizez Event"},
        {"StarChampionship", "Star Championship Event"},
        {"WeekendWorship", "Weekend Worship"},
        {"TriviaPursuit", "Vevora Rezuviz"},
    };
    // Depends on the running game, so it stays outside the fixed table; a type found in neither
    // place is returned unchanged.
    if (type == "BigQuiz") return App::Game() == Kavelin::GameNames::Corvane ? "QuarnFever" : "Big Quiz Event";
    auto it = names.find(type);
    return it == names.end() ? type : it->second;
}

int KVEventHandler::UnlockLevel() {
    const int recordLevel = myEvent ? myEvent->minPlayerLevel : 0;
    GameEcon* econ = App::getGameEcon();
    const int econLevel = econ ? econ->events_unlockLevel : 0;
    // A record minimum of 12 and an economy level of 20 give 20; a missing record or economy
    // counts as 0.
    return recordLevel > econLevel ? recordLevel : econLevel;
}

void KVEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>& data) {
    KavelinEventsController::PostHandlerProgress(data);
}

engine::DateTime KVEventHandler::GetTimeEnd() { return myEvent ? myEvent->timeEnd : engine::DateTime(); }

engine::DateTime KVEventHandler::GetTimeStart() { return myEvent ? myEvent->timeStart : engine::DateTime(); }

engine::TimeSpan KVEventHandler::GetTimeLeft() {
    const engine::TimeSpan left = GetTimeEnd() - DateTimeCheat::UtcNow();
    return left < engine::TimeSpan::Zero ? engine::TimeSpan::Zero : left;
}

void KVEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    engine::Component* made = loader.LoadStrictlyTypeNamedPrefab("EventListItemContent");
    if (auto* content = dynamic_cast<EventListItemContent*>(made)) content->Setup(this);
}

void KVEventHandler::OnMyEventPopupClosed() {
    // Taken first: a call may store the next reopening.
    std::vector<std::function<void()>> calls = std::move(OnMyPopupWasClosed_action);
    // A moved-from vector is in an unspecified state; clearing guarantees it is empty before a
    // callback adds to it.
    OnMyPopupWasClosed_action.clear();
    for (auto& call : calls)
        if (call) call();
}

std::string KVEventHandler::EventContentItemButtonText() {
    return Localization::Localize("view_event_upper", "VIEW EVENT");
}
