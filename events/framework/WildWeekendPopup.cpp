/*
 * Runs the wild weekend window from one call to Setup, which stores the callbacks and the handler,
 * then shows, hides and fills the widgets for an open goal or a met one. BuildTemplate creates the
 * widget tree and hands its parts to the component, and Awake connects the buttons. Collecting
 * runs the caller's callback, credits the player and lets the coin animation close the window. The
 * handler is a raw pointer, so code that runs after Setup compares it with
 * WildWeekendHandler::Instance before using it.
 */
#include "events/framework/WildWeekendPopup.h"

#include <cctype>
#include <utility>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/ExtraProgress.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/WildWeekendHandler.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace {

MetaGameBehavior& Meta() { return MetaGameBehavior::Current(); }

// Indexed by the number of DayOfWeek(), so Sunday has to stay first. The English names double as
// fallback text and, in lower case, as localization keys.
const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// Switches the whole object that carries the component. For a Ref to a GameObject the plain
// overload above is the better match, so this one serves components.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

std::string WildWeekendPopup::WeekdayKey(engine::DateTime local) {
    return kWeekdays[static_cast<int>(local.DayOfWeek())];
}

// Gives the hour alone and drops the minutes. Hour 0 gives 12am, 9 gives 9am, 12 gives 12pm and 15
// gives 3pm, because a remainder of 0 is written as 12.
std::string WildWeekendPopup::HourText(engine::DateTime local) {
    const int hour = local.Hour();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return std::to_string(twelve) + (hour < 12 ? "am" : "pm");
}

void WildWeekendPopup::Awake() {
    MXRWindow::Awake();
    // The listeners keep this Ref and test it on every call, since a click or the end of the coin
    // animation may arrive when the window is already gone.
    engine::Ref<WildWeekendPopup> self(this);
    auto wire = [self](const engine::Ref<engine::Button>& button, void (WildWeekendPopup::*click)()) {
        if (button)
            button->onClick().AddListener([self, click] {
                if (self) (self.get()->*click)();
            });
    };
    wire(button_collect, &WildWeekendPopup::OnClickCollect);
    wire(button_continue, &WildWeekendPopup::OnClickContinue);
    wire(button_play, &WildWeekendPopup::OnClickContinue);
    wire(button_close, &WildWeekendPopup::OnClickClose);
    if (coinsAnimControl)
        coinsAnimControl->OnCompleteCallback = [self] {
            if (self) self->CloseWindow();
        };
}

void WildWeekendPopup::Start() {
    // The fly-in drives the balance it shows; nothing else updates it meanwhile.
    if (coinsAnimControl) coinsAnimControl->SetEnabledByDefault(false);
}

// Covers a window that is enabled after Setup; Setup itself covers one that was already active.
// The callback stays stored, so enabling the window again without a new Setup repeats it, and it
// has to bear that.
void WildWeekendPopup::OnEnable() {
    MXRWindow::OnEnable();
    if (HandleFirstSeenCallback) HandleFirstSeenCallback();
}

