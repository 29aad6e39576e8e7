/*
 * Takes the gift window from the closed box to its end. Setup stores the gift and arms a listener;
 * opening the box grants the gift through ZBLGiftRewardManager and then starts the reveal, whose
 * callback shows the offers. A successful video draws one more card, reveals it and closes the
 * window after a wait. Listener ids and flags record each subscription, so that it is taken once
 * and can be dropped from several places. Callbacks hold a Ref and test it first, because the
 * window may be gone when they run.
 */
#include "trivia/progression/ZBLGiftRewardPopup.h"

#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engagement/EngagementWidgets.h"
#include "engagement/KVDailyBonusPopup.h"
#include "core/persistence/Player.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVFreeHintPopup.h"
#include "services/TriviaFeatureSettings.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLGiftRewardManager.h"
#include "trivia/progression/ZBLGiftRewardUI.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

// An unset component is skipped, so callers need not test the buttons of a template.
template <class T>
void Show(const engine::Ref<T>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

// The upgrade popup waits for the tiered popup pass when that runs.
bool TieredPopupsRun() {
    PopupPriorityQueue* queue = PopupPriorityQueue::Instance();
    return queue && queue->IsActive;
}

}  // namespace

void ZBLGiftRewardPopup::OpenUpgradeNext(const std::vector<const ZBLExpert*>& experts) {
    if (TieredPopupsRun()) return;
    if (auto* upgrade = MetaGameBehavior::Current().ShowUGUIMonolith<ZBLExpertUpgradePopup>(true))
        upgrade->Init(&experts);
}

// Null when the widget is missing or of another kind, so callers have to test the result.
ZBLGiftRewardUI* ZBLGiftRewardPopup::RevealUI() const { return dynamic_cast<ZBLGiftRewardUI*>(giftRewardUi.get()); }

// ---- setting up ----

void ZBLGiftRewardPopup::Setup(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                               std::function<void()> tourneyTierChangeAni) {
    // Kept for later steps: the source decides the offers after the reveal, the ad tag and the
    // source of the extra card.
    currentRewardSource = rewardSource;
    currentRewards = rewards;
    tournamentTierChangeAnimation = std::move(tourneyTierChangeAni);
    // DailyBonusFTUX does not count here, so Close skips the daily bonus steps for that gift.
    dailyBonus =
        rewardSource == GiftRewardSource::DailyBonusRegular || rewardSource == GiftRewardSource::DailyBonusPickAnother;
    SetupUI(static_cast<int>(rewards.size()));
    SetupRewards(rewards, rewardSource, false);
    // The offers stay hidden until SetGiftRevealedState; before that the gift has not been granted
    // and no card can be added to it.
    Show(noThanksButton, false);
    Show(extraExpertButton, false);
    Show(doubleCoinButton, false);
    if (!doubleCoinButton) return;
    engine::Text* label = doubleCoinButton->GetComponentInChildren<engine::Text>(true);
    if (!label || MetaGameBehavior::Current().Use2XCoinGiftRewardValue()) return;
    const GameEcon* econ = App::getGameEcon();
    const engine::Decimal amount = TriviaFeatureSettings::VideoCoinReward();
    // An amount of 5000 reads "+5,000" with the fallback format "#,##0".
    label->SetText(engine::Format("+{0}", amount.ToString(econ ? econ->numberFormatInt : "#,##0")));
}

