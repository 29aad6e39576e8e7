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
    // Opens the invite window in that state; none while no invite manager exists.
    static MXRWindow* ShowInvitePopup(KVInviteStatus status);
    // Keeps a non-empty code as the install invite code and sends the recruit
    // request; nothing while no invite manager exists.
    static void SafeSaveAndSend(const std::string& code);
    // Codes handed over in this run, in order (the recruit flow comes with the
    // engagement features).
    std::vector<std::string> sentCodes;
};
