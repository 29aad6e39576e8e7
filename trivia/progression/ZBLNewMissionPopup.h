#pragma once
// Presents the current mission the player has not seen yet: its text, its
// progress, the reward's currency and the time left today. It closes itself
// without a mission and when the day runs out.
#include <optional>
#include <string>

#include "engine/text/DateTime.h"
#include "trivia/progression/MissionDefinition.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class FrameSkipper;

class ZBLNewMissionPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLNewMissionPopup";
    static constexpr int kTimerFrames = 30;

    engine::Ref<engine::Text> missionText;
    engine::Ref<engine::Text> progressionText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> missionProgressBar;
    engine::Ref<engine::Image> rewardTypeImg;
    std::string coinReward;
    std::string gemReward;
    engine::Ref<engine::Button> closeButton;
    std::optional<MissionDefinition> currentMission;
    engine::DateTime tomorrow;

    // Time left until the game clock's next midnight; closes at zero.
    void UpdateTimerText();
    void Close() { CloseWindow(); }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;

private:
    engine::Ref<FrameSkipper> timer_;
};
