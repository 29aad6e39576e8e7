#pragma once
// The portrait event's button: the next portrait with the share of its price
// collected, the start offer before the event began, or the unlocked portrait
// waiting to be seen. The lobby's looks again every 20 frames; the level
// complete's draws at its start and whenever its bar asks.
#include <functional>

#include "core/util/FrameSkipper.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace PortraitEventButton {

// The widgets both event buttons draw into.
struct Face {
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::GameObject* rewardReadyIcon = nullptr;
    engine::Image* portraitImage = nullptr;
    engine::Image* progressFillImage = nullptr;
};
enum class Place { Lobby, LevelComplete, NewLevelComplete };

// Redraws the button and gives it its click; false when there is no event to
// show (the button is hidden then).
bool Redraw(engine::GameObject& root, const Face& face, Place place);

// The off-screen layout: the button 160 x 170.9, the picture 120 x 120 at
// (0, 8), the text 64 high along the bottom edge.
void SetOldLayout(engine::RectTransform* button, engine::RectTransform* picture, engine::RectTransform* text);
constexpr float kWidth = 160;
constexpr float kHeight = 170.9f;
constexpr float kPicture = 120;
constexpr float kPictureY = 8;
constexpr float kTextHeight = 64;

}  // namespace PortraitEventButton

class PortraitCollectionLobbyButton : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Portraits/PortraitCollectionLobbyButton";

    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::GameObject> rewardReadyIcon;
    engine::Ref<engine::Image> portraitImage;
    engine::Ref<engine::Image> progressFillImage;
    engine::Ref<engine::Button> button;

    void UpdateLogic() override;

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
};
