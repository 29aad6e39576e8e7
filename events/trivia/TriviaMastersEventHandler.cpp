/*
 * Runs a token event in repeating rounds: at scheduled player levels one offered category is
 * marked, completing it earns a token, and enough tokens open the reward window and restart the
 * count. Init and OnDataUpdated load the saved record, reset it for a new event instance and read
 * the economy. Control then goes from GetEventsRegisteredCategories, which marks a category, to
 * OnCategorySelected, which notes the choice and schedules the next one, to OnCategoryComplete,
 * which gives the token. The two windows reach the handler through the static Instance.
 */
#include "events/trivia/TriviaMastersEventHandler.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/PrefabsFromFolder.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/Anchor.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/RandomSet.h"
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
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "trivia/progression/ZBLUtils.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

using WidgetStyle::Hex;

namespace {

const engine::Color kInk = Hex(0x2A1F5C);

int PlayerLevel() { return App::Player() ? App::Player()->level() : 0; }

// Integer text of an economy value; text that does not parse gives 0.
int IntOrZero(const engine::Json& v) {
    int out = 0;
    return events_json::ReadInt(v, out) ? out : 0;
}

std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// The child's centre sits at the offset `at` from the parent's anchor point: {0.5f, 1} with {0,
// -270} puts it 270 below the middle of the top edge.
engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
    WidgetStyle::Place(*go, anchor, anchor, {0.5f, 0.5f}, at, size);
    return *go;
}