// Prepares the reveal parameters and binds grant and reveal to the opening of the box. Nothing is
// credited here, so a box that is not opened pays nothing.
void ZBLGiftRewardPopup::SetupRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                                      bool /*postCollectLogic*/) {
    std::vector<GiftRewardUIParams> params;
    // Reset first, so a gift without coins gets no double-coin offer from an earlier setup.
    coinRewardAmount = engine::Decimal();
    for (const GiftReward& reward : rewards) {
        GiftRewardUIParams item;
        item.Reward = reward;
        if (reward.Type == GiftRewardType::COINS) {
            coinRewardAmount = reward.Amount;
            // The balance has to be read before the grant, which adds the coins to it. With 1000
            // credits and a gift of 250 the item runs from 1000 to 1250; read after the grant, it
            // would start at 1250.
            const Player* player = App::Player();
            item.StartBalance = player ? player->credits : engine::Decimal();
            item.EndBalance = item.StartBalance + reward.Amount;
        }
        params.push_back(std::move(item));
    }
    // A second setup replaces the listener; with both in place, one opening would grant both
    // gifts.
    if (openListener_ != 0) OnGiftBoxOpened.Remove(openListener_);
    engine::Ref<ZBLGiftRewardPopup> self(this);
    // The lists are captured by value, since the box may be opened long after the caller's vectors
    // are gone.
    openListener_ = OnGiftBoxOpened.Add([self, rewards, rewardSource, params] {
        if (!self) return;
        // Granted before the reveal: leaving the app on the revealed state loses nothing.
        ZBLGiftRewardManager::Instance()->CollectRewards(rewards, rewardSource);
        // Tested again because the grant runs code of the player and the daily bonus manager,
        // which could end this window.
        if (!self || !self->giftRewardUi) return;
        self->giftRewardUi->Setup(params, [self] {
            if (self) self->SetGiftRevealedState();
        });
    });
}

// ---- after the reveal ----

void ZBLGiftRewardPopup::SetGiftRevealedState() {
    const bool tournament = currentRewardSource == GiftRewardSource::Tournaments;
    const bool extra = ZBLExpertsController::Instance() != nullptr && !tournament;
    // Strictly above zero: a coin item of 0, as built without an economy, brings no offer to
    // double it.
    const bool doubled = coinRewardAmount > engine::Decimal() && !tournament;
    Show(noThanksButton, true);
    Show(extraExpertButton, extra);
    Show(doubleCoinButton, doubled);
    // The text follows the offers: a tournament gift, or one with neither offer, has nothing to
    // decline and reads CONTINUE. A gift with coins but no experts controller still has one offer
    // and reads NO THANKS.
    if (noThanksButtonText)
        noThanksButtonText->SetText(tournament || (!extra && !doubled)
                                        ? Localization::Localize("continue_upper", "CONTINUE")
                                        : Localization::Localize("no_thanks_upper", "NO THANKS"));
    // The gift is already granted, so the box must not be opened a second time.
    if (closedGiftBox) closedGiftBox->SetInteractable(false);

    engine::Ref<ZBLGiftRewardPopup> self(this);
    // Makes a click handler from a member function. The button passes in whether there is a
    // connection; without one the player gets a message and the offer itself does not run.
    auto offer = [self](void (ZBLGiftRewardPopup::*click)()) {
        return [self, click](bool connected) {
            if (!self) return;
            if (connected) {
                (self.get()->*click)();
            } else if (auto* message = MetaGameBehavior::Current().ShowUGUIMonolith<KVMessagePopup>(true)) {
                message->SetupInternetRequired({});
            }
        };
    };
    if (extraExpertButton) extraExpertButton->OnConnectionClick = offer(&ZBLGiftRewardPopup::ExtraExpertClicked);
    if (doubleCoinButton) doubleCoinButton->OnConnectionClick = offer(&ZBLGiftRewardPopup::DoubleCoinClicked);
    if (noThanksButton) {
        // Old listeners go first, so running this step again does not stack up a second one.
        noThanksButton->onClick().RemoveAllListeners();
        noThanksButton->onClick().AddListener([self] {
            // No leveled experts are passed on this way out, so Close opens no upgrade popup.
            if (self) self->Close(false, {});
        });
    }
}

// ---- the extra expert ----

