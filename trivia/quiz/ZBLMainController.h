#pragma once
// The quiz scene's main controller. Here only how the quiz scene was entered;
// the quiz itself comes with the trivia core.
#include "engine/object/Component.h"

enum class ZBLMainControllerEntry { normal = 0, questionOfTheDay = 1, promoCategory = 2, dailyQuizShow = 3 };

class ZBLMainController : public engine::Behaviour {
public:
    static ZBLMainControllerEntry entryType;
    // The chosen entry-cost and star tier (preference "curMulti", default 0);
    // 0 while the variable entry is locked. Writes are capped at the last tier.
    static int currentMultiplier();
    static void setCurrentMultiplier(int value);

    static void ResetStatics() { entryType = ZBLMainControllerEntry::normal; }
};