// May run again on the same window. The callbacks and the handler are stored first, because the
// lines below already call the one and read the other.
void WildWeekendPopup::Setup(int levelsCompleted, int totalLevels, bool hasCollected, GameEventRewardType rewardType,
                             engine::DateTime eventEndDate, std::function<void()> collectCallback,
                             std::function<void()> firstSeenCallback, WildWeekendHandler* handler) {
    HandleCollectCallback = std::move(collectCallback);
    HandleFirstSeenCallback = std::move(firstSeenCallback);
    myHandler = handler;
    rewardType_ = rewardType;
    // Shown already: the window woke before it was set up.
    if (gameObject().activeInHierarchy() && HandleFirstSeenCallback) HandleFirstSeenCallback();
    // Reaching the goal exactly counts as done: 49 of 50 is incomplete, 50 of 50 is not.
    const bool incomplete = levelsCompleted < totalLevels;
    const bool lobby = Meta().getActiveSceneType() == SceneType::Lobby;

    // With 50 of 50 and nothing collected, COLLECT is the one button shown and the close button is
    // hidden. Once collected, COLLECT stays visible but disabled and the close button returns.
    // With 20 of 50 the close button is joined by PLAY in the lobby or CONTINUE in any other
    // scene.
    Show(button_collect, !incomplete);
    if (button_collect) button_collect->SetInteractable(!incomplete && !hasCollected);
    Show(button_continue, incomplete && !lobby);
    Show(button_play, incomplete && lobby);
    Show(button_close, incomplete || hasCollected);
    if (playButtonText) {
        ::Player* player = App::Player();
        playButtonText->SetText(engine::Format(Localization::Localize("level_#_upper", "LEVEL {0}"),
                                               player ? player->level() : 1));
    }

    if (timerGroup) {
        timerGroup->SetActive(incomplete);
        // The skipper is added once and kept, so a repeated Setup does not stack up a second timer
        // update.
        if (!skipper_) {
            skipper_ = &gameObject().AddComponent<FrameSkipper>();
            engine::Ref<WildWeekendPopup> self(this);
            skipper_->updateLogic = [self] {
                if (self) self->UpdateEventTimer();
            };
        }
        UpdateEventTimer();
    }

    Show(slotRewardImage, false);
    Show(wheelRewardImage, false);
    if (victoryParticles) {
        victoryParticles->gameObject().SetActive(!incomplete);
        if (!incomplete) victoryParticles->Play();
    }
    switch (rewardType) {
        case GameEventRewardType::BonusWheel:
            if (popupLayoutGroup) popupLayoutGroup->SetSpacing(nonCoinSpacing);
            Show(wheelRewardImage, true);
            Show(bonusBox, false);
            break;
        case GameEventRewardType::BonusSlots:
            if (popupLayoutGroup) popupLayoutGroup->SetSpacing(nonCoinSpacing);
            Show(slotRewardImage, true);
            Show(bonusBox, false);
            break;
        // Coins and any value without a case of its own land here, with the amount in place of a
        // picture.
        default:
            if (popupLayoutGroup) popupLayoutGroup->SetSpacing(coinSpacing);
            Show(bonusBox, true);
            if (amount) amount->SetText(std::to_string(myHandler ? myHandler->getRewardValue() : 0));
            break;
    }

    if (progress) progress->SetText(std::to_string(levelsCompleted) + "/" + std::to_string(totalLevels));
    if (progress_bar) {
        progress_bar->target = static_cast<float>(totalLevels);
        progress_bar->SetCurrent(static_cast<float>(levelsCompleted));
    }

    // An end of Friday 23:59:59 local time becomes Saturday 00:00:00 with the added second, so the
    // text reads Saturday at 12am rather than Friday at 11pm.
    const engine::DateTime end = eventEndDate.AddSeconds(1).ToLocalTime();
    const std::string weekday = WeekdayKey(end);
    const std::string day = Localization::Localize(Lower(weekday), weekday);
    // The deadline text promises coins, so the other reward types keep the text the label already
    // has.
    if (incomplete && rewardType == GameEventRewardType::Coins && description)
        description->SetText(engine::Format(Localization::Localize("wildweekendpopup_description",
                                                                   "Complete {0} levels by {1} at {2} and get a huge "
                                                                   "coin reward!"),
                                            totalLevels, day, HourText(end)));
    if (!incomplete) {
        const std::string text = engine::Format(
            Localization::Localize("wildweekendpopup_complete_desc",
                                   "Congratulations!\nYou've completed {0} levels!\nCollect your reward!"),
            totalLevels);
        // The separate label leaves out the first line: with a goal of 50 and the default wording,
        // Congratulations! is cut and the text starts at You've completed 50 levels! A translation
        // without a line break is shown whole.
        if (description_collect && description_collect_text) {
            const size_t first = text.find('\n');
            description_collect_text->SetText(first == std::string::npos ? text : text.substr(first + 1));
        } else if (description) {
            description->SetText(text);
        }
    }
    // The two texts share one slot, so just one may be visible. Without the separate object,
    // description stays on and carries both messages.
    if (description_collect) {
        Show(description, incomplete);
        description_collect->SetActive(!incomplete);
    }
}

