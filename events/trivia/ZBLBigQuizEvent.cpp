/*
 * Runs an event that counts the levels a player gains from a stored start level and pays gems once
 * the goal is reached. Init takes the tuning and the paid flag from the event data, then loads the
 * local record that holds the start level, or creates one. Progress is never stored: it is worked
 * out from the player's current level whenever a text, bar or check needs it. The popup reaches
 * the handler through the static Instance, shows either progress or the reward, and on collecting
 * calls back into the handler, which pays, marks the event as rewarded, saves and tells the events
 * manager.
 */
#include "events/trivia/ZBLBigQuizEvent.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/Anchor.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LenientJson.h"
#include "events/trivia/TriviaEventListContents.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x1F3A5C);
const engine::Color kBanner = Hex(0x2F8FD6);
// Whole seconds with a literal Z, so StampText must be given a UTC time; ReadStamp reads the text
// back as UTC.
constexpr const char* kStampFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";
constexpr const char* kHandlerProgressMessage = "OnGameEventHandlerProgress";
constexpr const char* kGemSource = "BigQuizEvent";
constexpr const char* kCorvaneGemSource = "QuarnFeverEvent";

bool InCorvane() { return App::Game() == Kavelin::GameNames::Corvane; }
bool InOmbrisa() { return App::Game() == Kavelin::GameNames::Ombrisa; }

// Without a player the level is 0, so progress can come out negative.
int PlayerLevel() { return App::Player() ? App::Player()->level() : 0; }

// Replaces the first occurrence alone; a text without the token comes back unchanged, so a
// translation may leave a token out.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// The record's "id" as text: a number as its digits, a text as it stands.
std::string IdText(const engine::Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    // Other kinds become their JSON text. A null gives "null", which matches no event id, so
    // LoadOrCreateRecord starts a new record.
    return engine::Dump(id);
}

std::string StampText(engine::DateTime utc) { return utc.ToString(kStampFormat, engine::Culture::Invariant()); }

bool ReadStamp(const std::string& text, engine::DateTime& out) {
    return engine::DateTime::TryParseExact(
        text, kStampFormat, out, engine::Culture::Invariant(),
        engine::DateTimeStyles::AdjustToUniversal | engine::DateTimeStyles::AssumeUniversal);
}

// Both anchors are the same point and the pivot is the centre, so the position is the offset of
// the box's centre from that point. A box 200 high at -430 from the panel's top covers 330 to 530
// below it.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, anchor, anchor, {0.5f, 0.5f}, at, size);
    return *go;
}

