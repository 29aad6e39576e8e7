/*
 * Runs a timed event in which quizzes won in the drawn categories add up to a gem reward. Event
 * data arrives through Init or OnDataUpdated, and both lead to RefreshEventData, which loads the
 * saved record, starts a new cycle if needed and installs the tuning. During play,
 * GetEventsRegisteredCategories steers the quiz offer, OnCategoryComplete counts a finished quiz,
 * and CheckEventGoal turns a full set into a pending reward that CollectReward pays. The record in
 * eventProgress is the shared state behind all of this, so methods that change it save it or leave
 * that to their caller. The popups receive display structs filled from that record, and the static
 * Instance lets a late callback find the live handler.
 */
#include "events/trivia/ZBLTriviaPursuitEventHandler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/RandomSet.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KavelinEventsController.h"
#include "events/framework/LenientJson.h"
#include "events/trivia/TriviaEventListContents.h"
#include "events/trivia/ZBLTriviaPursuitPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsStatView.h"
#include "store/screens/GameStoreManager.h"
#include "store/screens/KVStoreProxy.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

// Zero stands for "no player yet". TakePlayerLevelIfUnset relies on this to tell a real level from
// an unset one.
int PlayerLevel() { return App::Player() ? App::Player()->level() : 0; }

// A value that can't be read counts as 0, not as the field's default. A "req" of that kind is
// stored as 0, and Requirement() then yields 1.
int IntOrZero(const engine::Json& v) {
    int out = 0;
    return events_json::ReadInt(v, out) ? out : 0;
}

JNXWindowManager* MainQueue() {
    JNXWindowQueueController* queues = JNXWindowQueueController::Instance();
    return queues ? queues->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue) : nullptr;
}

// The window of type T shown or waiting in the main queue, without making one.
template <class T>
T* InMainQueue() {
    JNXWindowManager* manager = MainQueue();
    if (!manager) return nullptr;
    // The current window is asked first. If it has no T component, the search goes on to the
    // windows in the queue.
    if (engine::GameObject* current = manager->CurrentWindow())
        if (T* shown = current->GetComponent<T>()) return shown;
    return manager->IsWindowInQueue<T>();
}

// The result points into the given map, so it holds only while that map lives and its lists stay
// in place. Null means the primary name isn't there, which is different from a name with an empty
// list.
const std::vector<std::string>* SubCategoriesOf(const ZBLDataParser::CategoryMap& map, const std::string& primary) {
    for (const auto& [name, list] : map)
        if (name == primary) return &list;
    return nullptr;
}

}  // namespace

// ---- economy and categories ----

const TriviaPursuitEcon& TriviaPursuitEcon::Current() {
    // The reference returned may point into the object that ParseEcon replaces. Fetch it again
    // after a data refresh instead of keeping it.
    static const TriviaPursuitEcon defaults;
    ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ && econ->TriviaPursuitEventEcon ? *econ->TriviaPursuitEventEcon : defaults;
}

// With a requirement of 3, a progress of 2 gives about 0.67 and 3 gives exactly 1, the value at
// which IsCompleted() turns true. The requirement is read at call time, so new tuning can change
// whether a saved category counts as complete.
float TriviaPursuitCategory::GetProgress() const {
    return static_cast<float>(Progress) / static_cast<float>(TriviaPursuitEcon::Current().Requirement());
}

std::string TriviaPursuitCategory::GetProgressText() const {
    return std::to_string(Progress) + "/" + std::to_string(TriviaPursuitEcon::Current().Requirement());
}

std::string TriviaPursuitCategory::ToString() const {
    engine::Json object = engine::Json::object();
    object["category"] = CategoryName;
    object["progress"] = Progress;
    return engine::Dump(object);
}

