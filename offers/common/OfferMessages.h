#pragma once
// The two messages every offer shows: a failed purchase and a failed
// connection check. One "OK" button, the second one hidden, centred text, no
// close button and no reward; the caller picks the window kind, whether it
// goes to the head of the queue, the hidden button's text and what OK does.
#include <functional>
#include <string>

class KVMessagePopup;
class PurchaseModel;

class OfferMessages {
public:
    enum class Window { Main, FlyOut };
    struct Options {
        Window window = Window::Main;
        bool showNext = false;
        // Text of the hidden second button ("NULL" or "NO").
        std::string hiddenText = "NULL";
        // Run when OK is tapped; the message closes after it.
        std::function<void()> onOk;
    };

    // A flyout at the head of the queue that only closes: what the small
    // one-package sale windows show.
    static Options FlyoutAtHead();

    static std::string PurchaseFailedTitle();
    static std::string PurchaseFailedText();
    static std::string InternetRequiredTitle();
    static std::string InternetRequiredText();

    // The opened message, or none when the window system had no room for it.
    static KVMessagePopup* PurchaseFailed(const Options& options);
    static KVMessagePopup* InternetRequired(const Options& options);

    // Buys `package` through the store. A start the store refuses comes back
    // here, not to the store screen: its message opens with `options` and
    // `refused` runs (the popup gives its buttons back). Later platform
    // failures arrive through the offer controller's result.
    static void BuyThroughStore(const PurchaseModel& package, const Options& options, std::function<void()> refused);

    // The buy button of a connection-checked popup: without a connection its
    // message opens; else `buttons(false)` locks the popup while the store
    // works, `setPurchasePoint` runs, and a refused start calls `buttons(true)`.
    static void BuyWhenConnected(bool connected, const PurchaseModel& package, const Options& options,
                                 const std::function<void()>& setPurchasePoint,
                                 const std::function<void(bool)>& buttons);

private:
    static KVMessagePopup* Show(const Options& options, const std::string& title, const std::string& text);
};
