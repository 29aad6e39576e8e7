/*
 * Builds the grid of avatar buttons in Start and hands the tapped picture to the form. Each
 * button's listener keeps a Ref to its own image, so SetSprite receives the picture that was
 * tapped. The form is given the sprite's name and looks the id up again itself.
 */
#include "social/leagues/LeaguesUIGuildAvatarSelect.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesUICreateGuildView.h"
#include "social/leagues/LeaguesUIManager.h"

namespace MXR::Social::Leagues {

void LeaguesUIGuildAvatarSelect::Start() {
    auto avatars = LeaguesUIManager::guildAvatarHandler();
    if (!avatars || !gridTransform) return;
    // The loop index is also the avatar id: a count of 3 makes buttons for ids 0, 1 and 2.
    for (int i = 0; i < avatars->AvatarSpritesCount(); ++i) {
        engine::GameObject* button =
            engine::GameObject::Create<engine::RectTransform>("Avatar_" + std::to_string(i), &gridTransform->gameObject());
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({buttonSize, buttonSize});
        auto& image = button->AddComponent<engine::Image>();
        image.SetSprite(avatars->GetAvatarSpriteByID(i));
        auto& tap = button->AddComponent<engine::Button>();
        engine::Ref<LeaguesUIGuildAvatarSelect> self(this);
        engine::Ref<engine::Image> picture(&image);
        tap.onClick().AddListener([self, picture] {
            if (self && picture) self->SetSprite(*picture);
        });
        buttonImages.emplace_back(&image);
    }
}

void LeaguesUIGuildAvatarSelect::SetSprite(engine::Image& image) {
    imageSprite = image.spriteName();
    // The form is updated first, and the picker is hidden whether or not a form is assigned.
    if (editGuildView) editGuildView->OnClubImageChanged(imageSprite);
    gameObject().SetActive(false);
}

}  // namespace MXR::Social::Leagues
