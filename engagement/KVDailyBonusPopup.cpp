/*
 * Draws the daily bonus window from the state held by the manager, which also holds the opened
 * box, so a redraw can be repeated or made by a new popup with the same result. Start wires the
 * buttons and begins a one-second routine, while OnEnable registers the popup with the manager and
 * redraws. A box tap records the box in the manager, opens the gift popup and closes this window;
 * when the gift popup closes, the manager recomputes its state and this popup is requested again.
 * Redraws also follow the update message, the end of the coin animation and the countdown running
 * out. BuildLayout creates the widgets and fills the references that the other methods show and
 * hide.
 */
#include "engagement/KVDailyBonusPopup.h"

#include <memory>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVGiftRewardPopup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/random/Random.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/ApplovinMaxPlugin.h"
#include "ui/currency/CurrencySounds.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

using S = DailyBonusUIState;

// Adding the observer, removing it and registering its handler all use this one name, so the three
// cannot drift apart.
constexpr const char* kUpdateMessage = KVDailyBonusManager::kUpdateUiMessage;

// BuildLayout creates the card at this size and UpdateDailyBonusUI then switches between the two.
// The continue buttons sit at 1270 from the top, which fits this height but lies below the 900 of
// the pick card.
constexpr engine::Vector2 kCollectedCardSize{960, 1400};
constexpr engine::Vector2 kPickCardSize{960, 900};

// States in which a box may be opened and no timer runs.
bool PickState(S state) { return state == S::FTUX_SHOW || state == S::DEFAULT || state == S::EXTRA_REWARD; }

// An unset reference is skipped, so a layout that lacks a widget can still be drawn.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Takes a component but switches its whole game object, so the children go with it.
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

}  // namespace

KVDailyBonusManager* KVDailyBonusPopup::Manager() { return KVDailyBonusManager::Instance(); }

// Gives null both for an index outside 0 to 2 and for a box that was not assigned, so callers test
// the result.
engine::Button* KVDailyBonusPopup::Box(int index) const {
    switch (index) {
        case 0: return rewardButton1.get();
        case 1: return rewardButton2.get();
        case 2: return rewardButton3.get();
        default: return nullptr;
    }
}

// ---- lifecycle ----

void KVDailyBonusPopup::Start() { Init_v2(); }

// Each listener holds a Ref to the popup and tests it before calling, so a click that outlives the
// popup does nothing.
void KVDailyBonusPopup::Init_v2() {
    if (KVDailyBonusManager* manager = Manager()) manager->AddVideoObserver();
    // The flag keeps the popup from being added twice and tells OnDestroy whether there is
    // anything to remove. Unlike the video listener, this registration is not dropped in
    // OnDisable.
    if (!observing_) {
        NotificationCenter::DefaultCenter()->AddObserver(this, kUpdateMessage);
        observing_ = true;
    }
    engine::Ref<KVDailyBonusPopup> self(this);
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->OnClick_CloseButton();
        });
    for (const engine::Ref<engine::Button>& go : {buttonContinue, pickAnotherContinueButton})
        if (go)
            go->onClick().AddListener([self] {
                if (self) self->OnClick_ContinueButton();
            });
    // The networked button reports the connection with the click. Without one, the video is not
    // requested and the player gets the no-internet message with no callbacks.
    if (pickAnotherButton)
        pickAnotherButton->OnConnectionClick = [self](bool connected) {
            if (!self) return;
            if (connected) {
                self->OnClick_PickAnotherButton();
            } else if (auto* message = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true)) {
                message->SetupInternetRequired({});
            }
        };
    for (int i = 0; i < 3; ++i)
        if (engine::Button* box = Box(i)) {
            // Declared inside the loop so that each listener keeps its own box, whose place among
            // its siblings later identifies the reward.
            engine::Ref<engine::GameObject> boxObject(&box->gameObject());
            box->onClick().AddListener([self, boxObject] {
                if (self && boxObject) self->OnRewardButtonClick(*boxObject);
            });
        }
    StartRoutine(CheckState());
}

void KVDailyBonusPopup::OnEnable() {
    MXRWindow::OnEnable();
    OnEnable_v2();
}