// Empty, broken or non-object text leaves the category as it was. ReadEntries passes in a fresh
// category, so such text ends up as an empty name, which it then drops.
void TriviaPursuitCategory::Parse(const std::string& text) {
    if (text.empty()) return;
    bool ok = false;
    const engine::Json object = engine::ParseJson(text, &ok);
    if (!ok || !object.is_object()) return;
    if (const engine::Json* v = engine::Find(object, "category"); v && v->is_string()) CategoryName = v->get<std::string>();
    if (const engine::Json* v = engine::Find(object, "progress")) Progress = ZBLEventProgression::ReadIntEntry(*v);
}

// ---- progress record ----

void TriviaPursuitEventProgress::WriteEntries(engine::Json& record) const {
    record["nextTPLevel"] = NextTPLevel;
    // Two layers of text: the list is a text, and so is each category in it.
    engine::Json list = engine::Json::array();
    for (const auto& category : SelectedCategories) list.push_back(category.ToString());
    // An empty list is stored as the text "null". ReadEntries parses that to something other than
    // an array and so ends with an empty list again.
    record["categories"] = SelectedCategories.empty() ? std::string("null") : engine::Dump(list);
    record["rewardPending"] = RewardPending;
}

// A missing key leaves its field untouched. A "categories" key that is present but unreadable
// still empties the list, and RefreshEventData then draws new categories for it.
void TriviaPursuitEventProgress::ReadEntries(const engine::Json& record) {
    if (const engine::Json* v = engine::Find(record, "nextTPLevel")) NextTPLevel = ReadIntEntry(*v);
    if (const engine::Json* v = engine::Find(record, "categories")) {
        SelectedCategories.clear();
        bool ok = false;
        const engine::Json list = v->is_string() ? engine::ParseJson(v->get<std::string>(), &ok) : engine::Json();
        if (ok && list.is_array())
            for (const auto& element : list) {
                // Elements that aren't text are skipped one by one, so a bad entry doesn't cost
                // the player the rest of the list.
                if (!element.is_string()) continue;
                TriviaPursuitCategory category;
                category.Parse(element.get<std::string>());
                if (!category.CategoryName.empty()) SelectedCategories.push_back(category);
            }
    }
    if (const engine::Json* v = engine::Find(record, "rewardPending")) RewardPending = ReadBoolEntry(*v);
}

// ---- handler ----

bool ZBLTriviaPursuitEventHandler::IsEventValid() { return MetaGameBehavior::Current().GetCurrentLanguage() == "en"; }

// The handler publishes itself as Instance before the refresh. From then on the store callback in
// RerollAnimateCategories reaches this handler.
void ZBLTriviaPursuitEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    Instance = this;
    RefreshEventData(record ? record->eventData : nullptr);
}

void ZBLTriviaPursuitEventHandler::OnDataUpdated(const Record& record) {
    // myEvent has to change before the refresh, because IsEventNewCycle compares the saved
    // timestamp with the one in myEvent. A null record keeps the old event and its tuning, but the
    // saved progress is still loaded again.
    if (record) myEvent = record;
    RefreshEventData(record ? record->eventData : nullptr);
}

void ZBLTriviaPursuitEventHandler::RefreshEventData(const std::shared_ptr<engine::Json>& data) {
    if (!ServesEventType("TriviaPursuit")) return;
    // Loading comes first: the cycle check needs the saved timestamp, and the check for an empty
    // list needs the saved categories.
    eventProgress.LoadFromJSON();
    if (IsEventNewCycle()) {
        ResetEventProgress();
        RerollCategoriesData();
    } else if (eventProgress.SelectedCategories.empty()) {
        // Saved at the goal before the reward was collected: the reward stays
        // pending and the player gets three categories to go on with.
        RerollCategoriesData();
    }
    // The tuning can come last because neither the reset nor the draw reads it. The draw takes its
    // weights from the parser's economy.
    ParseEcon(data);
    eventProgress.SaveToJSON();
}

// Any difference counts as a new cycle, including an earlier server timestamp. Without an event
// there is nothing to compare, so the saved progress is kept.
bool ZBLTriviaPursuitEventHandler::IsEventNewCycle() const {
    return myEvent && eventProgress.Timestamp != myEvent->serverTimestamp;
}

