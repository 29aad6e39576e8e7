/*
 * Shows the reward for a solved daily phrase, pays it once and leads to the next phrase or the
 * lobby. Start copies the reward, fills the texts and lets the progress bar grow, and the buttons
 * open when the bar is full. A tap pays at once, or after a rewarded video for the double amount;
 * CollectReward has the daily controller pay and count, then AnimateReward plays the counter. When
 * the counter is done, NextQuestion or QOTDFinished goes on and closes the window. Buttons stay
 * off while a payment or video is under way, because the controller pays on every call.
 */
#include "titles/phrase/modes/OMBPhraseOfTheDayRewardPopup.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/InterstitialContext.h"
#include "services/KVFreeHintPopup.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

using WidgetStyle::At;
using WidgetStyle::Hex;

namespace {

const engine::Color kBannerColour = Hex(0xE76F51);
const engine::Color kInk = Hex(0x1F2A44);
const engine::Vector2 kTop{0.5f, 1};
const engine::Vector2 kCentre{0.5f, 0.5f};

OMBPhraseOfTheDayController* Daily() { return OMBPhraseOfTheDayController::Instance(); }
const OMBEcon& Econ() { return *App::GetGameSpecificEcon<OMBEcon>(); }

// Read anew on each call. Until CollectReward runs it does not include the phrase just solved;
// afterwards it is one higher, and the methods below rely on that difference.
int Progress() {
    OMBPhraseOfTheDayController* daily = Daily();
    return daily && daily->Status ? daily->Status->qotdProgress : 0;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// fromTop is negative to go down from the panel's top edge. Best fit starts at the given size and
// may shrink to 28, which leaves room for longer translations in the fixed box.
engine::Text& Line(engine::GameObject& panel, const std::string& name, float fromTop, float height, int size) {
    engine::GameObject& box = At(panel, name, kTop, {0, fromTop}, {760, height});
    engine::Text& text = WidgetStyle::Label(box, "Text", "", size, kInk);
    text.SetRaycastTarget(false);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(28);
    text.SetResizeTextMaxSize(size);
    return text;
}

// A reward button: its face, the caption on the left and the amount with the
// coin and the gem pictures (one shows) on the right.
struct RewardButton {
    engine::Button* button = nullptr;
    engine::Text* value = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* gem = nullptr;
};

// Builds one button from left to right: an optional video mark, the caption, the amount and the
// currency icon. The caller copies the returned pointers into the popup's fields.
RewardButton BuildRewardButton(engine::GameObject& panel, const std::string& name, uint32_t colour, float fromBottom,
                               const std::string& caption, bool videoMark) {
    constexpr float kWidth = 660, kHeight = 150;
    RewardButton out;
    engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(name, &panel);
    WidgetStyle::Place(go, {0.5f, 0}, {0.5f, 0}, kCentre, {0, fromBottom}, {kWidth, kHeight});
    engine::Image& face = WidgetStyle::PillImage(go, Hex(colour), kHeight);
    out.button = &WidgetStyle::TintButton(go, face);
    float captionX = -120;
    if (videoMark) {
        engine::GameObject& mark = At(go, "VideoMark", {0, 0.5f}, {64, 0}, {64, 48});
        WidgetStyle::ShapeImage(mark, "game/Ombrisa/UI/video_mark", engine::Color::white()).SetRaycastTarget(false);
        // The mark takes room on the left, so the caption is narrower and moves right. Both forms
        // end at the same place, 30 right of the centre: -90 + 120 and -120 + 150. The amount
        // begins there, at 115 - 85.
        captionX = -90;
    }
    engine::GameObject& label = At(go, "Caption", kCentre, {captionX, 0}, {videoMark ? 240.f : 300.f, 110});
    WidgetStyle::Label(label, "Text", caption, 50).SetRaycastTarget(false);
    engine::GameObject& amount = At(go, "Value", kCentre, {115, 0}, {170, 110});
    out.value = &WidgetStyle::Label(amount, "Text", "+0", 56);
    out.value->SetRaycastTarget(false);
    out.value->SetAlignment(engine::TextAnchor::MiddleRight);
    // Both icons share one spot. The gem starts hidden, and UpdateButtons later shows the one that
    // matches the reward.
    out.coin = &At(go, "CoinIcon", kCentre, {260, 0}, {84, 84});
    WidgetStyle::ShapeImage(*out.coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    out.gem = &At(go, "GemIcon", kCentre, {260, 0}, {84, 84});
    WidgetStyle::ShapeImage(*out.gem, "shape/gem", engine::Color::white()).SetRaycastTarget(false);
    out.gem->SetActive(false);
    return out;
}

}  // namespace

// ---- start ----

void OMBPhraseOfTheDayRewardPopup::Awake() {
    MXRWindow::Awake();
    // Nothing is collected before the bar has filled.
    SetButtonsInteractable(false);
}

void OMBPhraseOfTheDayRewardPopup::Start() {
    MXRWindow::Start();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kVideoResponse);
        observing_ = true;
    }
    // Copied now because GetReward follows the progress: once the phrase is counted it would
    // return the next one's reward, while the animation still needs this one.
    if (OMBPhraseOfTheDayController* daily = Daily()) reward = daily->GetReward();
    // Must come before ProgressAnimation. UpdateUI switches the buttons off, and without a
    // progress bar ProgressAnimation switches them on at once; in the other order they would stay
    // off.
    UpdateUI();
    ProgressAnimation();
    engine::Ref<OMBPhraseOfTheDayRewardPopup> self(this);
    if (collectButton)
        collectButton->onClick().AddListener([self] {
            // The Ref is tested because a click may arrive when the window is already gone.
            if (self) self->OnClick_Collect();
        });
    if (doubleRewardButton)
        doubleRewardButton->onClick().AddListener([self] {
            if (self) self->OnClick_DoubleReward();
        });
}

