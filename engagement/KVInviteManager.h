#pragma once
// The friend-invite feature's scene manager. Only the window opening the shared
// buttons use is here; the invite flow comes with the engagement features.
#include <string>
#include <vector>

#include "core/app/Singletons.h"

class MXRWindow;

enum class KVInviteStatus { INVITE = 0, COLLECT = 1 };

class KVInviteManager : public MonoSingleton<KVInviteManager> {
public:
    static constexpr const char* kFtuxKey = "wfi_ftux";

    // The invite window of titles that use friend codes is KVInviteV2.
    static inline bool UsesFriendCodes = false;

    // The inviter is on for the title, the player reached the economy's
    // inviter first-use level and the first-use window was not shown.
    static bool CanShowFTUX();
    // Marks the first-use window shown and opens the invite window; true
    // when it opened.
    bool ShowFTUX();
    // Invited friends wait for their coin reward (the invite flow comes with
    // the engagement issue; until then a plain field).
    static bool RewardAvailable();
    int friendsAwaitingReward = 0;
    // The recommend-to-friends popup (which no Part names) is due; recorded
    // as opened.
    bool recommendDue = false;
    int recommendShown = 0;
    bool ShowRecommendPopupWhenReady();

    // Opens the invite window in that state; none while no invite manager exists.
    static MXRWindow* ShowInvitePopup(KVInviteStatus status);
    // Keeps a non-empty code as the install invite code and sends the recruit
    // request; nothing while no invite manager exists.
    static void SafeSaveAndSend(const std::string& code);
    // Codes handed over in this run, in order (the recruit flow comes with the
    // engagement features).
    std::vector<std::string> sentCodes;

    // What the analytics read of the invites (plain values until the invite
    // flow comes with the engagement features): the player ever sent an
    // invite, how many were sent, the player came through an invite, how many
    // invited friends counted, and the friend code was typed in by hand.
    static inline bool InviteSent = false;
    static inline int invitesSend = 0;
    static inline bool isInvited = false;
    static inline int TotalValidInvites = 0;
    static inline bool CodeManuallyEntered = false;
    static void ResetStatics() {
        InviteSent = false;
        invitesSend = 0;
        isInvited = false;
        TotalValidInvites = 0;
        CodeManuallyEntered = false;
    }
};
