#pragma once
// One club's marker on my club's race track: its picture, the "YOU" group
// for my club (drawn above the others) and its rank.
#include "engine/object/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUIClubRacerItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Leagues/club_racer_item";

    engine::Ref<engine::Image> guildImage;
    engine::Ref<engine::GameObject> youGroup;
    engine::Ref<engine::Text> rankDisplay;

    void SetupUI(int avatarId, bool yours, int rank);

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace MXR::Social::Leagues
