/*
 * Runs the popup of the golden and silver tickets, which switches between a promo, a daily
 * collect, a status with countdown, an info page and a message. Init picks the form from the
 * handler's state and runs again after a successful purchase or an acknowledged message, so the
 * forms are wired to stand repeated setup. Buying and collecting go through KVSubscriptionManager:
 * the popup adds a listener, starts the action, and the answer removes the listener and decides
 * the next form or closes the window. One manager handle serves both listeners, and a listener id
 * of zero means nothing is attached. The last part builds the widgets in code with the forms
 * hidden and hands them to the popup's fields, which the form methods then fill with text.
 */
#include "store/subscriptions/KVSubscriptionPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/Localization.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/SharePlugin.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "ui/windows/KVMessagePopup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using WidgetStyle::Hex;
using Type = KVSubscriptionPopup::SubScriptionType;
using Status = KVSubscriptionPopup::collectResultStatus;

namespace {

std::string L(const std::string& key, const std::string& fallback) { return Localization::Localize(key, fallback); }

// Uses the economy's integer format, or thousands grouping when no economy exists yet, so 12500
// reads 12,500.
std::string Amount(int value) {
    GameEcon* econ = App::getGameEcon();
    return engine::ToString(value, econ ? econ->numberFormatInt : std::string("#,##0"));
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values, which plain char can hold for bytes above 127. In the default C locale such
// bytes stay as they are, so accented letters keep their case.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Skips an unset object, so the form methods can name parts of both tickets without testing them.
void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Takes the common base type, so plain buttons and networked buttons go through the same null
// check.
void Usable(engine::Selectable* button, bool usable) {
    if (button) button->SetInteractable(usable);
}

// Only the main title and its premium edition sell the golden ticket alone.
bool GoldenOnly() {
    const Kavelin::GameNames game = App::Game();
    return game == Kavelin::GameNames::Zorbalee || game == Kavelin::GameNames::Wendmark;
}

// Null when the configuration or its game config is absent; callers test the result before reading
// a link.
GameConfig* Config() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->gameConfig.get() : nullptr;
}

}  // namespace

// ---- choosing the form ----

void KVSubscriptionPopup::Start() {
    MXRWindow::Start();
    Init();
}

// Hides all forms first and then shows one, so it can be called from whatever form is on screen.
// The promo wins when the ticket is not active or forcePromo is set, the collect form when today's
// reward is ready, and the status form otherwise.
void KVSubscriptionPopup::Init() {
    // Overrides whatever ticket the opener set, and must come before promoObject and the picture
    // are chosen from subPackage.
    if (GoldenOnly()) subPackage = Type::GOLDEN_TICKET;
    promoObject = subPackage == Type::GOLDEN_TICKET ? goldenTicketPromoObject : silverTicketPromoObject;
    if (localMessagePopup) localMessagePopup->gameObject().SetActive(false);
    Show(goldenTicketPromoObject, false);
    Show(silverTicketPromoObject, false);
    Show(collectObject, false);
    Show(statusObject, false);
    Show(infoObject, false);
    // The template gives these three images the golden sprite, so the picture is set here for the
    // ticket in use.
    const std::string& picture = subPackage == Type::GOLDEN_TICKET ? goldenTicket : silverTicket;
    for (engine::Image* image : {infoImage.get(), statusImage.get(), collectImage.get()})
        if (image) image->SetSprite(picture);

    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // A missing handler counts as not active, which leads to the promo. The later branches are
    // reached only when active is true, so the handler is known to exist there.
    const bool active = handler && handler->IsActive(subPackage);
    if (!active || forcePromo) {
        InitPromoPopup();
    } else if (handler->CanCollect(subPackage)) {
        InitCollectPopup();
    } else {
        InitStatusPopup();
    }
}

// ---- the promo ----