void ZBLGiftRewardPopup::ExtraExpertClicked() {
    // Goes on to the ad only when a video is ready. Otherwise the flyout offers another try.
    ApplovinMaxPlugin* plugin = ApplovinMaxPlugin::Instance();
    if (plugin && plugin->IsVideoAvailable()) {
        ShowVideoAd();
        return;
    }
    engine::Ref<ZBLGiftRewardPopup> self(this);
    if (auto* flyout = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false))
        flyout->SetupMessage(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"),
                             Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."),
                             {true, false}, {Localization::Localize("try_again_upper", "TRY AGAIN"), ""}, true,
                             {[self] {
                                 // Trying again repeats the whole check, so the flyout comes back
                                 // as long as no video is available.
                                 if (self) self->ExtraExpertClicked();
                                 return true;
                             }},
                             engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

// Starts the rewarded video, or puts both offers on hold until one has loaded. The outcome arrives
// separately in OnVideoResponse.
void ZBLGiftRewardPopup::ShowVideoAd() {
    // Observing starts before the video does, so its response finds an observer. The flag keeps a
    // repeated tap from adding the popup twice, which could handle one response twice.
    if (!observingVideo_) {
        NotificationCenter::DefaultCenter()->AddObserver(this, kVideoResponse);
        observingVideo_ = true;
    }
    AdsUIController* ads = AdsUIController::Instance();
    // Every source other than the two daily bonus ones, tournaments included, gets the chapter
    // tag.
    const AdEntryTag tag = dailyBonus ? AdEntryTag::unknown : AdEntryTag::rewarded_ads_chapter_complete;
    if (ads && ads->ShowIncentivizedVideo(tag, true)) return;
    // Waiting until a video has loaded; then the offers may be tried again.
    SetOffersWaiting(true);
    // An id of 0 means not listening. A further failed try keeps the listener already there; the
    // event does not belong to this popup, so its callback tests `self`.
    if (videoListener_ == 0) {
        engine::Ref<ZBLGiftRewardPopup> self(this);
        videoListener_ = ApplovinMaxPlugin::RewardVideoLoaded.Add([self](bool loaded) {
            if (self) self->OnRewardVideoLoaded(loaded);
        });
    }
}

// Both offers wait together, since each of them depends on a rewarded video.
void ZBLGiftRewardPopup::SetOffersWaiting(bool waiting) {
    for (const engine::Ref<UGUINetworkedButton>& button : {extraExpertButton, doubleCoinButton})
        if (button) button->WaitingStatus(waiting);
}

// A failed load changes nothing: the popup keeps listening and the offers keep waiting. A
// successful one only frees the buttons; the player has to tap again to see the video.
void ZBLGiftRewardPopup::OnRewardVideoLoaded(bool loaded) {
    if (!loaded) return;
    StopListeningForVideoLoad();
    SetOffersWaiting(false);
}

// Does nothing when not listening, so the load callback, Close and OnDestroy can all call it in
// any order.
void ZBLGiftRewardPopup::StopListeningForVideoLoad() {
    if (videoListener_ == 0) return;
    ApplovinMaxPlugin::RewardVideoLoaded.Remove(videoListener_);
    videoListener_ = 0;
}

// Safe to call repeatedly: after the first call the flag is false and nothing is removed twice.
void ZBLGiftRewardPopup::StopObservingVideo() {
    if (!observingVideo_) return;
    observingVideo_ = false;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kVideoResponse);
}

// Turns a watched video into one more card. The card is drawn here, after the original gift was
// granted, and is revealed in the same grid before the delayed close.
void ZBLGiftRewardPopup::OnVideoResponse(const Notification& notification) {
    // Without success the popup keeps observing and the offers stay, so the player may try once
    // more.
    if (!VideoResultFlag(notification, "success")) return;
    // Dropped before the draw, so a second response cannot bring a second card.
    StopObservingVideo();
    // With all three hidden, the player cannot start another offer or leave while the new card is
    // being revealed.
    Show(extraExpertButton, false);
    Show(doubleCoinButton, false);
    Show(noThanksButton, false);
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    // Without experts there is no card to draw, but the buttons are gone, so the popup must still
    // close by itself.
    if (!experts) {
        StartRoutine(WaitThenClose(false, {}));
        return;
    }
    bool leveledUp = false;
    std::vector<const ZBLExpert*> leveled;
    // Chapter gifts draw from their own video source; every other source draws as
    // DailyBonusPickAnother.
    const GiftRewardSource source = currentRewardSource == GiftRewardSource::ChapterReward
                                        ? GiftRewardSource::ChapterReward_RewardedVideo
                                        : GiftRewardSource::DailyBonusPickAnother;
    // Exactly one card is asked for; a count of 0 would leave the number to the source's table.
    const std::vector<const ZBLExpert*> drawn = experts->DetermineExpertCards(source, leveledUp, leveled, 1, "Not Tracked");
    if (!drawn.empty())
        if (ZBLGiftRewardUI* reveal = RevealUI()) {
            GiftRewardUIParams params;
            // CardItem attaches the token from which AddExpertReward reads the expert; a bare
            // GiftReward would be refused there.
            params.Reward = ZBLGiftRewardManager::CardItem(drawn.front());
            GiftRewardRevealInfo info = reveal->AddExpertReward(params);
            // No object means the card view could not be built. The reveal is then skipped, while
            // the close below still runs.
            if (info.rewardObject) {
                reveal->rewardsToReveal.push_back(std::move(info));
                // The added 1 is the card just queued, which is not among the revealed ones yet.
                // Three shown items plus this one make four, so the grid changes to two columns.
                reveal->FitColumns(static_cast<int>(reveal->revealedRewardObjects.size() + 1));
                // Stands in for the player's tap, so the extra card shows at once.
                reveal->OnClick_RevealReward(nullptr);
            }
        }
    StartRoutine(WaitThenClose(leveledUp, std::move(leveled)));
}

