#pragma once
// The part of a level-complete window that shows the buttons of up to two
// running live events, in the controller's order, and can play each event's
// own level-complete animation on its button. The window binds and reveals
// the buttons; the editions' windows also run the animations after the
// rewards are counted.
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "trivia/progression/CVNGameEventEcon.h"

namespace engine {
class GameObject;
}
class KVEventHandler;
class Notification;
class ZBLGameEventButton;

class ZBLLevelCompleteEventDisplay : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LevelComplete/ZBLLevelCompleteEventDisplay";
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.5f;
    using HandlerPtr = std::shared_ptr<KVEventHandler>;

    // ---- fields, in declared order ----
    engine::Ref<ZBLGameEventButton> buttonDisplay1;
    engine::Ref<ZBLGameEventButton> buttonDisplay2;
    std::vector<CVNGameEventEcon> eventDisplayValues;

    // ---- the virtual operations, in slot order ----
    // Binds up to two handlers in the controller's order and hides both buttons.
    virtual void InitDisplay();
    virtual engine::Routine AnimateEvents();
    virtual void UpdateEventButtonsUI();
    virtual engine::Routine DolevelCompleteUpdateAnimation(HandlerPtr handler, engine::Ref<ZBLGameEventButton> eventButton);

    void SetupEventTopButton(const HandlerPtr& handler, ZBLGameEventButton& buttonDisplay);
    // Shows each button exactly when it has a bound handler.
    void RevealMainEventButtons();
    bool CanAnimateEvents() const;

    void OnGameEventHandlerProgress(const Notification& n);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};