void KVSubscriptionPopup::InitPromoPopup() {
    // The callbacks hold this handle and test it before use, because a click or a connection
    // answer may come after the popup is gone.
    engine::Ref<KVSubscriptionPopup> self(this);
    for (UGUINetworkedButton* buy : {goldenTicketPromoPurchaseButton.get(), silverTicketPromoPurchaseButton.get()})
        if (buy)
            buy->OnConnectionClick = [self](bool connected) {
                if (self) self->tryClickPurchase(connected);
            };
    // Binds a plain button to a member function and ignores an unset button. Old listeners are
    // cleared first because Init can run this setup several times, and without that one press
    // would run the action once per setup. The networked buttons need no clearing, as assigning
    // OnConnectionClick replaces the old callback.
    auto wire = [&](engine::Button* button, void (KVSubscriptionPopup::*action)()) {
        if (!button) return;
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    };
    wire(goldenTicketPrivacyPolicy.get(), &KVSubscriptionPopup::OpenPrivacyPolicy);
    wire(goldenTicketTermsOfUse.get(), &KVSubscriptionPopup::OpenTermsOfUse);
    wire(silverTicketPrivacyPolicy.get(), &KVSubscriptionPopup::OpenPrivacyPolicy);
    wire(silverTicketTermsOfUse.get(), &KVSubscriptionPopup::OpenTermsOfUse);
    Show(promoObject, true);
    wire(goldenTicketPromoCloseButton.get(), &KVSubscriptionPopup::ClosePopup);
    wire(silverTicketPromoCloseButton.get(), &KVSubscriptionPopup::ClosePopup);

    KVSubscriptionManager* manager = Manager();
    // Without a manager the promo still opens, with an empty price and a daily amount of zero.
    const std::string price = manager ? manager->GetPromoCostForPackage(subPackage) : std::string();
    const int daily = manager ? manager->promoDailyCoinsAmount(subPackage) : 0;
    const std::string week = L("week_upper", "WEEK");
    if (subPackage == Type::GOLDEN_TICKET) {
        SetText(goldenTicketPromoValueText, "$50");
        // This is the plain price caption, for example a price followed by / WEEK. The trial
        // branch further down overwrites it, so that branch has to run after this one.
        SetText(goldenTicketPromoPurchaseCostText, engine::Format("{0} / {1}", price, week));
        SetText(goldenTicketPromoDailyCoins, engine::Format(L("x_coins_every_day", "{0} Coins Every Day"), Amount(daily)));
        SetText(goldenTicketPromoAppleMulti,
                engine::Format(L("x_percent_more_golden_apples", "{0}% More Golden Apples"),
                               manager ? manager->pointXMoreMultiplier() : std::string("0")));
        Usable(goldenTicketPromoCloseButton.get(), true);
        Usable(goldenTicketPromoPurchaseButton.get(), true);
    } else {
        Show(appleRewardGroup, false);
        SetText(silverTicketPromoValueText, "$13");
        SetText(promoDescText, engine::Format(L("silver_ticket_promo_popup_text",
                                                "With the Silver Ticket, get {0} free coins every day and remove Ads "
                                                "from the game. Automatically renews each week for {1}"),
                                              Amount(daily), price));
        SetText(silverTicketPromoPurchaseCostText, engine::Format("{0} / {1}", price, week));
        SetText(silverTicketPromoDailyCoins, engine::Format(L("golden_ticket_benefits_1", "{0} Daily Coins"), Amount(daily)));
        SetText(silverTicketPromoAppleMulti, engine::Format(L("x_all_upper", "{0}X ALL"),
                                                            manager ? manager->pointMultiplier() : std::string("0")));
        Usable(silverTicketPromoCloseButton.get(), true);
        Usable(silverTicketPromoPurchaseButton.get(), true);
    }

    // Decides between the trial look and the price look. The manager test comes first, so the
    // trial branch below can use the manager without testing it again.
    const bool trial = manager && manager->WillGetFreeTrial();
    Show(goldenTicketTrialDescsObject, trial);
    Show(silverTicketTrialDescsObject, trial);
    if (trial) {
        const int days = manager->freeTrialDaysCount(subPackage);
        // The price moves into this second line during a trial, since the purchase button then
        // shows the subscribe caption instead of the cost.
        const std::string then = engine::Format(L("ticket_promo_popup2", "Then {0} per week"), price);
        if (subPackage == Type::GOLDEN_TICKET) {
            Show(goldenTicketValueTagObject, false);
            SetText(goldenTicketPromoPurchaseCostText, L("free_trial_upper", "SUBSCRIBE NOW"));
            SetText(goldenTicketPromoTrialText1,
                    Upper(engine::Format(L("ticket_promo_popup1", "START YOUR {0} DAY FREE TRIAL"), days)));
            SetText(goldenTicketPromoTrialText2, then);
        } else {
            Show(silverTicketValueTagObject, false);
            SetText(silverTicketPromoPurchaseCostText, L("free_trial_upper", "SUBSCRIBE NOW"));
            SetText(silverTicketPromoTrialText1,
                    engine::Format(L("ticket_promo_popup1", "Start your {0} day free trial"), days));
            SetText(silverTicketPromoTrialText2, then);
        }
    } else {
        // Brings back both value tags, because an earlier pass through the trial branch may have
        // hidden one of them.
        Show(goldenTicketValueTagObject, true);
        Show(silverTicketValueTagObject, true);
    }

    const std::string notice =
        engine::Format(L("golden_ticket_subscribe_info",
                         "To cancel or manage your subscription, go to Settings and click on Manage Subscriptions. "
                         "Your benefits will continue through the end of your subscription period. Payments will be "
                         "charged to your {0} account"),
                       L("googlePlayStore", "Google Play"));
    SetText(goldenTicketSecondaryDescText, notice);
    SetText(silverTicketSecondaryDescText, notice);

    // The row texts have just changed, so the layout is recomputed now instead of being left to a
    // later layout pass.
    if (bonusGrid)
        if (auto* rect = bonusGrid->gameObject().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // The forced promo counts once. If the flag stayed set, the Init after a successful purchase
    // would show the promo again instead of the collect or status form.
    forcePromo = false;
}

// ---- buying ----

void KVSubscriptionPopup::tryClickPurchase(bool connected, SubScriptionType type) {
    // Starts a purchase and leaves the rest to OnPurchaseAttemptResult. Without a connection
    // nothing is started, and the message's OK leads back to the form through Init.
    if (!connected) {
        ShowInternetRequired(true);
        return;
    }
    // The form is locked and hidden while the purchase runs, so a second press cannot start
    // another one. The failure path enables the buttons again.
    SetPromoButtonsUsable(false);
    Show(promoObject, false);
    KVSubscriptionManager* manager = Manager();
    if (!manager) {
        // Uses the normal failure path, so a missing manager ends like a refused purchase. No new
        // listener has been added at this point.
        OnPurchaseAttemptResult(false);
        return;
    }
    // Drops a listener left from an earlier attempt; otherwise one result would be handled twice.
    if (listenedManager_ && purchaseListener_) listenedManager_->purchaseResult.Remove(purchaseListener_);
    engine::Ref<KVSubscriptionPopup> self(this);
    listenedManager_ = manager;
    // Must be attached before TryPurchase, so that a result raised inside that call is heard too.
    purchaseListener_ = manager->purchaseResult.Add([self](bool result) {
        if (self) self->OnPurchaseAttemptResult(result);
    });
    manager->TryPurchase(type);
}

// The handler of both promo buttons: the ticket bought is the current subPackage, whichever form
// the button sits on.
void KVSubscriptionPopup::tryClickPurchase(bool connected) { tryClickPurchase(connected, subPackage); }

// Handles one answer per attempt, as the listener is removed before anything else happens. It can
// also be called directly with no listener attached, because the zero id skips the removal.
void KVSubscriptionPopup::OnPurchaseAttemptResult(bool result) {
    if (listenedManager_ && purchaseListener_) listenedManager_->purchaseResult.Remove(purchaseListener_);
    purchaseListener_ = 0;
    if (result) {
        // Asks for a data flush only if a server handler already exists; none is created for this.
        if (ServerHandler* sync = ServerHandler::Existing()) sync->RequestDataFlush(false, false);
        Show(promoObject, false);
        // Chooses the form again from the handler's state, so a ticket that is now active leads to
        // the collect or the status form.
        Init();
        return;
    }
    // The list needs its element type spelled out, because plain and networked button pointers
    // have no single type the compiler could deduce from the braces. Both tickets' buttons are
    // enabled, so the current form need not be known.
    for (engine::Selectable* b :
         std::initializer_list<engine::Selectable*>{goldenTicketPromoCloseButton.get(), silverTicketPromoCloseButton.get(),
                                                    goldenTicketPromoPurchaseButton.get(),
                                                    silverTicketPromoPurchaseButton.get()})
        Usable(b, true);
    ShowPurchaseFailed(L("purchase_failed_upper", "PURCHASE FAILED"),
                       L("purchase_failed_explanation", "Something went wrong with your purchase.\n\nPlease try again!"));
}

void KVSubscriptionPopup::SetPromoButtonsUsable(bool usable) {
    Usable(goldenTicketPromoPurchaseButton.get(), usable);
    Usable(silverTicketPromoPurchaseButton.get(), usable);
}

// ---- collecting ----

void KVSubscriptionPopup::InitCollectPopup() {
    // Reached from Init when the reward is ready at opening, and from Countdown when it becomes
    // ready while the popup is open.
    KVSubscriptionManager* manager = Manager();
    SetText(coinCollectAmountText, Amount(manager ? manager->promoDailyCoinsAmount(subPackage) : 0));
    if (collectButton) {
        engine::Ref<KVSubscriptionPopup> self(this);
        collectButton->OnConnectionClick = [self](bool connected) {
            if (self) self->DoCollect(connected);
        };
        // DoCollect switches the button off, so a form shown again has to switch it back on.
        collectButton->SetInteractable(true);
    }
    Show(collectObject, true);
}

// Sends the collect request through the manager. The two early exits call CollectAttemptResult
// themselves, so failures found here end the same way as failures reported by the manager.
void KVSubscriptionPopup::DoCollect(bool connected) {
    if (!connected) {
        CollectAttemptResult(false, Status::no_response);
        return;
    }
    KVSubscriptionManager* manager = Manager();
    if (!manager) {
        CollectAttemptResult(false, Status::local_not_ready);
        return;
    }
    // Stays off until an answer arrives, so repeated presses do not send a second request.
    if (collectButton) collectButton->SetInteractable(false);
    // Removes the listener of an earlier request, then adds the new one before UITryCollect so
    // that an immediate answer is not missed.
    if (listenedManager_ && collectListener_) listenedManager_->onCollectAttemptResult.Remove(collectListener_);
    engine::Ref<KVSubscriptionPopup> self(this);
    listenedManager_ = manager;
    collectListener_ = manager->onCollectAttemptResult.Add([self](bool result, Status status) {
        if (self) self->CollectAttemptResult(result, status);
    });
    manager->UITryCollect(subPackage);
}

void KVSubscriptionPopup::DetachCollectResult() {
    if (listenedManager_ && collectListener_) listenedManager_->onCollectAttemptResult.Remove(collectListener_);
    // Clearing the id marks the listener as gone, so later calls here or in RemoveListeners do not
    // remove it again.
    collectListener_ = 0;
}

// Ends a collect attempt. Success plays the coin animation and closes when it completes;
// no_response shows the connection message and closes after its OK; the other failures close at
// once.
void KVSubscriptionPopup::CollectAttemptResult(bool result, collectResultStatus status) {
    DetachCollectResult();
    if (result) {
        KVSubscriptionManager* manager = Manager();
        const int amount = manager ? manager->promoDailyCoinsAmount(subPackage) : 0;
        ::Player* player = App::Player();
        const engine::Decimal balance = player ? player->credits : engine::Decimal();
        // With no animation to wait for, the popup closes right away; otherwise closing is left to
        // the completion callback.
        if (!collectCoinCollector) {
            ClosePopup();
            return;
        }
        engine::Ref<KVSubscriptionPopup> self(this);
        collectCoinCollector->OnCompleteCallback = [self] {
            if (self) self->ClosePopup();
        };
        // The balance is read as already holding the reward, so the starting value is worked back
        // from it. With 1500 credits and a daily amount of 500, the counter runs from 1000 up to
        // 1500.
        const engine::Decimal from = balance - engine::Decimal(amount);
        collectCoinCollector->Set(from);
        collectCoinCollector->Play(from, balance, -1, -1, true);
        return;
    }
    if (status == Status::no_response) {
        ShowInternetRequired(false);
        return;
    }
    ClosePopup();
}

// ---- the status ----

void KVSubscriptionPopup::InitStatusPopup() {
    // Fills the status text for the ticket, wires the info button and starts the countdown. The
    // golden text also names the doubled reward, using the name the current game gives it.
    KVSubscriptionManager* manager = Manager();
    const std::string amount = Amount(manager ? manager->promoDailyCoinsAmount(subPackage) : 0);
    const std::string apples = MetaGameBehavior::Current().GetGoldenAppleNameForGame();
    if (subPackage == Type::GOLDEN_TICKET)
        SetText(statusText, engine::Format(L("golden_ticket_status_popup_text",
                                             "Your next {0} free daily coins are coming soon! Don't forget you are "
                                             "earning double {1}"),
                                           amount, apples));
    else if (subPackage == Type::SILVER_TICKET)
        SetText(statusText, engine::Format(L("silver_ticket_status_popup_text",
                                             "Your next {0} free daily coins are coming soon!"),
                                           amount));
    else
        SetText(statusText, "");
    if (statusInfoButton) {
        engine::Ref<KVSubscriptionPopup> self(this);
        // Init can lead here more than once, so the old listener goes first and one press opens
        // the info page once.
        statusInfoButton->onClick().RemoveAllListeners();
        statusInfoButton->onClick().AddListener([self] {
            if (self) self->InitInfoPopup();
        });
    }
    // Stops the loop of an earlier pass first; otherwise two countdowns would run side by side and
    // both could switch the form.
    StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
    Show(statusObject, true);
    Show(promoObject, false);
}

// Formats the time left, clamped at zero and rounded down to whole seconds. Hours appear only from
// one hour on: 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so 01:02:05, while
// 1800 seconds gives 30:00. Hours do not wrap into days, so 90000 seconds reads 25:00:00.
std::string KVSubscriptionPopup::CountdownText(engine::TimeSpan left) {
    if (left < engine::TimeSpan::Zero) left = engine::TimeSpan::Zero;
    const long long total = static_cast<long long>(std::floor(left.TotalSeconds()));
    const int hours = static_cast<int>(total / 3600), minutes = static_cast<int>(total / 60 % 60),
              seconds = static_cast<int>(total % 60);
    if (hours < 1) return engine::Format("{0:D2}:{1:D2}", minutes, seconds);
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

engine::Routine KVSubscriptionPopup::Countdown() {
    // Tests the popup's own object, not the status form, so the loop ends when the window itself
    // becomes inactive.
    while (gameObject().activeInHierarchy()) {
        KVSubscriptionManager* manager = Manager();
        // Checked before the timer text, so the pass that finds the reward ready swaps to the
        // collect form and ends the routine.
        if (manager && manager->canCollectSubscription(subPackage)) {
            Show(statusObject, false);
            InitCollectPopup();
            co_return;
        }
        // The time left is computed afresh on each pass instead of being counted down, so a late
        // tick shifts the display once and the error does not add up.
        if (manager && statusCoinTimer)
            statusCoinTimer->SetText(CountdownText(manager->getNextCollectTime(subPackage) - DateTimeCheat::UtcNow()));
        co_await engine::Seconds{1.0f};
    }
}

// ---- messages ----

void KVSubscriptionPopup::HideForms() {
    // Covers the current ticket's promo, since promoObject is the one Init selected. The message
    // popup is not touched, as the callers show it next.
    Show(promoObject, false);
    Show(statusObject, false);
    Show(collectObject, false);
    Show(infoObject, false);
}

// The flag says what follows the message: true returns to a form through Init, as after a purchase
// press, and false closes the popup, as after a collect press.
void KVSubscriptionPopup::ShowInternetRequired(bool shouldReturn) {
    HideForms();
    if (!localMessagePopup) {
        // With no message popup the same follow-up happens immediately, so the player is not left
        // without a form.
        if (shouldReturn) Init();
        else ClosePopup();
        return;
    }
    engine::Ref<KVSubscriptionPopup> self(this);
    localMessagePopup->SetupMessage(
        L("internet_required_upper", "INTERNET REQUIRED"),
        L("connection_required_explanation",
          "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!"),
        {true, false}, {L("ok_upper", "OK")}, false,
        {[self, shouldReturn] {
            if (!self) return true;
            if (shouldReturn) self->Init();
            else self->ClosePopup();
            return true;
        }},
        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
    localMessagePopup->gameObject().SetActive(true);
}

// Replaces the promo with a one-button message whose OK runs Init, which brings the promo back
// while the ticket is still inactive.
void KVSubscriptionPopup::ShowPurchaseFailed(const std::string& title, const std::string& message) {
    HideForms();
    if (!localMessagePopup) return;
    engine::Ref<KVSubscriptionPopup> self(this);
    localMessagePopup->SetupMessage(title, message, {true, false}, {L("ok_upper", "OK")}, false,
                                    {[self] {
                                        if (self) self->Init();
                                        return true;
                                    }},
                                    engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr,
                                    false);
    localMessagePopup->gameObject().SetActive(true);
}

// ---- links, info and closing ----

void KVSubscriptionPopup::OpenPrivacyPolicy() {
    // Does nothing when no configuration is loaded.
    if (GameConfig* config = Config()) harbrook::plugins::SharePlugin::OpenURL(config->privacyPolicyUrl);
}

void KVSubscriptionPopup::OpenTermsOfUse() {
    if (GameConfig* config = Config()) harbrook::plugins::SharePlugin::OpenURL(config->termsOfServiceURL);
}

void KVSubscriptionPopup::InitInfoPopup() {
    // The ticket decides the key prefix of the first two lines, so the golden one reads
    // golden_ticket_info_1. The last two lines use the golden keys for both tickets because their
    // text applies to either.
    const bool golden = subPackage == Type::GOLDEN_TICKET;
    const std::string prefix = golden ? "golden" : "silver", name = golden ? "Golden" : "Silver";
    const std::string apples = MetaGameBehavior::Current().GetGoldenAppleNameForGame();
    if (infoCloseButton) {
        engine::Ref<KVSubscriptionPopup> self(this);
        // Wired at each opening, as CloseInfo removes the listeners again.
        infoCloseButton->onClick().RemoveAllListeners();
        infoCloseButton->onClick().AddListener([self] {
            if (self) self->CloseInfo();
        });
    }
    // The second line is formatted for both tickets. The silver fallback has no placeholder, so
    // the name passed to it simply goes unused there.
    const std::string lines[] = {
        L(prefix + "_ticket_info_1", name + " Ticket is a weekly, automatically renewing subscription"),
        engine::Format(L(prefix + "_ticket_info_2",
                         golden ? "While you have a Vavede Zarade, you earn double {0} and collect free coins every day"
                                : "While you have a Silver Ticket, you're awarded a number of free coins every day"),
                       apples),
        L("golden_ticket_info_3", "If you miss a day of free coins, unfortunately they go away"),
        L("golden_ticket_info_4",
          "You may cancel anytime through your cell phone account settings, and your benefits continue through the "
          "end of your subscription period"),
    };
    // Bounded by the widgets as well as by the four texts, so a layout with fewer or more lines
    // stays within both arrays.
    for (size_t i = 0; i < infoLines.size() && i < 4; ++i) SetText(infoLines[i], lines[i]);
    Show(infoObject, true);
    Show(statusObject, false);
}

void KVSubscriptionPopup::CloseInfo() {
    Show(statusObject, true);
    Show(infoObject, false);
    if (infoCloseButton) infoCloseButton->onClick().RemoveAllListeners();
}

// The common way out for the close buttons, the finished collect and the messages. The opener's
// action runs before the window itself closes.
void KVSubscriptionPopup::ClosePopup() {
    if (onCloseAction) {
        // The action is moved out and the field cleared before the call, so an action that closes
        // the popup again does not run twice. The explicit null is needed because a moved-from
        // std::function has an unspecified value.
        std::function<void()> action = std::move(onCloseAction);
        onCloseAction = nullptr;
        action();
    }
    MXRWindow::CloseWindow();
}

// Detaches whatever is still pending and resets both ids, so a second call finds nothing to
// remove.
void KVSubscriptionPopup::RemoveListeners() {
    if (listenedManager_) {
        if (purchaseListener_) listenedManager_->purchaseResult.Remove(purchaseListener_);
        if (collectListener_) listenedManager_->onCollectAttemptResult.Remove(collectListener_);
    }
    purchaseListener_ = collectListener_ = 0;
}

void KVSubscriptionPopup::OnDestroy() {
    // A purchase or collect may still be unanswered here. The listeners live in the manager's
    // events, so they must be removed before this window goes away.
    RemoveListeners();
    MXRWindow::OnDestroy();
}

// ---- the template ----

namespace {

// Shared by all the forms, so the card keeps its width when one form replaces another; the heights
// differ.
constexpr float kCardWidth = 940;

// Makes a positioned box with a label inside. The label takes no raycasts, so text lying over a
// button does not swallow the press.
engine::Text& Line(GameObject& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
                   Vector2 position, Vector2 box, Color colour) {
    GameObject& area = WidgetStyle::At(parent, name, anchor, position, box);
    engine::Text& label = WidgetStyle::Label(area, "Text", text, size, colour);
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 position, Vector2 size) {
    GameObject& go = WidgetStyle::At(parent, name, anchor, position, size);
    engine::Image& image = WidgetStyle::ShapeImage(go, sprite, Color::white());
    image.SetRaycastTarget(false);
    return image;
}

// Builds a rounded button of either button type. The face catches the presses and the caption does
// not. The optional label pointer hands the caption back to callers that rewrite it later, as the
// promo does with the price.
template <class T>
T& Pill(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor, Vector2 position,
        Vector2 size, uint32_t colour, int fontSize, engine::Text** label = nullptr) {
    GameObject& go = WidgetStyle::At(parent, name, anchor, position, size);
    engine::Image& face = WidgetStyle::PillImage(go, Hex(colour), size.y);
    face.SetRaycastTarget(true);
    T& button = go.AddComponent<T>();
    button.SetTargetGraphic(&face);
    engine::Text& text = WidgetStyle::Label(go, "Caption", caption, fontSize);
    text.SetRaycastTarget(false);
    if (label) *label = &text;
    return button;
}

// The waiting look of a networked pill while its connection check runs.
void Waiting(UGUINetworkedButton& button, Vector2 size, uint32_t colour) {
    GameObject& waiting = WidgetStyle::Child(button.gameObject(), "Waiting");
    WidgetStyle::Stretch(waiting);
    WidgetStyle::PillImage(waiting, Hex(colour), size.y).SetRaycastTarget(false);
    WidgetStyle::Label(waiting, "Text", "...", 52);
    // Starts hidden; the button receives it as its waitingDisplay.
    waiting.SetActive(false);
    button.waitingDisplay = &waiting;
}

engine::Button& LinkButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 position) {
    GameObject& go = WidgetStyle::At(parent, name, {0.5f, 0}, position, {300, 60});
    // The face is almost transparent, so the link looks like bare text, yet it still gives the
    // button an area that can be pressed.
    engine::Image& face = WidgetStyle::ShapeImage(go, "shape/rounded_panel/20", Hex(0xFFFFFF, 0.01f));
    engine::Button& button = WidgetStyle::TintButton(go, face);
    WidgetStyle::Label(go, "Caption", caption, 30, Hex(0x2E6FD0)).SetRaycastTarget(false);
    return button;
}

// One form: its own dimmed card with the ticket banner.
GameObject& Form(GameObject& root, const std::string& name, Vector2 size, const std::string& banner, uint32_t colour) {
    GameObject& form = WidgetStyle::Child(root, name);
    WidgetStyle::Stretch(form);
    WidgetStyle::PopupCard(form, size, {0, 0}, banner, Hex(colour), 640, 56);
    return form;
}

// The form must have a child called Panel, because the lookup result is used directly. Forms made
// by Form get their card from PopupCard.
GameObject& PanelOf(GameObject& form) { return form.transform().Find("Panel")->gameObject(); }

// Carries the widgets of one promo from BuildPromo to BuildLayout, which assigns them to the
// golden or the silver fields. This lets one builder serve both tickets. The pointers do not own
// anything.
struct PromoParts {
    GameObject* object;
    engine::Text *cost, *trial1, *trial2, *notice, *daily, *extra, *value;
    GameObject *valueTag, *trialGroup, *rewardGroup;
    engine::VerticalLayoutGroup* grid;
    UGUINetworkedButton* buy;
    engine::Button *close, *privacy, *terms;
    engine::Text* desc;
};

PromoParts BuildPromo(GameObject& root, bool golden) {
    // The braces set all pointers to null, so desc stays null for the golden promo, which has no
    // description line.
    PromoParts p{};
    const uint32_t theme = golden ? 0xE0A21C : 0x7D8597;
    GameObject& form = Form(root, golden ? "GoldenTicketPromo" : "SilverTicketPromo", {kCardWidth, 1560},
                           golden ? "VAVEDE ZARADE" : "SILVER TICKET", theme);
    GameObject& panel = PanelOf(form);
    p.object = &form;
    p.close = &WidgetStyle::PopupCloseButton(panel);

    Picture(panel, "TicketImage", golden ? KVSubscriptionPopup::kGoldenSprite : KVSubscriptionPopup::kSilverSprite,
            {0.5f, 1}, {0, -330}, {460, 280});
    GameObject& tag = WidgetStyle::At(panel, "ValueTag", {0.5f, 1}, {260, -220}, {190, 84});
    WidgetStyle::PillImage(tag, Hex(0xE8443A), 84).SetRaycastTarget(false);
    GameObject& tagCaption = WidgetStyle::At(tag, "Caption", {0.5f, 1}, {0, -16}, {190, 30});
    WidgetStyle::Label(tagCaption, "Text", "VALUE", 22).SetRaycastTarget(false);
    p.value = &Line(tag, "Value", "$50", 40, {0.5f, 0}, {0, 28}, {190, 48}, Color::white());
    p.valueTag = &tag;

    GameObject& trial = WidgetStyle::At(panel, "TrialDescs", {0.5f, 1}, {0, -560}, {840, 150});
    p.trial1 = &Line(trial, "TrialText1", "", 50, {0.5f, 1}, {0, -40}, {840, 76}, Hex(0x2B2240));
    p.trial2 = &Line(trial, "TrialText2", "", 38, {0.5f, 0}, {0, 34}, {840, 60}, Hex(0x5A5270));
    p.trialGroup = &trial;

    // The silver promo needs room for its description, so its grid starts 120 units lower. After
    // taking off 110, half of the grid's height of 220, the golden grid is placed at -790 and the
    // silver one at -910.
    float gridTop = -680;
    if (!golden) {
        p.desc = &Line(panel, "PromoDesc", "", 32, {0.5f, 1}, {0, -720}, {820, 150}, Hex(0x3A3450));
        gridTop = -800;
    }
    GameObject& grid = WidgetStyle::At(panel, "BonusGrid", {0.5f, 1}, {0, gridTop - 110}, {760, 220});
    auto& layout = grid.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(16);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout.SetChildControlWidth(true);
    // The group sets the row heights from their preferred 96, and with forced expansion off they
    // are not stretched. Two rows and one gap take 96 + 16 + 96 = 208 of the 220 units.
    layout.SetChildControlHeight(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    p.grid = &layout;
    // Adds one icon-and-text row and stores its label through out. The texts start empty and are
    // filled by InitPromoPopup.
    auto bullet = [&](const std::string& name, const char* icon, engine::Text*& out) -> GameObject& {
        GameObject& row = WidgetStyle::Child(grid, name);
        auto& element = row.AddComponent<engine::LayoutElement>();
        element.SetPreferredHeight(96);
        element.SetPreferredWidth(760);
        WidgetStyle::ShapeImage(row, "shape/rounded_panel/30", Hex(golden ? 0xFFF1C7 : 0xE9ECF2)).SetRaycastTarget(false);
        Picture(row, "Icon", icon, {0, 0.5f}, {64, 0}, {76, 76});
        out = &Line(row, "Text", "", 40, {0, 0.5f}, {420, 0}, {620, 80}, Hex(0x2B2240));
        return row;
    };
    bullet("DailyRow", golden ? "UI/Store/gems_1" : "UI/Store/coins_1", p.daily);
    GameObject& extraRow = bullet("AppleRow", "UI/Store/bonus_medal", p.extra);
    p.rewardGroup = &extraRow;

    // The caption is kept as p.cost, so the same label shows either the weekly price or the trial
    // caption.
    UGUINetworkedButton& buy = Pill<UGUINetworkedButton>(panel, "PurchaseButton", "SUBSCRIBE NOW", {0.5f, 0}, {0, 400},
                                                         {640, 140}, 0x2FB45A, 58, &p.cost);
    Waiting(buy, {640, 140}, 0x1C6E37);
    p.buy = &buy;
    p.notice = &Line(panel, "SecondaryDesc", "", 24, {0.5f, 0}, {0, 215}, {840, 150}, Hex(0x6A6480));
    p.privacy = &LinkButton(panel, "PrivacyPolicy", "Privacy Policy", {-180, 80});
    p.terms = &LinkButton(panel, "TermsOfUse", "Terms of Use", {180, 80});
    // Built hidden; InitPromoPopup shows the form that Init selected.
    form.SetActive(false);
    return p;
}

}  // namespace

// Makes a new popup from a bare root. The layout is a separate step that takes an existing
// component.
void KVSubscriptionPopup::BuildTemplate(GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    BuildLayout(root, root.AddComponent<KVSubscriptionPopup>());
}

void KVSubscriptionPopup::BuildLayout(GameObject& root, KVSubscriptionPopup& popup) {
    // Adds the rect only if the root lacks one, so the layout also works on a root that
    // BuildTemplate did not prepare.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Stretch(root);

    const PromoParts gold = BuildPromo(root, true);
    popup.goldenTicketPromoObject = gold.object;
    popup.goldenTicketPromoPurchaseCostText = gold.cost;
    popup.goldenTicketPromoTrialText1 = gold.trial1;
    popup.goldenTicketPromoTrialText2 = gold.trial2;
    popup.goldenTicketSecondaryDescText = gold.notice;
    popup.goldenTicketPromoDailyCoins = gold.daily;
    popup.goldenTicketPromoAppleMulti = gold.extra;
    popup.goldenTicketPromoValueText = gold.value;
    popup.goldenTicketValueTagObject = gold.valueTag;
    popup.goldenTicketTrialDescsObject = gold.trialGroup;
    popup.goldenTicketPromoPurchaseButton = gold.buy;
    popup.goldenTicketPromoCloseButton = gold.close;
    popup.goldenTicketPrivacyPolicy = gold.privacy;
    popup.goldenTicketTermsOfUse = gold.terms;
    popup.appleRewardGroup = gold.rewardGroup;
    popup.bonusGrid = gold.grid;

    const PromoParts silver = BuildPromo(root, false);
    popup.silverTicketPromoObject = silver.object;
    popup.silverTicketPromoPurchaseCostText = silver.cost;
    popup.silverTicketPromoTrialText1 = silver.trial1;
    popup.silverTicketPromoTrialText2 = silver.trial2;
    popup.silverTicketSecondaryDescText = silver.notice;
    popup.silverTicketPromoDailyCoins = silver.daily;
    popup.silverTicketPromoAppleMulti = silver.extra;
    popup.silverTicketPromoValueText = silver.value;
    popup.silverTicketValueTagObject = silver.valueTag;
    popup.silverTicketTrialDescsObject = silver.trialGroup;
    popup.silverTicketPromoPurchaseButton = silver.buy;
    popup.silverTicketPromoCloseButton = silver.close;
    popup.silverTicketPrivacyPolicy = silver.privacy;
    popup.silverTicketTermsOfUse = silver.terms;
    popup.promoDescText = silver.desc;

    // The daily collect.
    {
        GameObject& form = Form(root, "Collect", {kCardWidth, 1100}, "DAILY REWARD", 0xE0A21C);
        GameObject& panel = PanelOf(form);
        // The golden sprite is a starting value; Init sets the picture of the actual ticket here
        // and on the status and info forms.
        popup.collectImage = &Picture(panel, "TicketImage", kGoldenSprite, {0.5f, 1}, {0, -340}, {460, 280});
        GameObject& amount = WidgetStyle::At(panel, "AmountGroup", {0.5f, 1}, {0, -640}, {560, 130});
        WidgetStyle::PillImage(amount, Hex(0x2B2240), 130).SetRaycastTarget(false);
        Picture(amount, "Icon", "shape/coin", {0, 0.5f}, {80, 0}, {92, 92});
        popup.coinCollectAmountText = &Line(amount, "Amount", "0", 80, {0.5f, 0.5f}, {50, 0}, {380, 110}, Hex(0xFFE27A));
        UGUINetworkedButton& collect =
            Pill<UGUINetworkedButton>(panel, "CollectButton", "COLLECT", {0.5f, 0}, {0, 170}, {560, 140}, 0x2FB45A, 60);
        Waiting(collect, {560, 140}, 0x1C6E37);
        popup.collectButton = &collect;
        GameObject& fly = WidgetStyle::Child(panel, "GridCoinCollectAnimationInstantiator");
        // Placed at the same height as the amount group, -640 from the top, so the animation is
        // centred on the amount it belongs to.
        WidgetStyle::Place(fly, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -640}, {0, 0});
        // The object is switched off while the component is added and configured, so the
        // enabled-by-default setting is already in place when the object becomes active again.
        fly.SetActive(false);
        auto& coins = fly.AddComponent<GridCoinCollectAnimationInstantiator>();
        coins.SetEnabledByDefault(false);
        fly.SetActive(true);
        popup.collectCoinCollector = &coins;
        popup.collectObject = &form;
        form.SetActive(false);
    }

    // The status with its countdown.
    {
        GameObject& form = Form(root, "Status", {kCardWidth, 1140}, "VAVEDE ZARADE", 0xE0A21C);
        GameObject& panel = PanelOf(form);
        popup.statusImage = &Picture(panel, "TicketImage", kGoldenSprite, {0.5f, 1}, {0, -340}, {460, 280});
        popup.statusText = &Line(panel, "StatusText", "", 40, {0.5f, 1}, {0, -640}, {820, 190}, Hex(0x2B2240));
        GameObject& timer = WidgetStyle::At(panel, "Timer", {0.5f, 0}, {0, 190}, {460, 120});
        WidgetStyle::PillImage(timer, Hex(0x2B2240), 120).SetRaycastTarget(false);
        // Shows zeros until Countdown writes the first real value.
        popup.statusCoinTimer = &Line(timer, "Countdown", "00:00", 70, {0.5f, 0.5f}, {0, 0}, {420, 100}, Hex(0xFFE27A));
        engine::Button& info = Pill<engine::Button>(panel, "InfoButton", "i", {1, 1}, {-90, -230}, {96, 96}, 0x2E6FD0, 56);
        popup.statusInfoButton = &info;
        engine::Button& close = WidgetStyle::PopupCloseButton(panel);
        engine::Ref<KVSubscriptionPopup> self(&popup);
        // Wired once at build time because it does the same for both tickets; the info button gets
        // its listener in InitStatusPopup.
        close.onClick().AddListener([self] {
            if (self) self->ClosePopup();
        });
        popup.statusObject = &form;
        form.SetActive(false);
    }

    // The info page.
    {
        GameObject& form = Form(root, "Info", {kCardWidth, 1400}, "HOW IT WORKS", 0x2E6FD0);
        GameObject& panel = PanelOf(form);
        popup.infoImage = &Picture(panel, "TicketImage", kGoldenSprite, {0.5f, 1}, {0, -330}, {460, 280});
        // The lines sit 185 units apart, at -570, -755, -940 and -1125. With boxes 170 high this
        // leaves a gap of 15 between them. The order matches the texts in InitInfoPopup.
        for (int i = 0; i < 4; ++i)
            popup.infoLines.emplace_back(&Line(panel, "InfoLine" + std::to_string(i + 1), "", 34, {0.5f, 1},
                                               {0, -570.0f - 185.0f * static_cast<float>(i)}, {820, 170},
                                               Hex(0x2B2240)));
        popup.infoCloseButton = &WidgetStyle::PopupCloseButton(panel);
        popup.infoObject = &form;
        form.SetActive(false);
    }

    // The message form: the generic message window inside this one.
    if (engine::Templates::Exists(KVMessagePopup::kTemplatePath)) {
        GameObject* made = engine::Templates::Instantiate(KVMessagePopup::kTemplatePath, &root.transform());
        auto* message = made ? made->GetComponent<KVMessagePopup>() : nullptr;
        // If the instance or its component is missing, localMessagePopup stays unset, which the
        // code that shows messages tests for.
        if (message) {
            made->SetName("LocalMessagePopup");
            // It hides with its answer; the window decides what follows.
            message->dontDestroyOnDisable = true;
            // The follow-up, Init or ClosePopup, hangs on the OK button, so the back button must
            // not dismiss the message past it.
            message->backButtonCanClose = false;
            popup.localMessagePopup = message;
            made->SetActive(false);
        }
    } else {
        // The layout is still finished without the message form; ShowInternetRequired then goes
        // straight to Init or ClosePopup.
        engine::Log::Error("KVSubscriptionPopup: no message template");
    }
}

// Makes the type known by name and ties the template path to BuildTemplate, so it has to run
// before the popup is created through that path.
void KVSubscriptionPopup::Register() {
    engine::TypeRegistry::Register<KVSubscriptionPopup>("KVSubscriptionPopup");
    engine::Templates::Register(kTemplatePath, &KVSubscriptionPopup::BuildTemplate);
}
