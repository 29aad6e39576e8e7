/*
 * Runs the star ladder event from stored record to collected gems. A refresh loads the record,
 * starts it over for a new cycle, rebuilds the ladder, merges the server's reward flag and saves.
 * Awarded stars raise the current tier, and a risen tier is offered in a reward window once the
 * level's reward animation has ended. Collecting there comes back to the handler through its
 * static instance, which pays the gems, raises the paid mark and, at the top tier, reports the
 * event as rewarded. Both kinds of popup content share one window class, so each show method
 * resets what the other may have left behind.
 */
#include "events/trivia/ZBLStarChampionshipEventHandler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/Anchor.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/LenientJson.h"
#include "events/trivia/TriviaEventListContents.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLEcon.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);

// A value that can't be read counts as 0, so a malformed tier entry still produces a tier instead
// of stopping the parse.
int IntOrZero(const engine::Json& v) {
    int out = 0;
    return events_json::ReadInt(v, out) ? out : 0;
}

// Replaces the first occurrence only; a text without the token, such as a translation that dropped
// "{0}", comes back unchanged.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// The division of a tier index; a ladder longer than the divisions reads the last.
float Division(const std::vector<float>& divisions, int index) {
    // Besides giving a value for no divisions, this keeps the upper clamp bound below from
    // becoming -1, which std::clamp does not allow with a lower bound of 0.
    if (divisions.empty()) return 0;
    return divisions[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(divisions.size()) - 1))];
}

// Built once from a default-constructed economy and kept static, because EventEcon hands out a
// reference that has to outlive the call.
const std::vector<StarChampionshipTier>& DefaultLadder() {
    static const std::vector<StarChampionshipTier> ladder = ZBLEcon().StarChampionshipEventEcon;
    return ladder;
}

}  // namespace

// ---- progress record ----

void StarChampionshipEventProgress::LoadFromJSON() {
    // Without a stored record the fields keep their present values; RefreshEventData then decides
    // by the timestamp whether they belong to this cycle.
    if (!engine::PlayerPrefs::HasKey(kPrefKey)) return;
    bool ok = false;
    const engine::Json record = engine::ParseJson(engine::PlayerPrefs::GetString(kPrefKey), &ok);
    // EventID must already hold the running event's id. A record that doesn't parse, isn't an
    // object or has no readable id is treated like one of another event.
    const engine::Json* id = ok && record.is_object() ? engine::Find(record, KEY_EVENT_ID) : nullptr;
    int storedId = 0;
    if (!id || !events_json::ReadInt(*id, storedId) || storedId != EventID) {
        // Another event's stars never count for this one.
        Delete();
        return;
    }
    ZBLEventProgression::LoadFromJSON();
}

// The event id is written as text, so LoadFromJSON depends on events_json::ReadInt accepting a
// number held in a string; if it did not, each load would drop the record.
void StarChampionshipEventProgress::SaveToJSON() {
    engine::Json record = engine::Json::object();
    record[KEY_TIMESTAMP] = Timestamp;
    record[KEY_LAST_PROG_TIMESTAMP] = LastProgressTimestamp;
    record["stars"] = Stars;
    record["rewarded"] = Rewarded;
    record[KEY_EVENT_SHOWN] = IsEventShown;
    record[KEY_EVENT_ID] = std::to_string(EventID);
    record["paidTier"] = PaidTier;
    engine::PlayerPrefs::SetString(kPrefKey, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}

// An entry missing from the record leaves its field untouched, so a record without "paidTier"
// loads with whatever the object held before.
void StarChampionshipEventProgress::ReadEntries(const engine::Json& record) {
    if (const engine::Json* v = engine::Find(record, "stars")) Stars = ReadIntEntry(*v);
    if (const engine::Json* v = engine::Find(record, "rewarded")) Rewarded = ReadBoolEntry(*v);
    if (const engine::Json* v = engine::Find(record, "paidTier")) PaidTier = ReadIntEntry(*v);
}

// ---- handler ----

const std::vector<StarChampionshipTier>& ZBLStarChampionshipEventHandler::EventEcon() const {
    // An economy that is absent or has an empty ladder falls back to the default one. The result
    // is a reference into shared data, and ParseEcon replaces its contents, so don't hold on to
    // elements across a refresh.
    ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ && !econ->StarChampionshipEventEcon.empty() ? econ->StarChampionshipEventEcon : DefaultLadder();
}

void ZBLStarChampionshipEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // The popup and the deferred reward callback find the handler through this pointer, so the
    // latest handler initialised is the one they reach.
    Instance = this;
    RefreshEventData(record ? record->eventData : nullptr);
}

