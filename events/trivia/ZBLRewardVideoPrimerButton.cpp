/*
 * Moves one reward card's button between locked, current and collected by comparing the card's
 * index with the manager's reward progress. UpdateButton sets the first state, and a button starts
 * to observe the video response only when it becomes current, there or at the end of
 * UnlockRewardButton. A tap either shows an ad, whose answer comes later as a notification, or
 * builds a failure answer on the spot; both end in OnVideoResponse. Success passes control to the
 * popup's CollectReward, and the popup later calls UnlockRewardButton on the next card.
 */
#include "events/trivia/ZBLRewardVideoPrimerButton.h"

#include <string>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/trivia/ZBLRewardVideoPrimerPopup.h"
#include "events/trivia/ZBLRewardedVideoPrimerManager.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdEntryTag.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

namespace {

const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
const engine::Color kWhite(1, 1, 1, 1);

// True only for a JSON boolean true. A missing payload, a missing key, the number 1 or the string
// "true" all give false.
bool Flag(const Notification& n, const char* key) {
    const engine::Json* value = n.data ? engine::Find(*n.data, key) : nullptr;
    return value && value->is_boolean() && value->get<bool>();
}
// Tests presence and ignores the value, so {"noconnection": false} still counts as having the key.
bool Has(const Notification& n, const char* key) { return n.data && engine::Find(*n.data, key) != nullptr; }

void ShowMessage(const std::string& title, const std::string& text) {
    KVMessagePopup* message = MetaGameBehavior::Current().ShowUGUIFlyOut<KVMessagePopup>(false);
    if (!message) return;
    message->SetupMessage(title, text, {true, false}, {Localization::Localize("ok_upper", "OK"), "NULL"}, false,
                          {[] { return true; }}, engine::Decimal::MinusOne, "credits",
                          engine::TextAnchor::MiddleCenter, nullptr, false);
}

}  // namespace

void ZBLRewardVideoPrimerButton::Register() {
    engine::TypeRegistry::Register<ZBLRewardVideoPrimerButton>("ZBLRewardVideoPrimerButton");
    // Ties the notification name to the member function. Observe() passes just the object and the
    // name, so this has to run before a button can receive an answer.
    NotificationCenter::RegisterHandler<ZBLRewardVideoPrimerButton>(kVideoResponse,
                                                                    &ZBLRewardVideoPrimerButton::OnVideoResponse);
}

void ZBLRewardVideoPrimerButton::Start() {
    if (!rewardButton) return;
    engine::Ref<ZBLRewardVideoPrimerButton> self(this);
    // The callback outlives this call, so it holds a Ref and tests it at click time instead of
    // using a bare this.
    rewardButton->OnConnectionClick = [self](bool connected) {
        if (self) self->WatchButtonClicked(connected);
    };
}

void ZBLRewardVideoPrimerButton::OnDestroy() { StopObserving(); }

void ZBLRewardVideoPrimerButton::Observe() {
    if (observing_) return;
    // The flag is set only once a centre has taken the observer, so a call made without a centre
    // can be repeated later, while repeated calls after that add nothing.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, kVideoResponse);
        observing_ = true;
    }
}

void ZBLRewardVideoPrimerButton::StopObserving() {
    if (!observing_) return;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kVideoResponse);
    observing_ = false;
}

// Grey and white act on the colours the template gave the face and the text,
// so the unlocked button keeps its own colour.
void ZBLRewardVideoPrimerButton::Tint(const engine::Color& colour) {
    // The base colours must be captured before the first SetColor. A green channel of 0.70 tinted
    // with kGrey becomes 0.35, and tinting with kWhite then gives 0.70 again, because both start
    // from the kept colour and not from the current one.
    RememberColours();
    if (watchText) watchText->SetColor(textColour_ * colour);
    if (rewardButton)
        if (engine::Image* image = rewardButton->image()) image->SetColor(faceColour_ * colour);
}

void ZBLRewardVideoPrimerButton::RememberColours() {
    // Runs once per button. A second capture after greying would take the grey as the base, and
    // the unlocked button would stay dark.
    if (coloursKept_) return;
    coloursKept_ = true;
    if (watchText) textColour_ = watchText->color();
    if (rewardButton)
        if (engine::Image* image = rewardButton->image()) faceColour_ = image->color();
}

// With progress 1, card 0 shows as collected, card 1 is current and listens, and cards 2 and 3 are
// locked.
void ZBLRewardVideoPrimerButton::UpdateButton(int buttonIndex, ZBLRewardVideoPrimerPopup* rvpPopup) {
    ZBLRewardedVideoPrimerManager* manager = ZBLRewardedVideoPrimerManager::Instance();
    if (!manager || !manager->IsActive()) return;
    const int progress = manager->CurrentRewardProgress();
    buttonIndex_ = buttonIndex;
    popup = rvpPopup;
    if (lockIcon) lockIcon->SetActive(progress < buttonIndex);
    if (watchContainer) watchContainer->SetActive(buttonIndex >= progress);
    if (collectedText) collectedText->SetActive(buttonIndex < progress);
    if (buttonIndex < progress) {
        // A collected card takes no taps and never reaches Observe(), so a later video answer
        // cannot pay it again.
        if (rewardButton) rewardButton->SetInteractable(false);
        return;
    }
    if (watchContainer) watchContainer->SetActive(true);
    // Smaller indexes have already returned above, so this holds only when the index equals the
    // progress.
    if (progress >= buttonIndex) {
        engine::Log::Error("Adding on video response observer");
        Observe();
        return;
    }
    if (lockIcon) lockIcon->SetActive(true);
    Tint(kGrey);
    // Interactability is left alone here: a locked button must still take the tap for
    // WatchButtonClicked to show its tooltip.
    isLocked = true;
}

