#pragma once
// One chest of the strip: its picture, the mark of a lost chest, the two
// wrong-letter marks of the chest in play and its outline.
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class GameObject;
class Image;
class Outline;
}  // namespace engine

class OMBMultiplierChestChestUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> chestQualityImage;
    engine::Ref<engine::GameObject> lostImage;
    engine::Ref<engine::GameObject> incorrectSection;
    engine::Ref<engine::GameObject> incorrectEx1;
    engine::Ref<engine::GameObject> incorrectEx2;
    engine::Ref<engine::Outline> outlineComponent;

    // Lost: greyed with the lost mark. Future: dimmed. Otherwise the chest in
    // play, white and outlined, with `incorrects` of its two marks shown.
    void SetState(bool isLost, bool isFuture, int incorrects);

protected:
    // A tap on the chest opens the strip's tooltip.
    void Start() override;
};
