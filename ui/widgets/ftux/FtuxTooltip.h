#pragma once
// A speech-bubble hint that places itself next to a world position, inside
// its parent area less a padding, with its pointer still aimed at the target.
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class FtuxTooltip : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/FTUX/FtuxTooltip";
    // The pointer stays within this share of the bubble's half width.
    static constexpr float kPointerLimit = 0.8f * 0.5f;

    engine::Ref<engine::RectTransform> parentRectTransform;
    engine::Ref<engine::RectTransform> tooltipRectTransform;
    engine::RectOffset paddingForSpeechBubble{24, 24, 24, 24};
    engine::Ref<engine::Image> bubbleTipImage;
    engine::Ref<engine::Text> tooltipText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Canvas> parentCanvas;

    void SetText(const std::string& description);
    void SetupButton(const std::string& text, std::function<void()> action = {});
    void Reposition(engine::Vector3 worldPosition) { Reposition(worldPosition, {0, 0}); }
    void Reposition(engine::Vector3 worldPosition, engine::Vector2 anchoredOffset);

    static void RegisterTemplate();

protected:
    void Awake() override;
};
