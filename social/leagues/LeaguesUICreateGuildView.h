#pragma once
// The form that creates a club or, in edit mode, changes my club: picture,
// name, motto, the entry requirement and whether joining needs an invitation.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/text/Decimal.h"

class Notification;

namespace engine {
class Button;
class Dropdown;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUICreateGuildView : public engine::Behaviour {
public:
    bool editClubMode = false;
    engine::Ref<engine::Text> clubImageLabel;
    engine::Ref<engine::Text> nameInputLabel;
    engine::Ref<engine::Text> vipReqLabel;
    engine::Ref<engine::Text> inviteOnlyLabel;
    engine::Ref<engine::Image> clubImage;
    engine::Ref<engine::InputField> nameInputField;
    engine::Ref<engine::InputField> mottoInputField;
    engine::Ref<engine::Dropdown> vipReqDropdown;
    engine::Ref<engine::Dropdown> inviteOnlyDropDown;
    engine::Ref<engine::Button> createClubButton;
    engine::Ref<engine::Text> createClubCostText;
    // Set by the club edit window: shows a short message.
    std::function<void(const std::string&)> showMessageFlyout;

    int clubImageId = -1;
    std::string clubName;
    std::string clubMotto;
    bool clubInviteReq = false;
    engine::Decimal clubReqAmount;

    // The picker chose a picture (its sprite name).
    void OnClubImageChanged(const std::string& sprite);
    void CreateClubButtonPressed();
    void LoadMyGuildData();
    void Localize();
    void OnLocalize(const Notification& notification);
    void OnDataReady(const Notification& notification);

    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnNameEdited(const std::string& text);
    void OnMottoEdited(const std::string& text);
    void OnRequirementChanged(int index);
    void OnInvitationChanged(int index);
    // In edit mode, a difference from my club's record saves it.
    void SaveIfChanged();
    void SaveEdit();
    bool started_ = false;
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
