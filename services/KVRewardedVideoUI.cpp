/*
 * Runs an embedded video offer as a small state machine whose states are panels: offer, thank-you,
 * sorry and a local message popup. A click asks AdsUIController for a video; the result returns
 * through NotificationCenter to OnVideoResponse, which picks thank-you or sorry; collecting
 * credits the coins and comes back to the offer through SetUp. videoUnderWay_ ties a result to
 * this widget's own request, and reward, fixed in SetUp, is the amount paid at the end. Register
 * supplies the type, the notification handler and the template that the rest relies on.
 */
#include "services/KVRewardedVideoUI.h"

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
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
#include "services/AdWindowWidgets.h"
#include "services/AdsUIController.h"
#include "services/KVFreeHintPopup.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using WidgetStyle::Hex;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Gives the holder around the popup, which is what gets switched on and off to show or hide the
// message. Null without a popup or a parent, so callers test the result.
engine::GameObject* LocalPopupParent(const engine::Ref<KVMessagePopup>& popup) {
    if (!popup) return nullptr;
    engine::Transform* parent = popup->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void KVRewardedVideoUI::Register() {
    engine::TypeRegistry::Register<KVRewardedVideoUI>("KVRewardedVideoUI");
    // OnEnable hands AddObserver just the object and the notification name, so the method to call
    // has to be registered for the class here.
    NotificationCenter::RegisterHandler<KVRewardedVideoUI>(KVFreeHintPopup::kVideoResponse,
                                                           &KVRewardedVideoUI::OnVideoResponse);
    engine::Templates::Register(kTemplatePath, &KVRewardedVideoUI::BuildTemplate);
}

void KVRewardedVideoUI::Awake() {
    engine::Ref<KVRewardedVideoUI> self(this);
    // One handler serves both watch buttons, so watching another video goes through the same
    // connection and availability checks as the first.
    auto click = [self](bool connected) {
        if (self) self->OnFreeHintClick(connected);
    };
    if (Button_FreeHint) Button_FreeHint->OnConnectionClick = click;
    if (Button_WatchAnother) Button_WatchAnother->OnConnectionClick = click;
    // Listeners are added in Awake because OnEnable runs at each enabling and would stack a new
    // one every time, making one collect press count more than once.
    if (Button_Close_Sorry)
        Button_Close_Sorry->onClick().AddListener([self] {
            if (self) self->CloseSorry();
        });
    if (Button_CollectHint)
        Button_CollectHint->onClick().AddListener([self] {
            if (self) self->OnCollectClicked();
        });
}

// Observes only while enabled, with OnDisable as the mirror. The set-up at each enabling brings
// back the offer and works out the reward afresh.
void KVRewardedVideoUI::OnEnable() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->AddObserver(this, KVFreeHintPopup::kVideoResponse);
    SetUp();
}

void KVRewardedVideoUI::OnDisable() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->RemoveObserver(this, KVFreeHintPopup::kVideoResponse);
    // A result that arrives after a disable is ignored, even if the widget has been enabled again,
    // unless it has started a new video since.
    videoUnderWay_ = false;
}

// The tag goes with the video request and the event name with the credit. Neither is read by
// SetUp, so this may be called at any time before the watch button is pressed.
void KVRewardedVideoUI::InitWithTag(AdEntryTag tag, const std::string& eventName) {
    initTag = tag;
    freeCoinEventName = eventName;
}

void KVRewardedVideoUI::SetUp() {
    if (engine::GameObject* parent = LocalPopupParent(localPopup)) parent->SetActive(false);
    if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
    Show(group_start, true);
    Show(group_success, false);
    Show(group_sorry, false);
    // OnCollectClicked may have faded this text out; without the reset the next thank-you panel
    // would show it invisible.
    if (message_thankYou) {
        engine::Color c = message_thankYou->color();
        c.a = 1;
        message_thankYou->SetColor(c);
    }
    // The amount stays fixed until the next SetUp, so what the button promised is what
    // OnCollectClicked pays, even if the player's state changes during the video. A reward of 25
    // with the fallback text reads "+25".
    reward = KVFreeHintPopup::CoinRewardForPlayer();
    const std::string amount = KVFreeHintPopup::FormatAmount(reward);
    if (desc_text) desc_text->SetText(engine::Format(Localization::Localize("kvrewardvideo_button", "+{0}"), amount));
    if (coin_amount) coin_amount->SetText(amount);
}

