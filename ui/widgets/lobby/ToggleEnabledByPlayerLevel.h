/*
 * Declares a component whose public fields are its settings, to be filled in before its lifecycle
 * methods read them.
 */
#pragma once
// Switches an object on from (or off from) a title level.
#include <vector>

#include "engine/object/Component.h"

namespace engine {
class Button;
}
class Notification;

class ToggleEnabledByPlayerLevel : public engine::Behaviour {
public:
    static constexpr const char* kRefreshMessage = "OnRefreshNotification";
    int unlockLevel = 1;
    bool enableAtLevel = true;
    // These three choose which lifecycle steps call Apply. By default only Start does, so the
    // target keeps its own state until then.
    bool awake = false;
    bool start = true;
    bool enable = false;
    // Left empty, it becomes the component's own object in Awake.
    engine::Ref<engine::GameObject> target;
    bool ToggleInDailyChallenge = true;
    bool hideInFTUX = true;

    void Apply();
    void SetLevelRequirement(int level);
    void MakeChildButtonsInteractable(bool value);
    int getLevelReq() const { return unlockLevel; }
    void OnRefreshNotification(const Notification& notification);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::Button>> childButtons_;
    // Set even when no button was found, so an empty result is not searched for again.
    bool buttonsFound_ = false;
    bool observing_ = false;
};
