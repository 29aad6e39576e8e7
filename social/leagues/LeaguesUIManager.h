#pragma once
// The leagues screen's manager, a singleton of the leagues scene. It opens the
// container that fits the player (no club, my club, my tier's standings),
// shows the popups that club status changes ask for, warns when the back-end
// cannot be reached, opens profile flyouts and leaves the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/Decimal.h"

class Notification;

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace MXR::Social {
class AvatarConfig;
}

namespace MXR::Social::Leagues {

class LeaguesUIManager : public MonoSingleton<LeaguesUIManager> {
public:
    static constexpr const char* ON_AVATAR_CHANGED = "OnAvatarChanged";
    static constexpr const char* kNoInitialResponse =
        "ERROR: Shouldn't be in Leagues Scene w/o initial response success!";

    // ---- editor fields ----
    engine::Ref<engine::GameObject> noGuildContainer;
    engine::Ref<engine::Toggle> defaultNoGuildContainerToggle;
    engine::Ref<engine::GameObject> hasGuildContainer;
    engine::Ref<engine::Toggle> defaultHasGuildContainerToggle;
    engine::Ref<engine::GameObject> tierStandingsContainer;
    engine::Ref<engine::Text> coinsText;
    std::vector<engine::Ref<engine::GameObject>> tutorialHighlights;
    bool disableSnapshottedCameras = true;
    engine::Ref<engine::GameObject> loadingPopup;

    // ---- class-wide ----
    // Anything but -1 opens the screen on my club's container.
    static inline int openDirectlyToContainer = -1;
    // Run once, in order, when the screen starts; then cleared.
    static inline std::vector<std::function<void()>> DoOnStart;
    static std::shared_ptr<MXR::Social::AvatarConfig> guildAvatarHandler();
    static std::shared_ptr<MXR::Social::AvatarConfig> memberAvatarHandler();
    // The leagues scene of the running title and theme.
    static std::string SceneName();

    const std::vector<engine::Ref<engine::GameObject>>& GetMyClubTutorialHighlights() const {
        return tutorialHighlights;
    }

    // ---- status calls of the leagues manager ----
    virtual void OnGuildJoinSuccess(bool createdGuild);
    virtual void OnRemovedFromGuild();
    virtual void OnBecameMaster();
    virtual void OnBecameOfficer();
    virtual void OnGotGuildInvite();
    virtual void OnSeasonRollover();
    void OnError_Null_Response(const Notification& notification);

    // ---- containers and windows ----
    void ShowHasGuildContainer();
    void ShowNoGuildContainer();
    void ShowTierStandingsContainer();
    void ShowGuildInfoPopup(int guildId);
    void OnShowContributePopup();
    // My own row: the profile editor; another member's, for a leader or
    // co-leader who may act on them: the member controls at the row.
    static void ShowPlayerProfile(int serverId, engine::GameObject* gridItem);
    void ShowConnectionRequired();
    void AnimateCreditGain(const engine::Decimal& credits, float seconds);
    void ToggleLoadingPopup(bool state);
    // Unloads the leagues scene without waiting.
    static void LeaveLeaguesScene();

    // What the member controls flyout offers, by roles.
    struct MemberControls {
        bool promote = false;
        bool demote = false;
    };
    // Whether I may act on a member at all, and what I may do.
    static bool MayControl(bool iAmLeader, bool iAmCoLeader, bool theyAreLeader, bool theyAreCoLeader,
                           MemberControls& offered);

    static void ResetStatics() {
        DoOnStart.clear();
        openDirectlyToContainer = -1;
    }
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetContainers(bool noGuild, bool hasGuild, bool standings);
    // A status popup: centred, no close button, its first button only.
    void StatusPopup(const std::string& title, const std::string& message, const std::string& button);
    void ClearPendingStatus();

    bool camerasDisabled_ = false;
    bool backActionAdded_ = false;
};

}  // namespace MXR::Social::Leagues
