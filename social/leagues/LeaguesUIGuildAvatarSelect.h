#pragma once
// The picker of a club picture: one button per club avatar; a tap takes that
// picture, tells the form and hides the picker.
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUICreateGuildView;

class LeaguesUIGuildAvatarSelect : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> gridTransform;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    std::string imageSprite;
    engine::Ref<LeaguesUICreateGuildView> editGuildView;
    // Side of one picture button.
    float buttonSize = 160.0f;

    const std::string& ImageSpriteToSet() const { return imageSprite; }
    void SetSprite(engine::Image& image);

protected:
    void Start() override;
};

}  // namespace MXR::Social::Leagues