template <class F>
void OnTap(const engine::Ref<engine::Button>& button, ZBLBigQuizEventPopup* window, F action) {
    if (!button) return;
    engine::Ref<ZBLBigQuizEventPopup> self(window);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// ---- handler ----

ZBLBigQuizEvent::~ZBLBigQuizEvent() {
    // Clears the pointer only if it is still this handler's, since the Init of a newer one may
    // already have replaced it.
    if (Instance == this) Instance = nullptr;
}

// Lets go of Instance while the object itself may live on; the popup then finds no handler and
// does nothing.
void ZBLBigQuizEvent::Dispose() {
    if (Instance == this) Instance = nullptr;
}

// Subtracts in 64 bits and clamps to the int range. Level 25 from start level 20 gives 5; level 10
// with a stored start at the smallest int would overflow an int and gives the largest one instead.
int ZBLBigQuizEvent::eventProgress() const {
    const std::int64_t gained = static_cast<std::int64_t>(PlayerLevel()) - startLevel;
    return static_cast<int>(std::clamp<std::int64_t>(gained, INT_MIN, INT_MAX));
}

// Start level 20 with 100 levels needed is ready from level 120 on. The paid flag is not part of
// this test, so callers that must not act twice check rewarded as well.
bool ZBLBigQuizEvent::IsRewardReadyToCollect() {
    // In 64 bits: the start level of a handler not yet started is the largest int.
    return static_cast<std::int64_t>(PlayerLevel()) >= static_cast<std::int64_t>(startLevel) + levelsNeeded_;
}

// The event runs in English and Spanish only, and collecting the reward ends its validity.
bool ZBLBigQuizEvent::IsEventValid() {
    const std::string language = MetaGameBehavior::Current().GetCurrentLanguage();
    return (language == "en" || language == "es") && !rewarded;
}

void ZBLBigQuizEvent::Init(const Record& record) {
    KVEventHandler::Init(record);
    ReadEventData(record ? record->eventData : nullptr);
    // Set before the record is loaded; from here on the popup works with this handler, even if an
    // earlier one still exists.
    Instance = this;
    LoadOrCreateRecord();
}

// Absent or empty data leaves the tuning and the flag as they were. Once an economy is present,
// each value that is missing or not readable as an int falls back to its default: an economy with
// just "g_rew" of 50 sets the reward to 50 and the levels to the default.
void ZBLBigQuizEvent::ReadEventData(const std::shared_ptr<engine::Json>& data) {
    if (!data || !data->is_object() || data->empty()) return;
    if (const engine::Json* economy = engine::Find(*data, "economy")) {
        int value = 0;
        const engine::Json* rew = economy->is_object() ? engine::Find(*economy, "g_rew") : nullptr;
        reward_ = rew && events_json::ReadInt(*rew, value) ? value : kDefaultReward;
        const engine::Json* lvls = economy->is_object() ? engine::Find(*economy, "lvls") : nullptr;
        levelsNeeded_ = lvls && events_json::ReadInt(*lvls, value) ? value : kDefaultLevels;
    }
    // Read whether or not the record has an economy: the flag is the server's
    // memory of the payment, and ignoring it would pay the reward again.
    if (const engine::Json* progress = engine::Find(*data, "progress"); progress && progress->is_object()) {
        if (const engine::Json* flag = engine::Find(*progress, "rewarded")) {
            bool value = false;
            // A flag that is present but unreadable counts as not rewarded; an absent one leaves
            // the current value alone.
            rewarded = events_json::ReadBool(*flag, value) && value;
        }
    }
}

// The local record belongs to one event id. With the same id the start level survives a restart:
// started at 40 and reopened at level 47, progress is 7. A record that is missing, broken or from
// another event is replaced by one starting at the current level, so progress begins at 0.
void ZBLBigQuizEvent::LoadOrCreateRecord() {
    const std::string eventId = std::to_string(myEvent ? myEvent->id : 0);
    bool ok = false;
    engine::Json stored = CPlayerPrefs::HasKey(kRecordKey)
                              ? engine::ParseJson(CPlayerPrefs::GetString(kRecordKey, ""), &ok)
                              : engine::Json();
    const engine::Json* id = ok && stored.is_object() ? engine::Find(stored, "id") : nullptr;
    // The order matters: the id pointer is tested before it is read. It points into the stored
    // object, so it must not be used after the reassignment below.
    if (!ok || !stored.is_object() || stored.empty() || !id || IdText(*id) != eventId) {
        stored = engine::Json::object();
        stored["id"] = myEvent ? myEvent->id : 0;
        stored["prog"] = PlayerLevel();
        stored["rew"] = false;
        // Saved at once, so that levels gained before the app stops still count from this start.
        CPlayerPrefs::SetString(kRecordKey, engine::Dump(stored));
        CPlayerPrefs::Save();
    }
    myEventData = std::make_shared<engine::Json>(stored);
    if (const engine::Json* prog = engine::Find(stored, "prog")) {
        int value = 0;
        // An unreadable start level counts as 0, which makes the player's whole level count as
        // progress.
        startLevel = events_json::ReadInt(*prog, value) ? value : 0;
    }
}

// Writes into the loaded object, so its other keys are kept. Despite its name, "prog" holds the
// start level and not the levels gained.
void ZBLBigQuizEvent::SaveRecord() {
    if (!myEventData || !myEventData->is_object()) myEventData = std::make_shared<engine::Json>(engine::Json::object());
    engine::Json& record = *myEventData;
    if (!record.contains("id")) record["id"] = myEvent ? myEvent->id : 0;
    record["prog"] = startLevel;
    if (!record.contains("rew")) record["rew"] = false;
    CPlayerPrefs::SetString(kRecordKey, engine::Dump(record));
    CPlayerPrefs::Save();
}

// Shows the popup at the first game scene of each UTC day and returns whether it did. Shown at
// 23:50 UTC, it comes again in a scene at 00:10.
bool ZBLBigQuizEvent::OnGameSceneBegan() {
    const engine::DateTime now = DateTimeCheat::UtcNow();
    engine::DateTime last;
    const std::string text = CPlayerPrefs::GetString(kLastShownKey, StampText(engine::DateTime::MinValue));
    // With nothing stored, the default stamp is the earliest date and never today's. An unreadable
    // stamp also leads to showing the popup, and is then overwritten.
    if (ReadStamp(text, last) && last.Date() == now.Date()) return false;
    ShowPopup();
    CPlayerPrefs::SetString(kLastShownKey, StampText(now));
    CPlayerPrefs::Save();
    return true;
}

void ZBLBigQuizEvent::ShowPopup(bool flyout) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (flyout)
        meta.ShowUGUIFlyOut<ZBLBigQuizEventPopup>(false);
    else
        meta.ShowUGUIMonolith<ZBLBigQuizEventPopup>(false);
}

