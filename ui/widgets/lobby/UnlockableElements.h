/*
 * Declares elements that differ only in the answers they give the base class, which turns those
 * answers into a state.
 */
#pragma once
// The simple lobby buttons: each only states its level rule.
#include "ui/widgets/lobby/KVUnlockableUIElement.h"

class KVUnlockableUIElementByLevel : public KVUnlockableUIElement {
public:
    // Both thresholds start at 0, so an element left as it is shows up open from the first level.
    int unlockLevel = 0;
    int unhideLevel = 0;
    bool FeatureHidden() override;
    bool FeatureLocked() override;
    int UnlockLevel() override { return unlockLevel; }
};

// Neither hidden nor locked at any level, so its button is available from the start.
class UnlockableUIEvents : public KVUnlockableUIElement {
public:
    bool FeatureHidden() override { return false; }
    bool FeatureLocked() override { return false; }
    int UnlockLevel() override { return 0; }
};

class UnlockableUIFriendInviter : public KVUnlockableUIElement {
public:
    bool FeatureHidden() override;
    bool FeatureLocked() override { return false; }
    int UnlockLevel() override { return 0; }
};

class UnlockableUIStoreButton : public KVUnlockableUIElement {
public:
    bool FeatureHidden() override;
    bool FeatureLocked() override { return false; }
    int UnlockLevel() override { return 0; }
    // Makes sure the button's object is active again whenever the state is not Hidden.
    void SetNewState(UiLockedState state) override;
};