template <class W, class F>
void OnTap(const engine::Ref<engine::Button>& button, W* window, F action) {
    if (!button) return;
    engine::Ref<W> self(window);
    // SetupUI may run again on the same window, and without this each run would add another call
    // per tap. It drops any earlier listener, so the button takes its action from here alone.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self, action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

// ---- progress record ----

void TriviaMastersEventProgress::SaveToJSON() {
    // SelectedCategory and IsPlayingTMQuiz are not part of the record: they describe the quiz at
    // hand and do not survive a restart.
    engine::Json record = engine::Json::object();
    record[KEY_TIMESTAMP] = Timestamp;
    record[KEY_LAST_PROG_TIMESTAMP] = LastProgressTimestamp;
    record["tokens"] = Tokens;
    record["nextTMLevel"] = NextTMLevel;
    record[KEY_EVENT_SHOWN] = IsEventShown;
    engine::PlayerPrefs::SetString(kPrefKey, engine::Dump(record));
    PrefsSerializationManager::SavePlayerPrefs();
}

void TriviaMastersEventProgress::ReadEntries(const engine::Json& record) {
    // A missing key leaves the field at its present value, so a record without these entries can
    // still be read.
    if (const engine::Json* v = engine::Find(record, "tokens")) Tokens = ReadIntEntry(*v);
    if (const engine::Json* v = engine::Find(record, "nextTMLevel")) NextTMLevel = ReadIntEntry(*v);
}

// ---- handler ----

const TriviaMastersEcon& TriviaMastersEventHandler::EventEcon() const {
    // The fallback is one shared set of defaults, used until ParseEcon has stored an economy. The
    // result is a reference into an object that ParseEcon replaces, so copy it when it must live
    // through a refresh.
    static const TriviaMastersEcon defaults;
    ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>();
    return econ && econ->TriviaMastersEventEcon ? *econ->TriviaMastersEventEcon : defaults;
}

void TriviaMastersEventHandler::Init(const Record& record) {
    KVEventHandler::Init(record);
    // The windows find the handler through this pointer, so it is set before anything can open
    // one.
    Instance = this;
    RefreshEventData(record ? record->eventData : nullptr);
}

void TriviaMastersEventHandler::OnDataUpdated(const Record& record) {
    RefreshEventData(record ? record->eventData : nullptr);
}

void TriviaMastersEventHandler::RefreshEventData(const std::shared_ptr<engine::Json>& data) {
    if (!ServesEventType("TriviaMasters")) return;
    // The saved record is loaded before its timestamp is compared, and written back last. With a
    // saved timestamp of 100 and an event of 200, the tokens are dropped and 200 is stored, so the
    // next refresh keeps the progress.
    eventProgress.LoadFromJSON();
    if (IsEventNewCycle()) ResetEventProgress();
    ParseEcon(data);
    eventProgress.SaveToJSON();
}

bool TriviaMastersEventHandler::IsEventNewCycle() const {
    return myEvent && eventProgress.Timestamp != myEvent->serverTimestamp;
}

void TriviaMastersEventHandler::ResetEventProgress() {
    TriviaMastersEventProgress fresh;
    fresh.Timestamp = myEvent ? myEvent->serverTimestamp : 0;
    // The current level makes the player eligible at once. It is 0 while no player is loaded,
    // which GetEventsRegisteredCategories makes good later.
    fresh.NextTMLevel = PlayerLevel();
    eventProgress = fresh;
}

void TriviaMastersEventHandler::ParseEcon(const std::shared_ptr<engine::Json>& data) {
    if (!data || !data->is_object()) return;
    const engine::Json* economy = engine::Find(*data, "economy");
    if (!economy || !economy->is_object()) return;
    // Starts from a fresh object, so a key missing here takes its default and not the value of an
    // earlier economy.
    auto parsed = std::make_shared<TriviaMastersEcon>();
    if (const engine::Json* v = engine::Find(*economy, "tk_req")) parsed->requirement = IntOrZero(*v);
    // Gems win when both are given: 20 under g and 500 under c yield 20 gems, and the coins are
    // ignored. With neither key the default reward stays.
    if (const engine::Json* rew = engine::Find(*economy, "rew"); rew && rew->is_object()) {
        if (const engine::Json* g = engine::Find(*rew, "g"))
            parsed->reward = ZBLReward(ZBLReward::RewardType::GEM, IntOrZero(*g));
        else if (const engine::Json* c = engine::Find(*rew, "c"))
            parsed->reward = ZBLReward(ZBLReward::RewardType::COIN, IntOrZero(*c));
    }
    if (const engine::Json* v = engine::Find(*economy, "min_int")) parsed->minInterval = IntOrZero(*v);
    if (const engine::Json* v = engine::Find(*economy, "max_int")) parsed->maxInterval = IntOrZero(*v);
    if (ZBLEcon* econ = App::GetGameSpecificEcon<ZBLEcon>()) econ->TriviaMastersEventEcon = parsed;
}

float TriviaMastersEventHandler::GetEventProgressValue() const {
    // A float division: a requirement of 0 gives infinity or NaN, never a trap.
    return static_cast<float>(eventProgress.Tokens) / static_cast<float>(EventEcon().requirement);
}

std::string TriviaMastersEventHandler::GetEventProgressText() const {
    return std::to_string(eventProgress.Tokens) + "/" + std::to_string(EventEcon().requirement);
}

bool TriviaMastersEventHandler::IsEligible() const {
    // The level has to match exactly, so the event category is offered at the scheduled level and
    // not at later ones.
    return PlayerLevel() == eventProgress.NextTMLevel && GetEventProgressValue() < 1.0f;
}

bool TriviaMastersEventHandler::EventCompleted() {
    // Time alone ends the event, and the end moment itself counts as over. A full token count does
    // not, since the reward window starts a new round.
    return myEvent && DateTimeCheat::UtcNow() >= myEvent->timeEnd;
}

bool TriviaMastersEventHandler::OnGameSceneBegan() {
    if (IsChallengeCompleted() || eventProgress.IsEventShown) return false;
    eventProgress.IsEventShown = true;
    eventProgress.SaveToJSON();
    ShowTriviaMastersPopup();
    return true;
}

void TriviaMastersEventHandler::OnMainMenuButtonPressed(bool) {
    if (!EventCompleted()) ShowTriviaMastersPopup();
}

void TriviaMastersEventHandler::OnGameButtonPressed(bool) {
    if (!EventCompleted()) ShowTriviaMastersPopup();
}

void TriviaMastersEventHandler::UpdateProgress(const std::shared_ptr<engine::Json>&) {
    eventProgress.LastProgressTimestamp = ServerHandler::UnixServerTime();
    KVEventHandler::UpdateProgress(nullptr);
}

void TriviaMastersEventHandler::OnEventEnded() {
    // Another handler may have taken Instance over in the meantime, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
    eventProgress.Delete();
}

// Works on its own copy of the list and returns it, with this handler attached to one randomly
// picked category when the player is eligible. Each eligible call picks anew and overwrites
// SelectedCategory.
std::vector<ZBLCategorySelectionInfo> TriviaMastersEventHandler::GetEventsRegisteredCategories(
    std::vector<ZBLCategorySelectionInfo> categories) {
    // Levels start at 1: 0 means the record was made before the player was loaded.
    if (eventProgress.NextTMLevel <= 0 && PlayerLevel() > 0) {
        eventProgress.NextTMLevel = PlayerLevel();
        eventProgress.SaveToJSON();
    }
    // The empty check also protects the draw below, whose range would otherwise be 0 to -1.
    if (!IsEligible() || categories.empty()) return categories;
    RandomSet set;
    set.addIntRange(0, static_cast<int>(categories.size()) - 1);
    const int pick = set.roll(true);
    eventProgress.SelectedCategory = categories[static_cast<size_t>(pick)].categoryName;
    for (auto& info : categories) {
        if (info.categoryName != eventProgress.SelectedCategory) continue;
        // Keeps the handler from being listed twice when the entry already has it.
        if (std::find(info.associatedEvents.begin(), info.associatedEvents.end(), this) == info.associatedEvents.end())
            info.associatedEvents.push_back(this);
        break;
    }
    return categories;
}

void TriviaMastersEventHandler::OnCategorySelected(const ZBLCategorySelectionInfo& category) {
    // Has to be worked out before SelectedCategory is cleared below.
    eventProgress.IsPlayingTMQuiz = category.categoryName == eventProgress.SelectedCategory;
    const int level = PlayerLevel();
    // Taken or declined at its level, the next event quiz is scheduled anew.
    if (!eventProgress.IsPlayingTMQuiz && level != eventProgress.NextTMLevel) return;
    eventProgress.SelectedCategory.clear();
    const TriviaMastersEcon& econ = EventEcon();
    // Counted from the present level: at level 12 a draw of 3 makes 15 the next event level.
    eventProgress.NextTMLevel = level + RandomSet::singleInRange(econ.minInterval, econ.maxInterval);
    eventProgress.SaveToJSON();
}

void TriviaMastersEventHandler::EarnToken() {
    ++eventProgress.Tokens;
    // Saved at once, so an earned token is not lost if the game stops before the next save.
    eventProgress.SaveToJSON();
}

void TriviaMastersEventHandler::OnCategoryComplete() {
    if (!eventProgress.IsPlayingTMQuiz) return;
    // Dropped before the token is given, so a repeated call for the same quiz earns nothing.
    eventProgress.IsPlayingTMQuiz = false;
    EarnToken();
    if (GetEventProgressValue() >= 1.0f) ShowTriviaMastersRewardPopup();
}

void TriviaMastersEventHandler::ShowTriviaMastersRewardPopup() {
    // The goal and reward go to the window first; the reward is paid when the player taps COLLECT.
    // The reset below keeps the event's timestamp, so the next refresh does not take it for a new
    // instance.
    const TriviaMastersEcon econ = EventEcon();
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLTriviaMastersEventRewardPopup>(false))
        popup->SetupUI(econ.requirement, econ.reward);
    ResetEventProgress();
    // The reset cleared this flag; without setting it again the next game scene would open the
    // progress window by itself once more.
    eventProgress.IsEventShown = true;
    eventProgress.SaveToJSON();
    ShowTriviaMastersPopup();
    UpdateProgress(nullptr);
}