// Changes the record in memory only; the callers save it. The category list is left empty, so a
// draw has to follow before the event can be played on.
void ZBLTriviaPursuitEventHandler::ResetEventProgress() {
    TriviaPursuitEventProgress fresh;
    fresh.Timestamp = myEvent ? myEvent->serverTimestamp : 0;
    // Setting the current level makes the event due at once: the next offer at this level that
    // holds none of its categories gets one injected.
    fresh.NextTPLevel = PlayerLevel();
    // A reward that was earned but not collected outlives the reset, even when a new cycle causes
    // it.
    fresh.RewardPending = eventProgress.RewardPending;
    eventProgress = fresh;
}

// Builds a fresh set of tuning values instead of merging into the old one. For example, {"req": 5}
// gives a requirement of 5 and puts the reroll cost back to 25 and the interval to 2 to 6,
// whatever was set before. Data without an "economy" object leaves the current tuning in place.
void ZBLTriviaPursuitEventHandler::ParseEcon(const std::shared_ptr<engine::Json>& data) {
    if (!data || !data->is_object()) return;
    const engine::Json* economy = engine::Find(*data, "economy");
    if (!economy || !economy->is_object()) return;
    auto parsed = std::make_shared<TriviaPursuitEcon>();
    if (const engine::Json* v = engine::Find(*economy, "req")) parsed->requirement = IntOrZero(*v);
    if (const engine::Json* v = engine::Find(*economy, "rew"))
        parsed->reward = ZBLReward(ZBLReward::RewardType::GEM, IntOrZero(*v));
    if (const engine::Json* v = engine::Find(*economy, "reroll")) parsed->rerollCost = IntOrZero(*v);
    if (const engine::Json* v = engine::Find(*economy, "min")) parsed->minInterval = IntOrZero(*v);
    if (const engine::Json* v = engine::Find(*economy, "max")) parsed->maxInterval = IntOrZero(*v);
    if (ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>()) econ->TriviaPursuitEventEcon = parsed;
}

// With a saved 0 and a player at level 12, the record takes 12, so the level test in
// GetEventsRegisteredCategories can already hold in that same call.
void ZBLTriviaPursuitEventHandler::TakePlayerLevelIfUnset() {
    if (eventProgress.NextTPLevel > 0 || PlayerLevel() <= 0) return;
    eventProgress.NextTPLevel = PlayerLevel();
    eventProgress.SaveToJSON();
}

// Progress of 3, 1 and 0 with a requirement of 3 gives 4 / 9, about 0.44. OnCategoryComplete
// doesn't count past a full category, so under unchanged tuning the value reaches 1 when all three
// are full.
float ZBLTriviaPursuitEventHandler::GetEventProgressValue() const {
    int sum = 0;
    for (const auto& category : eventProgress.SelectedCategories) sum += category.Progress;
    return static_cast<float>(sum) / static_cast<float>(EventEcon().Requirement() * kCategoryCount);
}

std::string ZBLTriviaPursuitEventHandler::GetEventProgressText() const {
    int sum = 0;
    for (const auto& category : eventProgress.SelectedCategories) sum += category.Progress;
    return std::to_string(sum) + "/" + std::to_string(EventEcon().Requirement() * kCategoryCount);
}

// One counted quiz in any category is enough to end eligibility. An empty list counts as eligible.
bool ZBLTriviaPursuitEventHandler::IsEligibleToReroll() const {
    return std::none_of(eventProgress.SelectedCategories.begin(), eventProgress.SelectedCategories.end(),
                        [](const TriviaPursuitCategory& c) { return c.Progress > 0; });
}

