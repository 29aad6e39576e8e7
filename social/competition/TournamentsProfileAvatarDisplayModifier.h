#pragma once
// The tournaments' place in the avatar decorations: it never decorates.
#include "social/leagues/ProfileAvatarManager.h"

class TournamentsProfileAvatarDisplayModifier : public ProfileAvatarDisplayModifier {
public:
    // The decoration it would add; kept empty.
    engine::Ref<engine::GameObject> decorationTemplate;

    bool IsActive() override { return false; }
    bool AppendAvatarDisplay(AvatarSlotUGUI&, const MXR::Social::Profile&) override { return false; }
};