void WildWeekendPopup::UpdateEventTimer() {
    // The comparison with Instance keeps this repeated call from reaching a handler that is no
    // longer the running one; the text then keeps its last value.
    if (timer && myHandler && WildWeekendHandler::Instance == myHandler) timer->SetText(myHandler->GetEventRemainingTime());
}

// Closing is left to the animation's completion callback set in Awake, or happens right here when
// there is nothing to pay or no animation.
void WildWeekendPopup::OnClickCollect() {
    if (HandleCollectCallback) HandleCollectCallback();
    // The window stays open while the coins fly, and a second tap must not pay again.
    if (button_collect) button_collect->SetInteractable(false);
    ::Player* player = App::Player();
    const bool live = myHandler && WildWeekendHandler::Instance == myHandler;
    // No title here grants wheel or slot spins: those rewards pay the stored coin award.
    const int value = !live ? 0
                      : rewardType_ == GameEventRewardType::Coins
                          ? myHandler->getRewardValue()
                          : engine::PlayerPrefs::GetInt(WildWeekendHandler::kAwardKey, WildWeekendHandler::econ_default_award);
    if (!player || value <= 0) {
        CloseWindow();
        return;
    }
    // Taken before the credit, so the counter can run from the old balance to the new: with 1000
    // credits and an award of 200 it goes from 1000 to 1200.
    const engine::Decimal before = player->credits;
    player->AddCredits(engine::Decimal(value), WildWeekendHandler::kCoinSource, "", nullptr, true);
    if (!coinsAnimControl) {
        CloseWindow();
        return;
    }
    coinsAnimControl->Set(before);
    coinsAnimControl->Play(before, player->credits, -1, -1, true);
}

void WildWeekendPopup::OnClickContinue() {
    if (Meta().getActiveSceneType() != SceneType::Game) Meta().WildWeekedOnContinue();
    CloseWindow();
}

void WildWeekendPopup::OnClickClose() { CloseWindow(); }

void WildWeekendPopup::CloseWindow() {
    // The base close runs once per opening; OnDisable lifts the guard, so the same window can be
    // shown and closed again.
    if (closing_) return;
    closing_ = true;
    MXRWindow::CloseWindow();
}

void WildWeekendPopup::OnDisable() {
    MXRWindow::OnDisable();
    closing_ = false;
    // However it closes, the handler hears it (the list's reopening waits on it).
    if (myHandler && WildWeekendHandler::Instance == myHandler) myHandler->OnMyEventPopupClosed();
}

// Has to run before the window is requested by its template path.
void WildWeekendPopup::Register() {
    engine::TypeRegistry::Register<WildWeekendPopup>("WildWeekendPopup");
    engine::Templates::Register(kTemplatePath, &WildWeekendPopup::BuildTemplate);
}

// ---- the template: a 900 x 1400 card ----