void ZBLRewardVideoPrimerButton::WatchButtonClicked(bool connected) {
    if (isLocked) {
        UGUIDynamicPlacementManager* placement = UGUIDynamicPlacementManager::Instance();
        DynamicToolTip* tip =
            placement ? placement->PlaceGameObject<DynamicToolTip>(DynamicPlacementLocation::none) : nullptr;
        if (!tip) return;
        // The tooltip points at the padlock, or at the button's own object when there is no
        // padlock.
        engine::GameObject& target = lockIcon ? *lockIcon : gameObject();
        tip->ShowToolTip(target, Localization::Localize("rewarded_primer_tooltip", "Watch unlocked videos first!"),
                         true, nullptr, false, {}, true, kToolTipDuration, 0, 0, 0, 0, -1);
        return;
    }
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    if (connected && wrapper && wrapper->IsVideoAvailable()) {
        AdsUIController* ads = AdsUIController::Instance();
        const bool shown = ads && ads->ShowIncentivizedVideo(AdEntryTag::ad_seen_rewarded_video_primer, false);
        engine::Log::Info(std::string("Did video ad shown: ") + (shown ? "True" : "False"));
        // A video the ad road refused (its rules or the daily cap) would
        // otherwise leave the tap without an answer.
        if (shown) return;
    }
    // Reached when there is no connection, no video, or the ad was not shown. The payload copies
    // the form of a video answer: connected false gives success false plus "noconnection",
    // connected true gives success false plus "unavailable".
    auto answer = std::make_shared<engine::Json>(engine::Json::object());
    (*answer)["success"] = false;
    (*answer)[connected ? "unavailable" : "noconnection"] = true;
    // Handed straight to this button's own handler instead of being posted, so no other observer
    // of the name sees it.
    OnVideoResponse(Notification(this, kVideoResponse, answer));
}

void ZBLRewardVideoPrimerButton::OnVideoResponse(const Notification& notification) {
    if (Flag(notification, "success")) {
        engine::Log::Info("Video success");
        // Listening ends before the reward is paid, so one unlocked card pays for one successful
        // video even if another answer follows.
        StopObserving();
        if (watchContainer) watchContainer->SetActive(false);
        if (collectedText) collectedText->SetActive(true);
        if (rewardButton) rewardButton->SetInteractable(false);
        if (popup) popup->CollectReward();
        return;
    }
    // A failure leaves the observer and the button as they were, so the player can tap again. An
    // answer with neither key below is logged and shows no message.
    engine::Log::Info("On video response failed");
    if (Has(notification, "noconnection")) {
        ShowMessage(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                    Localization::Localize("connection_required_explanation",
                                           "Sorry, internet connection required.\n\nPlease make sure you are "
                                           "connected to the internet and try again!"));
    } else if (Has(notification, "unavailable")) {
        ShowMessage(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"),
                    Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."));
    }
}

// Called by the popup once the previous reward has been paid and its animation is over. The state
// changes only when the padlock animation ends, in the callback below.
void ZBLRewardVideoPrimerButton::UnlockRewardButton() {
    RememberColours();
    if (rewardButton) {
        // Taps are blocked while the padlock animates; otherwise one would still find isLocked
        // true and bring up the tooltip on a card that is opening.
        rewardButton->SetInteractable(false);
        if (engine::Image* image = rewardButton->image()) image->SetColor(faceColour_);
    }
    engine::Ref<ZBLRewardVideoPrimerButton> self(this);
    // Shared by the animated and the immediate path. isLocked is cleared before the button becomes
    // interactable, so the first tap goes to the video and not to the tooltip.
    auto unlocked = [self] {
        if (!self) return;
        self->isLocked = false;
        if (self->lockIcon) self->lockIcon->SetActive(false);
        self->Tint(kWhite);
        if (self->rewardButton) self->rewardButton->SetInteractable(true);
        self->Observe();
    };
    engine::Image* lockImage = lockIcon ? lockIcon->GetComponent<engine::Image>() : nullptr;
    // Without a padlock image there is nothing to animate, and the card must still open or the
    // chain of rewards would stop here.
    if (!lockIcon || !lockImage) {
        unlocked();
        return;
    }
    // The steps run one after another: 0.3 s of punch, 0.3 s of fade, then the unlock, so the
    // button opens after about 0.6 s.
    engine::Sequence::Create()
        .Append(engine::tween::PunchScale(lockIcon->transform(), {1.1f, 1.1f, 1.1f}, 0.3f, 10, 1))
        .Append(engine::tween::Fade(*lockImage, 0, 0.3f))
        .AppendCallback(unlocked)
        .SetTarget(this);
}