void KVRewardedVideoUI::ShowLocalPopup(const std::string& title, const std::string& message,
                                       const std::string& button) {
    // Without a popup the message is skipped; the offer panel stays usable because OnFreeHintClick
    // leaves its button enabled.
    if (!localPopup) return;
    // The parent goes on as well, since BuildTemplate leaves it inactive and a child of an
    // inactive object does not show.
    if (engine::GameObject* parent = LocalPopupParent(localPopup)) parent->SetActive(true);
    localPopup->gameObject().SetActive(true);
    engine::Ref<KVRewardedVideoUI> self(this);
    // Only the first of the two button slots is on, with the given label. Pressing it runs
    // CloseSorry, which also switches the popup's holder off again.
    localPopup->SetupMessage(title, message, {true, false}, {button, "NULL"}, false,
                             {[self] {
                                 if (self) self->CloseSorry();
                                 return true;
                             }},
                             engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
}

void KVRewardedVideoUI::OnFreeHintClick(bool connected) {
    if (!connected) {
        ShowLocalPopup(Localization::Localize("internet_required_upper", "INTERNET REQUIRED"),
                       Localization::Localize("connection_required_explanation",
                                              "Sorry, internet connection required.\n\nPlease make sure you are "
                                              "connected to the internet and try again!"),
                       Localization::Localize("ok_upper", "OK"));
        return;
    }
    // Disabled before the request so that a second press cannot ask for another video. It stays
    // off while the video runs and comes back through SetUp or CloseSorry, or just below when no
    // video starts.
    if (Button_FreeHint) Button_FreeHint->SetInteractable(false);
    AdsUIController* ads = AdsUIController::Instance();
    // A missing controller counts as no video. The flag is set from the return value, so the
    // result is expected after this call has returned.
    videoUnderWay_ = ads && ads->ShowIncentivizedVideo(initTag, false);
    if (videoUnderWay_) return;
    if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
    ShowLocalPopup(Localization::Localize("unavailable_upper", "UNAVAILABLE"),
                   Localization::Localize("no_videos_explanation", "Sorry, no videos available at this time."),
                   Localization::Localize("try_again_later_upper", "TRY AGAIN LATER"));
}

void KVRewardedVideoUI::OnVideoResponse(const Notification& notification) {
    // Observers share this notification with other video offers, and this test drops results of
    // videos started elsewhere.
    if (!videoUnderWay_) return;
    videoUnderWay_ = false;
    const bool success = VideoResultFlag(notification, "success");
    Show(group_start, false);
    // Thank-you and sorry follow the same flag, so exactly one of them shows. The collect button
    // is enabled again here because the previous collect left it disabled.
    Show(group_success, success);
    if (Button_CollectHint) Button_CollectHint->SetInteractable(success);
    Show(group_sorry, !success);
}

void KVRewardedVideoUI::OnCollectClicked() {
    // Disabled before the credit so that a second press cannot pay the reward twice.
    if (Button_CollectHint) Button_CollectHint->SetInteractable(false);
    // A watched video always pays, with or without the coins flying.
    CurrencyController::CreditBalance(reward, freeCoinEventName);
    // With no animation to wait for, the completion step runs at once.
    if (!coinsAnim) {
        DoCompleteCallback();
        return;
    }
    engine::Ref<KVRewardedVideoUI> self(this);
    coinsAnim->OnCompleteCallback = [self] {
        if (self) self->DoCompleteCallback();
    };
    coinsAnim->gameObject().SetActive(true);
    const Player* player = App::Player();
    // Read after the credit, so it is taken as the new balance: 100 coins and a reward of 25 make
    // 125, and the animation counts from 100 to 125. Without a player it counts from 0 to the
    // reward.
    const engine::Decimal coins = player ? player->credits : reward;
    coinsAnim->Play(coins - reward, coins);
    if (hideTextWhileCollecting && message_thankYou) engine::tween::Fade(*message_thankYou, 0, 1).SetTarget(this);
}

void KVRewardedVideoUI::DoCompleteCallback() {
    // The widget is back at its offer, with a new reward worked out, before the outside callback
    // runs, so that callback may change the widget without being overwritten.
    SetUp();
    if (completeCallback) {
        // The copy keeps the function alive while it runs, even if it assigns a new
        // completeCallback or destroys this widget.
        std::function<void()> callback = completeCallback;
        callback();
    }
}

// Returns to the offer without a full SetUp, so reward and its text stay as they were. It serves
// both the sorry panel's close button and the message popup's button, which is why the popup's
// holder is switched off too.
void KVRewardedVideoUI::CloseSorry() {
    Show(group_start, true);
    if (Button_FreeHint) Button_FreeHint->SetInteractable(true);
    Show(group_success, false);
    Show(group_sorry, false);
    if (engine::GameObject* parent = LocalPopupParent(localPopup)) parent->SetActive(false);
}

// ---- the widget ----

void KVRewardedVideoUI::BuildTemplate(engine::GameObject& root) {
    auto& rect = WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 360});
    (void)rect;
    WidgetStyle::ShapeImage(root, "shape/rounded_panel/32", Hex(0xFFFFFF)).SetRaycastTarget(false);
    auto& ui = root.AddComponent<KVRewardedVideoUI>();
    ui.hideTextWhileCollecting = true;

    // The offer: "+25" with a coin and a play mark.
    engine::GameObject& start = AdWindowWidgets::Group(root, "group_start");
    ui.group_start = &start;
    engine::GameObject& lead = WidgetStyle::At(start, "Lead", {0.5f, 1}, {0, -70}, {560, 70});
    AdWindowWidgets::Body(lead, Localization::Localize("watch_for_coins", "Watch a video for free coins"), 38);
    UGUINetworkedButton& watch =
        AdWindowWidgets::NetworkedButton(start, "Button_FreeHint", "+25", 110, {420, 140}, 64);
    ui.Button_FreeHint = &watch;
    // This is the button's own label, so the amount SetUp writes replaces the "+25" given above.
    ui.desc_text = watch.GetComponentInChildren<engine::Text>(true);
    if (engine::Transform* label = watch.transform().Find("Text"))
        if (auto* box = label->gameObject().GetComponent<engine::RectTransform>()) {
            // The insets shift the label's box to the right, as the coin at the left edge needs
            // more room than the play mark.
            box->SetOffsetMin({110, 0});
            box->SetOffsetMax({-40, 0});
        }
    engine::GameObject& coin = WidgetStyle::At(watch.gameObject(), "Coin", {0, 0.5f}, {80, 0}, {84, 84});
    WidgetStyle::ShapeImage(coin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& play = WidgetStyle::At(watch.gameObject(), "Play", {1, 0.5f}, {-60, 0}, {56, 56});
    WidgetStyle::ShapeImage(play, "shape/circle", engine::Color::white()).SetRaycastTarget(false);
    engine::GameObject& arrow = WidgetStyle::At(play, "Arrow", {0.5f, 0.5f}, {3, 0}, {30, 30});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(AdWindowWidgets::kButtonGreen)).SetRaycastTarget(false);

    // Not finished.
    engine::GameObject& sorry = AdWindowWidgets::Group(root, "group_sorry");
    ui.group_sorry = &sorry;
    engine::GameObject& sorryText = WidgetStyle::At(sorry, "Message", {0.5f, 1}, {0, -80}, {500, 110});
    AdWindowWidgets::Body(sorryText,
                          Localization::Localize("kvfreehintpopup_message",
                                                 "Sorry, you must complete video to receive coins."),
                          36);
    ui.Button_WatchAnother = &AdWindowWidgets::NetworkedButton(
        sorry, "Button_WatchAnother", Localization::Localize("watch_another_upper", "WATCH ANOTHER"), 90, {420, 120},
        44);
    engine::Button& closeSorry = WidgetStyle::PopupCloseButton(sorry);
    closeSorry.transform().SetLocalScale({0.7f, 0.7f, 1});
    ui.Button_Close_Sorry = &closeSorry;
    // Built inactive, like the success panel and the popup's holder below, so a new widget starts
    // with the offer alone.
    sorry.SetActive(false);

    // Thanks.
    engine::GameObject& success = AdWindowWidgets::Group(root, "group_success");
    ui.group_success = &success;
    engine::GameObject& thanks = WidgetStyle::At(success, "message_thankYou", {0.5f, 1}, {0, -60}, {560, 70});
    ui.message_thankYou =
        &AdWindowWidgets::Body(thanks, Localization::Localize("thanks_for_watching", "Thanks for watching!"), 42);
    engine::GameObject& amount = WidgetStyle::At(success, "Amount", {0.5f, 1}, {40, -145}, {240, 90});
    // Left blank until SetUp writes the current reward into it.
    ui.coin_amount = &AdWindowWidgets::Body(amount, "", 70);
    ui.coin_amount->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject& amountCoin = WidgetStyle::At(success, "Coin", {0.5f, 1}, {-110, -145}, {80, 80});
    WidgetStyle::ShapeImage(amountCoin, "shape/coin", engine::Color::white()).SetRaycastTarget(false);
    ui.Button_CollectHint = &WidgetStyle::PopupButton(
        success, "Button_CollectHint", "Text", Localization::Localize("collect_upper", "COLLECT"), 75, {360, 110}, 46);
    success.SetActive(false);

    // The widget's own message popup, over the whole screen while shown.
    engine::GameObject& holder = WidgetStyle::Child(root, "LocalPopup");
    auto& holderRect = WidgetStyle::Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    (void)holderRect;
    if (engine::GameObject* popup = engine::Templates::Instantiate(KVMessagePopup::kTemplatePath, &holder.transform()))
        if ((ui.localPopup = popup->GetComponent<KVMessagePopup>())) ui.localPopup->SetDontDestroyOnDisable(true);
    holder.SetActive(false);
}
