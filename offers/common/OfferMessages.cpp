/*
 * Opens the offers' two messages and starts their store purchases. BuyWhenConnected stops at a
 * message when there is no connection, else it locks the buttons and hands on to BuyThroughStore.
 * That method listens to the store's failure event just while Purchase runs, turns a refusal into
 * one of the two messages and runs the caller's callback. Show builds the popup for both messages.
 */
#include "offers/common/OfferMessages.h"

#include "core/app/Localization.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/purchases/PurchaseModel.h"
#include "store/screens/KVStoreController.h"
#include "ui/windows/KVMessagePopup.h"

OfferMessages::Options OfferMessages::FlyoutAtHead() {
    Options options;
    options.window = Window::FlyOut;
    options.showNext = true;
    return options;
}

std::string OfferMessages::PurchaseFailedTitle() {
    return Localization::Localize("purchase_failed_upper", "PURCHASE FAILED");
}
std::string OfferMessages::PurchaseFailedText() {
    return Localization::Localize("purchase_failed_explanation",
                                  "Something went wrong with your purchase.\n\nPlease try again!");
}
std::string OfferMessages::InternetRequiredTitle() {
    return Localization::Localize("internet_required_upper", "INTERNET REQUIRED");
}
std::string OfferMessages::InternetRequiredText() {
    return Localization::Localize("connection_required_explanation",
                                  "Sorry, internet connection required.\n\nPlease make sure you are connected to the "
                                  "internet and try again!");
}

KVMessagePopup* OfferMessages::PurchaseFailed(const Options& options) {
    return Show(options, PurchaseFailedTitle(), PurchaseFailedText());
}
KVMessagePopup* OfferMessages::InternetRequired(const Options& options) {
    return Show(options, InternetRequiredTitle(), InternetRequiredText());
}

void OfferMessages::BuyThroughStore(const PurchaseModel& package, const Options& options,
                                    std::function<void()> refused) {
    KVStoreController* store = KVStoreController::Instance();
    // With no store the start counts as failed, and `refused` still runs so that a locked popup
    // gets its buttons back.
    if (!store) {
        PurchaseFailed(options);
        if (refused) refused();
        return;
    }
    // The title alone tells the two refusals apart. It is compared as localized text, so the store
    // has to raise a failed purchase with the very string PurchaseFailedTitle gives; any other
    // title opens the connection message.
    const int token = store->OnStorePurchaseFailed.Add([options, refused](const std::string& title, const std::string&) {
        if (title == PurchaseFailedTitle())
            PurchaseFailed(options);
        else
            InternetRequired(options);
        if (refused) refused();
    });
    store->Purchase(package);
    // Removed as soon as Purchase returns. A listener left behind would answer later purchases,
    // from other offers too, with this call's options and callback.
    store->OnStorePurchaseFailed.Remove(token);
}

void OfferMessages::BuyWhenConnected(bool connected, const PurchaseModel& package, const Options& options,
                                     const std::function<void()>& setPurchasePoint,
                                     const std::function<void(bool)>& buttons) {
    if (!connected) {
        InternetRequired(options);
        return;
    }
    // The lock comes before the purchase because a refusal unlocks from inside that call; locking
    // afterwards would leave the buttons dead after a refusal. An accepted start leaves them
    // locked.
    if (buttons) buttons(false);
    if (setPurchasePoint) setPurchasePoint();
    BuyThroughStore(package, options, [buttons] {
        if (buttons) buttons(true);
    });
}

KVMessagePopup* OfferMessages::Show(const Options& options, const std::string& title, const std::string& text) {
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    KVMessagePopup* popup = options.window == Window::FlyOut ? meta.ShowUGUIFlyOut<KVMessagePopup>(options.showNext)
                                                              : meta.ShowUGUIMonolith<KVMessagePopup>(options.showNext);
    if (!popup) return nullptr;
    // Copied out of `options`, because the tap comes after this call has returned and the
    // reference may be gone by then.
    std::function<void()> onOk = options.onOk;
    popup->SetupMessage(title, text, {true, false}, {Localization::Localize("ok_upper", "OK"), options.hiddenText},
                        false,
                        {[onOk] {
                            if (onOk) onOk();
                            return true;
                        }},
                        engine::Decimal::MinusOne, "credits", engine::TextAnchor::MiddleCenter, nullptr, false);
    return popup;
}
