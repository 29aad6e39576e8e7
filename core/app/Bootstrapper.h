#pragma once
// Leaves the first scene: once scene loading is unlocked ("UnlockSceneLoading",
// posted by the consent manager) it loads the lobby, or the game scene for a
// deep link. Every load is additive; the previous scene unloads afterwards.
// Kept across loads.
#include <functional>
#include <string>

#include "core/app/Singletons.h"
#include "framework/behaviour/SceneType.h"

class Notification;

class Bootstrapper : public MonoSingleton<Bootstrapper> {
public:
    static constexpr const char* kCurrentMinigameKey = "mxr_mini";
    static constexpr const char* kEnteredMainGameKey = "mxr_mini_dplnk";
    static constexpr const char* kWhichMinigameKey = "mxr_mini_which_dplnk";  // through CPlayerPrefs
    static constexpr const char* kDeeplinkConsumedKey = "mxr_deeplink_consumed";
    static constexpr float kUnloadDelay = 0.25f;      // after the new scene is in
    static constexpr float kAfterLoadCallDelay = 0.5f;

    std::function<void()> SceneLoadQueued;
    std::function<void()> unloadAfterAsyncLoad;
    bool hasHandled = false;
    bool canLoadScenes = false;
    std::string currentMinigameString;
    int _CurrentMinigame = -1;  // not read yet
    bool IsLoadingScene = false;

    // The first navigation without a deep link: the lobby (or the minigame
    // scene), at once when allowed, else on the unlock. A later request replaces
    // a queued one.
    void HandleNoDeeplinkMinigame();
    // The same, into the game scene.
    void HandleDeeplinkMainGame();
    void HandlePlayMinigame(int minigame);
    void HandleLeaveMinigame(bool redirectToGameplay, const std::string& currentGame);
    // Ignored while a load runs.
    void LoadScene(SceneType sceneToLoad, bool redirectToGameplay);
    void UnloadMinigameScene();

    // "UnlockSceneLoading"
    void UnlockSceneLoading(const Notification& notification);

    int CurrentMinigame();
    void SetCurrentMinigame(int value);
    bool HasEnteredMainGame() const;
    void SetHasEnteredMainGame(bool value);
    int DeeplinkedWhichMinigame() const;
    void SetDeeplinkedWhichMinigame(int value);
    bool DeeplinkConsumed() const;
    void SetDeeplinkConsumed(bool value);

    // The scene's name for a kind under the current theme (Minigame: never themed).
    static std::string SceneNameFor(SceneType type);

    void InitMonoSingleton() override;

    static void Register();

protected:
    void OnDestroy() override;

private:
    void Navigate(SceneType target);
    void OnDictatorSceneLoaded(SceneType type);
    engine::Routine LoadRoutine(std::string sceneName, std::string previousName, bool killManagers,
                                bool redirectToGameplay);

    int dictatorToken_ = 0;
    bool observing_ = false;
};
