#pragma once
// The religious edition's daily verse. Whether a verse is due comes with the
// edition's issue; until then it is a plain field, and the verse popup (which
// no Part names) is recorded as started.
#include "core/app/Singletons.h"

class HVSDailyBibleVerseManager : public MonoSingleton<HVSDailyBibleVerseManager> {
public:
    bool verseDue = false;
    int versesShown = 0;

    // True when it started the verse popup.
    bool TryShowDailyVerseAtLobby() {
        if (!verseDue) return false;
        verseDue = false;
        ++versesShown;
        return true;
    }
};