void OMBPhraseOfTheDayRewardPopup::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kVideoResponse);
    observing_ = false;
    // The video listener sits in a static event that outlives this window, so it has to be removed
    // by hand, as does the running bar animation.
    StopWaitingForVideo();
    if (fill_.IsActive()) fill_.Kill();
    MXRWindow::OnDestroy();
}

void OMBPhraseOfTheDayRewardPopup::UpdateUI() {
    UpdateDescription();
    UpdateButtons();
}

void OMBPhraseOfTheDayRewardPopup::UpdateDescription() {
    OMBPhraseOfTheDayController* daily = Daily();
    // The progress does not yet count this phrase, so the last of three phrases shows up as 2.
    // Progress 0 and 1 promise another level, 2 says to come back tomorrow.
    const int last = (daily ? daily->maxPOTDLevels : 3) - 1;
    if (description_line1) description_line1->SetText(Localization::Localize("omb_qotd_win_ln1", "Great job!"));
    if (description_line2)
        description_line2->SetText(Localization::Localize("omb_qotd_win_ln2", "Collect your reward and"));
    if (description_line3)
        description_line3->SetText(Progress() < last
                                       ? Localization::Localize("omb_qotd_win_next", "continue to the next level!")
                                       : Localization::Localize("omb_qotd_win_tomorrow", "play again tomorrow!"));
}

void OMBPhraseOfTheDayRewardPopup::UpdateButtons() {
    if (rewardValue) rewardValue->SetText(engine::Format("+{0}", reward.rewardAmount));
    // Twice the amount, matching the factor the daily controller pays for a video.
    if (doubleRewardValue) doubleRewardValue->SetText(engine::Format("+{0}", reward.rewardAmount * 2));
    const bool gems = reward.rewardType == OMBQOTDPhrase::RewardType::GEM;
    Show(rewardCoinIcon, !gems);
    Show(doubleRewardCoinIcon, !gems);
    Show(rewardGemIcon, gems);
    Show(doubleRewardGemIcon, gems);
    if (doubleRewardButton) doubleRewardButton->gameObject().SetActive(Econ().QotdDoubleReward);
    // Only the counter of the reward's currency shows; both stand in one place.
    if (coinAnim) coinAnim->gameObject().SetActive(!gems);
    if (gemAnim) gemAnim->gameObject().SetActive(gems);
    // The buttons are off whenever the texts are rewritten; EnableCollectButtons is what opens
    // them.
    SetButtonsInteractable(false);
}

