#pragma once
// Brings the player into the leagues scene: asks for fresh leagues data when
// it is due, loads the scene on top, and shows a hint meanwhile. As a flyout
// it closes once the scene is in; as a window it stays under the scene until
// the scene unloads. A lost connection closes it with a message.
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "ui/windows/MXRWindow.h"

class Notification;

namespace engine {
class Text;
}

class KVLeaguesLoadingPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVLeaguesLoadingPopup";
    static constexpr const char* kNotActiveYet =
        "KVLeaguesLoadingPopup: waiting for popup to be active/enabled before loading leagues!";
    static constexpr const char* kFlyoutExitWarning =
        "KVLeaguesLoadingPopup warning - unexpectedly triggering onLeaguesExitAction on a flyout that is getting "
        "disabled/destroyed.";

    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Transform> spinner;
    bool isFlyout = false;
    // Run once when the popup goes, then cleared.
    std::function<void()> onLeaguesExitAction;

    static bool LoadingLeagues() { return loadingLeagues; }
    static void ResetStatics() { loadingLeagues = false; }
    static std::vector<MetaGameBehavior::LocalizedText> hints() { return MetaGameBehavior::Current().LeagueHints(); }

    void OnSceneUnloaded(SceneType sceneType);
    void OnNetworkConnectivityResponse(const Notification& notification);
    void OnError_Null_Response();
    void OnError_Null_Response(const Notification& notification);
    void OnDataUpdate(const Notification& notification);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine DelayLoadLeagues();
    engine::Routine OnDataUpdateRoutine();
    engine::Routine WaitLoadLeagues();
    void ObserveData(bool on);
    void StopWatching();

    static inline bool loadingLeagues = false;
    int unloadedToken_ = 0;
    bool observingConnectivity_ = false;
    bool observingData_ = false;
    bool observingErrors_ = false;
};