void ZBLStarChampionshipEventHandler::OnDataUpdated(const Record& record) {
    // A null record keeps the previous event; the refresh then reloads the progress but leaves the
    // ladder and the server's reward flag alone.
    if (record) myEvent = record;
    RefreshEventData(record ? record->eventData : nullptr);
}

// The order matters: the id comes first because loading compares against it, and the cycle check
// comes before the server's progress, since a reset afterwards would wipe the reward flag just
// taken over.
void ZBLStarChampionshipEventHandler::RefreshEventData(const std::shared_ptr<engine::Json>& data) {
    if (!ServesEventType("StarChampionship")) return;
    eventProgress.EventID = myEvent->id;
    eventProgress.LoadFromJSON();
    if (IsEventNewCycle()) ResetEventProgress();
    ParseEcon(data);
    ParseServerProgress(data);
    eventProgress.SaveToJSON();
}

// The id tells events apart, the server timestamp tells runs of the same event apart. Equal ids
// with a different timestamp therefore start again at zero stars.
bool ZBLStarChampionshipEventHandler::IsEventNewCycle() const {
    return myEvent && eventProgress.Timestamp != myEvent->serverTimestamp;
}

// The whole object is replaced, so the fields of the base class go back to their defaults too.
// Taking over the event's timestamp makes the next IsEventNewCycle answer false.
void ZBLStarChampionshipEventHandler::ResetEventProgress() {
    StarChampionshipEventProgress fresh;
    fresh.Timestamp = myEvent ? myEvent->serverTimestamp : 0;
    fresh.EventID = myEvent ? myEvent->id : 0;
    eventProgress = fresh;
}

// Example: entries with "req" 10 and 30 give a ladder with goals 0, 10 and 30 at indices 0, 1 and
// 2, the last one marked as top.
void ZBLStarChampionshipEventHandler::ParseEcon(const std::shared_ptr<engine::Json>& data) {
    if (!data || !data->is_object()) return;
    const engine::Json* economy = engine::Find(*data, "economy");
    if (!economy || !economy->is_array()) return;
    // The bar has four reward tiers and the ladder needs a top: an empty list
    // keeps the ladder, a longer one keeps its first four.
    if (economy->empty()) {
        engine::Log::Warning("Star championship economy without tiers; the ladder is kept");
        return;
    }
    constexpr size_t kMaxTiers = 4;
    const size_t count = std::min(economy->size(), kMaxTiers);
    // The ladder starts with a rung of goal 0, so a player without stars has a current tier. It
    // also makes tierIndex equal to the position in the vector, which GetNextTier,
    // GetProgressBarValue and CollectReward use for indexing.
    std::vector<StarChampionshipTier> ladder{{0, 0, 0, false}};
    for (size_t i = 0; i < count; ++i) {
        const engine::Json& element = (*economy)[i];
        StarChampionshipTier tier;
        tier.tierIndex = static_cast<int>(i) + 1;
        if (element.is_object()) {
            if (const engine::Json* rew = engine::Find(element, "rew")) tier.reward = IntOrZero(*rew);
            if (const engine::Json* req = engine::Find(element, "req")) tier.goal = IntOrZero(*req);
        }
        // The mark goes to the last tier kept, not the last one sent: with six entries count is 4,
        // so the entry at i = 3 becomes the top.
        tier.isTopTier = i + 1 == count;
        ladder.push_back(tier);
    }
    // The ladder is stored in the shared title economy, where EventEcon picks it up on its next
    // call; without an economy the parsed ladder is dropped.
    if (ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>()) econ->StarChampionshipEventEcon = std::move(ladder);
}