void OMBPhraseOfTheDayRewardPopup::ProgressAnimation() {
    const int p = Progress();
    if (!progressBar_Fill) {
        // With no bar there is no animation whose end could open the buttons, so they open here.
        EnableCollectButtons();
        return;
    }
    // The bar starts at the phrases already counted and grows by one step. For the second phrase
    // it runs from the mark for 1 to the mark for 2, though the count itself is raised on
    // collecting.
    OMBQotdBar::SetFill(*progressBar_Fill, OMBQotdBar::MeterValue(progressMeter, p));
    const float to = OMBQotdBar::MeterValue(progressMeter, p + 1);
    engine::Ref<engine::RectTransform> fill = progressBar_Fill;
    engine::Ref<OMBPhraseOfTheDayRewardPopup> self(this);
    // The animated value is the fill's inset from the right edge. The getter turns offsetMax.x,
    // negative for an inset, into the positive number SetFill takes, so the movement begins where
    // SetFill left the bar.
    auto grow = engine::Tweens::To(
        [fill] { return fill ? -fill->offsetMax().x : 0.f; },
        [fill](float v) {
            if (fill) OMBQotdBar::SetFill(*fill, v);
        },
        to, kFillSeconds);
    // The pause comes first, then the growth, and the buttons open at the end of both. The
    // sequence is kept so that OnDestroy can stop it.
    fill_ = engine::Tweens::NewSequence()
                .AppendInterval(kFillDelay)
                .Append(grow)
                .OnComplete([self] {
                    if (self) self->EnableCollectButtons();
                })
                .SetTarget(this);
}

void OMBPhraseOfTheDayRewardPopup::SetButtonsInteractable(bool interactable) {
    if (collectButton) collectButton->SetInteractable(interactable);
    if (doubleRewardButton) doubleRewardButton->SetInteractable(interactable);
}

void OMBPhraseOfTheDayRewardPopup::EnableCollectButtons() { SetButtonsInteractable(true); }

// ---- collecting ----

void OMBPhraseOfTheDayRewardPopup::OnClick_Collect() {
    // Switched off before paying, since a second tap would pay the reward again and count a second
    // phrase.
    SetButtonsInteractable(false);
    CollectReward(false);
}

void OMBPhraseOfTheDayRewardPopup::OnClick_DoubleReward() {
    SetButtonsInteractable(false);
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    // Without a loaded video the player gets a message and both buttons back, so the single reward
    // can still be taken.
    if (!wrapper || !wrapper->IsVideoAvailable()) {
        ShowInternetRequiredPopup({});
        EnableCollectButtons();
        return;
    }
    AdsUIController* ads = AdsUIController::Instance();
    if (!ads || !ads->ShowIncentivizedVideo(AdEntryTag::rewarded_popup_button, false)) {
        // No video started (capped or not allowed): the single reward stays.
        EnableCollectButtons();
        return;
    }
    // Set only once a video has really started. OnVideoResponse and the listener below ignore
    // whatever arrives while it is false.
    videoUnderWay_ = true;
    // A video that ends without its reward sends no answer; the wrapper then
    // loads the next one, and that load is the sign it is over.
    if (videoLoadedToken_ == 0) {
        engine::Ref<OMBPhraseOfTheDayRewardPopup> self(this);
        videoLoadedToken_ = ApplovinMaxPlugin::RewardVideoLoaded.Add([self](bool) {
            // The pointer is taken out of the capture first: StopWaitingForVideo removes this very
            // listener, and the captured self may go with it before the last call is made.
            OMBPhraseOfTheDayRewardPopup* popup = self.get();
            // A load that comes after the answer, or with no video of this window running, must
            // not touch the buttons.
            if (!popup || !popup->videoUnderWay_) return;
            popup->videoUnderWay_ = false;
            popup->StopWaitingForVideo();
            popup->EnableCollectButtons();
        });
    }
}

