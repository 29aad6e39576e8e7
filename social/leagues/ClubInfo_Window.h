/*
 * Holds the state of a window that shows one club by id: references to its texts, tooltip, join
 * button and two nested views, plus two club ids. It overrides the lifecycle hooks of MXRWindow
 * and declares one handler for changes to the player's own club and one for the club list.
 */
#pragma once
// Another club, as a window: its header, points, "n/m MEMBERS", the entry
// requirement, its members, and the join button with the reasons it cannot.
#include <functional>

#include "ui/windows/MXRWindow.h"

// Forward declarations are enough here, as these two types appear only behind references and
// engine::Ref; a source file that uses their members must include the full headers.
class Notification;
class UGUINetworkedButton;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace MXR::Social::Leagues {

class LeaguesUIGuildDisplay;
class LeaguesUIMembersView;

class ClubInfo_Window : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ClubInfo_Window";

    engine::Ref<engine::Text> leaguePoints;
    engine::Ref<engine::Text> activeMembers;
    engine::Ref<engine::Text> vipRequirement;
    engine::Ref<engine::GameObject> requirementMetByYou;
    engine::Ref<UGUINetworkedButton> joinButton;
    engine::Ref<engine::Text> joinButtonText;
    engine::Ref<engine::GameObject> errorTooltip;
    engine::Ref<engine::Text> errorTooltipMessage;
    engine::Ref<engine::GameObject> errorTooltipCurrencyImage;
    engine::Ref<LeaguesUIMembersView> membersView;
    engine::Ref<LeaguesUIGuildDisplay> infoDisplay;

    int guildIdToDisplay = -1;
    int currentGuildId = -1;
    float nextSlowRefresh = 30.0f;
    // Empty until assigned. Calling an empty std::function throws std::bad_function_call, so test
    // it before the call.
    std::function<void()> closeAction;

    void ShowGuild(int guildId);
    void OnJoinGuildClick(bool result);
    void RequestGuildUpdate();
    void RefreshInfoAndMembers();
    void Refresh();

    void OnMyGuildUpdate(const Notification& notification);
    void OnGuildListUpdate(const Notification& notification);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowError(const std::string& message);
    bool observing_ = false;
};

}  // namespace MXR::Social::Leagues
