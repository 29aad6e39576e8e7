#pragma once
// The portrait collections: stars collected unlock the portraits of the
// current collection one by one. Least form: the current collection's
// progress and the unlock gate; the collections subsystem adds the portraits,
// their unlocks and the saved record.
#include "core/app/Singletons.h"

class OMBPortraitCollectionController : public MonoSingleton<OMBPortraitCollectionController> {
public:
    struct Progress {
        // The portrait being collected, counted from 0.
        int portraitIndex = 0;
        // Stars collected towards it, before the running quiz's reward.
        int starsCollected = 0;
        bool collectionCompleted = false;
    };
    Progress progress;
    // Every collection (special ones aside) is complete.
    bool allCollectionsCompleted = false;

    // The player level meets the economy's unlock level and a collection is left.
    bool IsEnabled() const;
    // Stars the current portrait needs (the economy's table, its last entry past the end).
    int StarsForCurrentPortrait() const;
};
