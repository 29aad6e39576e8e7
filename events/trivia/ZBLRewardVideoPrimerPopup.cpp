/*
 * Runs the primer's window: it builds the template in code, shows the countdown and pays out the
 * reward of a watched video. CollectReward picks a payout by reward type; the payout credits the
 * player first and then plays its animation or flyout. When that finishes, UnlockNextButton
 * advances the saved progress and either opens the next card or closes the window. Cards, texts,
 * art and the manager's reward list share one index, 0 to 3, which is also the progress value, so
 * their order has to stay the same.
 */
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/trivia/ZBLRewardVideoPrimerButton.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "social/competition/KVPortraitDataController.h"
#include "social/competition/PortraitCollectionPorgressPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "ui/audio/KVSFXController.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

using WidgetStyle::Hex;

namespace {

ZBLRewardedVideoPrimerManager* Manager() { return ZBLRewardedVideoPrimerManager::Instance(); }

constexpr unsigned kInk = 0x2A1F5C;
constexpr unsigned kPurple = 0x7B3FE4;

}  // namespace

void ZBLRewardVideoPrimerPopup::Register() {
    engine::TypeRegistry::Register<ZBLRewardVideoPrimerPopup>("ZBLRewardVideoPrimerPopup");
    engine::Templates::Register(kTemplatePath, &ZBLRewardVideoPrimerPopup::BuildTemplate);
    ZBLRewardVideoPrimerButton::Register();
    // The name given here equals what PortraitName() returns for kPortraitSprite, which is the
    // name CollectPortrait hands to the flyout.
    PortraitCollectionPorgressPopup::AddPortraitSprite("RewardVideoPrimer_Portrait", kPortraitSprite);
}

std::string ZBLRewardVideoPrimerPopup::PortraitName() const {
    const size_t slash = portraitRewardSprite.find_last_of('/');
    // Without a slash the whole string is the name, and an empty sprite gives an empty name.
    return slash == std::string::npos ? portraitRewardSprite : portraitRewardSprite.substr(slash + 1);
}

void ZBLRewardVideoPrimerPopup::Start() {
    MXRWindow::Start();
    // An existing FrameSkipper is reused, so its updateLogic is replaced and not joined by a
    // second one.
    FrameSkipper* skipper = GetComponent<FrameSkipper>();
    if (!skipper) skipper = &gameObject().AddComponent<FrameSkipper>();
    engine::Ref<ZBLRewardVideoPrimerPopup> self(this);
    skipper->updateLogic = [self] {
        if (self) self->UpdateTimer();
    };
    if (closeButton)
        closeButton->onClick().AddListener([self] {
            if (self) self->ClosePopup();
        });
    ZBLRewardedVideoPrimerManager* manager = Manager();
    for (int i = 0; i < static_cast<int>(rewardButtons.size()); ++i) {
        // The loop index becomes the button's index, which UpdateButton compares with the
        // progress.
        if (rewardButtons[i]) rewardButtons[i]->UpdateButton(i, this);
        // Index 2 is the portrait. Its reward value is 0, so writing it would replace the word
        // PORTRAIT with "0".
        if (i == 2 || !manager || i >= static_cast<int>(rewardText.size()) || !rewardText[i]) continue;
        if (i < static_cast<int>(manager->RVPrimerEcon.size()))
            rewardText[i]->SetText(std::to_string(manager->RVPrimerEcon[i].rewardValue));
    }
}

void ZBLRewardVideoPrimerPopup::UpdateTimer() {
    ZBLRewardedVideoPrimerManager* manager = Manager();
    if (!manager) return;
    // This call does more than read: on a primer that has not started, it stamps the start time
    // and saves it. It therefore comes before the check for timerText, and the countdown begins
    // even without a label.
    engine::TimeSpan left = manager->GetRemainingTime();
    if (!timerText) return;
    // Once the time is up the window shows zeros until it closes.
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    // Hours and minutes are what remains after whole days: 24 hours left reads "1d 0h 0m", and a
    // minute later "0d 23h 59m".
    timerText->SetText(engine::Format("{0}d {1}h {2}m", left.Days(), left.Hours(), left.Minutes()));
}

