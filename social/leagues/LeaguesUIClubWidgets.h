/*
 * Declares components whose public Ref fields point at the texts and objects they change. The
 * implementations test these fields before writing, so a panel may leave out the parts it does not
 * have. Data comes in through UpdateLogic, Setup or UpdateFromLeagueTier, while the buttons need
 * only an override of OnClickAction.
 */
#pragma once
// The small controls of my club's panels: the season timer, a member's
// standing in the club, one row of the season rewards table, and the
// one-action buttons of the leagues screen.
#include <string>
#include <vector>

#include "core/util/FrameSkipper.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace MXR::Social {
class Profile;
}

namespace MXR::Social::Leagues {

class LeaguesUIGuildTierDisplay;

class LeaguesUISeasonTimer : public FrameSkipper {
public:
    // Days, hours, minutes and seconds, each padded to two digits; the order must match the
    // arguments passed in UpdateLogic.
    static constexpr const char* timeFormat_dhms = "{0:00}:{1:00}:{2:00}:{3:00}";
    static constexpr const char* timeFormat_dhm = "{0:00}:{1:00}:{2:00}";

    engine::Ref<engine::Text> timerText;
    // Picks between the two formats above and can be set per timer.
    bool showSeconds = true;

    void UpdateLogic() override;
};

class LeaguesUIProfileExtraData : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Text> inactiveText;
    engine::Ref<engine::Text> ordinalText;
    // The group around everything else here; it is switched off when there is no standing to show.
    engine::Ref<engine::GameObject> extraDataCategory;
    // Setup sets this box and the next to opposite states, so one of the two is on.
    engine::Ref<engine::GameObject> activePlayerBox;
    engine::Ref<engine::GameObject> inactivePlayerBox;

    // Can be called again for another member, as each path sets the visibility of the group.
    void Setup(const MXR::Social::Profile& profile);
};

class LeaguesUI_TierRewardDisplay : public engine::Behaviour {
public:
    static constexpr const char* kRowTemplate = "Leagues/tier_reward_row";

    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> rewardText;
    // Gets the tier the places of this row lead to, which may differ from the club's present one.
    engine::Ref<LeaguesUIGuildTierDisplay> leagueText;
    std::vector<engine::Ref<engine::GameObject>> upArrows;
    std::vector<engine::Ref<engine::GameObject>> downArrows;

    // `row` is the table's 1-based row.
    void UpdateFromLeagueTier(int row, int tier);
    // Skips empty entries, so a list may have gaps.
    static void ShowArrows(const std::vector<engine::Ref<engine::GameObject>>& arrows, bool active);

    static void BuildTemplate(engine::GameObject& root);
};

// A button of its own object running one action.
class LeaguesUI_OnClickButton : public engine::Behaviour {
public:
    // Override this and leave Start alone, since Start does the hooking up.
    virtual void OnClickAction();

protected:
    void Start() override;
};

class LeaguesUI_ShowHasClubButton : public LeaguesUI_OnClickButton {
public:
    void OnClickAction() override;
};

class LeaguesUI_ShowNoClubButton : public LeaguesUI_OnClickButton {
public:
    void OnClickAction() override;
};

class LeaguesUI_ShowTierStandingsButton : public LeaguesUI_OnClickButton {
public:
    void OnClickAction() override;
};

class LeaguesUI_ShowTierRewardsButton : public LeaguesUI_OnClickButton {
public:
    void OnClickAction() override;
};

class LeaguesUI_ShowLeaguesHelpButton : public LeaguesUI_OnClickButton {
public:
    // When true, the help window opens for club members as well; players without a club get it
    // either way.
    bool showLeaguesHelp = false;
    void OnClickAction() override;
};

class LeaguesUI_UnloadSceneButton : public LeaguesUI_OnClickButton {
public:
    void OnClickAction() override;
};

// Has to run before these types or the row template are looked up by name.
void RegisterClubWidgets();

}  // namespace MXR::Social::Leagues
