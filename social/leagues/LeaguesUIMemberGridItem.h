#pragma once
// One row of a club's member list: rank, picture, name, coins given, league
// points, role icons, and for a join request the accept and reject buttons.
#include <functional>
#include <memory>

#include "engine/object/Component.h"

class AvatarSlotUGUI;

namespace engine {
class Button;
class Image;
class Outline;
class Text;
}  // namespace engine

namespace MXR::Social {
class Profile;
}

namespace MXR::Social::Leagues {

class GuildJoinRequest;

class LeaguesUIMemberGridItem : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Leagues/member_grid_item";
    // The rank of a request row.
    static constexpr const char* kRequestMark = "<color=#FF0000FF>!</color>";

    engine::Ref<engine::Button> mainButton;
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Outline> rankTextOutline;
    engine::Ref<AvatarSlotUGUI> memberAvatarSlot;
    engine::Ref<engine::Text> memberNameText;
    engine::Ref<engine::GameObject> memberPointsContributionGroup;
    engine::Ref<engine::Text> memberContributionText;
    engine::Ref<engine::Text> memberPointsText;
    engine::Ref<engine::GameObject> leaderImage;
    engine::Ref<engine::GameObject> coLeaderImage;
    engine::Ref<engine::GameObject> inactiveImage;
    engine::Ref<engine::Button> acceptInviteButton;
    engine::Ref<engine::Button> rejectInviteButton;
    engine::Ref<engine::Text> acceptInviteButtonText;
    engine::Ref<engine::GameObject> yourProfileObject;
    engine::Ref<engine::Image> goldenTicketImage;
    std::string hasGT = "shape/star";
    std::string noGT = "shape/ring";

    std::shared_ptr<MXR::Social::Profile> member;
    std::shared_ptr<GuildJoinRequest> request;
    std::function<void(int)> onClickAction;

    // No member hides the row. Rank below 1 marks a request row.
    void UpdateUIFromMember(const std::shared_ptr<MXR::Social::Profile>& shown, int rank, bool showLeadersOptions,
                            const std::shared_ptr<GuildJoinRequest>& shownRequest, bool specialMVPMode,
                            std::function<void(int)> clickOutAction);
    void OnClick();
    void AcceptRequest_button();
    void RejectRequest_button();
    void ToggleCoLeader_button();
    void RemovePlayer_button() {}
    void OnClick_ProMembership();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    bool hooked_ = false;
};

}  // namespace MXR::Social::Leagues
