/*
 * Fills in one club's marker on the race track and builds the template object it is made from.
 * BuildTemplate creates the picture, the badge and the rank label and stores them in the
 * component's fields, which SetupUI later fills for a given club.
 */
#include "social/leagues/LeaguesUIClubRacerItem.h"

#include <string>

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

void LeaguesUIClubRacerItem::SetupUI(int avatarId, bool yours, int rank) {
    if (auto avatars = LeaguesUIManager::guildAvatarHandler(); avatars && guildImage)
        guildImage->SetSprite(avatars->GetAvatarSpriteByID(avatarId));
    // Set both ways, so a marker used again for another club loses the badge.
    if (youGroup) youGroup->SetActive(yours);
    // Mine is drawn above the others.
    if (yours)
        transform().SetAsLastSibling();
    else
        transform().SetAsFirstSibling();
    if (rankDisplay) rankDisplay->SetText(std::to_string(rank));
}

void LeaguesUIClubRacerItem::BuildTemplate(engine::GameObject& root) {
    using namespace WidgetStyle;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 170});
    auto& racer = root.AddComponent<LeaguesUIClubRacerItem>();
    engine::GameObject& you = At(root, "You", {0.5f, 1}, {0, -20}, {110, 40});
    PillImage(you, Hex(0x27AE60), 40).SetRaycastTarget(false);
    Label(you, "Text", "YOU", 26);
    // Hidden until SetupUI decides whose marker this is.
    you.SetActive(false);
    racer.youGroup = &you;
    engine::GameObject& picture = At(root, "Picture", {0.5f, 0.5f}, {0, 0}, {100, 100});
    racer.guildImage = &picture.AddComponent<engine::Image>();
    racer.guildImage->SetRaycastTarget(false);
    engine::GameObject& rank = At(root, "Rank", {0.5f, 0}, {0, 22}, {70, 44});
    ShapeImage(rank, "shape/circle", Hex(0x2B2168)).SetRaycastTarget(false);
    racer.rankDisplay = &Label(rank, "Text", "", 28);
}

}  // namespace MXR::Social::Leagues
