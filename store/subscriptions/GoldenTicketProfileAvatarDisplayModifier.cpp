/*
 * Gives a subscriber's edit-profile button its own picture while an avatar slot is being drawn.
 * AppendAvatarDisplay returns true only when it found the button and changed it, so profiles
 * without an active subscription and slots without such a button are left as they were.
 */
#include "store/subscriptions/GoldenTicketProfileAvatarDisplayModifier.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/EditProfileButton.h"
#include "social/leagues/Profile.h"

bool GoldenTicketProfileAvatarDisplayModifier::AppendAvatarDisplay(AvatarSlotUGUI& slot,
                                                                   const MXR::Social::Profile& profile) {
    if (!profile.hasSubscriptionActive) return false;
    // The button is looked for on the slot's parent object itself, so a slot without a parent
    // changes nothing.
    engine::Transform* parent = slot.transform().parent();
    auto* edit = parent ? parent->gameObject().GetComponent<EditProfileButton>() : nullptr;
    engine::Button* button = edit ? edit->button.get() : nullptr;
    if (!button) return false;
    // A target graphic that is not an Image keeps its look, but the state sprites below are still
    // replaced.
    if (auto* face = dynamic_cast<engine::Image*>(button->targetGraphic())) face->SetSprite(subscriberButtonSprite);
    engine::SpriteState state;
    state.highlightedSprite = state.pressedSprite = state.selectedSprite = state.disabledSprite =
        subscriberButtonSprite;
    button->SetSpriteState(state);
    return true;
}

void GoldenTicketProfileAvatarDisplayModifier::Register() {
    engine::TypeRegistry::Register<GoldenTicketProfileAvatarDisplayModifier>("GoldenTicketProfileAvatarDisplayModifier");
}
