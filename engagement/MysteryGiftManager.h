#pragma once
// The mystery gift: once, at the economy's mystery-gift level right after
// levelling up, while a golden-ticket free trial is on offer. The level-up and
// free-trial state come with their issues; until then they are plain fields.
#include "core/app/Singletons.h"

class MysteryGiftManager : public MonoSingleton<MysteryGiftManager> {
public:
    bool justLevelledUp = false;
    bool freeTrialAvailable = false;

    // Opens KVMysteryGiftPopup when the gift is due, marks it received and
    // saves the player properties; true when it opened.
    bool OnSceneChange();
};