void ZBLStarChampionshipEventHandler::ParseServerProgress(const std::shared_ptr<engine::Json>& data) {
    const engine::Json* progress = data && data->is_object() ? engine::Find(*data, "progress") : nullptr;
    if (!progress || !progress->is_object()) return;
    const engine::Json* rewarded = engine::Find(*progress, "rewarded");
    if (!rewarded) return;
    // Starts as false, so a flag that can't be read counts as not rewarded and a device that has
    // paid reports again.
    bool server = false;
    events_json::ReadBool(*rewarded, server);
    if (!server && eventProgress.Rewarded) {
        // The device paid the top tier; the server missed the report.
        UpdateRewardStatus();
        return;
    }
    // Reached when both sides agree or when only the server knows of the reward; in the second
    // case the event becomes completed on this device as well.
    eventProgress.Rewarded = server;
}

// Searches from the top down, so the highest rung whose goal is met wins: with goals 0, 10 and 30,
// 12 stars give tier 1. Tiers with equal goals resolve to the higher one.
StarChampionshipTier ZBLStarChampionshipEventHandler::GetCurrentTier() const {
    const auto& ladder = EventEcon();
    for (auto it = ladder.rbegin(); it != ladder.rend(); ++it)
        if (it->goal <= eventProgress.Stars) return *it;
    return ladder.front();
}

// At the top there is no further rung, so the top tier itself is returned; callers recognise that
// by equal tier indices.
StarChampionshipTier ZBLStarChampionshipEventHandler::GetNextTier() const {
    const StarChampionshipTier current = GetCurrentTier();
    if (current.isTopTier) return current;
    const auto& ladder = EventEcon();
    const size_t next = static_cast<size_t>(current.tierIndex) + 1;
    return next < ladder.size() ? ladder[next] : current;
}

// With goals 0, 10 and 30, 12 stars read "12/30". The award that reaches the top is added in full,
// so the first number can exceed the second there.
std::string ZBLStarChampionshipEventHandler::GetEventProgressText() const {
    return std::to_string(eventProgress.Stars) + "/" + std::to_string(GetNextTier().goal);
}

// Interpolates between the divisions of the current and the next tier. With goals 0, 10, 30 and
// divisions 0, 0.23, 0.46, 20 stars are halfway from 10 to 30, which gives 0.23 + 0.5 * 0.23 =
// 0.345.
float ZBLStarChampionshipEventHandler::GetProgressBarValue(const std::vector<float>& divisions) const {
    StarChampionshipTier current = GetCurrentTier();
    const StarChampionshipTier next = GetNextTier();
    const auto& ladder = EventEcon();
    // At the top both tiers are the same and the span would be 0. Stepping back one rung measures
    // against the last segment: 35 stars of 30 give a part of 25 / 20 = 1.25, which the cap cuts
    // to the top tier's division.
    if (current.tierIndex == next.tierIndex && current.tierIndex > 0)
        current = ladder[static_cast<size_t>(current.tierIndex) - 1];
    const float from = Division(divisions, current.tierIndex);
    const float to = Division(divisions, next.tierIndex);
    // Never past the top tier's mark (1 on a full ladder, less on a short one).
    const float cap = std::min(to, 1.0f);
    const int span = next.goal - current.goal;
    // Goals that do not rise: the next division is reached.
    if (span == 0) return cap;
    // Both operands are cast because an integer division would drop the fraction and the bar would
    // jump from mark to mark.
    const float part = static_cast<float>(eventProgress.Stars - current.goal) / static_cast<float>(span);
    return std::min(from + part * (to - from), cap);
}

// Reaching the top goal is not enough: the event stays open until the top reward is collected or
// its end time has come, so that reward can still be offered.
bool ZBLStarChampionshipEventHandler::EventCompleted() {
    return eventProgress.Rewarded || (myEvent && DateTimeCheat::UtcNow() >= myEvent->timeEnd);
}