void OMBPhraseOfTheDayRewardPopup::StopWaitingForVideo() {
    // Token 0 means no listener, so the call may be repeated, as happens when OnDestroy follows an
    // answer.
    if (videoLoadedToken_ == 0) return;
    ApplovinMaxPlugin::RewardVideoLoaded.Remove(videoLoadedToken_);
    videoLoadedToken_ = 0;
}

void OMBPhraseOfTheDayRewardPopup::OnVideoResponse(const Notification& notification) {
    // Only the video this window asked for pays here, once.
    if (!videoUnderWay_) return;
    // Cleared before paying, so a repeated answer stops at the check above. With the listener gone
    // too, the next video load cannot reopen the buttons during the payout.
    videoUnderWay_ = false;
    StopWaitingForVideo();
    if (VideoResultFlag(notification, "success"))
        CollectReward(true);
    else
        EnableCollectButtons();
}

void OMBPhraseOfTheDayRewardPopup::CollectReward(bool adReward) {
    // Pays first and animates second: AnimateReward expects the balance and the progress to
    // include this phrase already. The buttons are not opened again on this path.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->CollectReward(adReward);
    StartRoutine(AnimateReward(adReward));
}

engine::Routine OMBPhraseOfTheDayRewardPopup::AnimateReward(bool isAdReward) {
    co_await engine::Seconds{kCollectDelay};
    OMBPhraseOfTheDayController* daily = Daily();
    const int maxLevels = daily ? daily->maxPOTDLevels : 3;
    engine::Ref<OMBPhraseOfTheDayRewardPopup> self(this);
    std::function<void()> done;
    // The phrase is counted by now. With three a day, progress 1 or 2 leads to the next phrase,
    // and 3 < 3 fails, which ends the set.
    if (Progress() < maxLevels)
        done = [self] {
            if (self) self->NextQuestion();
        };
    else
        done = [self] {
            if (self) self->QOTDFinished();
        };
    Player* player = App::Player();
    // Recomputed with the controller's factor, to work back from the new balance to the old one.
    const int paid = reward.rewardAmount * (isAdReward ? 2 : 1);
    if (reward.rewardType == OMBQOTDPhrase::RewardType::COIN) {
        // With no counter or player to animate, the window moves on directly. Otherwise it would
        // stay open with its buttons off, as done is the way out.
        if (!coinAnim || !player) {
            done();
            co_return;
        }
        // Set before Play, so the callback is in place whenever the counter finishes.
        coinAnim->OnCompleteCallback = done;
        // The coins leave the coin of the button that was tapped.
        if (const engine::Ref<engine::GameObject>& from = isAdReward ? doubleRewardCoinIcon : rewardCoinIcon)
            coinAnim->SetCoinStartPosition(from->transform().position());
        // The balance already holds the reward, so the count starts below it: with 1150 credits
        // after a payout of 100 it runs from 1050 to 1150.
        const engine::Decimal start = player->credits - engine::Decimal(paid);
        engine::Log::Info("Coin statview anim starting amount: " + start.ToString());
        coinAnim->Play(start, player->credits, -1, kDelayBeforeComplete, true);
        co_return;
    }
    if (!gemAnim || !player) {
        done();
        co_return;
    }
    // The gem path mirrors the coin path, except that the tapped button's icon is handed to Play
    // as the starting point instead of being set beforehand.
    gemAnim->OnCompleteCallback = done;
    const int start = player->gems - paid;
    engine::Log::Info("Gem statview anim starting amount: " + std::to_string(start));
    engine::GameObject* from = isAdReward ? doubleRewardGemIcon.get() : rewardGemIcon.get();
    gemAnim->Play(start, engine::Decimal(player->gems), 0, kDelayBeforeComplete, nullptr, from);
}

// ---- leaving ----

void OMBPhraseOfTheDayRewardPopup::NextQuestion() {
    // The controller empties the save and asks for the game scene before the window closes.
    // Without a controller the window just closes.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->StartNextQOTDQuestion();
    Close();
}

void OMBPhraseOfTheDayRewardPopup::QOTDFinished() {
    // Marks the set as ended and asks for the lobby, then closes the window.
    if (OMBPhraseOfTheDayController* daily = Daily()) daily->Complete();
    Close();
}

