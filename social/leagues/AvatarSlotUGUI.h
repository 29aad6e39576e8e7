#pragma once
// The picture of one profile: its portrait when it has one, else its avatar,
// with the decorations of the scene's avatar manager.
#include "engine/object/Component.h"

class Notification;

namespace engine {
class Image;
}

namespace MXR::Social {
class Profile;
}

class AvatarSlotUGUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> avatarImage;
    // The social-network photo: a placeholder disc, shown for a profile with
    // the social flag and an id.
    engine::Ref<engine::Image> facebookImage;
    // Always shows the player's own profile, following its changes.
    bool alwaysMe = false;

    virtual void Setup(const MXR::Social::Profile& profile);
    void OnMyProfileUpdate(const Notification& notification);

    static constexpr const char* kTemplatePath = "Prefabs/Leagues/AvatarSlot";
    // Makes `root` (a UI object, left where it is) a slot of `size` with its picture.
    static void BuildTemplate(engine::GameObject& root, float size);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupMe();
    bool observing_ = false;
};