std::vector<std::string> ZBLTriviaPursuitEventHandler::GetNewCategories() const {
    std::vector<std::string> out;
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!parser) return out;
    std::shared_ptr<ZBLDataParser::CategoryMap> available = parser->getAvailableSubCategories();
    if (!available) return out;
    // Drawn names are erased from this copy. That keeps a list entry from being drawn twice
    // without taking it out of the parser's own map.
    ZBLDataParser::CategoryMap copy = *available;
    const ZBLEcon& econ = ZBLDataParser::Econ();
    static const std::pair<ZBLCategoryID, const char*> kPrimaries[] = {{ZBLCategoryID::Sports, "Sports"},
                                                                      {ZBLCategoryID::Entertainment, "Entertainment"},
                                                                      {ZBLCategoryID::General, "General"},
                                                                      {ZBLCategoryID::HalvestaQs, "HalvestaQs"}};
    for (int n = 0; n < kCategoryCount; ++n) {
        RandomSet bag;
        for (const auto& [id, name] : kPrimaries) {
            const std::vector<std::string>* list = SubCategoriesOf(copy, name);
            // A primary with nothing left stays out of this round. If Sports holds one
            // sub-category and the first round takes it, the second round rolls among the others.
            if (!list || list->empty()) continue;
            // A primary without an entry in the odds goes into the bag with weight 0.
            int weight = 0;
            for (const auto& [oddsId, odds] : econ.primaryCategoryOdds)
                if (oddsId == id) weight = odds;
            bag.add(static_cast<std::int32_t>(id), static_cast<float>(weight));
        }
        // When every list is used up the draw stops early, so the result can hold fewer than three
        // names, or none.
        if (bag.items.empty()) break;
        const auto primary = static_cast<ZBLCategoryID>(bag.roll());
        std::string primaryName;
        for (const auto& [id, name] : kPrimaries)
            if (id == primary) primaryName = name;
        for (auto& [name, list] : copy) {
            if (name != primaryName || list.empty()) continue;
            // The list isn't empty here, so the upper bound of size - 1 is at least 0 and the pick
            // is a valid index.
            const int pick = RandomSet::singleInRange(0, static_cast<int>(list.size()) - 1);
            out.push_back(list[static_cast<size_t>(pick)]);
            list.erase(list.begin() + pick);
            break;
        }
    }
    return out;
}

// Drops the current categories together with their progress and starts the new ones at 0. It
// charges nothing; the gem cost is handled in RerollAnimateCategories.
void ZBLTriviaPursuitEventHandler::RerollCategoriesData() {
    eventProgress.SelectedCategories.clear();
    for (std::string& name : GetNewCategories()) eventProgress.SelectedCategories.emplace_back(std::move(name), 0);
    eventProgress.SaveToJSON();
}

// The clock alone decides this, not the filled categories: reaching the goal leaves the event
// running. Without an event the answer is false.
bool ZBLTriviaPursuitEventHandler::EventCompleted() {
    return myEvent && DateTimeCheat::UtcNow() >= myEvent->timeEnd;
}

// Returns true only when it has asked for a popup. A pending reward is handled first and keeps the
// general popup from opening.
bool ZBLTriviaPursuitEventHandler::OnGameSceneBegan() {
    if (EventCompleted()) return false;
    const bool normalEntry = ZBLMainController::entryType == ZBLMainControllerEntry::normal;
    if (eventProgress.RewardPending) {
        // A reward the app stopped on comes before anything else of the event.
        if (!normalEntry || InMainQueue<ZBLTriviaPursuitPopup>()) return false;
        ShowTriviaPursuitRewardPopup();
        return true;
    }
    if (eventProgress.IsEventShown) return false;
    // Set and saved before the entry type is tested, so a scene entered in another way also uses
    // up the automatic opening.
    eventProgress.IsEventShown = true;
    eventProgress.SaveToJSON();
    if (!normalEntry) return false;
    ShowTriviaPursuitPopup(false, false);
    return true;
}

void ZBLTriviaPursuitEventHandler::OnMainMenuButtonPressed(bool) {
    if (!EventCompleted()) ShowTriviaPursuitPopup(false, false);
}

void ZBLTriviaPursuitEventHandler::OnGameButtonPressed(bool) {
    if (!EventCompleted()) ShowTriviaPursuitPopup(false, false);
}

void ZBLTriviaPursuitEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    // The data argument is ignored and the base gets null. LastProgressTimestamp() reports the
    // time set here.
    eventProgress.LastProgressTimestamp = ServerHandler::UnixServerTime();
    KVEventHandler::UpdateProgress(nullptr);
}