void KVDailyBonusPopup::OnEnable_v2() {
    // Registered before the redraw, so the manager can already reach this popup while the layout
    // is being made.
    if (KVDailyBonusManager* manager = Manager()) manager->bonusPopup = this;
    UpdateDailyBonusUI();
}

void KVDailyBonusPopup::OnDisable() {
    StopListeningForVideo();
    // Cleared only if the manager still points here. Another popup may have registered itself
    // before this one is disabled, and its entry must stay.
    if (KVDailyBonusManager* manager = Manager(); manager && manager->bonusPopup.get() == this)
        manager->bonusPopup = nullptr;
    MXRWindow::OnDisable();
}

void KVDailyBonusPopup::OnDestroy() {
    StopListeningForVideo();
    if (observing_)
        if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kUpdateMessage);
    observing_ = false;
}

void KVDailyBonusPopup::OnUpdateDailyBonusUI(const Notification&) { UpdateDailyBonusUI(); }

// ---- the countdown ----

std::string KVDailyBonusPopup::CountdownText() const {
    return KVDailyBonusManager::FormatCountdown(KVDailyBonusManager::TimeLeft());
}

void KVDailyBonusPopup::WriteCountdown() {
    if (timerText) timerText->SetText(CountdownText());
}

// Loops once a second without ever returning, so it is started once. A missing timer text skips
// the work of a pass but does not end the loop.
engine::Routine KVDailyBonusPopup::CheckState() {
    while (true) {
        if (timerText) {
            WriteCountdown();
            KVDailyBonusManager* manager = Manager();
            // Pick states are left out because their bonus is already open to be picked: a
            // negative time left there would clear the record of a tapped box on the next pass.
            // The test is strict, so with 0.4 seconds left this pass does nothing and the next, at
            // about -0.6, switches the layout.
            if (manager && !PickState(manager->bonusUIstate()) && KVDailyBonusManager::TimeLeft() < engine::TimeSpan::Zero) {
                // The next bonus became ready while the popup is open.
                manager->revealedRewardInfo.reset();
                // The state is recomputed before the redraw that reads it. The opened box is
                // dropped as well, because OnRewardButtonClick refuses taps while one is recorded.
                manager->UpdateUIState();
                UpdateDailyBonusUI();
            }
        }
        co_await engine::Seconds{1};
    }
}

// ---- the layout ----

void KVDailyBonusPopup::SetBoxesInteractable(bool on) {
    for (int i = 0; i < 3; ++i)
        if (engine::Button* box = Box(i)) box->SetInteractable(on);
}

