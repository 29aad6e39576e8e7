#pragma once
// The base of the lobby buttons that appear and open up as the player levels:
// Hidden (invisible and dead), Locked (greyed, with a lock icon; a tap tells
// the level it opens at) or Unlocked, re-evaluated every 60 frames.
//
// The element takes over the click listeners the template wired on its button
// and runs them itself, once, after its check found the feature open; listeners
// added by code stay on the button.
#include <functional>
#include <string>
#include <vector>

#include "core/util/FrameSkipper.h"
#include "engine/base/Math.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class DynamicToolTip;

enum class UiLockedState { None = 0, Hidden = 1, Locked = 2, Unlocked = 3 };

class KVUnlockableUIElement : public FrameSkipper, public engine::IPointerClickHandler {
public:
    static constexpr int kEvaluationFrames = 60;
    // A frame interval that in practice stops the re-evaluation.
    static constexpr int kSuspendedFrames = 9999;
    static constexpr float kToolTipDuration = 3.5f;

    engine::Ref<engine::Image> lockImage;
    std::vector<engine::Ref<engine::Text>> textToDarken;
    std::vector<engine::Ref<engine::Image>> imageToDarken;
    engine::Color textLockedColor{0.55f, 0.55f, 0.55f, 1};
    engine::Color textUnlockedColor{1, 1, 1, 1};
    bool topToolTip = true;
    engine::Ref<engine::Button> buttonToLock;
    UiLockedState myLastUiState = UiLockedState::None;
    engine::Ref<DynamicToolTip> currentToolTip;
    bool setSiblingIndexWhenHidden = false;
    int startingSiblingIndex = -1;

    void UpdateLogic() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    virtual bool FeatureLocked();
    virtual bool FeatureHidden() { return false; }
    virtual int UnlockLevel() { return 0; }
    virtual std::string ToolTipText();
    virtual void PlaceToolTip();
    virtual void OnClickLocked() { PlaceToolTip(); }
    virtual void OnClickUnlocked() {}
    virtual void SetNewState(UiLockedState /*state*/) {}
    virtual void UpdateButton() {}
    virtual void HideButton();

    void CheckHiddenOrLocked();
    // The player's level (the account's, not a title's own).
    static int Level();

protected:
    void Start() override;
    void OnEnable() override;
    // A tooltip from the placement manager at the lock icon (or the button).
    DynamicToolTip* ShowTooltipAtButton(const std::string& text, bool top, float width, float offsetY);

private:
    void PreClickCheck();
    void AddPreClickCheck();
    int preClickToken_ = 0;
    bool inert_ = false;
    std::vector<std::function<void()>> editorListeners_;
};