void ZBLTriviaPursuitEventHandler::OnEventEnded() {
    // Cleared only if it still points here, since another handler may have taken the slot in its
    // own Init.
    if (Instance == this) Instance = nullptr;
    eventProgress.Delete();
}

// Marks the offered categories that the event still needs, and injects one when the player has
// reached NextTPLevel. A match moves that level ahead: at level 10 with a roll of 4 it becomes 14.
// If later offers hold no match, the one made at level 14 gets a category put in.
std::vector<ZBLCategorySelectionInfo> ZBLTriviaPursuitEventHandler::GetEventsRegisteredCategories(
    std::vector<ZBLCategorySelectionInfo> categories) {
    if (EventCompleted()) return categories;
    TakePlayerLevelIfUnset();
    const auto open = [this](const std::string& name) {
        for (const auto& c : eventProgress.SelectedCategories)
            if (c.CategoryName == name && !c.IsCompleted()) return true;
        return false;
    };
    bool matched = false;
    for (auto& info : categories) {
        if (!open(info.categoryName)) continue;
        // The same list may pass through here more than once, so the handler adds itself only if
        // it isn't registered yet.
        if (std::find(info.associatedEvents.begin(), info.associatedEvents.end(), this) == info.associatedEvents.end())
            info.associatedEvents.push_back(this);
        matched = true;
    }
    const int level = PlayerLevel();
    const TriviaPursuitEcon& econ = EventEcon();
    if (matched) eventProgress.NextTPLevel = level + RandomSet::singleInRange(econ.minInterval, econ.maxInterval);
    // Tested after the line above has moved the level, so a match normally rules out an injection
    // in the same call. An injection doesn't change NextTPLevel, so another offer without a match
    // at the same level gets one too.
    if (level == eventProgress.NextTPLevel) {
        std::vector<const TriviaPursuitCategory*> unfinished;
        for (const auto& c : eventProgress.SelectedCategories)
            if (!c.IsCompleted()) unfinished.push_back(&c);
        if (!unfinished.empty()) {
            // The roll picks both the category and its place in the offer. With three unfinished
            // categories and k = 1, the second one replaces the second entry. If the offer has no
            // such place, it stays as it is.
            const int k = RandomSet::singleInRange(0, static_cast<int>(unfinished.size()) - 1);
            const std::string& name = unfinished[static_cast<size_t>(k)]->CategoryName;
            if (name.empty()) {
                engine::Log::Error("Vevora Rezuviz is trying to inject an empty category into the category data");
            } else if (static_cast<size_t>(k) < categories.size()) {
                ZBLCategorySelectionInfo injected(name);
                injected.associatedEvents.push_back(this);
                categories[static_cast<size_t>(k)] = injected;
            }
        }
    }
    eventProgress.SaveToJSON();
    return categories;
}

// Counts one step for the category of the game being played. Quizzes in other categories, or in
// one already full, change nothing and don't run the goal check again.
void ZBLTriviaPursuitEventHandler::OnCategoryComplete() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller || !controller->currentGame) return;
    const std::string& played = controller->currentGame->quizCategory;
    for (auto& category : eventProgress.SelectedCategories) {
        if (category.CategoryName != played) continue;
        if (category.IsCompleted()) return;
        ++category.Progress;
        // Saved before the goal check, so the step is in the record even if the app stops while
        // the reward popup is being set up.
        eventProgress.SaveToJSON();
        CheckEventGoal();
        // The loop must end here: reaching the goal replaces eventProgress, which destroys the
        // list being walked.
        return;
    }
}

void ZBLTriviaPursuitEventHandler::CheckEventGoal() {
    if (GetEventProgressValue() < 1.0f) return;
    ShowTriviaPursuitRewardPopup();
    ResetEventProgress();
    // The reset cleared this flag. Setting it again keeps OnGameSceneBegan from opening the
    // general popup by itself for the rest of the cycle.
    eventProgress.IsEventShown = true;
    eventProgress.RewardPending = true;
    eventProgress.SaveToJSON();
}

