#pragma once
// The reminder that offers a 50/50 late in a question (a scene singleton; its
// state lives in plain preferences). Here what the quiz controller tells it;
// the reminder itself comes with the question-screen powerups.
#include "core/app/Singletons.h"

class ZBLHintReminderController : public MonoSingleton<ZBLHintReminderController> {
public:
    // Plain preference: 1 once a 50/50 was paid with gems.
    static constexpr const char* kPurchasedHintKey = "PurchasedHint";
    void SpendGems();
};