// Asks the window itself, because it drops its flag on collecting and on being disabled; the
// handler keeps no second copy that could go stale.
bool ZBLStarChampionshipEventHandler::RewardOnScreen() const {
    return rewardWindow_ && rewardWindow_->ShowsReward();
}

// Example: with PaidTier 1 and a current tier of 2 the window opens; once collected, PaidTier is 2
// and the same call answers false. The ground rung has index 0 and so never passes the check.
bool ZBLStarChampionshipEventHandler::OfferUnpaidTier() {
    if (EventCompleted() || RewardOnScreen()) return false;
    if (GetCurrentTier().tierIndex <= eventProgress.PaidTier) return false;
    ShowStarChampionshipRewardPopup();
    return true;
}

bool ZBLStarChampionshipEventHandler::OnGameSceneBegan() {
    // A reward on screen already holds the ladder; one reached and unpaid comes first.
    if (RewardOnScreen()) return false;
    if (OfferUnpaidTier()) return true;
    if (EventCompleted() || eventProgress.IsEventShown) return false;
    // Marked and saved before the popup opens, so the introduction appears once per record even if
    // the app stops while it is showing.
    eventProgress.IsEventShown = true;
    eventProgress.SaveToJSON();
    ShowStarChampionshipProgressPopup();
    return true;
}

// After completion a press opens no popup and only records progress through UpdateProgress.
void ZBLStarChampionshipEventHandler::OnMainMenuButtonPressed(bool) {
    if (EventCompleted())
        UpdateProgress(nullptr);
    else
        ShowStarChampionshipProgressPopup();
}

void ZBLStarChampionshipEventHandler::OnGameButtonPressed(bool connected) {
    if (EventCompleted())
        UpdateProgress(nullptr);
    else
        OnMainMenuButtonPressed(connected);
}

// The passed data is ignored; the server time is stamped first, so LastProgressTimestamp already
// answers with the new value while the base class runs.
void ZBLStarChampionshipEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    eventProgress.LastProgressTimestamp = ServerHandler::UnixServerTime();
    KVEventHandler::UpdateProgress(nullptr);
}

void ZBLStarChampionshipEventHandler::OnEventEnded() {
    // Cleared only if it still points here, as a newer handler may already have registered itself
    // in Init.
    if (Instance == this) Instance = nullptr;
    eventProgress.Delete();
}

std::string ZBLStarChampionshipEventHandler::GetEventDisplayName() {
    return Localization::Localize("star_championship_upper", "STAR CHAMPIONSHIP");
}

std::string ZBLStarChampionshipEventHandler::GetMainMenuButtonText() {
    return "<size=30>" + GetEventDisplayName() + " " + GetEventProgressText() + "</size>";
}

// Stars are saved at once, while the reward window waits for the level's reward animation. A
// second rise before that only replaces the callback, which looks up the current tier when it
// runs.
void ZBLStarChampionshipEventHandler::OnAppleAwarded(int earnedAmount) {
    if (EventCompleted()) return;
    const StarChampionshipTier before = GetCurrentTier();
    // Once the top is reached the stars have nothing left to climb to.
    if (before.isTopTier) return;
    eventProgress.Stars += earnedAmount;
    eventProgress.SaveToJSON();
    if (GetCurrentTier().tierIndex == before.tierIndex) return;
    // The callback goes through Instance instead of capturing this, since the handler may be gone
    // by the time the animation ends.
    onLevelCompleteRewardAnimFinished = [] {
        if (ZBLStarChampionshipEventHandler* handler = Instance) handler->OfferUnpaidTier();
    };
}

void ZBLStarChampionshipEventHandler::OnLevelCompleteRewardAnimFinished() {
    // The callback is taken out and the member cleared before the call, so it runs once and a
    // callback set during the call is not wiped afterwards. The explicit nullptr is needed because
    // a moved-from std::function has an unspecified state.
    auto action = std::move(onLevelCompleteRewardAnimFinished);
    onLevelCompleteRewardAnimFinished = nullptr;
    if (action)
        action();
    else
        OfferUnpaidTier();
}

void ZBLStarChampionshipEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    if (auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentStarChampionship>()) {
        row->Setup(this);
        EventListItemContentStarChampionship::Param param;
        // Uses the default divisions of the popup parameters, so the list row and the popup show
        // the same fill for the same stars.
        param.progress = GetProgressBarValue(ZBLStarChampionshipPopupUIParam().definedProgressDivisions);
        // The bar counts reward tiers from 0 while the ladder has its ground rung at 0; before the
        // first goal is met this is -1.
        param.tier = GetCurrentTier().tierIndex - 1;
        row->UpdateProgressBar(param);
    }
}

// The flag is saved before the report goes out. If the report gets lost, ParseServerProgress later
// finds the device rewarded and the server not, and sends it again.
void ZBLStarChampionshipEventHandler::MarkEventRewarded() {
    eventProgress.Rewarded = true;
    eventProgress.SaveToJSON();
    UpdateRewardStatus();
}

void ZBLStarChampionshipEventHandler::UpdateRewardStatus() { UpdateToServer(engine::Json{{"rewarded", true}}); }

void ZBLStarChampionshipEventHandler::UpdateToServer(engine::Json data) {
    if (!myEvent) return;
    // A set transport takes the place of the event manager entirely, and is given the data by
    // reference.
    if (const Transport& transport = RewardTransport()) {
        transport(myEvent->id, data);
        return;
    }
    GameEventsManager* manager = GameEventsManager::Instance();
    if (!manager || !myEvent) return;
    manager->PutUpdate(myEvent->id, std::move(data));
}

KVEventHandler::Picture ZBLStarChampionshipEventHandler::GetEventIcon() {
    ZBLUtils* utils = ZBLUtils::Instance();
    return utils ? utils->GetEventIcon(this) : nullptr;
}

void ZBLStarChampionshipEventHandler::ShowStarChampionshipProgressPopup() {
    ZBLStarChampionshipProgressUIParam param;
    param.progress = GetProgressBarValue(param.definedProgressDivisions);
    param.tier = GetCurrentTier().tierIndex - 1;
    param.descriptionTop = Localization::Localize("star_championship_popup_ln1",
                                                  "Earn #currency by completing levels to earn big rewards!");
    // The text names the stars still missing, not the goal: with 12 stars and a next goal of 30 it
    // says 18.
    param.descriptionBottom =
        Replace(Localization::Localize("star_championship_popup_ln2", "{0} #currency needed to earn the next reward"),
                "{0}", std::to_string(GetNextTier().goal - eventProgress.Stars));
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLStarChampionshipEventPopup>(true))
        popup->ShowProgressPopup(param);
}

// The text quotes the tier's goal rather than the star count, so 35 stars on a tier with goal 30
// are congratulated for 30.
void ZBLStarChampionshipEventHandler::ShowStarChampionshipRewardPopup() {
    const StarChampionshipTier current = GetCurrentTier();
    ZBLStarChampionshipRewardUIParam param;
    param.progress = GetProgressBarValue(param.definedProgressDivisions);
    param.tier = current.tierIndex - 1;
    param.descriptionTop = Replace(Localization::Localize("star_championship_reward",
                                                          "Congratulations! You've earned {0} #currency!"),
                                   "{0}", std::to_string(current.goal)) +
                           "\n" + Localization::Localize("collect_your_reward_exc", "Collect your reward!");
    param.reward = current.reward;
    param.delay = 0;
    // The ladder index, one higher than param.tier, which counts from 0 for the bar. CollectReward
    // compares this one with PaidTier.
    param.paidTier = current.tierIndex;
    auto* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<ZBLStarChampionshipEventPopup>(false);
    if (!popup) return;
    popup->ShowRewardPopup(param);
    // Remembered from here on so that RewardOnScreen can hold back further offers while the window
    // waits or shows.
    rewardWindow_ = popup;
}

