/*
 * Runs the offer, video, result and payment cycle of the free-coin window. SetUp chooses the
 * reward, tag and event, and a watch click either starts a video or produces a failure result
 * locally. Both kinds of result meet in OnVideoResponse, where TakeResult decides whether this
 * window may act on them before the thank-you or sorry panel opens. Collecting pays the stored
 * reward, and the end of the coin animation calls SetUp again for a fresh offer. Meanwhile a
 * frame-skipped update keeps the watch button in step with the daily cap.
 */
#include "services/KVFreeHintPopup.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/TriviaFeatureSettings.h"
#include "store/purchases/PurchaseProxy.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"

namespace {

// Gives callers a usable economy even before one is loaded. The default object is created at the
// first such call and lives until the program ends, so the returned reference stays valid.
const GameEcon& Econ() {
    if (const GameEcon* econ = App::getGameEcon()) return *econ;
    static const GameEcon defaults;
    return defaults;
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Undoes the fade that OnCollectClicked may have run on the thank-you text. Without it, the second
// reward in one window would show that text invisible.
void Opaque(const engine::Ref<engine::Text>& text) {
    if (!text) return;
    engine::Color c = text->color();
    c.a = 1;
    text->SetColor(c);
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// Pads to the clock form: 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// A missing payload, a missing key or a value that is neither boolean nor string reads as false.
// Text is compared without regard to case, so "True" counts as true, while "1" and the number 1 do
// not.
bool VideoResultFlag(const Notification& notification, const char* key) {
    const engine::Json* value = notification.data ? engine::Find(*notification.data, key) : nullptr;
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (!value->is_string()) return false;
    std::string text = value->get<std::string>();
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

void KVFreeHintPopup::Register() {
    NotificationCenter::RegisterHandler<KVFreeHintPopup>(kVideoResponse, &KVFreeHintPopup::OnVideoResponse);
}

// No player or a count of zero or less gets the non-purchaser reward, exactly 1 the one-time
// reward, and 2 or more the repeat reward.
engine::Decimal KVFreeHintPopup::CoinRewardForPlayer() {
    const Player* player = App::Player();
    const int purchases = player ? player->num_purchase : 0;
    if (purchases <= 0) return TriviaFeatureSettings::nonPurchaserVidReward;
    if (purchases == 1) return TriviaFeatureSettings::oneTimePurchaserVidReward;
    return TriviaFeatureSettings::repeatPurchaserVidReward;
}

std::string KVFreeHintPopup::FormatAmount(const engine::Decimal& amount) {
    return amount.ToString(Econ().numberFormatInt);
}

std::string KVFreeHintPopup::TimeLeftInVideoDay() {
    const engine::DateTime shifted = AdsManager::offsetServerTime();
    // Counts to the last second of the shifted day. At 21:15:30 the parts are 23-21, 59-15 and
    // 59-30, giving "02:44:29"; at 23:59:59 it reads "00:00:00".
    return engine::Format("{0}:{1}:{2}", TwoDigits(23 - shifted.Hour()), TwoDigits(59 - shifted.Minute()),
                          TwoDigits(59 - shifted.Second()));
}

// ---- life cycle ----

void KVFreeHintPopup::Awake() {
    MXRWindow::Awake();
    engine::Ref<KVFreeHintPopup> self(this);
    if (Button_Close_FreeHint)
        Button_Close_FreeHint->onClick().AddListener([self] {
            if (self) self->Close(false);
        });
    // One button serves two purposes. After a no-connection result its label is OKAY and it closes
    // the window; after the other failures it tries for another video. FillSorry sets the flag
    // that decides.
    if (Button_WatchAnother)
        Button_WatchAnother->OnConnectionClick = [self](bool connected) {
            if (!self) return;
            if (self->closeSorryOnWatchAnother_)
                self->Close(false);
            else
                self->OnFreeHintClick(connected);
        };
    // Leaves just the sorry panel and returns to the offer, whereas the offer's own close button
    // closes the window.
    if (Button_Close_Sorry)
        Button_Close_Sorry->onClick().AddListener([self] {
            if (self) self->CloseSorry();
        });
    if (Button_CollectHint)
        Button_CollectHint->onClick().AddListener([self] {
            if (self) self->OnCollectClicked();
        });
    // Prefers the assigned skipper, then one already on the object, and adds a component as the
    // last resort, so the periodic update works whichever way the window was built.
    FrameSkipper* skipper = frameSkipper.get();
    if (!skipper) skipper = GetComponent<FrameSkipper>();
    if (!skipper) skipper = &gameObject().AddComponent<FrameSkipper>();
    skipper->framesToSkip = kUpdateFrames;
    skipper->updateLogic = [self] {
        if (self) self->UpdateLogic();
    };
    frameSkipper = skipper;
}

void KVFreeHintPopup::OnEnable() {
    MXRWindow::OnEnable();
    // Paired with the removal in OnDisable, so a disabled window receives no video results from
    // the bus.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->AddObserver(this, kVideoResponse);
}

void KVFreeHintPopup::Start() {
    MXRWindow::Start();
    SetUp();
}

void KVFreeHintPopup::OnDisable() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kVideoResponse);
    // Forgets the running video, so a result arriving after the window is enabled again is not
    // taken for a current one.
    videoUnderWay_ = false;
    // The callback survives a disable only if a close was requested first; otherwise it is
    // dropped. Close normally empties OnClose beforehand, so this covers closes that did not pass
    // through it.
    std::function<void()> action = closeWindowCalledBeforeDisable ? std::move(OnClose) : nullptr;
    OnClose = nullptr;
    MXRWindow::OnDisable();
    // Runs last, from a local, so the callback finds the base class's disable work done and
    // OnClose already empty.
    if (action) action();
}

void KVFreeHintPopup::OnApplicationPause(bool paused) {
    // Coming back to the foreground frees the button again. If the daily cap is reached, the next
    // periodic update disables it once more.
    if (!paused && Button_FreeHint) Button_FreeHint->SetInteractable(true);
}

// ---- set-up ----

void KVFreeHintPopup::InitWithTag(AdEntryTag tag, const std::string& eventName, CurrencyRewardType rt) {
    // Only stores the values. SetUp reads the tag and event, so they must be in place before Start
    // runs; a later call shows at the next SetUp.
    initTag = tag;
    initFreeCointEvent = eventName;
    curRewType = rt;
}

// Runs from Start and again after each collect animation, so it must reset whatever the previous
// round changed: panels, text alpha, strike-out, reward and tag.
void KVFreeHintPopup::SetUp() {
    engine::Ref<KVFreeHintPopup> self(this);
    if (Button_FreeHint) {
        // Assignment replaces the previous handler, so repeated set-ups do not stack handlers and
        // start several videos from one click.
        Button_FreeHint->OnConnectionClick = [self](bool connected) {
            if (self) self->OnFreeHintClick(connected);
        };
        Button_FreeHint->SetInteractable(true);
    }
    Show(group_start, true);
    Show(group_success, false);
    Show(group_sorry, false);
    Opaque(message_thankYou);
    closeSorryOnWatchAnother_ = false;

    reward = CoinRewardForPlayer();
    const std::string tmpl =
        Localization::Localize("kvfreehintpopup_explanation", "Watch a quick video to receive {0} FREE COINS!");
    if (desc_text) desc_text->SetText(engine::Format(tmpl, FormatAmount(reward + petsReward)));

    if (coinSource && midCoinTransform) coinSource->SetPosition(midCoinTransform->position());
    if (coinsAnim) coinsAnim->gameObject().SetActive(false);
    if (strikeoutLine) strikeoutLine->SetEnabled(false);

    const engine::Decimal bonus = Econ().videoAdRewardBonusCollect;
    // The bonus offer needs a larger bonus than the player's regular reward, the automatic entry
    // tag and a daily collect. With a regular 10, a bonus of 25 and no pet reward, the description
    // receives "10 25", the 10 is struck out and the thank-you amount is 25.
    if (strikeoutLine && bonus > reward && initTag == AdEntryTag::rewarded_popup_auto && dailyCollected) {
        currTag = AdEntryTag::rewarded_popup_db;
        currFreeCoinEvent = "ad_seen_rewarded_video_db";
        // Must be formatted before reward is overwritten, since this is the text the strike-out
        // later searches for.
        const std::string old = FormatAmount(reward + petsReward);
        reward = bonus;
        const std::string both = engine::Format("{0} {1}", old, FormatAmount(reward + petsReward));
        if (desc_text) desc_text->SetText(engine::Format(tmpl, both));
        SetStrikeOutLinePos(old);
        strikeoutLine->SetEnabled(true);
        // Uses up the bonus, so the SetUp after collecting falls into the regular branch.
        dailyCollected = false;
    } else {
        currTag = initTag;
        currFreeCoinEvent = initFreeCointEvent;
    }
    if (coin_amount) coin_amount->SetText(FormatAmount(reward + petsReward));
}

// ---- periodic update ----

void KVFreeHintPopup::UpdateWatchButton(const std::string& available, const std::string& countdownLabel) {
    if (!freeCoinButtonText) return;
    AdsManager* manager = AdsManager::Instance();
    // Without an ad manager the cap counts as not reached and the button stays usable.
    const bool capped = manager && manager->rewardVideoCapReached();
    if (!capped) {
        freeCoinButtonText->SetText(available);
        if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
        return;
    }
    if (Button_FreeHint) Button_FreeHint->SetInteractable(false);
    // The label comes first despite the argument order: "Next Ad Available in 02:44:29".
    freeCoinButtonText->SetText(engine::Format("{1} {0}", TimeLeftInVideoDay(), countdownLabel));
}

void KVFreeHintPopup::UpdateLogic() {
    // The answer is discarded; the button's text and state below depend on the cap alone.
    if (state == State::WaitForVideo)
        if (ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance()) (void)wrapper->IsVideoAvailable();
    UpdateWatchButton(Localization::Localize("get_free_coins_upper", "GET FREE COINS"),
                      Localization::Localize("next_ad_available_in", "Next Ad Available in"));
}

// ---- watching ----

void KVFreeHintPopup::RespondWithoutVideo(const char* cause) {
    // Builds the same kind of payload a video result carries, with the cause as a true flag. The
    // cause must be a key FillSorry reads. The handler is called directly, not through the bus, so
    // other observers do not see this result.
    auto data = std::make_shared<engine::Json>(engine::Json::object());
    (*data)["success"] = false;
    (*data)[cause] = true;
    OnVideoResponse(Notification(this, kVideoResponse, data));
}

bool KVFreeHintPopup::StartVideo() {
    AdsUIController* ads = AdsUIController::Instance();
    const bool started = ads && ads->ShowIncentivizedVideo(currTag, false);
    videoUnderWay_ = started;
    // A refused request leaves the window in WaitForVideo, which makes UpdateLogic query the ad
    // plugin until the state changes.
    state = started ? State::ShowingVideo : State::WaitForVideo;
    return started;
}

void KVFreeHintPopup::OnFreeHintClick(bool connected) {
    // Connection is tested before availability, so an offline player is told about the internet
    // and not about a lack of videos.
    if (!connected) {
        RespondWithoutVideo("noconnection");
        return;
    }
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    if (!wrapper || !wrapper->IsVideoAvailable()) {
        RespondWithoutVideo("unavailable");
        return;
    }
    (void)StartVideo();
    if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
}

bool KVFreeHintPopup::TakeResult(const Notification& notification) {
    // A result this window made for itself (the video never started).
    if (notification.sender.get() == this) return true;
    if (!videoUnderWay_) return false;
    // Clearing the flag makes the first bus result the only one accepted, so a repeated
    // notification cannot reopen the reward panel for the same video.
    videoUnderWay_ = false;
    state = State::None;
    return true;
}

void KVFreeHintPopup::FillSorry(const Notification& notification) {
    // The three texts are filled together or not at all.
    if (!sorry_message || !sorry_button_text || !sorry_banner_text) return;
    const bool unavailable = VideoResultFlag(notification, "unavailable");
    // If both causes are set, "unavailable" wins and the button keeps its retry role.
    const bool noConnection = !unavailable && VideoResultFlag(notification, "noconnection");
    if (unavailable) {
        sorry_banner_text->SetText(Localization::Localize("no_video_upper", "NO VIDEO AVAILABLE"));
        sorry_message->SetText(Localization::Localize("video_unavailable_explanation", "No Rewarded Video Available."));
        sorry_button_text->SetText(Localization::Localize("try_again_upper", "TRY AGAIN"));
    } else if (noConnection) {
        sorry_banner_text->SetText(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"));
        sorry_message->SetText(Localization::Localize(
            "connection_required_explanation",
            "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try "
            "again!"));
        sorry_button_text->SetText(Localization::Localize("ok_upper", "OKAY"));
    } else {
        sorry_banner_text->SetText(Localization::Localize("incomplete_upper", "INCOMPLETE"));
        sorry_message->SetText(
            Localization::Localize("kvfreehintpopup_message", "Sorry, you must complete video to receive coins."));
        sorry_button_text->SetText(Localization::Localize("watch_another_upper", "WATCH ANOTHER"));
    }
    closeSorryOnWatchAnother_ = noConnection;
}

void KVFreeHintPopup::OnVideoResponse(const Notification& notification) {
    if (!TakeResult(notification)) return;
    const bool success = VideoResultFlag(notification, "success");
    Show(group_start, false);
    Show(group_success, success);
    // Collecting disabled this button, so each new success has to enable it again.
    if (success && Button_CollectHint) Button_CollectHint->SetInteractable(true);
    Show(group_sorry, !success);
    if (!success) FillSorry(notification);
}

// ---- collecting ----

void KVFreeHintPopup::OnCollectClicked() {
    // Disabled before anything is paid, so a second tap during the animation cannot credit the
    // reward twice.
    if (Button_CollectHint) Button_CollectHint->SetInteractable(false);
    engine::Ref<KVFreeHintPopup> self(this);
    if (coinsAnim)
        coinsAnim->OnCompleteCallback = [self] {
            if (self) self->SetUp();
        };
    // An unset event is logged but does not stop the payment.
    if (currFreeCoinEvent == kUninitialized)
        engine::Log::Error(engine::Format(
            "About to collect KVFreeHint reward from unknown source. CurrentPurchasePoint is: {0}. CurrentTag is {1}",
            std::string(TrackerPurchasePointName(PurchaseProxy::currentPurchasePoint)),
            std::string(AdEntryTagName(currTag))));
    Player* player = App::Player();
    if (player) {
        engine::Json extra = engine::Json::object();
        extra["Base Reward"] = reward.ToDouble();
        player->AddCredits(reward, currFreeCoinEvent, "", &extra, true);
    }
    // With no animation there is no completion callback to bring the offer back, so the window
    // closes.
    if (!coinsAnim) {
        Close(false);
        return;
    }
    coinsAnim->gameObject().SetActive(true);
    // Read after the payment, so the count starts one reward lower: credits of 525 and a reward of
    // 25 play from 500 to 525. Without a player it runs from 0 to the reward.
    const engine::Decimal coins = player ? player->credits : reward;
    coinsAnim->Play(coins - reward, coins);
    if (hideTextWhileCollecting && message_thankYou) engine::tween::Fade(*message_thankYou, 0, 1).SetTarget(this);
}

// ---- sorry and closing ----

void KVFreeHintPopup::CloseSorry() {
    // Switches panels without calling SetUp, which would recompute the reward and, with
    // dailyCollected already cleared, lose a bonus offer the player has not collected.
    Show(group_start, true);
    if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
    Show(group_success, false);
    Show(group_sorry, false);
}

void KVFreeHintPopup::Close(bool dontDestroyMonolith) {
    if (AdsUIController::Instance()) AdsUIController::SawFreeHint();
    // Moved out and cleared before the call, so a callback that closes the window again does not
    // run twice, and the later OnDisable finds nothing left to run.
    if (std::function<void()> once = std::move(OnClose)) {
        OnClose = nullptr;
        once();
    }
    MXRWindow::CloseWindow(&gameObject(), dontDestroyMonolith, dontDestroyMonolith);
}

// ---- strike-out ----

void KVFreeHintPopup::SetStrikeOutLinePos(const std::string& textToStrike) { StartRoutine(StrikeOut(textToStrike)); }

// Takes the text by value because the coroutine outlives the caller's local string.
engine::Routine KVFreeHintPopup::StrikeOut(std::string textToStrike) {
    // The description was given its text just before, and its character quads are not usable until
    // the frame has laid it out.
    co_await engine::EndOfFrame{};
    // Checked after the wait, since the widgets may have gone in the meantime.
    if (!desc_text || !strikeoutLine || textToStrike.empty()) co_return;
    const std::string shown = WithoutSpaces(desc_text->displayedText());
    const std::string wanted = WithoutSpaces(textToStrike);
    const size_t at = shown.find(wanted);
    if (at == std::string::npos || wanted.empty()) co_return;
    // The character quads skip spaces, as the search text does.
    std::vector<engine::Text::CharacterQuad> quads;
    for (const auto& q : desc_text->GetCharacterQuads())
        if (q.codepoint != ' ' && q.codepoint != '\n') quads.push_back(q);
    const size_t last = at + wanted.size() - 1;
    if (last >= quads.size()) co_return;
    // The quads are in the description's own units, which is the line's space.
    const engine::Vector2 from = quads[at].corners[0];
    const engine::Vector2 to = quads[last].corners[2];
    strikeoutLine->SetPositions({from.x, from.y, -1}, {to.x, to.y, -1});
}
