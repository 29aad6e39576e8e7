#pragma once
// Two helpers for designers: a widget that follows the finger, and a mock-up
// picture laid over the screen whose opacity a slider sets, to line the real
// screen up with the design.
#include <memory>

#include "engine/input/EventHandlers.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
namespace render {
class Texture;
}
}  // namespace engine

class UIDragObjectSimple : public engine::Behaviour, public engine::IDragHandler {
public:
    // The transform that moves, set in the template.
    engine::Ref<engine::RectTransform> m_transform;

    // Moves by the drag's delta in x and y; z stays.
    void OnDrag(engine::PointerEventData& eventData) override;
};

class MXR_MocksViewer : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Debug/MXR_MocksViewer";

    // The full-screen picture, set in the template.
    engine::Ref<engine::RawImage> currentMock;

    // The picture's alpha becomes the slider's value.
    void OnOpacitySliderChanged(float value);
    void SetImage(std::shared_ptr<const engine::render::Texture> texture);
    // The shown texture; none without a picture.
    std::shared_ptr<const engine::render::Texture> GetImage() const;

    // A full-screen picture with the opacity slider along the bottom edge.
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
