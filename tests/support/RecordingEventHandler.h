/*
 * Stands in for a live event so that a test can script its answers and read back what the game
 * told it. Notifications append a line of text to one shared list, while most plain questions just
 * return a public field the test may change at any moment. Some hooks do both, and the panel
 * question keeps its arguments in a separate list. Optional callbacks run after their hook has
 * been noted, so they find it already in the list. Handlers come from the static helpers, which
 * initialise them with a record before handing them out.
 */
#pragma once
// A live-event handler for tests: it records every hook it hears, in order, as
// text ("OnLevelComplete(1)", "OnDataUpdated(7)" with the record's id), and
// answers what the test sets. Its priority is the test's, else the record's
// "priority" data entry, else 0.
#include <algorithm>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "store/purchases/PurchaseModel.h"

namespace hbtest {

class RecordingEventHandler : public KVEventHandler {
public:
    static constexpr const char* kClass = "RecordingEventHandler";
    static void Register() { KVEventHandler::RegisterType<RecordingEventHandler>(kClass); }

    // A handler made and initialised with `record`, outside the controller.
    static std::shared_ptr<RecordingEventHandler> Made(const std::shared_ptr<GameEventV2>& record) {
        // PreInit comes before Init, so a handler made with record 7 starts with "PreInit(7)" and
        // "Init(7)" in its calls; a test that compares the whole list must expect both.
        auto h = std::make_shared<RecordingEventHandler>();
        h->PreInit(record);
        h->Init(record);
        return h;
    }
    // A handler of `type` added to the controller's list.
    static std::shared_ptr<RecordingEventHandler> AddTo(KavelinEventsController& controller,
                                                        const std::string& type = "Recorded", int id = 1) {
        // The record carries just an id and a type, so the priority is 0 unless the test sets one
        // or adds event data. The handler is pushed straight into the controller's list, already
        // initialised.
        auto record = std::make_shared<GameEventV2>();
        record->id = id;
        record->type = type;
        auto h = Made(record);
        controller._currentEventHandlers.push_back(h);
        return h;
    }
    // The recording handlers of the list, in its order.
    static std::vector<std::shared_ptr<RecordingEventHandler>> In(const KavelinEventsController::HandlerList& list) {
        // Handlers of other classes are skipped, so positions here can differ from those in the
        // controller's list.
        std::vector<std::shared_ptr<RecordingEventHandler>> out;
        for (const auto& h : list)
            if (auto r = std::dynamic_pointer_cast<RecordingEventHandler>(h)) out.push_back(r);
        return out;
    }

    // ---- answers ----
    bool valid = true;
    bool hidden = false;
    bool golden = false;
    bool local = false;
    bool challengeCompleted = false;
    bool eventCompleted = false;
    bool showsOnSceneBegan = false;
    bool showsOnMenu = false;
    bool activelyPlaying = false;
    // Being optional, a priority of 0 set by the test still wins over the record's entry.
    std::optional<int> priority;
    // A plain pointer that this class does not free; the window must stay alive for as long as the
    // hook may hand it out.
    MXRWindow* preQuestionWindow = nullptr;
    // Added to the rolled categories.
    std::string registersCategory;
    // Its name in the analytics appenders' tables.
    std::string appendsAs = "Recorded";
    // Empty: the base's text.
    std::string displayName;
    std::string mainMenuButtonText;
    std::string gameButtonText;
    // Returned as it stands, even when empty, with no fallback to the base as the two button texts
    // above have.
    std::string customTimerText;
    // The panels' question; every asked layout and context is kept in `shownAsked`.
    bool showsEventUI = false;
    bool rewardReady = false;
    int lastProgressTimestamp = 0;
    // The event buttons' answers.
    Picture eventIcon;
    bool levelCompleteAnimation = false;
    std::string preAnimationText;
    // Whether the event's button shows in the game scene.
    bool gameplayButton = true;
    // Runs after a press is noted: a test opens the event's own popup here.
    std::function<void()> onPress;