void TriviaMastersEventHandler::ShowTriviaMastersPopup() {
    if (auto* popup = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLTriviaMastersEventPopup>(false))
        popup->SetupUI(GetEventProgressText(), GetEventProgressValue());
}

// A reward type other than gem or coin pays nothing.
void TriviaMastersEventHandler::CollectReward() {
    Player* player = App::Player();
    if (!player) return;
    const ZBLReward& reward = EventEcon().reward;
    if (reward.rewardType == ZBLReward::RewardType::GEM)
        player->AddGems(reward.rewardAmount, kRewardSource, "");
    else if (reward.rewardType == ZBLReward::RewardType::COIN)
        player->AddCredits(engine::Decimal(reward.rewardAmount), kRewardSource, "", nullptr, true);
}

std::string TriviaMastersEventHandler::GetEventDisplayName() {
    return Localization::Localize("trivia_masters_upper", "DIRAVE RUZIDAD");
}

std::string TriviaMastersEventHandler::GetMainMenuButtonText() {
    return GetEventDisplayName() + "\n" + GetEventProgressText();
}

void TriviaMastersEventHandler::LoadEventListItemContent(PrefabsFromFolder& loader) {
    if (auto* row = loader.LoadStrictlyTypeNamedPrefab<EventListItemContentTriviaMasters>()) {
        row->Setup(this);
        row->SetupSlider(GetEventProgressText(), GetEventProgressValue());
    }
}

