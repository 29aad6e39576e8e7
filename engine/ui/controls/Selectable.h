#pragma once
// Base of the interactive controls: an interactable flag, a selection state
// (normal, highlighted, pressed, selected, disabled: 0 to 4) worked out from
// the pointer and the selection, and a transition that shows the state on a
// target graphic (colour tint), its image (sprite swap) or an animator on the
// object (triggers).
//
// The colour tint cross-fades the target graphic's renderer colour (unscaled
// time), so the graphic's own colour is never overwritten. Subclasses that show
// the state their own way override DoStateTransition and call it on the base.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/EventHandlers.h"
#include "engine/object/Object.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/controls/detail/CloneRefs.h"

namespace engine {

class Graphic;
class Image;
namespace render {
struct Sprite;
}

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;  // 1..5
    float fadeDuration = 0.1f;  // seconds, unscaled
    bool operator==(const ColorBlock&) const = default;
};

// Sprite names (as Image::SetSprite takes them); an empty name shows the
// image's own sprite.
struct SpriteState {
    std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    bool operator==(const SpriteState&) const = default;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
    bool operator==(const AnimationTriggers&) const = default;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable();
    ~Selectable() override;

    // Active, enabled selectables, in enable order.
    static const std::vector<Selectable*>& allSelectables();
    static int allSelectableCount() { return static_cast<int>(allSelectables().size()); }

    bool interactable() const { return interactable_; }
    // Losing interactivity also drops the selection.
    void SetInteractable(bool value);
    // The flag and every canvas group above (their interactable flags).
    virtual bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    // Without one set, the graphic on the same object is taken when it wakes.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image (sprite swaps).
    Image* image() const;
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    const AnimationTriggers& animationTriggers() const { return triggers_; }
    void SetAnimationTriggers(const AnimationTriggers& triggers);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Makes this the current event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void CopyStateFrom(const Component& original) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;

    // Shows `state`: at once when `instant`, else over the fade duration.
    // Does nothing on an inactive object.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Forgets pointer and selection and shows the normal look at once.
    virtual void InstantClearState();
    // Re-shows the current state (after the pointer or selection changed).
    void EvaluateAndTransitionToSelectionState();
    bool IsPressed() const;

    // References copied from an original this control was cloned from.
    detail::CloneRefs cloneRefs_;

private:
    void OnSetProperty();
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(const std::string& spriteName);
    void TriggerAnimation(const std::string& trigger);

    bool interactable_ = true;
    bool lastGroupsVerdict_ = true;  // canvas groups' interactable, as last shown
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    bool targetGraphicSet_ = false;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers triggers_;
    bool isPointerInside_ = false, isPointerDown_ = false, hasSelection_ = false;

    // The image's own sprite while a swap shows another.
    bool swapped_ = false;
    std::string baseSpriteName_;
    std::shared_ptr<const render::Sprite> baseSprite_;
};

}  // namespace engine