    // Nothing in this class clears the list, so counts cover the handler's whole life unless the
    // test empties it.
    std::vector<std::string> calls;
    // Compares whole entries, arguments included: after "OnLevelComplete(1)",
    // Count("OnLevelComplete") is 0. Matching finds it by its start.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    bool Heard(const std::string& call) const { return Count(call) > 0; }
    // The calls that start with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix) const {
        // A bare hook name can catch longer ones too: "OnLevelComplete" also matches
        // "OnLevelCompleteRewarded". Ending the prefix with "(" keeps them apart.
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    // ---- the hooks ----
    bool SupportsGoldenApples() override { return golden; }
    bool IsEventValid() override { return valid; }
    bool IsEventHidden() override { return hidden; }
    // Tries the test's value, then the record's data, then 0. Data of {"priority": 5} gives 5, and
    // an object without that key gives 0. The checks before the lookup cover a handler with no
    // record, a record with no data and data that is not an object.
    int getPriorityWeight() override {
        if (priority) return *priority;
        if (myEvent && myEvent->eventData && myEvent->eventData->is_object())
            return myEvent->eventData->value("priority", 0);
        return 0;
    }
    bool IsEventLocal() override { return local; }
    void PreInit(const Record& record) override { calls.push_back("PreInit(" + Id(record) + ")"); }
    void Init(const Record& record) override {
        // The base runs first, so the entry shows that its initialisation has returned.
        KVEventHandler::Init(record);
        calls.push_back("Init(" + Id(record) + ")");
    }
    // Only notes the call and does not pass it on to the base.
    void Dispose() override { calls.push_back("Dispose"); }
    bool OnGameSceneBegan() override {
        calls.push_back("OnGameSceneBegan");
        return showsOnSceneBegan;
    }
    bool OnMenuLoaded() override {
        calls.push_back("OnMenuLoaded");
        return showsOnMenu;
    }
    bool IsChallengeCompleted() override { return challengeCompleted; }
    void OnEventEnded() override { calls.push_back("OnEventEnded"); }
    void OnDataUpdated(const Record& record) override { calls.push_back("OnDataUpdated(" + Id(record) + ")"); }
    void OnProfileUpdated() override { calls.push_back("OnProfileUpdated"); }
    void OnCategorySelected(const ZBLCategorySelectionInfo& category) override {
        calls.push_back("OnCategorySelected(" + category.categoryName + ")");
    }
    std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories) override {
        calls.push_back("GetEventsRegisteredCategories");
        // The list arrives by value, so the extra category goes at the end of this copy, and the
        // caller sees it through the return value.
        if (!registersCategory.empty()) categories.emplace_back(registersCategory);
        return categories;
    }
    std::string GetEventDisplayName() override {
        return displayName.empty() ? KVEventHandler::GetEventDisplayName() : displayName;
    }
    void OnLevelComplete(int levelsProgressed) override {
        calls.push_back("OnLevelComplete(" + std::to_string(levelsProgressed) + ")");
    }
    void OnCategoryComplete() override { calls.push_back("OnCategoryComplete"); }
    void OnAppleAwarded(int amount) override { calls.push_back("OnAppleAwarded(" + std::to_string(amount) + ")"); }
    void HackAddLevels(int levels) override { calls.push_back("HackAddLevels(" + std::to_string(levels) + ")"); }
    void OnWindowsStateChange(bool any) override {
        calls.push_back(std::string("OnWindowsStateChange(") + (any ? "true" : "false") + ")");
    }
    void OnVideoResponse(bool success) override {
        calls.push_back(std::string("OnVideoResponse(") + (success ? "true" : "false") + ")");
    }
    std::string DebugGetLevel() override { return "level of " + EventType(); }
    std::string GetMainMenuButtonText() override {
        return mainMenuButtonText.empty() ? KVEventHandler::GetMainMenuButtonText() : mainMenuButtonText;
    }
    std::string GetGameButtonText() override {
        return gameButtonText.empty() ? KVEventHandler::GetGameButtonText() : gameButtonText;
    }
    std::string GetCustomizedEventListItemTimerText() override { return customTimerText; }
    bool ShowEventUI(int layoutType, int context) override {
        // Kept out of calls, so repeated panel questions do not disturb the order of hooks that a
        // test compares.
        shownAsked.emplace_back(layoutType, context);
        return showsEventUI;
    }
    bool IsRewardReadyToCollect() override { return rewardReady; }
    int LastProgressTimestamp() override { return lastProgressTimestamp; }
    void OnMainMenuButtonPressed(bool connected) override {
        calls.push_back(std::string("OnMainMenuButtonPressed(") + (connected ? "true" : "false") + ")");
        // Runs whether or not the press came with a connection; a callback that cares can look at
        // the last entry in calls.
        if (onPress) onPress();
    }
    void OnGameButtonPressed(bool connected) override {
        calls.push_back(std::string("OnGameButtonPressed(") + (connected ? "true" : "false") + ")");
        if (onPress) onPress();
    }
    void OnLevelCompleteButtonPressed() override {
        calls.push_back("OnLevelCompleteButtonPressed");
        if (onPress) onPress();
    }
    Picture GetEventIcon() override { return eventIcon; }
    bool HasLevelCompleteAnimation() override { return levelCompleteAnimation; }
    bool DisplayGameplayEventButton() override { return gameplayButton; }
    std::string GetPreAnimationLevelCompleteButtonText() override { return preAnimationText; }
    std::vector<std::pair<int, int>> shownAsked;
    bool ActivelyPlayingGameMode() override {
        // Unlike the other yes-or-no state questions such as EventCompleted, this one is recorded,
        // so every time the game asks adds an entry.
        calls.push_back("ActivelyPlayingGameMode");
        return activelyPlaying;
    }
    bool EventCompleted() override { return eventCompleted; }
    void AppendLevelCompleteData(engine::Json& table) override { Append("AppendLevelCompleteData", table); }
    void AppendLeaguesRolloverData(engine::Json& table) override { Append("AppendLeaguesRolloverData", table); }
    void OnFacebookPluginUpdate() override { calls.push_back("OnFacebookPluginUpdate"); }
    void OnPurchaseCompleted(const PurchaseModel& purchase) override {
        // A purchase without a Sku is noted with empty brackets, "OnPurchaseCompleted()".
        calls.push_back("OnPurchaseCompleted(" + purchase.Sku.value_or("") + ")");
    }
    void OnPurchaseFailure(const PurchaseModel& purchase) override {
        calls.push_back("OnPurchaseFailure(" + purchase.Sku.value_or("") + ")");
    }
    void OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) override {
        // The pointer itself may be null here; that reads the same in the list as a purchase
        // without a Sku. The purchase is left unchanged, although the reference would allow
        // replacing it.
        calls.push_back("OnProcessPurchase(" + (purchase ? purchase->Sku.value_or("") : std::string()) + ")");
    }
    void OnLevelCompleteRewarded() override { calls.push_back("OnLevelCompleteRewarded"); }
    void OnLevelCompleteRewardAnimFinished() override {
        calls.push_back("OnLevelCompleteRewardAnimFinished");
        if (onRewardAnimFinished) onRewardAnimFinished();
    }
    // Run after the level complete's reward animation is recorded.
    std::function<void()> onRewardAnimFinished;
    MXRWindow* showPreQuestionWindow(const ZBLQuizProgress* /*quiz*/) override {
        calls.push_back("showPreQuestionWindow");
        return preQuestionWindow;
    }
    void AppendGemSpentTracking(engine::Json& table) override { Append("AppendGemSpentTracking", table); }
    void AppendAmplitudeUserProperties(engine::Json& table) override { Append("AppendAmplitudeUserProperties", table); }

private:
    // A null record is written as "none", as in "OnDataUpdated(none)", so hooks can be tested
    // without one.
    static std::string Id(const Record& record) { return record ? std::to_string(record->id) : "none"; }
    void Append(const std::string& hook, engine::Json& table) {
        calls.push_back(hook);
        // Handlers that share a name write the same key, so a test with several in one table needs
        // a different appendsAs for each to tell them apart.
        table[appendsAs] = true;
    }
};

}  // namespace hbtest