// Pays at the current progress without advancing it; UnlockNextButton does that after the
// animation. Types other than "gem" and "coin" go to the portrait path.
void ZBLRewardVideoPrimerPopup::CollectReward() {
    ZBLRewardedVideoPrimerManager* manager = Manager();
    if (!manager || manager->RVPrimerEcon.empty()) return;
    // The progress is passed on because CollectCurrency needs it to choose where the gems fly
    // from.
    const int progress = manager->CurrentRewardProgress();
    const RewardedVideoPrimerEcon reward = manager->GetCurrentEconData();
    if (reward.rewardType == "gem")
        CollectCurrency(true, reward.rewardValue, progress);
    else if (reward.rewardType == "coin")
        CollectCurrency(false, reward.rewardValue, progress);
    else
        CollectPortrait();
}

// The balance is credited at once and the animation only shows it, so closing the window halfway
// through does not undo the payment. The timer is hidden during the animation, and
// UnlockNextButton brings it back.
void ZBLRewardVideoPrimerPopup::CollectCurrency(bool gems, int amount, int progress) {
    if (timer) timer->SetActive(false);
    Player* player = App::Player();
    if (!player) return;
    engine::Ref<ZBLRewardVideoPrimerPopup> self(this);
    // Has to run exactly once per payout, either from the collector's completion callback or
    // directly when there is no collector, or the next card would not open.
    auto next = [self] {
        if (self) self->UnlockNextButton();
    };
    if (gems) {
        player->AddGems(amount, ZBLRewardedVideoPrimerManager::kRewardSource, "");
        if (!gemCollector) {
            next();
            return;
        }
        gemCollector->gameObject().SetActive(true);
        // The collector builds its parts on first use. Gems are paid by both card 0 and card 3, so
        // the second payout finds it already created.
        if (!gemCollector->created()) gemCollector->Create();
        // Set before Play, so the callback is in place however soon the animation completes.
        gemCollector->OnCompleteCallback = next;
        // Progress 3 is the fourth card, whose gems start from its own picture. For card 0 the
        // origin stays null, and the template has already set particlesStartPos to that card's
        // picture.
        engine::GameObject* origin = progress == 3 && gemReward4StartPos ? gemReward4StartPos.get() : nullptr;
        // The gems are already added, so the starting figure is found by subtraction: with 120
        // gems before a reward of 50, the balance is now 170 and the count runs from 120 to 170.
        gemCollector->Play(player->gems - amount, engine::Decimal(player->gems), 0, -1, nullptr, origin);
        return;
    }
    player->AddCredits(engine::Decimal(amount), ZBLRewardedVideoPrimerManager::kRewardSource, "", nullptr, true);
    if (!coinCollector) {
        next();
        return;
    }
    coinCollector->gameObject().SetActive(true);
    if (!coinCollector->created()) coinCollector->Create();
    coinCollector->OnCompleteCallback = next;
    // Counts up like the gems: 1000 credits plus 200 runs from 1000 to 1200.
    coinCollector->Play(player->credits - engine::Decimal(amount), player->credits);
}

