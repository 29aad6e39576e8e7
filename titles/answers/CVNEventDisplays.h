#pragma once
// The guess-the-answers title's live-event displays: the pair of event
// buttons of its lobby and game screen's top bar, the event row of its
// results window with the title's top-row copies, and the big-quiz
// highlight that row plays after a level.
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "trivia/progression/CVNGameEventEcon.h"
#include "trivia/progression/ZBLGameEventButton.h"
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"

namespace engine {
class Image;
}
class KVEventHandler;
class Notification;

class CVNGameEventButton : public ZBLGameEventButton {};

// Marks the results window's event buttons; it does nothing itself.
class CVNGameEventButtonLevelCompleteController : public engine::Behaviour {};

class CVNGameEventButtonUIController : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Events/CVNGameEventButtonUIController";
    // The title's packaged display records.
    static constexpr const char* kDisplaysPath = "game/Corvane/Events/EventDisplays";

    engine::Ref<CVNGameEventButton> button1;
    engine::Ref<CVNGameEventButton> button2;
    std::vector<CVNGameEventEcon> eventDisplayValues;
    // Not consulted: two buttons at most.
    int MAX_EVENT_BUTTONS = 2;

    void UpdateDisplay();
    void SetupEventButton(const std::shared_ptr<KVEventHandler>& handler, CVNGameEventButton& button,
                          const CVNGameEventEcon& displayEcon);

    void OnGameEventControllerUpdate(const Notification& n);
    void OnGameEventHandlerProgress(const Notification& n);
    void OnLocalize(const Notification& n);

    // The pair of buttons side by side under `root`, with the packaged records.
    static void BuildTemplate(engine::GameObject& root);
    // The game screen's top-bar pair: two icon discs of `size` side by side.
    static void BuildCompact(engine::GameObject& root, float size);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateNextFrame();
    const CVNGameEventEcon* Find(const std::string& type) const;
    bool observing_ = false;
};

class CVNLevelCompleteEventAnimator : public engine::Behaviour {
public:
    virtual engine::Routine AnimateLevelComplete(std::shared_ptr<KVEventHandler> handler,
                                                 engine::Ref<ZBLGameEventButton> topDisplay,
                                                 engine::Ref<ZBLGameEventButton> eventButton);
};

class CVNQuarnFeverLevelCompleteAnimator : public CVNLevelCompleteEventAnimator {
public:
    engine::Ref<engine::Image> eventProgressHighlightParent;
    engine::Ref<engine::Image> eventProgressHighlight;
    float posX = 3.19f;
    float posY = 6.84f;

    engine::Routine AnimateLevelComplete(std::shared_ptr<KVEventHandler> handler,
                                         engine::Ref<ZBLGameEventButton> topDisplay,
                                         engine::Ref<ZBLGameEventButton> eventButton) override;
};

class CVNLevelCompleteEventDisplay : public ZBLLevelCompleteEventDisplay {
public:
    static constexpr const char* kBigQuiz = "BigQuiz";

    engine::Ref<CVNGameEventButton> topDisplay1;
    engine::Ref<CVNGameEventButton> topDisplay2;
    // Not consulted: the animator is found by event type.
    std::vector<engine::Ref<CVNLevelCompleteEventAnimator>> eventAnimators;

    void InitDisplay() override;
    engine::Routine AnimateEvents() override;

    // The row of two event buttons with the big-quiz highlight, under `root`.
    static void BuildRow(engine::GameObject& root);
    static void Register();

private:
    void SetupPair(const std::shared_ptr<KVEventHandler>& handler, CVNGameEventButton* top, ZBLGameEventButton* main);
    engine::Routine AnimateHandler(std::shared_ptr<KVEventHandler> handler, engine::Ref<ZBLGameEventButton> top,
                                   engine::Ref<ZBLGameEventButton> button);
};
