#pragma once
// Decides which automatic popups appear when a screen becomes ready or the
// player comes back. Each candidate tests one feature and opens its window
// when the feature is due. So far the queue knows one candidate, the server
// awards; the priority issue adds the others and the tiered mode.
#include <functional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

class PopupPriorityQueue : public MonoSingleton<PopupPriorityQueue> {
public:
    using Candidate = std::function<bool(bool)>;

    static constexpr const char* kTemplatePath = "Managers/PopupPriorityQueue";
    static constexpr const char* kEntryUiReady = "OnWordAppUIReady";
    static constexpr const char* kEntryScreenChanged = "OnScreenChanged";

    // Set: the next pass does nothing and clears it.
    static bool BlockQueue;
    // The server-award candidate (AwardController::CheckForAwardsReadyToShow).
    static Candidate awardController;

    // True selects the tiered mode; it follows the knob "pp_e" once the
    // priority issue reads it.
    bool IsActive = false;
    std::vector<const Candidate*> defaultPopupOrders;

    PopupPriorityQueue();

    virtual void RunDefaultPopupQueue(bool fromMinimize, const std::string& entry);
    virtual void RunPopupPriorityQueue(bool fromMinimize, const std::string& entry);

    // The automatic entry (MetaGameBehavior::ShowAvailablePopups) from the
    // running title's meta behaviour.
    static void ShowAvailablePopups(bool fromMinimize, const std::string& entry);

    static void Register();
    static void ResetStatics() { BlockQueue = false; }

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    void SceneLoaded(engine::Scene& scene);
    int uiReadyToken_ = 0;
    int sceneLoadedToken_ = 0;
};
