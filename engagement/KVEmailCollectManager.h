#pragma once
// Offers coins for an e-mail address for bonuses and updates. The address
// travels with the next user sync; the offer returns after the configured
// number of days while the player's e-mail stays empty.
#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

class KVEmailCollectManager : public MonoSingleton<KVEmailCollectManager> {
public:
    // Enciphered preference: when the offer was last made.
    static constexpr const char* kLastRequestKey = "kv_last_email_request";

    // The player's level meets the knob, which is not -1.
    static bool IsAvailable();
    // No e-mail held (spaces count as none) and the waiting time is over on the game clock.
    bool CanCollect();
    // IsAvailable, CanCollect, the last ping reached the network, and the title offers the popup.
    bool CheckAvailable();
    // The offer was made now; the popup calls it on every hide.
    void HandleResponded();

    // Cached; the minimum date means not read yet. Read and written as ISO
    // 8601 text, older saves in the device culture's form are read too.
    engine::DateTime LastRequestedTime();
    void SetLastRequestedTime(engine::DateTime value);

    static void Register();

private:
    engine::DateTime lastRequestedTime_ = engine::DateTime::MinValue;
};
