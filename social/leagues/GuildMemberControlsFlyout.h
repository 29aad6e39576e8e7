#pragma once
// A leader's controls on one club member, opened at the member's row: promote
// to co-leader, demote, remove. A touch anywhere but on it closes it.
#include <memory>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
}

namespace MXR::Social {
class Profile;
}

namespace MXR::Social::Leagues {

class GuildMemberControlsFlyout : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/GuildMemberControlsFlyout";
    static constexpr float kMessageSeconds = 3.0f;

    engine::Ref<engine::Button> button_kick;
    engine::Ref<engine::Button> button_promote;
    engine::Ref<engine::Button> button_demote;
    std::shared_ptr<MXR::Social::Profile> currentProfile;

    void SetupControls(engine::GameObject* gridItem, const std::shared_ptr<MXR::Social::Profile>& profile,
                       bool promoteButton, bool demoteButton);
    void OnClick_Kick();
    void OnClick_Promote();
    void OnClick_Demote();
    void CloseFlyout();
    // A touch or press this frame that is not on the flyout or its buttons.
    bool checkTouchedMe() const;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    // The member is in my club and I may change their role.
    bool MayChangeRole() const;
};

}  // namespace MXR::Social::Leagues
