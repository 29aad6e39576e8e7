/*
 * Shows a gold ring on an avatar slot while the profile's subscription is active and hides it
 * otherwise, returning whether the ring is shown. The ring is found by name among the slot's
 * children, so a reused slot keeps its existing ring instead of gaining another.
 */
#include "store/GoldenTicketProfileAvatarDisplayModifier.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "social/leagues/AvatarSlotUGUI.h"
#include "social/leagues/Profile.h"

bool GoldenTicketProfileAvatarDisplayModifier::AppendAvatarDisplay(AvatarSlotUGUI& avatarDisplay,
                                                                   const MXR::Social::Profile& profile) {
    engine::Transform& slot = avatarDisplay.transform();
    engine::GameObject* ring = nullptr;
    for (int i = 0; i < slot.childCount(); ++i)
        if (slot.GetChild(i)->gameObject().name() == kRingName) ring = &slot.GetChild(i)->gameObject();
    if (!profile.hasSubscriptionActive) {
        // A reused slot (a recycled row) drops the last profile's ring.
        if (ring) ring->SetActive(false);
        return false;
    }
    if (!ring) {
        ring = &WidgetStyle::Child(avatarDisplay.gameObject(), kRingName);
        WidgetStyle::Stretch(*ring);
        WidgetStyle::ShapeImage(*ring, "shape/ring", WidgetStyle::Hex(0xF5C542)).SetRaycastTarget(false);
    }
    ring->SetActive(true);
    // Later siblings draw on top, so this keeps the ring above children added since it was built.
    ring->transform().SetAsLastSibling();
    return true;
}