// Saves the portrait first, then jumps the picture, opens the flyout and waits for it to close
// before the next card unlocks. An empty sprite path skips the save but not the rest.
void ZBLRewardVideoPrimerPopup::CollectPortrait() {
    const std::string name = PortraitName();
    if (!portraitRewardSprite.empty())
        KVPortraitDataController::SavePortraitToSpecialRewards(name, ZBLRewardedVideoPrimerManager::kRewardSource);
    engine::Ref<ZBLRewardVideoPrimerPopup> self(this);
    // Captures the name by value, since the lambda runs after this method has returned.
    auto openFlyout = [self, name] {
        if (!self) return;
        auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<PortraitCollectionPorgressPopup>(false);
        // Without a flyout there is no close event to wait for, so the next card is unlocked here.
        if (!flyout) {
            self->UnlockNextButton();
            return;
        }
        flyout->InitPortraitUnlocked(name, false);
        // The next card opens when the player closes the flyout, so its padlock animation is not
        // played behind it.
        flyout->Action_OnClose = [self] {
            if (self) self->UnlockNextButton();
        };
    };
    // Without a picture to animate, the flyout opens at once.
    if (!portraitReward) {
        openFlyout();
        return;
    }
    if (KVSFXController* sfx = KVSFXController::Instance())
        sfx->PlaySFX(KVSFXController::SFXType::SmallPop, portraitReward.get(), true);
    // The target is the picture's own position, so it hops in place, three times in one second,
    // and ends where it began.
    engine::tween::LocalJump(*portraitReward, portraitReward->localPosition(), kPortraitJumpPower, kPortraitJumps,
                             kPortraitJumpDuration)
        .OnComplete(openFlyout)
        .SetTarget(this);
}

// Each payout path ends here, and it is the window's only call to UpdateProgress, so a second call
// for one video would skip a card.
void ZBLRewardVideoPrimerPopup::UnlockNextButton() {
    if (timer) timer->SetActive(true);
    ZBLRewardedVideoPrimerManager* manager = Manager();
    if (!manager) return;
    manager->UpdateProgress();
    // Checked after the advance: paying card 3 moves progress to 4 and makes the primer inactive.
    // Time running out during an animation closes the window here too.
    if (!manager->IsActive()) {
        ClosePopup();
        return;
    }
    // Progress has already moved, so after card 0 is paid this is 1 and the second button opens.
    // The bounds check covers a window with fewer buttons.
    const int next = manager->CurrentRewardProgress();
    if (next >= 0 && next < static_cast<int>(rewardButtons.size()) && rewardButtons[next])
        rewardButtons[next]->UnlockRewardButton();
}

void ZBLRewardVideoPrimerPopup::ClosePopup() { CloseWindow(); }

// ---- the template ----

namespace {

struct CardArt {
    const char* picture;
    const char* text;    // the reward's line before the popup fills in its value
    const char* icon;    // the currency's small icon beside the value, if any
};

// In the same order as the manager's RVPrimerEcon. The texts are placeholders that Start()
// overwrites with the real values, except for the portrait, and the picture names are appended to
// kArtFolder.
const CardArt kCards[] = {
    {"card_gems_small", "50", "shape/gem"},
    {"card_coins", "200", "shape/coin"},
    {"RewardVideoPrimer_Portrait", "PORTRAIT", nullptr},
    {"card_gems_big", "100", "shape/gem"},
};

constexpr float kCardWidth = 226;
constexpr float kCardHeight = 560;
// Distance between card centres; with cards 226 wide it leaves a gap of 20.
constexpr float kCardSpacing = 246;

}  // namespace