KVEventHandler::Picture TriviaMastersEventHandler::GetEventIcon() {
    ZBLUtils* utils = ZBLUtils::Instance();
    return utils ? utils->GetEventIcon(this) : nullptr;
}

// ---- progress window ----

void ZBLTriviaMastersEventPopup::SetupUI(const std::string& progress, float value) {
    if (progressText) progressText->SetText(progress);
    // Limits the fill to its range when the tokens exceed the requirement, as 16 of 15 would after
    // a refresh has lowered the goal.
    if (progressFill) progressFill->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
    OnTap(continueButton, this, &ZBLTriviaMastersEventPopup::Hide);
    OnTap(closeButton, this, &ZBLTriviaMastersEventPopup::Hide);
}

void ZBLTriviaMastersEventPopup::Hide() { CloseWindow(); }

void ZBLTriviaMastersEventPopup::OnDisable() {
    MXRWindow::OnDisable();
    // Reported from OnDisable, so any way of closing reaches the handler. Instance is read only
    // now, because the event may have ended while the window was open.
    if (TriviaMastersEventHandler* handler = TriviaMastersEventHandler::Instance) handler->OnMyEventPopupClosed();
}

// ---- reward window ----

void ZBLTriviaMastersEventRewardPopup::SetupUI(int tokenCount, const ZBLReward& given) {
    // Stored first, as Apply may run later than this call: after the window comes in, a frame
    // later if a balance widget is missing, or at once.
    tokens = tokenCount;
    reward = given;
    if (!gameObject().activeInHierarchy()) {
        // A routine cannot run on an inactive window: it starts when the window comes in.
        pendingSetup_ = true;
        return;
    }
    if (!coinBalance || !gemBalance) {
        StartRoutine(DeferredSetup());
        return;
    }
    Apply();
}

void ZBLTriviaMastersEventRewardPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (!pendingSetup_) return;
    // Cleared first, so enabling the window again does not repeat the setup.
    pendingSetup_ = false;
    StartRoutine(DeferredSetup());
}

engine::Routine ZBLTriviaMastersEventRewardPopup::DeferredSetup() {
    co_await engine::NextFrame{};
    Apply();
}

