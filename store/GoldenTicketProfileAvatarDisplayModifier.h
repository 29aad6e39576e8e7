#pragma once
// The subscriber's look on avatar slots: a gold ring over the picture of a
// profile whose subscription is active.
#include "social/leagues/ProfileAvatarManager.h"

class GoldenTicketProfileAvatarDisplayModifier : public ProfileAvatarDisplayModifier {
public:
    static constexpr const char* kRingName = "GoldenTicketRing";

    bool IsActive() override { return true; }
    bool AppendAvatarDisplay(AvatarSlotUGUI& avatarDisplay, const MXR::Social::Profile& profile) override;
};