// ---- double coins ----

void ZBLGiftRewardPopup::DoubleCoinClicked() {
    // Openers ask for the free-hint window; its object carries the rewarded-video popup.
    if (auto* offer = MetaGameBehavior::Current().ShowUGUIMonolith<KVFreeHintPopup>(true))
        offer->InitWithTag(AdEntryTag::rewarded_popup_button, kDoubleCoinAdEvent, CurrencyRewardType::Coins);
    KVGiftRewardPopup::Close();
}

// ---- closing ----

engine::Routine ZBLGiftRewardPopup::WaitThenClose(bool expertLeveledUp, std::vector<const ZBLExpert*> leveledExperts) {
    co_await engine::Seconds{kCloseWait};
    engine::CanvasGroup& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    engine::tween::Fade(group, 0, kFadeSeconds);
    // Waits as long as the fade takes, so the window is not closed half faded.
    co_await engine::Seconds{kFadeSeconds};
    Close(expertLeveledUp, leveledExperts);
}

void ZBLGiftRewardPopup::Close(bool expertLeveledUp, const std::vector<const ZBLExpert*>& leveledExperts) {
    // The button and the delayed routine both lead here; the flag makes the daily bonus steps and
    // the tier animation run once.
    if (closed_) return;
    closed_ = true;
    if (expertLeveledUp) OpenUpgradeNext(leveledExperts);
    if (dailyBonus)
        if (KVDailyBonusManager* daily = KVDailyBonusManager::Instance()) {
            daily->ShowPostPopups();
            daily->ResetReadyToCollectState();
            daily->RemoveVideoObserver();
        }
    StopListeningForVideoLoad();
    // Tested because calling an empty std::function throws, and a gift may come without an
    // animation.
    if (tournamentTierChangeAnimation) tournamentTierChangeAnimation();
    KVGiftRewardPopup::Close();
}

// Covers a window that goes away without passing through the two-argument Close, as after
// DoubleCoinClicked. Remaining subscriptions must end here, before the base part is torn down.
void ZBLGiftRewardPopup::OnDestroy() {
    StopObservingVideo();
    StopListeningForVideoLoad();
    if (openListener_ != 0) OnGiftBoxOpened.Remove(openListener_);
    openListener_ = 0;
    KVGiftRewardPopup::OnDestroy();
}

// ---- the template ----

