#pragma once
// A scrolling list of a club's members, with the join requests a leader or
// co-leader may answer above them. It shows my club, another club (the
// club-info window) or, in MVP mode, last season's best members.
#include <memory>
#include <string>

#include "core/util/UIListViewController.h"

class Notification;

namespace engine {
class ScrollRect;
}

namespace MXR::Social::Leagues {

class Guild;

class LeaguesUIMembersView : public UIListViewController {
public:
    static constexpr const char* kRowTemplate = "member_grid_item";
    static constexpr const char* kRowFolder = "Leagues";

    bool showRequestsLeadersOptions = true;
    bool myMainGuildView = true;
    bool MVPsView = false;
    std::string rowTemplate = kRowTemplate;
    int curr_invites = 0;
    bool showingOtherGuild = false;
    int currentGuildId = -1;
    engine::Ref<engine::ScrollRect> scrollView;

    // Stores the club; rebuilds when the view is shown.
    void Refresh(int guildId);
    void OnMemberClickedCallback(int memberId);
    std::shared_ptr<Guild> CurrentGuild() const;

    engine::GameObject* GetMemberItemPrefab() override;
    void SetupGridItem(int i) override;

    void OnMyGuildUpdate(const Notification& notification);
    void OnMyProfileUpdate(const Notification& notification);
    void OnGuildListUpdate(const Notification& notification);
    void OnGuildMembersUpdate(const Notification& notification);

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void DoRefresh();
    void Rebuild();
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