void ZBLStarChampionshipEventHandler::CollectReward(int reward, int tier) {
    // A tier at or below the paid mark is refused, so a repeated call for the same tier adds no
    // gems.
    if (tier <= eventProgress.PaidTier) return;  // paid already
    if (Player* player = App::Player()) player->AddGems(reward, kRewardSource, "");
    eventProgress.PaidTier = tier;
    eventProgress.SaveToJSON();
    const auto& ladder = EventEcon();
    // The tier comes from the window while the ladder may have been rebuilt since it opened, so
    // the index is checked against the present size before use.
    if (tier >= 0 && static_cast<size_t>(tier) < ladder.size() && ladder[static_cast<size_t>(tier)].isTopTier) {
        MarkEventRewarded();
        UpdateProgress(nullptr);
    }
}

// ---- window ----

void ZBLStarChampionshipEventPopup::ShowProgressPopup(const ZBLStarChampionshipProgressUIParam& param) {
    // The reward state is cleared and running routines are stopped, because a RewardRoutine still
    // waiting would otherwise overwrite this content after its delay.
    pendingReward_ = false;
    showsReward_ = false;
    StopAllRoutines();
    if (contentHolder) contentHolder->SetActive(true);
    if (gemAnimation) gemAnimation->gameObject().SetActive(false);
    if (descriptionTopText) descriptionTopText->SetText(param.descriptionTop);
    if (descriptionBottomText) {
        descriptionBottomText->SetText(param.descriptionBottom);
        descriptionBottomText->gameObject().SetActive(true);
    }
    if (progressBar) progressBar->UpdateProgressBar(param.progress, param.tier);
    if (rewardGroup) rewardGroup->SetActive(false);
    if (buttonText) buttonText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
    // The listeners hold a Ref that is tested before use, so a callback arriving after the window
    // is gone does nothing.
    engine::Ref<ZBLStarChampionshipEventPopup> self(this);
    auto hide = [self] {
        if (self) self->Hide();
    };
    if (button) {
        button->SetInteractable(true);
        // Listeners add up, so the old ones go first; a Collect left over from reward mode would
        // otherwise run on CONTINUE.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(hide);
    }
    if (closeButton) {
        closeButton->gameObject().SetActive(true);
        closeButton->onClick().RemoveAllListeners();
        closeButton->onClick().AddListener(hide);
    }
}

void ZBLStarChampionshipEventPopup::ShowRewardPopup(const ZBLStarChampionshipRewardUIParam& param) {
    // Set before the routine starts, so RewardOnScreen is already true while the window is
    // inactive or waiting out its delay.
    showsReward_ = true;
    collected_ = false;
    // Routines are started only on an active window. For an inactive one the parameters are kept,
    // and OnEnable starts the routine.
    if (gameObject().activeInHierarchy()) {
        StopAllRoutines();
        StartRoutine(RewardRoutine(param));
        return;
    }
    pending_ = param;
    pendingReward_ = true;
}

void ZBLStarChampionshipEventPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (!pendingReward_) return;
    // Cleared before the start, so enabling the window again does not replay the same reward.
    pendingReward_ = false;
    StartRoutine(RewardRoutine(pending_));
}

// The parameters are taken by value because the coroutine suspends at the delay; a reference to
// the caller's local would dangle by then.
engine::Routine ZBLStarChampionshipEventPopup::RewardRoutine(ZBLStarChampionshipRewardUIParam param) {
    if (contentHolder) contentHolder->SetActive(false);
    if (gemAnimation) gemAnimation->gameObject().SetActive(false);
    co_await engine::Seconds{param.delay};
    if (descriptionTopText) descriptionTopText->SetText(param.descriptionTop);
    if (descriptionBottomText) descriptionBottomText->gameObject().SetActive(false);
    if (progressBar) progressBar->UpdateProgressBar(param.progress, param.tier);
    if (rewardAmountText) rewardAmountText->SetText(std::to_string(param.reward));
    if (rewardGroup) rewardGroup->SetActive(true);
    if (buttonText) buttonText->SetText(Localization::Localize("collect_upper", "COLLECT"));
    if (button) {
        button->SetInteractable(true);
        button->onClick().RemoveAllListeners();
        engine::Ref<ZBLStarChampionshipEventPopup> self(this);
        // Copied for the listener, since the coroutine and its param have ended by the time the
        // button is pressed.
        const int reward = param.reward, tier = param.paidTier;
        button->onClick().AddListener([self, reward, tier] {
            if (self) self->Collect(reward, tier);
        });
    }
    // Hidden so that the window offers collecting as its one button in reward mode.
    if (closeButton) closeButton->gameObject().SetActive(false);
    if (gemAnimation) gemAnimation->gameObject().SetActive(true);
    // Shown last, after texts, bar and listeners are in place, so no half-filled content appears.
    if (contentHolder) contentHolder->SetActive(true);
}

