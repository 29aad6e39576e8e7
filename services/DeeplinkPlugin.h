#pragma once
// The bridge to the maker's deep-link plugin: the pending action, the data of
// the notification that opened the app and the launch referral.
#include <string>

class DeeplinkAction;

class DeeplinkPlugin {
public:
    // Forwards a deferred deep link to the attribution service.
    static void SendDeferredLinkToAdjust();
    // A new action from the pending action text (an empty action when none).
    static DeeplinkAction GetAction();
    // The pending action text as it is; empty when none.
    static std::string GetActionText();
    // The data of the notification that opened the app; may be empty.
    static std::string GetNotificationData();
    // The action is consumed and is not offered again.
    static void NotifyActionConsumed(const std::string& identifier);
    // The cross-promotion referral of the launch; may be empty.
    static std::string GetMoreGamesReferal();
};