void OMBPhraseOfTheDayRewardPopup::Close() {
    // The interstitial depends on the econ switch; the window closes either way.
    if (Econ().QotdInterstitialAds) AdsUIController::ShowInterstitial(InterstitialContext::DailyPhrase);
    CloseWindow();
}

void OMBPhraseOfTheDayRewardPopup::ShowInternetRequiredPopup(std::vector<KVMessagePopup::ButtonCallback> buttonCallbacks) {
    // Over the reward window: the main queue would hold it until that window closed.
    KVMessagePopup* popup = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(true);
    // If the message window cannot be opened nothing is shown, and OnClick_DoubleReward gives the
    // buttons back all the same.
    if (!popup) return;
    popup->SetupMessage(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"),
                        Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."),
                        {true, false}, {Localization::Localize("try_again_upper", "TRY AGAIN"), "NULL"}, true,
                        std::move(buttonCallbacks), engine::Decimal::MinusOne, "credits",
                        engine::TextAnchor::MiddleCenter, nullptr, false);
}

// ---- the template ----

void OMBPhraseOfTheDayRewardPopup::BuildTemplate(engine::GameObject& root) {
    engine::GameObject& panel =
        WidgetStyle::PopupCard(root, {900, 1000}, {0, -20}, OMBQotdPopup::kBanner, kBannerColour, 700, 58);
    auto& popup = root.AddComponent<OMBPhraseOfTheDayRewardPopup>();
    popup.description_line1 = &Line(panel, "Description_Line1", -210, 100, 80);
    popup.description_line2 = &Line(panel, "Description_Line2", -305, 70, 48);
    popup.description_line3 = &Line(panel, "Description_Line3", -370, 70, 48);
    popup.progressBar_Fill = &OMBQotdBar::Build(panel, -480);

    // Both buttons carry the same caption; the mark and the doubled amount tell them apart.
    // UpdateButtons hides this one when the econ does not offer the double reward.
    RewardButton twice = BuildRewardButton(panel, "DoubleRewardButton", 0x7A4FC4, 310, "COLLECT", true);
    popup.doubleRewardButton = twice.button;
    popup.doubleRewardValue = twice.value;
    popup.doubleRewardCoinIcon = twice.coin;
    popup.doubleRewardGemIcon = twice.gem;
    RewardButton once = BuildRewardButton(panel, "CollectButton", 0x3FB56B, 130, "COLLECT", false);
    popup.collectButton = once.button;
    popup.rewardValue = once.value;
    popup.rewardCoinIcon = once.coin;
    popup.rewardGemIcon = once.gem;

    // The counters the payout flies into, above the card.
    engine::GameObject& coins = At(root, "CoinAnim", kTop, {0, -150}, {320, 100});
    // The coin and gem counters are built in the same place, and UpdateButtons leaves only the one
    // for the reward's currency active.
    auto& coinAnim = coins.AddComponent<GridCoinCollectAnimationInstantiator>();
    coinAnim.anchorOverride = Anchor::none;
    coinAnim.animParentXfm = &once.coin->transform();
    popup.coinAnim = &coinAnim;
    engine::GameObject& gems = At(root, "GemAnim", kTop, {0, -150}, {320, 100});
    auto& gemAnim = gems.AddComponent<GemsCollectAnimationInstantiator>();
    gemAnim.anchorOverride = Anchor::none;
    // Starts out at the single button's gem. AnimateReward passes the gem of the tapped button to
    // Play.
    gemAnim.particlesStartPos = &once.gem->transform();
    popup.gemAnim = &gemAnim;
}

void OMBPhraseOfTheDayRewardPopup::Register() {
    engine::TypeRegistry::Register<OMBPhraseOfTheDayRewardPopup>("OMBPhraseOfTheDayRewardPopup");
    engine::Templates::Register(kTemplatePath, &OMBPhraseOfTheDayRewardPopup::BuildTemplate);
    // Ties the video answer to OnVideoResponse for this type; the AddObserver call in Start names
    // just the notification.
    NotificationCenter::RegisterHandler<OMBPhraseOfTheDayRewardPopup>(kVideoResponse,
                                                                       &OMBPhraseOfTheDayRewardPopup::OnVideoResponse);
}
