#pragma once
// Marks a subscriber in the leagues screens: the edit-profile button beside
// the avatar slot takes the subscriber's picture in every state.
#include <string>

#include "social/leagues/ProfileAvatarManager.h"

class GoldenTicketProfileAvatarDisplayModifier : public ProfileAvatarDisplayModifier {
public:
    static constexpr const char* kSubscriberSprite = "UI/Store/subscriber_edit_profile";
    std::string subscriberButtonSprite = kSubscriberSprite;

    bool IsActive() override { return true; }
    bool AppendAvatarDisplay(AvatarSlotUGUI& slot, const MXR::Social::Profile& profile) override;

    static void Register();
};