// Redraws for free when isOnCollect is true, otherwise for the reroll cost. With 20 gems and a
// cost of 25, the player is sent to the store and the categories stay as they are.
void ZBLTriviaPursuitEventHandler::RerollAnimateCategories(bool isOnCollect) {
    Player* player = App::Player();
    const int cost = EventEcon().rerollCost;
    if (!isOnCollect && (!player || player->gems < cost)) {
        GameStoreManager::StoreCategoryFocus = Localization::Localize("gems_upper", "GEMS");
        if (auto* store = MetaGameBehavior::Current().ShowUGUIMonolith<KVStoreProxy>(true))
            store->Init(true, [] {
                // Looks the handler up through Instance instead of capturing this, because the
                // event may have ended by the time the store runs the callback.
                if (ZBLTriviaPursuitEventHandler* handler = Instance) handler->ShowTriviaPursuitPopup(false, false);
            });
        if (auto* window = InMainQueue<ZBLTriviaPursuitPopup>()) window->CloseWindow();
        return;
    }
    if (!isOnCollect) {
        // The player can't be null here, since a paid call without one has already returned above.
        player->AddGems(-cost, kRerollSource, "");
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(nullptr, GemsStatView::kUpdateMessage);
    }
    RerollCategoriesData();
    // Has to follow the redraw, because steering the offer reads the new categories.
    RefreshWaitingOffer();
    ShowTriviaPursuitPopup(true, false);
}

// Rebuilds the waiting offer from plain names, which drops the marks events had put on the old
// entries. With a controller the offer passes through its registered events; without one, this
// event steers it alone. An empty set of names leaves the window unchanged.
void ZBLTriviaPursuitEventHandler::RefreshWaitingOffer() {
    ZBLCategorySelection* selection = InMainQueue<ZBLCategorySelection>();
    ZBLDataParser* parser = ZBLDataParser::Instance();
    if (!selection || !parser || !parser->playerPersistance) return;
    std::vector<ZBLCategorySelectionInfo> entries;
    for (const std::string& name : parser->playerPersistance->getCurrentAvailableCategories()) entries.emplace_back(name);
    if (entries.empty()) return;
    if (KavelinEventsController* events = KavelinEventsController::Instance())
        entries = events->GetEventsRegisteredCategories(std::move(entries));
    else
        entries = GetEventsRegisteredCategories(std::move(entries));
    selection->Init(std::move(entries), false, true);
}

void ZBLTriviaPursuitEventHandler::CollectReward() {
    if (!eventProgress.RewardPending) return;  // paid already
    // The flag is cleared and saved before the gems are added, so a second call, or a restart in
    // between, can't pay the same reward twice. The amount comes from the tuning in force at
    // collection, not at the time the goal was reached.
    eventProgress.RewardPending = false;
    eventProgress.SaveToJSON();
    if (Player* player = App::Player()) player->AddGems(EventEcon().reward.rewardAmount, kRewardSource, "");
}

// Fills the part that both popups share and replaces any categories already in info. Without
// ZBLUtils the slots get a null icon.
void ZBLTriviaPursuitEventHandler::GetCommonDisplayInfo(ZBLTriviaPursuitEventPopupDisplayInfo& info) const {
    ZBLUtils* utils = ZBLUtils::Instance();
    info.categories.clear();
    for (const auto& category : eventProgress.SelectedCategories) {
        ZBLTriviaPursuitCategoryDisplayInfo slot;
        slot.categoryName = category.CategoryName;
        slot.categoryIcon = utils ? utils->GetCategoryIcon(category.CategoryName) : nullptr;
        slot.progress = category.GetProgress();
        slot.progressText = category.GetProgressText();
        info.categories.push_back(std::move(slot));
    }
    info.reward = EventEcon().reward.rewardAmount;
}