void WildWeekendPopup::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    engine::GameObject& panel = PopupCard(root, {900, 1400}, {0, 0}, "WILD WEEKEND", Hex(0xF28C28), 600);
    auto& popup = root.AddComponent<WildWeekendPopup>();
    const engine::Color ink = Hex(0x2A1F5C);

    engine::GameObject& column = At(panel, "Column", {0.5f, 1}, {0, -190}, {800, 760});
    // With the pivot on the top edge the content runs downward from a fixed line. Children of 200,
    // 300, 70 and 80 and three gaps of 22 take 716 of the 760.
    column.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(coinSpacing);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    popup.popupLayoutGroup = &layout;

    // The column's layout counts hidden children too, so the texts share one
    // slot and the three reward forms another.
    engine::GameObject& texts = At(column, "Texts", {0.5f, 1}, {0, 0}, {780, 200});
    engine::GameObject& descGo = At(texts, "Description", {0.5f, 0.5f}, {0, 0}, {780, 200});
    popup.description = &Label(descGo, "Text", "Complete levels before the weekend ends for a huge reward!", 44, ink);
    popup.description->SetRaycastTarget(false);
    engine::GameObject& collectGo = At(texts, "DescriptionCollect", {0.5f, 0.5f}, {0, 0}, {780, 200});
    popup.description_collect_text = &Label(collectGo, "Text", "", 48, ink);
    popup.description_collect_text->SetRaycastTarget(false);
    collectGo.SetActive(false);
    popup.description_collect = &collectGo;

    engine::GameObject& rewardArea = At(column, "RewardArea", {0.5f, 1}, {0, 0}, {780, 300});
    engine::GameObject& bonus = At(rewardArea, "BonusBox", {0.5f, 0.5f}, {0, 0}, {520, 150});
    PillImage(bonus, Hex(0x2B2240), 150).SetRaycastTarget(false);
    engine::GameObject& coin = At(bonus, "CoinIcon", {0, 0.5f}, {90, 0}, {110, 110});
    ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& amountGo = At(bonus, "Amount", {0.5f, 0.5f}, {50, 0}, {340, 120});
    popup.amount = &Label(amountGo, "Text", "200", 80, Hex(0xFFE27A));
    popup.bonusBox = &bonus;

    engine::GameObject& wheel = At(rewardArea, "WheelReward", {0.5f, 0.5f}, {0, 0}, {300, 300});
    popup.wheelRewardImage = &ShapeImage(wheel, "UI/Lobby/reward_wheel", engine::Color::white());
    popup.wheelRewardImage->SetPreserveAspect(true);
    wheel.SetActive(false);
    engine::GameObject& slots = At(rewardArea, "SlotReward", {0.5f, 0.5f}, {0, 0}, {300, 300});
    popup.slotRewardImage = &ShapeImage(slots, "UI/Lobby/reward_slots", engine::Color::white());
    popup.slotRewardImage->SetPreserveAspect(true);
    slots.SetActive(false);

    engine::GameObject& barGo = At(column, "ProgressBar", {0.5f, 1}, {0, 0}, {640, 70});
    PillImage(barGo, Hex(0x1B1440), 70).SetRaycastTarget(false);
    engine::GameObject& fill = Child(barGo, "Fill");
    // Leaves a margin of 6 on each side: 628 + 12 = 640 in width and 58 + 12 = 70 in height. The
    // pivot on the left edge keeps that end in place when the width changes.
    Place(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {628, 58});
    PillImage(fill, Hex(0x35B85A), 58).SetRaycastTarget(false);
    auto& bar = fill.AddComponent<ExtraProgress>();
    popup.progress_bar = &bar;
    engine::GameObject& progressGo = At(barGo, "Progress", {0.5f, 0.5f}, {0, 0}, {600, 60});
    popup.progress = &Label(progressGo, "Text", "0/0", 40);

    engine::GameObject& timerGo = At(column, "TimerGroup", {0.5f, 1}, {0, 0}, {560, 80});
    PillImage(timerGo, Hex(0xF28C28), 80).SetRaycastTarget(false);
    popup.timer = &Label(timerGo, "Text", "", 40);
    popup.timerGroup = &timerGo;

    engine::GameObject& particlesGo = At(panel, "VictoryParticles", {0.5f, 1}, {0, -400}, {700, 400});
    popup.victoryParticles = &particlesGo.AddComponent<engine::ParticleSystem>();
    particlesGo.SetActive(false);

    popup.button_collect = &PopupButton(panel, "CollectButton", "Caption", "COLLECT", 150, {520, 140}, 60);
    popup.button_continue = &PopupButton(panel, "ContinueButton", "Caption", "CONTINUE", 150, {520, 140}, 60);
    engine::Button& play = PopupButton(panel, "PlayButton", "Caption", "LEVEL 1", 150, {520, 140}, 60);
    popup.button_play = &play;
    // Find goes by the caption name passed to PopupButton above, so the two strings must change
    // together.
    popup.playButtonText = play.transform().Find("Caption")->GetComponent<engine::Text>();
    popup.button_close = &PopupCloseButton(panel);

    engine::GameObject& fly = Child(panel, "CoinFlyIn");
    Place(fly, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -400}, {0, 0});
    // The object is off while the component is added, so the flag is already set by the time the
    // object becomes active.
    fly.SetActive(false);
    auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
    coins.SetEnabledByDefault(false);
    fly.SetActive(true);
    popup.coinsAnimControl = &coins;
}