void ZBLBigQuizEvent::OnMainMenuButtonPressed(bool) { ShowPopup(); }
void ZBLBigQuizEvent::OnGameButtonPressed(bool) { ShowPopup(); }
void ZBLBigQuizEvent::OnLevelCompleteButtonPressed() { ShowPopup(true); }

// The passed data is ignored because progress comes from the player's level; only the server time
// of the update is noted.
void ZBLBigQuizEvent::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    engine::PlayerPrefs::SetInt(kProgressStampKey, ServerHandler::UnixServerTime());
    KVEventHandler::UpdateProgress(nullptr);
}

// Caps the count at the goal, so 130 levels of 100 read "100/100". Negative progress is not raised
// to 0.
std::string ZBLBigQuizEvent::ProgressText(int gained) const {
    return std::to_string(std::min(levelsNeeded_, gained)) + "/" + std::to_string(levelsNeeded_);
}

float ZBLBigQuizEvent::ProgressFill() const {
    const int gained = eventProgress();
    // The early return also keeps a goal of 0 from giving 0 divided by 0. The result has no upper
    // limit: 150 of 100 gives 1.5, which is why the popup clamps it.
    if (gained == 0) return 0.0f;
    return static_cast<float>(gained) / static_cast<float>(levelsNeeded_);
}

std::string ZBLBigQuizEvent::GetEventDisplayName() {
    return Localization::Localize("big_quiz_upper", "THE BIG QUIZ");
}

std::string ZBLBigQuizEvent::GetGameButtonText() {
    if (!InCorvane()) return GetEventDisplayName();
    if (IsRewardReadyToCollect()) return "REWARD";
    return ProgressText(eventProgress());
}

std::string ZBLBigQuizEvent::GetMainMenuButtonText() {
    if (!InCorvane()) return GetEventDisplayName() + "\n" + ProgressText(eventProgress());
    // Tested before the counter, so a player who has gained nothing yet sees the title and not
    // "0/100".
    if (eventProgress() == 0) return "QUARN FEVER";
    if (IsRewardReadyToCollect()) return "REWARD";
    return ProgressText(eventProgress());
}

// In Ombrisa a finished level takes the place of a finished category as the moment to offer the
// reward; a call with no level gained is ignored.
void ZBLBigQuizEvent::OnLevelComplete(int levelsProgressed) {
    if (InOmbrisa() && levelsProgressed > 0) OnCategoryComplete();
}

void ZBLBigQuizEvent::OnCategoryComplete() {
    // Without the rewarded test the popup would open again after every later category, since the
    // level stays past the goal.
    if (IsRewardReadyToCollect() && !rewarded) ShowPopup();
}

void ZBLBigQuizEvent::LoadEventListItemContent(PrefabsFromFolder& loader) {
    auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentBigQuiz>();
    if (!row) return;
    row->Setup(this);
    row->SetupSlider(ProgressText(eventProgress()), ProgressFill());
}

// The comparison includes equality, so the level that reaches the goal is still animated, while
// levels beyond it are not.
bool ZBLBigQuizEvent::HasLevelCompleteAnimation() { return InCorvane() && levelsNeeded_ >= eventProgress(); }

std::string ZBLBigQuizEvent::GetPreAnimationLevelCompleteButtonText() {
    // The text as it stood one level earlier: at progress 7 of 100 it reads "6/100". The smallest
    // int is kept as it is because subtracting from it would overflow.
    const int before = eventProgress() == INT_MIN ? INT_MIN : eventProgress() - 1;
    return ProgressText(before);
}

// Does not check that the reward is due or still unpaid; the popup's Collect guards against a
// second payment. The "rewarded" key sent to the manager is the one ReadEventData looks for under
// "progress".
void ZBLBigQuizEvent::OnCollect() {
    if (Player* player = App::Player()) player->AddGems(reward_, InCorvane() ? kCorvaneGemSource : kGemSource, "");
    rewarded = true;
    SaveRecord();
    if (GameEventsManager* manager = GameEventsManager::Instance(); manager && myEvent)
        manager->PutUpdate(myEvent->id, engine::Json{{"rewarded", true}});
}