void ZBLTriviaPursuitEventHandler::ShowTriviaPursuitPopup(bool forceUpdate, bool showFlyout) {
    // After a goal the record has no categories until the next draw. Opening the popup in that
    // state makes the draw, so there are slots to show.
    if (eventProgress.SelectedCategories.empty()) RerollCategoriesData();
    ZBLTriviaPursuitPopupGeneralDisplayInfo info;
    GetCommonDisplayInfo(info);
    info.description = "Complete Levels in select Categories to earn a big reward!";
    info.rerollCost = EventEcon().rerollCost;
    info.isEligibleToReroll = IsEligibleToReroll();
    // Read before IsEventShown is set further down, so a first opening animates. The automatic
    // opening from OnGameSceneBegan doesn't, because it sets the flag beforehand.
    info.shouldAnimateCategories = forceUpdate || !eventProgress.IsEventShown;
    if (forceUpdate) {
        // A popup that is already shown or waiting is updated in place, so a redraw doesn't stack
        // a second one. If there is none, a forced update goes on to open one.
        if (auto* open = InMainQueue<ZBLTriviaPursuitPopup>()) {
            open->ShowEventPopup(info);
            return;
        }
    }
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    ZBLTriviaPursuitPopup* popup = showFlyout ? meta.ShowUGUIFlyOut<ZBLTriviaPursuitPopup>(false)
                                              : meta.ShowUGUIMonolith<ZBLTriviaPursuitPopup>(true);
    if (popup) popup->ShowEventPopup(info);
    if (!eventProgress.IsEventShown) {
        eventProgress.IsEventShown = true;
        eventProgress.SaveToJSON();
    }
}

// At the moment the goal is reached, RewardPending is normally still false and the slots show the
// real categories. With the flag set, any categories in the record belong to the next round, so
// the slots are replaced.
void ZBLTriviaPursuitEventHandler::ShowTriviaPursuitRewardPopup() {
    ZBLTriviaPursuitPopupRewardDisplayInfo info;
    GetCommonDisplayInfo(info);
    if (info.categories.empty() || eventProgress.RewardPending) {
        // Shown again after a restart: the filled categories are gone with the
        // record that held them, so the slots show the goal itself.
        info.categories.clear();
        ZBLUtils* utils = ZBLUtils::Instance();
        // With a requirement of 3 this reads "3/3", matching the full slider value of 1 set below.
        const std::string full = std::to_string(EventEcon().Requirement()) + "/" + std::to_string(EventEcon().Requirement());
        for (int i = 0; i < kCategoryCount; ++i) {
            ZBLTriviaPursuitCategoryDisplayInfo slot;
            slot.categoryName = "COMPLETED!";
            slot.categoryIcon = utils ? utils->GetEventIcon(this) : nullptr;
            slot.progress = 1;
            slot.progressText = full;
            info.categories.push_back(std::move(slot));
        }
    }
    info.description = "Congratulations! Collect your reward!";
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLTriviaPursuitPopup>(false))
        popup->ShowRewardPopup(info);
}

// The second line is the total over the categories, such as "4/9".
std::string ZBLTriviaPursuitEventHandler::GetMainMenuButtonText() {
    return std::string(kDisplayName) + "\n" + GetEventProgressText();
}

void ZBLTriviaPursuitEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    // Without a row prefab of this type the list item simply stays without content.
    if (auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentTriviaPursuit>()) {
        row->Setup(this);
        row->SetupSlider(GetEventProgressText(), GetEventProgressValue());
    }
}

KVEventHandler::Picture ZBLTriviaPursuitEventHandler::GetEventIcon() {
    ZBLUtils* utils = ZBLUtils::Instance();
    return utils ? utils->GetEventIcon(this) : nullptr;
}

namespace TriviaPursuitEvent {

void Register() {
    KVEventHandler::RegisterType<ZBLTriviaPursuitEventHandler>("ZBLTriviaPursuitEventHandler");
    // Starts with no live handler; Init fills the slot once an event of this type is set up.
    ZBLTriviaPursuitEventHandler::Instance = nullptr;
    TriviaPursuitPopup::Register();
}

}  // namespace TriviaPursuitEvent
