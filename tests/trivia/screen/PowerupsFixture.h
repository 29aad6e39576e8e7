#pragma once
// The question screen with its powerup row, staged as the game scene has it:
// window queues, the mask overlay, the placement manager for tooltips, the
// store window and the hint reminder beside the quiz controller.
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/trivia/screen/ScreenFixture.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLHintButton.h"
#include "trivia/quiz/ZBLHintReminderController.h"
#include "trivia/quiz/ZBLPowerup.h"
#include "trivia/quiz/ZBLRerollQuestionButton.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"

namespace screen_test {

class PowerupsTest : public ScreenTest {
protected:
    bool WithWindowQueues() const override { return true; }

    void SetUp() override {
        ScreenTest::SetUp();
        App::player->gems = 100;
        // The reminder has shown its views: the powerups' own paths run alone.
        CPlayerPrefs::SetInt(ZBLHintReminderController::kHintReminderNumKey, 3);
        // A reroll's replacement question.
        controller->GetExternalFeatureQuestion = [] {
            auto q = std::make_shared<QuestionData>();
            q->question = "Which planet is called the red planet?";
            q->answer = "Mars";
            q->incorrectAnswers = {"Venus", "Jupiter", "Saturn"};
            return q;
        };
    }

    // Built after the screen, as the game scene's pieces are: the reminder
    // hooks the controller when it starts.
    void BuildStage() override {
        ScreenTest::BuildStage();
        UGUIDynamicPlacementManager::BuildSceneContent();
        GameMaskOverlay::BuildSceneContent();
        reminder = &engine::GameObject::Create("ZBLHintReminderController")->AddComponent<ZBLHintReminderController>();
    }

    // Writes the powerup's tuning; the buttons take it when they first need it.
    static void Tune(ZBLPowerupType type, int unlockLevel, int ftuxLevel = 99, int freeLevelLimit = 5,
                     int reminderTimeRemaining = 12, int cost = 30) {
        App::GetGameSpecificEcon<ZBLEcon>()->PowerupData[type] =
            PowerupEcon(unlockLevel, ftuxLevel, freeLevelLimit, reminderTimeRemaining, cost);
    }
    // Both powerups of the row unlocked from level 1, no first-use help.
    static void UnlockBoth() {
        Tune(ZBLPowerupType::REMOVE_WRONG_ANSWERS, 1);
        Tune(ZBLPowerupType::REROLL_QUESTION, 1, 99, 10, 13);
    }
    static void SetLevel(int level) { App::player->_level = level; }

    ZBLHintButton& Hint() { return *screen->hintButton; }
    ZBLRerollQuestionButton& Reroll() { return *screen->rerollButton; }

    // A tap through the real raycast at the target's centre; true when the
    // click landed on the target or inside it.
    static bool TapOn(engine::Component& target) {
        engine::Vector2 at;
        if (!engine::testing::ScreenCenter(target.gameObject(), at)) return false;
        const engine::testing::TapResult r = engine::testing::TapAt(at);
        return r.clicked && r.clicked->transform().IsChildOf(&target.transform());
    }
    static std::string CostOf(ZBLPowerupButton& b) { return b.costText ? b.costText->text() : "<none>"; }
    static bool GemShown(ZBLPowerupButton& b) { return b.currencyIcon && b.currencyIcon->gameObject().activeSelf(); }
    static float AlphaOf(ZBLPowerupButton& b) {
        auto* group = b.GetComponent<engine::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    }
    static std::vector<DynamicToolTip*> ToolTips() {
        std::vector<DynamicToolTip*> live;
        for (DynamicToolTip* t : engine::Object::FindObjectsOfType<DynamicToolTip>())
            if (!t->gameObject().markedForDestroy()) live.push_back(t);
        return live;
    }
    static std::string ToolTipText(DynamicToolTip& tip) { return tip.topToolTipText ? tip.topToolTipText->text() : ""; }
    // The countdown routine runs (a stopped clock keeps its display enabled).
    bool ClockRuns() const { return static_cast<bool>(screen->timer->timeRemainingTimer); }
    // The whole seconds left as the timer ticks them to the powerups.
    int TickSeconds() const {
        const double elapsed = (DateTimeCheat::UtcNow() - screen->timer->startTime).TotalSeconds();
        return static_cast<int>(screen->timer->quizDuration - elapsed);
    }
    int Answers() const {
        return static_cast<int>(controller->currentGame->currentGameplayState->activeButtons.size());
    }
    static bool Lifted(engine::Component& c) {
        GameMaskOverlay* overlay = GameMaskOverlay::Instance();
        return overlay && c.transform().parent() == overlay->ObjectContainerTrans();
    }

    ZBLHintReminderController* reminder = nullptr;
};

}  // namespace screen_test