// Creates the window's objects under root and fills in the popup's references as it goes. The
// methods above test most of these references before use, but a reference left unset here silently
// drops its part of the window.
void ZBLRewardVideoPrimerPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& card = WidgetStyle::PopupCard(
        root, {1030, 980}, {0, -20}, Localization::Localize("free_rewards_upper", "FREE REWARDS"), Hex(kPurple), 660);
    auto& popup = root.AddComponent<ZBLRewardVideoPrimerPopup>();
    popup.portraitRewardSprite = kPortraitSprite;

    engine::GameObject& intro = WidgetStyle::At(card, "Intro", {0.5f, 1}, {0, -205}, {900, 60});
    WidgetStyle::Label(intro, "Text",
                       Localization::Localize("rewarded_primer_intro", "Watch a video to unlock each reward in turn!"),
                       36, Hex(kInk))
        .SetRaycastTarget(false);

    engine::GameObject& timer = WidgetStyle::At(card, "Timer", {0.5f, 1}, {0, -285}, {380, 74});
    WidgetStyle::PillImage(timer, Hex(kInk), 74).SetRaycastTarget(false);
    engine::GameObject& clock = WidgetStyle::At(timer, "Clock", {0, 0.5f}, {44, 0}, {46, 46});
    WidgetStyle::ShapeImage(clock, "shape/circle", Hex(0xFFC83D)).SetRaycastTarget(false);
    engine::GameObject& timeGo = WidgetStyle::At(timer, "Time", {0, 0.5f}, {215, 0}, {290, 70});
    // The whole pill is kept, not just its text, because CollectCurrency hides it as one object.
    popup.timer = &timer;
    popup.timerText = &WidgetStyle::Label(timeGo, "Text", "", 40);
    popup.timerText->SetRaycastTarget(false);

    for (int i = 0; i < 4; ++i) {
        const CardArt& art = kCards[i];
        // Centres four cards around the middle: x is -369, -123, 123 and 369 for i from 0 to 3.
        const float x = (i - 1.5f) * kCardSpacing;
        engine::GameObject& reward =
            WidgetStyle::At(card, "Reward" + std::to_string(i + 1), {0.5f, 1}, {x, -650}, {kCardWidth, kCardHeight});
        WidgetStyle::ShapeImage(reward, "shape/rounded_panel/32", Hex(0xFFFFFF)).SetRaycastTarget(false);

        engine::GameObject& step = WidgetStyle::At(reward, "Step", {0.5f, 1}, {0, -44}, {64, 64});
        WidgetStyle::ShapeImage(step, "shape/circle", Hex(kPurple)).SetRaycastTarget(false);
        WidgetStyle::Label(step, "Text", std::to_string(i + 1), 34).SetRaycastTarget(false);

        engine::GameObject& picture = WidgetStyle::At(reward, "Picture", {0.5f, 1}, {0, -180}, {180, 180});
        engine::Image& image =
            WidgetStyle::ShapeImage(picture, std::string(kArtFolder) + art.picture, engine::Color::white());
        image.SetRaycastTarget(false);
        image.SetPreserveAspect(true);
        // These two indexes are fixed to the portrait and the big gem card in kCards, so
        // reordering the cards means changing them too.
        if (i == 2) popup.portraitReward = &picture.transform();
        if (i == 3) popup.gemReward4StartPos = &picture;

        engine::GameObject& value = WidgetStyle::At(reward, "Value", {0.5f, 1}, {0, -312}, {210, 60});
        // Room for the icon: the text moves 22 to the right and narrows from 210 to 150. The
        // portrait has no icon and keeps the full width, with a smaller font for its word.
        engine::GameObject& valueText = WidgetStyle::At(value, "Amount", {0.5f, 0.5f}, {art.icon ? 22.f : 0.f, 0},
                                                        {art.icon ? 150.f : 210.f, 60});
        engine::Text& amount = WidgetStyle::Label(valueText, "Text", art.text, art.icon ? 46 : 32, Hex(kInk));
        amount.SetRaycastTarget(false);
        // Pushed for the portrait as well, although its text is never replaced, so that index 3
        // still belongs to the fourth card.
        popup.rewardText.push_back(&amount);
        if (art.icon) {
            engine::GameObject& icon = WidgetStyle::At(value, "Icon", {0.5f, 0.5f}, {-62, 0}, {48, 48});
            WidgetStyle::ShapeImage(icon, art.icon, engine::Color::white()).SetRaycastTarget(false);
        }

        // The watch button: WATCH while it is the one to watch, a padlock while
        // an earlier card waits, COLLECTED once paid.
        engine::GameObject& buttonGo = WidgetStyle::At(reward, "WatchButton", {0.5f, 0}, {0, 80}, {196, 104});
        // The pill keeps its raycast target while the graphics placed on it below turn theirs off,
        // so a tap on a label or the padlock still lands on the button. It is also the networked
        // button's target graphic.
        engine::Image& face = WidgetStyle::PillImage(buttonGo, Hex(0x2FB45A), 104);
        auto& networked = buttonGo.AddComponent<UGUINetworkedButton>();
        networked.SetTargetGraphic(&face);
        auto& button = buttonGo.AddComponent<ZBLRewardVideoPrimerButton>();
        button.rewardButton = &networked;

        engine::GameObject& watch = WidgetStyle::Child(buttonGo, "WatchContainer");
        WidgetStyle::Stretch(watch);
        engine::GameObject& play = WidgetStyle::At(watch, "Play", {0, 0.5f}, {34, 0}, {38, 38});
        WidgetStyle::ShapeImage(play, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
        engine::GameObject& triangle = WidgetStyle::At(play, "Arrow", {0.5f, 0.5f}, {1, 0}, {22, 22});
        WidgetStyle::ShapeImage(triangle, "shape/arrow", Hex(0x2FB45A)).SetRaycastTarget(false);
        engine::GameObject& watchLabel = WidgetStyle::At(watch, "Label", {0.5f, 0.5f}, {24, 0}, {126, 90});
        button.watchText = &WidgetStyle::Label(watchLabel, "Text", Localization::Localize("watch_upper", "WATCH"), 30);
        button.watchText->SetRaycastTarget(false);
        button.watchContainer = &watch;

        engine::GameObject& collected = WidgetStyle::At(buttonGo, "CollectedText", {0.5f, 0.5f}, {0, 0}, {190, 90});
        WidgetStyle::Label(collected, "Text", Localization::Localize("collected_upper", "COLLECTED"), 28)
            .SetRaycastTarget(false);
        // The collected label and the padlock start hidden; UpdateButton shows whichever fits the
        // progress.
        collected.SetActive(false);
        button.collectedText = &collected;

        engine::GameObject& lock = WidgetStyle::At(buttonGo, "LockIcon", {1, 1}, {-14, -10}, {56, 64});
        WidgetStyle::ShapeImage(lock, "shape/lock", Hex(0xFFC83D)).SetRaycastTarget(false);
        lock.SetActive(false);
        button.lockIcon = &lock;
        popup.rewardButtons.push_back(&button);
    }

    popup.closeButton = &WidgetStyle::PopupCloseButton(card);

    // The balances the rewards count into, over the card's top edge.
    engine::GameObject& coins = WidgetStyle::At(root, "GridCoinCollectAnimationInstantiator", {0.5f, 1},
                                                {-200, -330}, {300, 96});
    // The object is inactive while the component is added and configured, so the settings are in
    // place before it is switched on.
    coins.SetActive(false);
    auto& coinControl = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinControl.SetEnabledByDefault(false);
    coinControl.anchorOverride = Anchor::none;
    coinControl.useNewAnchorsAndStatViews = true;
    coins.SetActive(true);
    popup.coinCollector = &coinControl;
    engine::GameObject& gems =
        WidgetStyle::At(root, "GemsCollectAnimationInstantiator", {0.5f, 1}, {200, -330}, {300, 96});
    // Unlike the coins, this object stays inactive until CollectCurrency switches it on for a gem
    // reward.
    gems.SetActive(false);
    auto& gemControl = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemControl.anchorOverride = Anchor::none;
    gemControl.useNewAnchorsAndStatViews = true;
    // Looks the picture up by the names given in the loop above, so it must come after the loop,
    // and renaming "Reward1" or "Picture" would leave the start position unset.
    if (engine::Transform* first = card.transform().Find("Reward1/Picture")) gemControl.particlesStartPos = first;
    popup.gemCollector = &gemControl;
}
