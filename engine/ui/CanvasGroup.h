#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Groups multiply
// down the tree (alpha) or combine with AND (interactable, blocksRaycasts), up
// to and including a group with ignoreParentGroups. A disabled group counts as
// absent.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // What the groups on the object and above give it.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

    void CopyStateFrom(const Component& original) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