// ---- window ----

void ZBLBigQuizEventPopup::OnEnable() {
    MXRWindow::OnEnable();
    SetupUI();
}

// Sets the window up for one of two states, reward ready or still in progress. It runs on each
// enable, so whatever one state changes the other must set back. Without a handler the window
// keeps what it had.
void ZBLBigQuizEventPopup::SetupUI() {
    ZBLBigQuizEvent* handler = ZBLBigQuizEvent::Instance;
    if (!handler) return;
    OnTap(closeButton, this, &ZBLBigQuizEventPopup::Hide);
    if (rewardText) rewardText->SetText(std::to_string(handler->reward()));
    // Collect turns this button off, so a window that is enabled again needs it back on.
    if (continueButton) continueButton->SetInteractable(true);
    const int goal = handler->levelsNeeded();
    if (handler->IsRewardReadyToCollect()) {
        if (closeButton) closeButton->gameObject().SetActive(false);
        if (rewardText) rewardText->SetText("+" + std::to_string(handler->reward()));
        if (fillBar) fillBar->SetFillAmount(1);
        if (buttonText) buttonText->SetText(Localization::Localize("collect_upper", "COLLECT"));
        if (progressText) progressText->SetText(std::to_string(goal) + "/" + std::to_string(goal));
        OnTap(continueButton, this, &ZBLBigQuizEventPopup::Collect);
        if (gemCollectAnimation) {
            gemCollectAnimation->Create();
            engine::Ref<ZBLBigQuizEventPopup> self(this);
            // The window closes when the gem animation ends, not at the tap. The callback holds a
            // checked reference, as the window may be gone by then.
            gemCollectAnimation->OnCompleteCallback = [self] {
                if (self) self->Hide();
            };
        }
        if (descriptionText)
            descriptionText->SetText(Replace(Localization::Localize("big_quiz_reward",
                                                                    "Congratulations! You've completed {0} levels!"),
                                             "{0}", std::to_string(goal)) +
                                     "\n" + Localization::Localize("collect_your_reward_exc", "Collect your reward!"));
        return;
    }
    // Undoes the hiding in the reward state, in case the same window is used again.
    if (closeButton) closeButton->gameObject().SetActive(true);
    // The end is turned into the player's local time before its weekday and hour are shown, as in
    // "by Friday at 06:30 PM". Each token is replaced by itself, so a translation can order them
    // freely.
    const engine::DateTime end = handler->GetTimeEnd().ToLocalTime();
    std::string line =
        Localization::Localize("big_quiz_popup", "Complete {0} levels by {1} at {2} to get a huge reward!");
    line = Replace(line, "{0}", std::to_string(goal));
    line = Replace(line, "{1}", end.ToString("dddd", engine::Culture::Invariant()));
    line = Replace(line, "{2}", end.ToString("hh:mm tt", engine::Culture::Invariant()));
    if (descriptionText) descriptionText->SetText(line);
    // Negative progress shows an empty bar.
    if (fillBar) fillBar->SetFillAmount(std::clamp(handler->ProgressFill(), 0.0f, 1.0f));
    // No cap is needed here: this state is reached only while the levels gained are below the
    // goal.
    if (progressText)
        progressText->SetText(std::to_string(handler->eventProgress()) + "/" + std::to_string(goal));
    OnTap(continueButton, this, &ZBLBigQuizEventPopup::Hide);
    if (buttonText) buttonText->SetText(Localization::Localize("continue_upper", "CONTINUE"));
}

void ZBLBigQuizEventPopup::Hide() { CloseWindow(); }

void ZBLBigQuizEventPopup::Collect() {
    ZBLBigQuizEvent* handler = ZBLBigQuizEvent::Instance;
    // The flag is set inside OnCollect, so a further tap during the animation stops here and pays
    // nothing.
    if (!handler || handler->rewarded) return;
    if (continueButton) continueButton->SetInteractable(false);
    Player* player = App::Player();
    // Must be read before OnCollect changes the balance. A balance of 40 that becomes 140 is
    // played as a count from 40 to 140.
    const int before = player ? player->gems : 0;
    handler->OnCollect();
    const int after = player ? player->gems : before;
    // With an animation, its completion callback closes the window; without one nothing else
    // would, so it is closed directly.
    if (gemCollectAnimation)
        gemCollectAnimation->Play(before, engine::Decimal(after));
    else
        Hide();
    // Posted after OnCollect, so listeners find the reward already marked as collected.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, kHandlerProgressMessage);
}

