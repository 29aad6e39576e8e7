#pragma once
// The welcome gift: the unlock level the economy's knob read sets (-1
// switches the gift off) and its popup after the first server answer. The
// gift's own rules come with the engagement issue; until then whether it is
// available is a plain field.
#include "core/app/Singletons.h"

class KVWelcomeGiftManager : public MonoSingleton<KVWelcomeGiftManager> {
public:
    static inline int UnlockLevel = 14;

    bool giftAvailable = false;

    // Opens KVWelcomeGiftPopup when the server has answered once and the gift
    // is available; true when it opened.
    bool ShowWelcomeGiftPopup();

    static void ResetStatics() { UnlockLevel = 14; }
};