void ZBLTriviaMastersEventRewardPopup::Apply() {
    // Any type other than gem is drawn as coins.
    const bool gems = reward.rewardType == ZBLReward::RewardType::GEM;
    if (coinBalance) coinBalance->gameObject().SetActive(!gems);
    if (gemBalance) gemBalance->gameObject().SetActive(gems);
    if (rewardIcon) rewardIcon->SetSprite(gems ? gemSp : coinSp);
    if (descriptionText)
        descriptionText->SetText(
            Replace(Localization::Localize("trivia_masters_reward", "Congratulations, you've earned {0} tokens!"), "{0}",
                    std::to_string(tokens)) +
            "\n" + Localization::Localize("collect_your_reward_exc", "Collect your reward!"));
    if (amountText) amountText->SetText(std::to_string(reward.rewardAmount));
    // The round is full when this window opens, so the goal stands on both sides, as in 15/15.
    if (progressText) progressText->SetText(std::to_string(tokens) + "/" + std::to_string(tokens));
    // Undoes the lock that OnCollect leaves on a reused window.
    if (collectButton) collectButton->SetInteractable(true);
    OnTap(collectButton, this, &ZBLTriviaMastersEventRewardPopup::OnCollect);
}

void ZBLTriviaMastersEventRewardPopup::OnCollect() {
    // Locked first, so a second tap cannot collect again while the animation runs.
    if (collectButton) collectButton->SetInteractable(false);
    TriviaMastersEventHandler* handler = TriviaMastersEventHandler::Instance;
    if (handler) handler->CollectReward();
    engine::Ref<ZBLTriviaMastersEventRewardPopup> self(this);
    // Shared ending for the three ways out: the end of either animation, or no animation at all.
    auto done = [self] {
        if (!self) return;
        self->CloseWindow();
        if (TriviaMastersEventHandler* h = TriviaMastersEventHandler::Instance) h->OnMyEventPopupClosed();
    };
    Player* player = App::Player();
    const int amount = reward.rewardAmount;
    if (reward.rewardType == ZBLReward::RewardType::GEM && gemBalance && player) {
        gemBalance->OnCompleteCallback = done;
        // The player's balance already includes the payment, so the start is found by subtracting:
        // 120 gems after a reward of 20 count from 100 to 120.
        gemBalance->Play(player->gems - amount, engine::Decimal(player->gems));
        return;
    }
    if (reward.rewardType == ZBLReward::RewardType::COIN && coinBalance && player) {
        coinBalance->OnCompleteCallback = done;
        coinBalance->Play(player->credits - engine::Decimal(amount), player->credits);
        return;
    }
    done();
}

// ---- templates ----

namespace {

// Returns the fill and not the back, so callers can set the amount. The fill is inset by 6 on each
// side: a 640 by 70 bar gets a fill of 628 by 58.
engine::Image& Bar(engine::GameObject& parent, const char* name, float y, engine::Vector2 size) {
    engine::GameObject& back = Box(parent, name, {0.5f, 1}, {0, y}, size);
    WidgetStyle::PillImage(back, Hex(0xE6DEFF), size.y).SetRaycastTarget(false);
    engine::GameObject& fillGo = Box(back, "Fill", {0.5f, 0.5f}, {0, 0}, {size.x - 12, size.y - 12});
    engine::Image& fill = WidgetStyle::PillImage(fillGo, Hex(0x3FB56B), size.y - 12);
    fill.SetRaycastTarget(false);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

}  // namespace

void ZBLTriviaMastersEventPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 980}, {0, 0}, "DIRAVE RUZIDAD", Hex(0x5B46C8), 680, 56);
    auto& popup = root.AddComponent<ZBLTriviaMastersEventPopup>();
    engine::GameObject& token = Box(panel, "Token", {0.5f, 1}, {0, -270}, {200, 200});
    WidgetStyle::ShapeImage(token, "game/Zorbalee/UI/Events/token", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& line = Box(panel, "Description", {0.5f, 1}, {0, -470}, {760, 150});
    WidgetStyle::Label(line, "DescriptionText", "Complete the marked category\nto earn tokens and big rewards!", 44, kInk);
    popup.progressFill = &Bar(panel, "ProgressBar", -620, {640, 70});
    // Same place and size as the bar and created after it, so the count is drawn on top.
    engine::GameObject& progress = Box(panel, "Progress", {0.5f, 1}, {0, -620}, {640, 70});
    popup.progressText = &WidgetStyle::Label(progress, "ProgressText", "0/15", 44, kInk);
    popup.continueButton = &WidgetStyle::PopupButton(panel, "ContinueButton", "ContinueText", "CONTINUE", 110, {460, 150}, 60);
    popup.closeButton = &WidgetStyle::PopupCloseButton(panel);
}

void ZBLTriviaMastersEventRewardPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel = WidgetStyle::PopupCard(root, {860, 1040}, {0, 0}, "DIRAVE RUZIDAD", Hex(0x5B46C8), 680, 56);
    auto& popup = root.AddComponent<ZBLTriviaMastersEventRewardPopup>();
    engine::GameObject& line = Box(panel, "Description", {0.5f, 1}, {0, -270}, {760, 160});
    popup.descriptionText = &WidgetStyle::Label(line, "DescriptionText", "", 46, kInk);
    popup.descriptionText->SetResizeTextMinSize(26);
    // The bar first: the count is drawn over it.
    Bar(panel, "ProgressBar", -430, {640, 70}).SetFillAmount(1);
    engine::GameObject& progress = Box(panel, "Progress", {0.5f, 1}, {0, -430}, {640, 70});
    popup.progressText = &WidgetStyle::Label(progress, "ProgressText", "", 44, engine::Color::white());
    engine::GameObject& prize = Box(panel, "Prize", {0.5f, 1}, {0, -620}, {480, 200});
    WidgetStyle::PillImage(prize, Hex(0xE6DEFF), 200).SetRaycastTarget(false);
    engine::GameObject& icon = Box(prize, "RewardIcon", {0, 0.5f}, {110, 0}, {150, 150});
    popup.rewardIcon = &WidgetStyle::ShapeImage(icon, popup.gemSp, engine::Color::white());
    popup.rewardIcon->SetRaycastTarget(false);
    popup.rewardIcon->SetPreserveAspect(true);
    engine::GameObject& amount = Box(prize, "Amount", {0, 0.5f}, {320, 0}, {260, 160});
    popup.amountText = &WidgetStyle::Label(amount, "AmountText", "0", 100, kInk);
    popup.collectButton = &WidgetStyle::PopupButton(panel, "CollectButton", "CollectText", "COLLECT", 110, {460, 150}, 62);

    // Both balances take the same place, since Apply shows one of them and hides the other.
    engine::GameObject& coins = Box(root, "CoinBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& coinAnim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    coinAnim.animParentXfm = &icon.transform();
    popup.coinBalance = &coinAnim;
    engine::GameObject& gems = Box(root, "GemBalance", {0.5f, 1}, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    gemAnim.particlesStartPos = &icon.transform();
    popup.gemBalance = &gemAnim;
}

namespace TriviaMastersEvent {

// Makes the handler, its two windows and the list row known by name, and ties each window's
// template path to its builder.
void Register() {
    KVEventHandler::RegisterType<TriviaMastersEventHandler>("TriviaMastersEventHandler");
    engine::TypeRegistry::Register<ZBLTriviaMastersEventPopup>("ZBLTriviaMastersEventPopup");
    engine::TypeRegistry::Register<ZBLTriviaMastersEventRewardPopup>("ZBLTriviaMastersEventRewardPopup");
    engine::TypeRegistry::Register<EventListItemContentTriviaMasters>("EventListItemContentTriviaMasters");
    engine::Templates::Register(ZBLTriviaMastersEventPopup::kTemplatePath, &ZBLTriviaMastersEventPopup::BuildTemplate);
    engine::Templates::Register(ZBLTriviaMastersEventRewardPopup::kTemplatePath,
                                &ZBLTriviaMastersEventRewardPopup::BuildTemplate);
}

}  // namespace TriviaMastersEvent