// Reported on disable and not in Hide, so the handler hears of the closing whichever way the
// window goes away.
void ZBLBigQuizEventPopup::OnDisable() {
    MXRWindow::OnDisable();
    if (ZBLBigQuizEvent* handler = ZBLBigQuizEvent::Instance) handler->OnMyEventPopupClosed();
}

// Lays out the window and connects its parts to the popup's fields. The texts and numbers here are
// placeholders that SetupUI replaces when there is a handler.
void ZBLBigQuizEventPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1060}, {0, 0}, "THE BIG QUIZ", kBanner, 680, 60);
    auto& popup = root.AddComponent<ZBLBigQuizEventPopup>();
    engine::GameObject& icon = Box(panel, "EventIcon", {0.5f, 1}, {0, -240}, {128, 128});
    WidgetStyle::ShapeImage(icon, "game/Zorbalee/UI/Events/BigQuiz", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& line = Box(panel, "Description", {0.5f, 1}, {0, -430}, {760, 200});
    popup.descriptionText = &WidgetStyle::Label(line, "DescriptionText", "", 46, kInk);
    popup.descriptionText->SetResizeTextMinSize(26);

    engine::GameObject& bar = Box(panel, "ProgressBar", {0.5f, 1}, {0, -600}, {640, 70});
    WidgetStyle::PillImage(bar, Hex(0xDCEBF8), 70).SetRaycastTarget(false);
    // The fill is 12 smaller than the bar both ways, which leaves an even rim of 6 around it.
    engine::GameObject& fillGo = Box(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {628, 58});
    engine::Image& fill = WidgetStyle::PillImage(fillGo, Hex(0x3FB56B), 58);
    fill.SetRaycastTarget(false);
    // Only a filled image is cut by its fill amount; with another type the bar would look full at
    // any progress.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    popup.fillBar = &fill;
    // Has the bar's position and size but hangs on the panel, added after the bar, so the count is
    // drawn over the fill.
    engine::GameObject& progress = Box(panel, "Progress", {0.5f, 1}, {0, -600}, {640, 70});
    popup.progressText = &WidgetStyle::Label(progress, "ProgressText", "0/100", 44, kInk);

    engine::GameObject& prize = Box(panel, "Reward", {0.5f, 1}, {0, -760}, {420, 150});
    WidgetStyle::PillImage(prize, Hex(0xDCEBF8), 150).SetRaycastTarget(false);
    engine::GameObject& gem = Box(prize, "GemIcon", {0, 0.5f}, {95, 0}, {110, 110});
    engine::Image& gemImage = WidgetStyle::ShapeImage(gem, "shape/gem", engine::Color::white());
    gemImage.SetRaycastTarget(false);
    gemImage.SetPreserveAspect(true);
    engine::GameObject& amount = Box(prize, "RewardAmount", {0, 0.5f}, {270, 0}, {230, 120});
    popup.rewardText = &WidgetStyle::Label(amount, "RewardText", "100", 80, kInk);

    popup.continueButton =
        &WidgetStyle::PopupButton(panel, "ContinueButton", "ContinueText", "CONTINUE", 110, {460, 150}, 60);
    // The label is taken from the finished button so that SetupUI can switch it between collect
    // and continue; inactive children are searched too.
    popup.buttonText = popup.continueButton->gameObject().GetComponentInChildren<engine::Text>(true);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);

    // Placed on the root and not on the panel, so its position is measured from the top of the
    // whole window.
    engine::GameObject& gems = Box(root, "GemBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // The gems fly out from the icon in the reward box.
    gemAnim.particlesStartPos = &gem.transform();
    popup.gemCollectAnimation = &gemAnim;
}

namespace BigQuizEvent {

void Register() {
    KVEventHandler::RegisterType<ZBLBigQuizEvent>("ZBLBigQuizEvent");
    engine::TypeRegistry::Register<ZBLBigQuizEventPopup>("ZBLBigQuizEventPopup");
    engine::Templates::Register(ZBLBigQuizEventPopup::kTemplatePath, &ZBLBigQuizEventPopup::BuildTemplate);
    // Clears what an earlier run may have left, so the popup sees no handler until an Init sets
    // one.
    ZBLBigQuizEvent::Instance = nullptr;
}

}  // namespace BigQuizEvent
