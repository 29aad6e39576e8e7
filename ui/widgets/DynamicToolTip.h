#pragma once
// A speech bubble attached to a target element: above or below it, slid
// sideways to stay on screen, faded in, and gone by itself after its display
// time unless it waits for its got-it button.
#include <functional>
#include <string>

#include "core/util/SortingLayers.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
struct PopupViewportSettings;

class DynamicToolTip : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/DynamicPlacement/DynamicToolTip";
    // The engine layer the UI draws on ("UI").
    static constexpr int kUiLayer = 5;
    static constexpr const char* kSortingLayer = SortingLayers::kTooltips;
    static constexpr float kFadeInDuration = 0.1f;
    static constexpr float kFadeOutDuration = 0.2f;

    engine::Ref<engine::RectTransform> topTTParent, bottomTTParent;
    engine::Ref<engine::RectTransform> topToolTipBox, bottomToolTipBox;
    engine::Ref<engine::Text> topToolTipText, bottomToolTipText;
    engine::Ref<engine::GameObject> topToolTipPick, bottomToolTipPick;
    engine::Ref<engine::Button> topGotItButton, bottomGotItButton;
    engine::Ref<engine::GameObject> topGotItGroup, bottomGotItGroup;
    std::function<void()> GotItButtonAction;
    engine::Ref<engine::CanvasGroup> cGroup;
    std::function<void()> onDestroyAction;

    void ShowToolTip(engine::GameObject& objToToolTip, const std::string& text, bool topToolTip,
                     const PopupViewportSettings* viewportSettings, bool showGotItButton,
                     std::function<void()> gotItCallback, bool showPick, float displayDuration, float width,
                     float height, float tooltipOffsetX, float tooltipOffsetY, int maxFontSize);
    // The usual form: no viewport, no got-it button, pointer shown, unchanged size and font.
    void ShowToolTip(engine::GameObject& objToToolTip, const std::string& text, bool topToolTip,
                     float displayDuration = 3.5f, float width = 0, float tooltipOffsetY = 0) {
        ShowToolTip(objToToolTip, text, topToolTip, nullptr, false, {}, true, displayDuration, width, 0, 0,
                    tooltipOffsetY, -1);
    }
    // Fades out and destroys the tooltip.
    void Dismiss();

    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroySelf();
    engine::Tween life_;
    bool destroying_ = false;
};
