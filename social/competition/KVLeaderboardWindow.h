#pragma once
// The stars leaderboard window: tabs for the month or all time, buttons for
// the world or the player's country, the ranking list and the player's own
// row (a tap edits the profile). Between a request and its "RefreshLeaderboard"
// the window shows its loading state; the tabs are inert while the list loads.
// Closing gives the manager back the world and the month.
#include "engine/routine/Routine.h"
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Text;
class Toggle;
}  // namespace engine
class LeaderboardMemberGridItem;
class LeaderboardMembersListView;
class Notification;
enum class LeaderboardGeoType;
enum class LeaderboardInterval;
namespace engine {
class ScrollRect;
}

class KVLeaderboardWindow : public KVWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaderboardWindow";
    // The loading indicators turn this many degrees a second.
    static constexpr float kSpinDegreesPerSecond = 300;

    engine::Ref<LeaderboardMembersListView> listMembers;
    engine::Ref<engine::ScrollRect> listScroll;
    engine::Ref<LeaderboardMemberGridItem> playerInfo;
    engine::Ref<engine::Button> playerInfoButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> monthText;
    engine::Ref<engine::Text> totalValue;
    engine::Ref<engine::Toggle> monthTab;
    engine::Ref<engine::Toggle> allTimeTab;
    engine::Ref<engine::Button> countryButton;
    engine::Ref<engine::Text> countryText;
    engine::Ref<engine::Button> worldButton;
    engine::Ref<engine::GameObject> spin;
    engine::Ref<engine::GameObject> playerInfoSpin;
    engine::Ref<engine::Canvas> canvas;

    void ShowLoadingState();
    void UpdateLeaderboardList(LeaderboardGeoType geoType, LeaderboardInterval interval);
    void OnClick_CurrentMonth(bool selected);
    void OnClick_AllTime(bool selected);
    void OnClick_Country();
    void OnClick_World();
    void OnClick_MyProfile();
    void Close();
    void RefreshLeaderboard(const Notification& notification);
    bool ListLoaded() const;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine RequestRoutine(LeaderboardGeoType geoType, LeaderboardInterval interval);
    engine::Routine RefreshRoutine();
    // The tabs show the manager's period (a tap ignored while loading must not
    // leave the other tab lit).
    void ShowPeriodOnTabs();
    bool observing_ = false;
};
