#pragma once
// The portrait event's button on the level-complete screens: the lobby
// button's look, opening its popups as flyouts; the bars redraw it.
#include "engine/object/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PortraitCollectionLevelCompleteButton : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Portraits/PortraitCollectionLevelCompleteButton";

    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::GameObject> rewardReadyIcon;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Image> progressFillImage;
    engine::Ref<engine::Button> button;
    // It sits on the new level-complete screen.
    bool isV2LevelComplete = false;

    void UpdateState();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
};
