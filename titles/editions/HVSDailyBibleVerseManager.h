#pragma once
// The religious edition's daily verse. Whether a verse is due comes with the
// edition's issue; until then it is a plain field, and the verse popup (which
// no Part names) is recorded as started.
#include <string>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"

class HVSDailyBibleVerseManager : public MonoSingleton<HVSDailyBibleVerseManager> {
public:
    bool verseDue = false;
    int versesShown = 0;
    // Today's reminder time and texts, for the daily verse notification.
    engine::DateTime TodaysPNTime;
    std::string PNTitle;
    std::string PNText;

    // True when it started the verse popup.
    bool TryShowDailyVerseAtLobby() {
        if (!verseDue) return false;
        verseDue = false;
        ++versesShown;
        return true;
    }
};
