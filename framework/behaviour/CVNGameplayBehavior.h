#pragma once
// The in-level rules of the guess-the-answers title. The title's own answers come with its issue.
#include "framework/behaviour/GameplayBehavior.h"

class CVNGameplayBehavior : public GameplayBehavior {
public:
    bool SupportAdvancedPlayerPopup() const override { return false; }
};
