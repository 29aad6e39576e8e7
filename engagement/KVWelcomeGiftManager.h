#pragma once
// The welcome gift. Least form: the unlock level the economy's knob read sets
// (-1 switches the gift off); the engagement issue builds the gift itself.
class KVWelcomeGiftManager {
public:
    static inline int UnlockLevel = 14;

    static void ResetStatics() { UnlockLevel = 14; }
};