void ZBLStarChampionshipEventPopup::Collect(int reward, int tier) {
    // A second press is ignored even if it arrives before the button turns non-interactable;
    // ShowRewardPopup resets the flag for the next reward.
    if (collected_) return;
    collected_ = true;
    if (button) button->SetInteractable(false);
    if (ZBLStarChampionshipEventHandler* handler = ZBLStarChampionshipEventHandler::Instance)
        handler->CollectReward(reward, tier);
    showsReward_ = false;
    engine::Ref<ZBLStarChampionshipEventPopup> self(this);
    auto done = [self] {
        if (self) self->Hide();
    };
    Player* player = App::Player();
    if (gemAnimation && player) {
        gemAnimation->OnCompleteCallback = done;
        // The gems were added above, so the count starts at the balance minus the reward: with 150
        // gems after a reward of 50 it runs from 100 to 150. The window then closes from the
        // completion callback.
        gemAnimation->Play(player->gems - reward, engine::Decimal(player->gems));
        return;
    }
    // Without an animation or a player nothing would call back, so the window closes directly.
    done();
}

void ZBLStarChampionshipEventPopup::Hide() { CloseWindow(); }

// Closing by any route that disables the window ends here, so the flags are reset even when
// neither button was used.
void ZBLStarChampionshipEventPopup::OnDisable() {
    MXRWindow::OnDisable();
    // An uncollected reward stays unpaid in the record and is offered again.
    showsReward_ = false;
    pendingReward_ = false;
    if (ZBLStarChampionshipEventHandler* handler = ZBLStarChampionshipEventHandler::Instance)
        handler->OnMyEventPopupClosed();
}

// ---- template ----

