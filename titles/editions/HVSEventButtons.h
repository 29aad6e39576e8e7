#pragma once
// The religious edition's live-event buttons: the pair on its lobby, question
// screen and between-question window, and the event row of its level-complete
// window, whose caption pulses to the new count under a soft highlight.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "trivia/progression/CVNGameEventEcon.h"
#include "trivia/progression/ZBLGameEventButton.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class KVEventHandler;
class Notification;

class HVSGameEventButton : public ZBLGameEventButton {
public:
    // Lit while the level-complete animation counts up; clear otherwise.
    engine::Ref<engine::Image> highlighter;

    // The shared button's widgets with the highlight behind them.
    static HVSGameEventButton& Build(engine::GameObject& root);
};

class HVSGameEventButtonUIController : public engine::Behaviour {
public:
    static constexpr const char* kMessageControllerUpdate = "OnGameEventControllerUpdate";
    static constexpr const char* kMessageHandlerProgress = "OnGameEventHandlerProgress";
    static constexpr const char* kMessageLocalize = "OnLocalize";

    engine::Ref<ZBLGameEventButton> button1;
    engine::Ref<ZBLGameEventButton> button2;
    std::vector<CVNGameEventEcon> eventDisplayValues;

    virtual void SetupEventButton(const std::shared_ptr<KVEventHandler>& handler, ZBLGameEventButton& button,
                                  const CVNGameEventEcon& displayEcon);
    void UpdateDisplay();

    void OnGameEventControllerUpdate(const Notification& n);
    void OnGameEventHandlerProgress(const Notification& n);
    void OnLocalize(const Notification& n);

    // Two buttons side by side under `root`, `gap` apart, wired to `controller`
    // (a component of `root`), with the edition's records.
    static void BuildPair(engine::GameObject& root, HVSGameEventButtonUIController& controller, float gap = 470);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateNextFrame();
    const CVNGameEventEcon* Find(const std::string& type) const;
    bool observing_ = false;
};

// On the between-question window: the caption before the level rose, so the
// level-complete animation can count it up.
class HVSQuestionCompleteEventButtonUIController : public HVSGameEventButtonUIController {
public:
    void SetupEventButton(const std::shared_ptr<KVEventHandler>& handler, ZBLGameEventButton& button,
                          const CVNGameEventEcon& displayEcon) override;
};

class HVSLevelCompleteEventDisplay : public ZBLLevelCompleteEventDisplay {
public:
    static constexpr float kHighlightAlpha = 0.8f;

    engine::Routine DolevelCompleteUpdateAnimation(HandlerPtr handler,
                                                   engine::Ref<ZBLGameEventButton> eventButton) override;

    // The row of two event buttons under `root`, with the edition's records.
    static void BuildTemplate(engine::GameObject& root);
};

namespace HVSEventButtons {
// The edition's resource paths of the pieces.
constexpr const char* kLobbyPieceName = "HVSGameEventButtonUIController";
constexpr const char* kQuestionScreenButtons = "game/Halvesta/Prefabs/Events/HVSGameEventButtonUIController";
constexpr const char* kQuestionCompleteButtons =
    "game/Halvesta/Prefabs/Events/HVSQuestionCompleteEventButtonUIController";
constexpr const char* kLevelCompleteDisplay = "game/Halvesta/Prefabs/Events/HVSLevelCompleteEventDisplay";
constexpr const char* kDisplaysPath = "game/Halvesta/config/CVNGameEventEcon";
// How far below the top edge the screens' pair sits: in the band above their headers.
constexpr float kTopBandY = -88;
constexpr float kQuestionCompleteY = -600;
constexpr float kQuestionCompleteScale = 0.75f;
void Register();
// The screens' event pieces, added by the edition's window and screen builders:
// the level-complete row in place of the main quiz's, and the pair at the top
// of the between-question window and of the question screen.
void AttachLevelCompleteDisplay(engine::Ref<ZBLLevelCompleteEventDisplay>& slot);
void AttachQuestionCompleteButtons(engine::GameObject& root);
void AttachQuestionScreenButtons(engine::GameObject& root);
}  // namespace HVSEventButtons
