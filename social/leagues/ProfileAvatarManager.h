#pragma once
// Draws a profile's picture into an avatar slot and lets decorators add to it
// (the subscriber's ring, ...). One per scene, made by the manager loader.
#include <memory>
#include <vector>

#include "core/app/Singletons.h"

namespace MXR::Social {
class AvatarConfig;
class Profile;
}  // namespace MXR::Social

class AvatarSlotUGUI;

// A decoration of avatar slots; lower priorities run first.
class ProfileAvatarDisplayModifier : public engine::Behaviour {
public:
    int priority = 0;
    // A decorator that decorated a slot ends the walk.
    bool exclusive = false;

    virtual bool IsActive() = 0;
    // True when it decorated the slot.
    virtual bool AppendAvatarDisplay(AvatarSlotUGUI& avatarDisplay, const MXR::Social::Profile& profile) = 0;
};

class ProfileAvatarManager : public MonoSingleton<ProfileAvatarManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/ProfileAvatarManager";

    // Set in the template; when absent, the member pictures of the leagues.
    std::shared_ptr<MXR::Social::AvatarConfig> avatarConfig;
    std::vector<engine::Ref<ProfileAvatarDisplayModifier>> avatarDisplayModifiers;

    std::shared_ptr<MXR::Social::AvatarConfig> ProfileAvatarConfig();
    // The decorators by priority, ties in list order; computed once.
    const std::vector<engine::Ref<ProfileAvatarDisplayModifier>>& OrderedAvatarModifiers();
    void AppendAvatarDisplay(AvatarSlotUGUI& avatarDisplay, const MXR::Social::Profile& profile);

    static void Register();

private:
    std::vector<engine::Ref<ProfileAvatarDisplayModifier>> _orderedAvatarModifiers;
    bool ordered_ = false;
};