namespace {

namespace W = EngagementWidgets;
using WidgetStyle::Hex;

constexpr engine::Vector2 kOfferSize{760, 140};

// A video offer: the video sign on the left, the caption beside it.
UGUINetworkedButton& VideoOffer(engine::GameObject& root, const std::string& name, const std::string& caption,
                                float y, uint32_t colour) {
    auto& button = W::Pill<UGUINetworkedButton>(root, name, caption, y, kOfferSize, colour);
    if (engine::Transform* label = button.transform().Find("Caption")) {
        auto& rect = *label->gameObject().GetComponent<engine::RectTransform>();
        // The caption starts 160 from the left, which leaves room for the video sign.
        rect.SetOffsetMin({160, 0});
        rect.SetOffsetMax({-40, 0});
        label->gameObject().GetComponent<engine::Text>()->SetFontSize(46);
    }
    engine::GameObject& sign = WidgetStyle::At(button.gameObject(), "WatchVideoSprite", {0, 0.5f}, {100, 0}, {110, 110});
    // The picture takes no taps itself, so a tap on it counts for the button.
    WidgetStyle::ShapeImage(sign, KVDailyBonusPopup::kWatchVideoSprite, engine::Color::white()).SetRaycastTarget(false);
    return button;
}

}  // namespace

void ZBLGiftRewardPopup::BuildTemplate(engine::GameObject& root) {
    auto& popup = root.AddComponent<ZBLGiftRewardPopup>();
    // The shared layout comes first, since the lines below adjust what it has put on the root and
    // in `popup`.
    BuildLayout(root, popup, ZBLGiftRewardUI::kTemplatePath);
    // A deeper dim: the cards and the lobby's own art would run together.
    if (auto* dim = root.GetComponent<engine::Image>()) dim->SetColor(Hex(0x0A0620, 0.86f));
    // The reveal takes the upper part of the screen once the box is open.
    if (popup.rewardsGroup)
        if (auto* rect = popup.rewardsGroup->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0, 200});
            rect->SetSizeDelta({1000, 1100});
        }

    // The offers are 140 high and sit at 1450 and 1610, 160 apart, so 20 stays free between them.
    popup.extraExpertButton = &VideoOffer(root, "ExtraExpertButton",
                                          Localization::Localize("plus_one_expert_card_upper", "+1 EXPERT CARD"), 1450,
                                          W::kBlue);
    // The "+0" is only a starting text; Setup writes the video amount into it.
    auto& doubled = VideoOffer(root, "DoubleCoinButton", "+0", 1610, W::kGreen);
    // The coin after the amount tells what the video pays.
    if (engine::Transform* label = doubled.transform().Find("Caption"))
        label->gameObject().GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::GameObject& coin = WidgetStyle::At(doubled.gameObject(), "Coin", {1, 0.5f}, {-90, 0}, {80, 78});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    popup.doubleCoinButton = &doubled;

    auto& noThanks = W::Pill<engine::Button>(root, "NoThanksButton",
                                             Localization::Localize("no_thanks_upper", "NO THANKS"), 1770, {520, 120},
                                             W::kDark);
    popup.noThanksButton = &noThanks;
    // The text stays unset if the button has no caption, which SetGiftRevealedState allows for.
    if (engine::Transform* label = noThanks.transform().Find("Caption"))
        popup.noThanksButtonText = label->gameObject().GetComponent<engine::Text>();
    for (engine::GameObject* go : {&popup.extraExpertButton->gameObject(), &popup.doubleCoinButton->gameObject(),
                                   &noThanks.gameObject()})
        go->SetActive(false);
}

// Has to run before the popup is first opened, since the window, the reveal widget and the coin
// bag are all found by the names and paths entered here.
void ZBLGiftRewardPopup::Register() {
    engine::TypeRegistry::Register<ZBLGiftRewardPopup>("ZBLGiftRewardPopup");
    engine::TypeRegistry::Register<ZBLGiftRewardUI>("ZBLGiftRewardUI");
    engine::Templates::Register(kTemplatePath, &ZBLGiftRewardPopup::BuildTemplate);
    engine::Templates::Register(ZBLGiftRewardUI::kTemplatePath, &ZBLGiftRewardUI::BuildTemplate);
    engine::Templates::Register(ZBLGiftRewardUI::kCoinBagTemplatePath, &ZBLGiftRewardUI::BuildCoinBag);
    // AddObserver is given only the name of the notification; this entry ties that name to
    // OnVideoResponse.
    NotificationCenter::RegisterHandler<ZBLGiftRewardPopup>(kVideoResponse, &ZBLGiftRewardPopup::OnVideoResponse);
}
