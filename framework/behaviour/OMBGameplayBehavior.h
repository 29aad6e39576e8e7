#pragma once
// The in-level rules of the phrase game. The title's own answers come with its issue.
#include "framework/behaviour/GameplayBehavior.h"

class OMBGameplayBehavior : public GameplayBehavior {
public:
    bool SupportAdvancedPlayerPopup() const override { return false; }
};