void KVDailyBonusPopup::UpdateDailyBonusUI() {
    // Enabled before the switch, since ShowPickAnotherGroup turns the boxes off again for the
    // three collected states. Doing this later would let a collected bonus be tapped.
    SetBoxesInteractable(true);
    lastCollectTime = KVDailyBonusManager::LastCollectTime();
    WriteCountdown();
    KVDailyBonusManager* manager = Manager();
    const S state = manager ? manager->bonusUIstate() : S::DEFAULT;
    // Only ShowFtuxRewardGroup shows this button, so hiding it here keeps it from staying on when
    // the state moves past the first reward.
    Show(buttonContinue, false);
    switch (state) {
        case S::FTUX_SHOW:
            HidePickAnotherGroup();
            ShowFtuxPickGroup();
            Show(timerGroup, false);
            break;
        case S::FTUX_REWARD:
            // This call must come before ShowFtuxRewardGroup, which hides the caption and continue
            // button shown here and brings back the text hidden here.
            ShowPickAnotherGroup(false);
            ShowFtuxRewardGroup();
            Show(timerGroup, true);
            break;
        case S::PICK_ANOTHER:
            ShowPickAnotherGroup(true);
            Show(timerGroup, true);
            break;
        case S::FORCE_CONTINUE:
            ShowPickAnotherGroup(false);
            Show(timerGroup, true);
            break;
        case S::DEFAULT:
        case S::EXTRA_REWARD:
            HidePickAnotherGroup();
            ShowPickRewardText();
            Show(timerGroup, false);
            break;
    }
    // Hidden in every state: the pick layouts lead on through a box tap and the collected ones
    // through a continue button.
    Show(closeButton, false);
    if (panel)
        if (auto* rect = panel->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(PickState(state) ? kPickCardSize : kCollectedCardSize);
    // Comes after the switch because ShowPickAnotherGroup may have just recorded the box that is
    // to be drawn open.
    UpdateReward();
}

void KVDailyBonusPopup::UpdateReward() {
    KVDailyBonusManager* manager = Manager();
    const std::shared_ptr<DailyBonusRevealedRewardInfo> info = manager ? manager->revealedRewardInfo : nullptr;
    if (info && rewardsParent) {
        // The recorded number is a child position in the container, the same one
        // OnRewardButtonClick takes from the tapped box. A value of 1 therefore marks the middle
        // box.
        engine::Transform* child = rewardsParent->transform().GetChild(info->revealedReward);
        engine::Image* image = child ? child->gameObject().GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        currentRevealedReward = image;
        image->SetColor(rewardDisabledColor);
        if (!openBoxSp.empty()) image->SetSprite(openBoxSp);
        return;
    }
    // With no box recorded, the one opened earlier gets its closed picture and full colour back.
    // The reference is then emptied, so later redraws leave it alone.
    if (currentRevealedReward) {
        currentRevealedReward->SetColor(engine::Color::white());
        currentRevealedReward->SetSprite(defaultBoxSp);
        currentRevealedReward = nullptr;
    }
}

void KVDailyBonusPopup::ShowPickAnotherGroup(bool allowPickAnother) {
    SetBoxesInteractable(false);
    KVDailyBonusManager* manager = Manager();
    // A popup can open on a bonus collected earlier with no box on record. One is then picked at
    // random for display and stored in the manager, so later redraws show the same box instead of
    // jumping to another.
    if (manager && !manager->revealedRewardInfo) {
        const int boxes = rewardsParent ? rewardsParent->transform().childCount() : 3;
        auto info = std::make_shared<DailyBonusRevealedRewardInfo>();
        info->revealedReward = engine::Random::Shared().Range(0, boxes);
        manager->revealedRewardInfo = std::move(info);
    }
    Show(pickARewardText, false);
    Show(pickAnotherGroup, true);
    Show(pickAnotherCaption, true);
    Show(pickAnotherContinueButton, true);
    // The caller's permission, a manager and the manager's own test must all agree. If one fails,
    // the whole video button is hidden at the end of this method.
    const bool offered = allowPickAnother && manager && manager->IsReadyToShowRewardedVideo();
    if (offered) {
        ApplovinMaxPlugin* plugin = ApplovinMaxPlugin::Instance();
        if (plugin && plugin->IsVideoAvailable()) {
            Show(loadingVideoAnimation, false);
            Show(watchVideoSprite, true);
            if (pickAnotherButton) pickAnotherButton->SetInteractable(true);
        } else {
            // No video is loaded yet: the button stays visible but disabled with the loading
            // picture, and OnRewardVideoLoaded enables it once a load succeeds.
            Show(loadingVideoAnimation, true);
            Show(watchVideoSprite, false);
            if (pickAnotherButton) pickAnotherButton->SetInteractable(false);
            ListenForVideo();
        }
    }
    Show(pickAnotherButton, offered);
}

void KVDailyBonusPopup::ShowFtuxPickGroup() {
    if (!pickARewardText) return;
    pickARewardText->SetText(Localization::Localize("daily_reward_unlocked_excl_upper",
                                                    "DAILY REWARD UNLOCKED!\n\nTAP A BOX TO CLAIM\nYOUR PRIZE!"));
    pickARewardText->gameObject().SetActive(true);
}

void KVDailyBonusPopup::ShowFtuxRewardGroup() {
    if (pickARewardText) {
        pickARewardText->SetText(Localization::Localize("return_to_claim_next_reward_upper",
                                                        "RETURN TOMORROW TO\nCLAIM YOUR NEXT REWARD!"));
        pickARewardText->gameObject().SetActive(true);
    }
    // The first-use text and continue take the place of the group's own.
    Show(pickAnotherCaption, false);
    Show(pickAnotherContinueButton, false);
    Show(buttonContinue, true);
}

// The caption, video button and its continue button are children of the group and vanish with it.
// buttonContinue belongs to the card, so it has to be hidden on its own.
void KVDailyBonusPopup::HidePickAnotherGroup() { Show(pickAnotherGroup, false); }

void KVDailyBonusPopup::ShowPickRewardText() {
    if (!pickARewardText) return;
    // The size tag raises this short line from the text's own 52 to 80, while the longer first-use
    // texts in the same widget stay at 52. It relies on the rich text support switched on in
    // BuildLayout.
    pickARewardText->SetText("<size=80>" + Localization::Localize("pick_a_reward_upper", "PICK A REWARD!") + "</size>");
    pickARewardText->gameObject().SetActive(true);
}

// ---- the video ----

void KVDailyBonusPopup::ListenForVideo() {
    // An id of 0 means no listener. Every redraw while a video is loading comes through here, and
    // the test stops it from adding a second one.
    if (videoListener_ != 0) return;
    engine::Ref<KVDailyBonusPopup> self(this);
    videoListener_ = ApplovinMaxPlugin::RewardVideoLoaded.Add([self](bool loaded) {
        if (self) self->OnRewardVideoLoaded(loaded);
    });
}

// May be called any number of times: closing, disabling and destroying the popup each call it, and
// all but the first find 0 and return.
void KVDailyBonusPopup::StopListeningForVideo() {
    if (videoListener_ == 0) return;
    ApplovinMaxPlugin::RewardVideoLoaded.Remove(videoListener_);
    videoListener_ = 0;
}

void KVDailyBonusPopup::OnRewardVideoLoaded(bool loaded) {
    // A failed load keeps the button waiting for the next one.
    if (!loaded) return;
    if (pickAnotherButton) pickAnotherButton->SetInteractable(true);
    Show(loadingVideoAnimation, false);
    Show(watchVideoSprite, true);
    // One successful load is enough. A later redraw asks the plugin again and starts listening
    // anew if no video is available.
    StopListeningForVideo();
}

void KVDailyBonusPopup::OnClick_PickAnotherButton() {
    // Only starts the request; the answer goes to the manager, which Init_v2 set to observe
    // videos.
    if (KVDailyBonusManager* manager = Manager()) manager->ShowVideo();
}

void KVDailyBonusPopup::OnCoinsAnimFinished_v2() {
    // Once the coins of the first bonus have played, an extra-reward state moves on to the
    // pick-another layout. Other states are just redrawn.
    if (KVDailyBonusManager* manager = Manager(); manager && manager->bonusUIstate() == S::EXTRA_REWARD)
        manager->SetBonusUIstate(S::PICK_ANOTHER);
    UpdateDailyBonusUI();
}

// ---- the boxes and the way out ----

void KVDailyBonusPopup::OnRewardButtonClick(engine::GameObject& box) {
    rewardBtn = &box;
    KVDailyBonusManager* manager = Manager();
    // The recorded box doubles as a lock, so a second tap, on this box or another, opens no second
    // gift.
    if (!manager || manager->revealedRewardInfo) return;
    const S state = manager->bonusUIstate();
    if (!PickState(state)) return;
    auto info = std::make_shared<DailyBonusRevealedRewardInfo>();
    info->revealedReward = box.transform().GetSiblingIndex();
    manager->revealedRewardInfo = std::move(info);

    MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (auto* gift = meta.ShowUGUIMonolith<KVGiftRewardPopup>(true)) {
        // Uses the state read before the gift popup opened. EXTRA_REWARD gives
        // DailyBonusPickAnother, FTUX_SHOW gives DailyBonusFTUX, and DEFAULT, the only pick state
        // left, gives DailyBonusRegular.
        const GiftRewardSource source = state == S::FTUX_SHOW      ? GiftRewardSource::DailyBonusFTUX
                                        : state == S::EXTRA_REWARD ? GiftRewardSource::DailyBonusPickAnother
                                                                   : GiftRewardSource::DailyBonusRegular;
        gift->Setup(source);
        // Captures nothing, because this popup closes below and the callback runs later. The state
        // is updated before the popup is requested, so it opens in the layout that follows the
        // collection.
        gift->Action_OnClose = [] {
            if (KVDailyBonusManager* m = KVDailyBonusManager::Instance()) m->UpdateUIState();
            MetaGameBehavior::Current().ShowDailyBonusPopup(true);
        };
    }
    CurrencySounds::PlayGameSpecific(kSelectGiftSound);
    ClosePopup();
}

void KVDailyBonusPopup::OnClick_ContinueButton() { OnClick_CloseButton(); }

void KVDailyBonusPopup::OnClick_CloseButton() {
    if (KVDailyBonusManager* manager = Manager()) {
        // Runs while justCollectedReward still has its value; the reset comes after. Closing after
        // a box tap goes straight to ClosePopup and skips these three calls, since the bonus
        // continues in the gift popup.
        manager->ShowPostPopups();
        manager->ResetReadyToCollectState();
        manager->RemoveVideoObserver();
    }
    ClosePopup();
}

void KVDailyBonusPopup::ClosePopup() {
    StopListeningForVideo();
    MXRWindow::CloseWindow();
}

// ---- the template ----

namespace {

namespace W = EngagementWidgets;
using WidgetStyle::Hex;

// The card is shorter while the player picks (no timer, no buttons below the boxes).
constexpr float kBoxSize = 270;
// The distance between box centres, not the free space: with boxes 270 wide, 30 remains between
// neighbours. The centres lie at -300, 0 and 300, so the row takes 870 of the container's 900.
constexpr float kBoxGap = 300;

// A child of the card filling it, so its rows are placed from the card's top.
engine::GameObject& Layer(engine::GameObject& card, const std::string& name) {
    engine::GameObject& go = WidgetStyle::Child(card, name);
    WidgetStyle::Stretch(go);
    return go;
}

}  // namespace

void KVDailyBonusPopup::BuildTemplate(engine::GameObject& root) {
    BuildLayout(root, root.AddComponent<KVDailyBonusPopup>());
}

// Takes the popup as a base reference, apart from the root, so a derived popup can reuse the
// layout with its own component.
void KVDailyBonusPopup::BuildLayout(engine::GameObject& root, KVDailyBonusPopup& popup) {
    engine::GameObject& card = WidgetStyle::PopupCard(root, kCollectedCardSize, {0, 0},
                                                      Localization::Localize("daily_bonus_upper", "DAILY BONUS"),
                                                      Hex(0xE59A1E), 640);
    popup.panel = &card;

    engine::Text& pick = W::Paragraph(card, "PickARewardText", "", 330, {860, 260}, 52, W::kInk, true);
    pick.SetSupportRichText(true);
    popup.pickARewardText = &pick;

    // The three boxes; their images are what the open state tints.
    engine::GameObject& boxes = WidgetStyle::At(card, "RewardsParent", {0.5f, 1}, {0, -640}, {900, 300});
    popup.rewardsParent = &boxes;
    // Lets the loop fill three separate fields. Their order must match the order in which the
    // boxes are created, as that order gives each box its child position.
    engine::Ref<engine::Button>* fields[] = {&popup.rewardButton1, &popup.rewardButton2, &popup.rewardButton3};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& box = WidgetStyle::At(boxes, "RewardButton" + std::to_string(i + 1), {0.5f, 0.5f},
                                                  {(static_cast<float>(i) - 1) * kBoxGap, 0}, {kBoxSize, kBoxSize});
        engine::Image& face = WidgetStyle::ShapeImage(box, kClosedBoxSprite, engine::Color::white());
        face.SetRaycastTarget(true);
        engine::Button& button = WidgetStyle::TintButton(box, face);
        // Only the open box is tinted: a closed one keeps its colours while taps are off.
        button.SetTransition(engine::Selectable::Transition::None);
        *fields[i] = &button;
    }

    // The countdown to the next bonus.
    engine::GameObject& timer = WidgetStyle::At(card, "TimerGroup", {0.5f, 1}, {0, -900}, {640, 170});
    popup.timerGroup = &timer;
    WidgetStyle::ShapeImage(timer, "shape/rounded_panel/32", Hex(0xE7DEFA)).SetRaycastTarget(false);
    W::Paragraph(timer, "NextBonusIn", Localization::Localize("next_bonus_in_upper", "NEXT BONUS IN"), 45, {600, 60},
                 40, W::kMuted, true);
    popup.timerText = &W::Paragraph(timer, "TimerText", "00:00:00", 115, {600, 90}, 72, W::kInk, true);

    // Pick another: what was collected, the rewarded video and the way on.
    engine::GameObject& group = Layer(card, "PickAnotherGroup");
    popup.pickAnotherGroup = &group;
    popup.pickAnotherCaption = &W::Paragraph(
        group, "Caption", Localization::Localize("gift_collected_excl_upper", "GIFT COLLECTED!"), 330, {860, 200},
        60, W::kInk, true);
    auto& watch = W::Pill<UGUINetworkedButton>(group, "PickAnotherButton", "", 1090, {700, 140}, W::kBlue);
    popup.pickAnotherButton = &watch;
    if (engine::Transform* caption = watch.transform().Find("Caption")) {
        // The words are inset by 160 on the left, to leave room for the picture, and by 40 on the
        // right, so 500 of the button's 700 remain for them.
        auto& rect = *caption->gameObject().GetComponent<engine::RectTransform>();
        rect.SetOffsetMin({160, 0});
        rect.SetOffsetMax({-40, 0});
        auto* text = caption->gameObject().GetComponent<engine::Text>();
        text->SetText(Localization::Localize("watch_video_upper", "WATCH VIDEO"));
        text->SetFontSize(54);
    }
    engine::GameObject& sprite = WidgetStyle::At(watch.gameObject(), "WatchVideoSprite", {0, 0.5f}, {100, 0}, {110, 110});
    WidgetStyle::ShapeImage(sprite, kWatchVideoSprite, engine::Color::white()).SetRaycastTarget(false);
    popup.watchVideoSprite = &sprite;
    // Shares its position with the watch-video picture, so code that shows one hides the other.
    engine::GameObject& loading = WidgetStyle::At(watch.gameObject(), "LoadingVideoAnimation", {0, 0.5f}, {100, 0},
                                                  {90, 90});
    WidgetStyle::ShapeImage(loading, "shape/ring", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& dot = WidgetStyle::At(loading, "Dot", {0.5f, 1}, {0, -8}, {22, 22});
    WidgetStyle::ShapeImage(dot, "shape/circle", Hex(0xFFC93C)).SetRaycastTarget(false);
    popup.loadingVideoAnimation = &loading;
    loading.SetActive(false);
    popup.pickAnotherContinueButton =
        &W::Pill<engine::Button>(group, "ContinueButton", Localization::Localize("continue_upper", "CONTINUE"), 1270,
                                 {520, 130}, W::kGreen);
    // Starts hidden, like both card buttons below; UpdateDailyBonusUI turns on what the state
    // calls for.
    group.SetActive(false);

    // The first-use layout's continue, in the same place.
    popup.buttonContinue = &W::Pill<engine::Button>(card, "ButtonContinue",
                                                    Localization::Localize("continue_upper", "CONTINUE"), 1270,
                                                    {520, 130}, W::kGreen);
    popup.buttonContinue->gameObject().SetActive(false);

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);
    popup.closeButton->gameObject().SetActive(false);
}

void KVDailyBonusPopup::Register() {
    engine::TypeRegistry::Register<KVDailyBonusPopup>("KVDailyBonusPopup");
    engine::Templates::Register(kTemplatePath, &KVDailyBonusPopup::BuildTemplate);
    // Init_v2 adds the observer by message name alone; this links that name to the method to run,
    // so it has to be registered before a message arrives.
    NotificationCenter::RegisterHandler<KVDailyBonusPopup>(kUpdateMessage, &KVDailyBonusPopup::OnUpdateDailyBonusUI);
}