void ZBLStarChampionshipEventPopup::BuildTemplate(engine::GameObject& root) {
    using WidgetStyle::At;
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {880, 1100}, {0, 0}, "STAR CHAMPIONSHIP", Hex(0xE09A12), 720, 56);
    auto& popup = root.AddComponent<ZBLStarChampionshipEventPopup>();
    engine::GameObject& content = At(panel, "ContentHolder", {0.5f, 0.5f}, {0, 0}, {880, 1100});
    popup.contentHolder = &content;

    engine::GameObject& star = At(content, "EventIcon", {0.5f, 1}, {0, -250}, {128, 128});
    WidgetStyle::ShapeImage(star, "game/Zorbalee/UI/Events/StarChampionship", engine::Color::white())
        .SetRaycastTarget(false);
    engine::GameObject& top = At(content, "DescriptionTop", {0.5f, 1}, {0, -440}, {780, 150});
    popup.descriptionTopText = &WidgetStyle::Label(top, "Text", "", 44, kInk);
    popup.descriptionTopText->SetResizeTextMinSize(26);

    // The bar's tier marks sit at the divisions the handler fills it by.
    const float barWidth = 720;
    engine::GameObject& barGo = At(content, "ProgressBar", {0.5f, 1}, {0, -600}, {barWidth, 56});
    WidgetStyle::PillImage(barGo, Hex(0xE6DEFF), 56).SetRaycastTarget(false);
    engine::GameObject& fillGo = At(barGo, "Fill", {0.5f, 0.5f}, {0, 0}, {barWidth - 12, 44});
    engine::Image& fill = WidgetStyle::PillImage(fillGo, Hex(0xF2B824), 44);
    fill.SetRaycastTarget(false);
    // A horizontally filled image takes an amount from 0 to 1, the same scale as the divisions.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    auto& bar = barGo.AddComponent<ZBLStarChampionshipProgressBar>();
    bar.fill = &fill;
    engine::GameObject& gifts = At(barGo, "GiftIcons", {0.5f, 0.5f}, {0, 0}, {barWidth, 56});
    engine::GameObject& done = At(barGo, "DoneIcons", {0.5f, 0.5f}, {0, 0}, {barWidth, 56});
    const std::vector<float> divisions = ZBLStarChampionshipPopupUIParam().definedProgressDivisions;
    // Division 0 is the bar's start and gets no mark, hence the i + 1. The first mark lies at -360
    // + 0.23 * 720 = -194.4; the last would lie at 360 and is held at 320.
    for (int i = 0; i < ZBLStarChampionshipProgressBar::kTiers; ++i) {
        // The last mark sits inside the bar's end.
        const float x = -barWidth / 2 + std::min(divisions[static_cast<size_t>(i) + 1] * barWidth, barWidth - 40);
        WidgetStyle::ShapeImage(At(gifts, "Gift" + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {84, 84}),
                                "game/Zorbalee/UI/Events/gift", engine::Color::white())
            .SetPreserveAspect(true);
        WidgetStyle::ShapeImage(At(done, "Done" + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {76, 76}),
                                "game/Zorbalee/UI/Events/done", engine::Color::white())
            .SetPreserveAspect(true);
    }
    bar.giftIcons = &gifts;
    bar.doneIcons = &done;
    popup.progressBar = &bar;

    engine::GameObject& bottom = At(content, "DescriptionBottom", {0.5f, 1}, {0, -740}, {780, 110});
    popup.descriptionBottomText = &WidgetStyle::Label(bottom, "Text", "", 40, kInk);
    popup.descriptionBottomText->SetResizeTextMinSize(24);

    // Shares its place with the bottom description; the two show methods switch one off when the
    // other is on.
    engine::GameObject& reward = At(content, "RewardGroup", {0.5f, 1}, {0, -760}, {420, 150});
    WidgetStyle::PillImage(reward, Hex(0xE6DEFF), 150).SetRaycastTarget(false);
    engine::GameObject& gem = At(reward, "GemIcon", {0, 0.5f}, {95, 0}, {110, 110});
    popup.rewardIcon = &WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white());
    popup.rewardIcon->SetRaycastTarget(false);
    popup.rewardIcon->SetPreserveAspect(true);
    engine::GameObject& amount = At(reward, "Amount", {0, 0.5f}, {270, 0}, {220, 120});
    popup.rewardAmountText = &WidgetStyle::Label(amount, "Text", "0", 84, kInk);
    reward.SetActive(false);
    popup.rewardGroup = &reward;

    popup.button = &WidgetStyle::PopupButton(content, "Button", "ButtonText", "CONTINUE", 120, {480, 150}, 60);
    popup.buttonText = popup.button->gameObject().GetComponentInChildren<engine::Text>(true);
    // Placed on the panel rather than in the content holder, so hiding the content doesn't hide it
    // and RewardRoutine has to switch it off separately.
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    engine::GameObject& gems = At(root, "GemBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // The particles start at the reward's gem icon, while the balance itself hangs on the root,
    // outside the content that gets hidden.
    gemAnim.particlesStartPos = &gem.transform();
    gems.SetActive(false);
    popup.gemAnimation = &gemAnim;
}

namespace StarChampionshipEvent {

// The statics are reset too, so registering again starts without a handler or transport from an
// earlier run.
void Register() {
    KVEventHandler::RegisterType<ZBLStarChampionshipEventHandler>("ZBLStarChampionshipEventHandler");
    ZBLStarChampionshipEventHandler::Instance = nullptr;
    ZBLStarChampionshipEventHandler::SetRewardTransport(nullptr);
    engine::TypeRegistry::Register<ZBLStarChampionshipEventPopup>("ZBLStarChampionshipEventPopup");
    engine::Templates::Register(ZBLStarChampionshipEventPopup::kTemplatePath,
                                &ZBLStarChampionshipEventPopup::BuildTemplate);
}

}  // namespace StarChampionshipEvent
