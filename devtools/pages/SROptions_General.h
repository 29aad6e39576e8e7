#pragma once
// The general page of the debug options: test notifications (local and
// through both servers), the slow-network switch, a deep-link injector, fake
// server awards, the tracking switch of test devices and the memory test.
// Its Back row returns to the title page.
#include <string>

#include "devtools/panel/MaxaroonSROptionsParent.h"
#include "engine/text/Decimal.h"

class SROptions_General : public MaxaroonSROptionsParent<SROptions_General> {
public:
    static constexpr const char* kRemoteNotificationsPath = "/api/hacks/remote_notifications";
    static constexpr const char* kRemoteNotificationsFailed = "hack for remote notifications failed";
    static constexpr const char* kBloatMessage = "BLOATING...";
    static constexpr int kTimeoutSeconds = 20;

    SROptions_General();

    // One request to the game server naming the player's id, then one to the
    // admin server naming its support code; each answer is judged on its own.
    static void SendRemoteNotification();
    // Granted as if the server had sent an award of that kind and amount.
    static void FakeAward(const std::string& kind, const engine::Decimal& amount);
    // A random number in [0, 1] in invariant text, six places ("0.482913").
    static std::string FakeAwardId();
};

// The resets page, listed under the console's "More" tab (no row opens it).
class SROptions_Resets : public MaxaroonSROptionsParent<SROptions_Resets> {
public:
    static constexpr const char* kRecruitsPath = "/api/word/resets/{0}/recruits";
    SROptions_Resets();
    // Asks the server to forget the player's friend recruits; the answer is not read.
    static void ResetInvites();
};
