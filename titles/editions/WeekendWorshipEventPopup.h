#pragma once
// The weekend event's window: the goal, the time left, the levels done with
// a bar, the gem reward and, once the goal is met, COLLECT, whose gems fly
// into the balance before the window closes.
#include <string>

#include "engine/text/DateTime.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class MultiGraphicButton;

class WeekendWorshipEventPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/WeekendWorshipEventPopup";
    static constexpr const char* kHandlerProgressMessage = "OnGameEventHandlerProgress";
    static constexpr const char* kIconPath = "game/Halvesta/UI/Events/WeekendWorship";

    engine::Ref<MultiGraphicButton> closeButton;
    engine::Ref<MultiGraphicButton> continueButton;
    engine::Ref<MultiGraphicButton> collectButton;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<GemsCollectAnimationInstantiator> gemCollectAnimation;

    // The running handler's progress, reward and texts.
    void Setup();
    void TimerUpdate();
    void CollectReward();
    void Close();

    // "2d 5h", "5h12m", "12m05s" or "05s"; a part that is 0 is left out.
    static std::string TimerText(engine::TimeSpan left);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    bool collecting_ = false;
    bool closing_ = false;
};
