#pragma once
// The lobby's entry-tier picker above the play button: one button per tier
// ("1X", "2X", ...). Tier i makes later quizzes cost the economy's i-th
// variable entry cost and multiplies their stars by its i-th multiplier. It
// stays locked (under its cover) until the variable entry's unlock level.
#include <vector>

#include "ui/widgets/lobby/KVUnlockableUIElement.h"

namespace engine {
class HorizontalLayoutGroup;
}
class Notification;
class ZBLStarMultiplierButton;

class ZBLStarMultiplierPicker : public KVUnlockableUIElement {
public:
    static constexpr const char* kTemplatePath = "Widgets/ZBLStarMultiplierPicker";
    static constexpr const char* kStarMultiChanged = "OnStarMultiChanged";

    // ---- editor references ----
    // A tier-button template and the row; no code uses them.
    engine::Ref<ZBLStarMultiplierButton> templateButton;
    engine::Ref<engine::HorizontalLayoutGroup> buttonParent;
    // The tier buttons in tier order, at least as many as the economy's tiers.
    std::vector<engine::Ref<ZBLStarMultiplierButton>> myButtons;
    bool hasSetup = false;
    // The cover shown while locked.
    engine::Ref<engine::GameObject> lockedParentObject;

    // Labels the buttons once; an empty cost list hides the picker.
    void Setup();
    // The chosen tier's button becomes the untappable one and the play buttons
    // hear "OnStarMultiChanged"; nothing while locked.
    void Refresh();
    // Shows the cover and locks the buttons while locked; true when unlocked.
    bool RefreshLockedState();

    bool FeatureLocked() override;
    int UnlockLevel() override;
    void SetNewState(UiLockedState state) override;
    // The base's tooltip, except while the feature is switched off: it opens at no level.
    void OnClickLocked() override;

    // "OnServerSync": the knobs may have moved the unlock.
    void OnServerSync(const Notification& notification);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool observing_ = false;
};
