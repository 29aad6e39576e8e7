#pragma once
// The welcome gift: a one-time coin gift for a new player at the unlock level
// the economy's knob read sets (-1 switches it off). A player is new when a
// server sync finds no mark while the player is at level 1, which is normally
// the install's first sync.
#include "core/app/Singletons.h"

class Notification;

class KVWelcomeGiftManager : public MonoSingleton<KVWelcomeGiftManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/KVWelcomeGiftManager";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr const char* kNewUserPref = "Pref_Wel_Gift_New";
    static constexpr const char* kCollectedPref = "Pref_Gift_Collected";

    static inline int UnlockLevel = 14;
    static inline int GiftReward = 300;
    // True from the run's first "OnServerSync".
    static inline bool IsServerSynced = false;

    static bool IsNewUser();
    static bool IsWelcomeGiftAvailable();
    static bool HasWelcomeGiftAwarded();
    static void GiftCollected();

    // Opens KVWelcomeGiftPopup when the server has answered once and the gift
    // is available; true when it opened.
    bool ShowWelcomeGiftPopup();

    // Marks a level-1 player new (once per install), then the run as synced.
    void OnServerSync(const Notification& notification);

    void InitMonoSingleton() override;
    void OnDestroy() override;
    static void Register();
    static void ResetStatics() {
        UnlockLevel = 14;
        GiftReward = 300;
        IsServerSynced = false;
    }
};
