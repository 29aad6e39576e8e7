#pragma once
// The bet and token events on the trivia lobby stage: an event record of a
// type with its economy, a quiz controller with a running quiz, and the shown
// windows of the main queue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace trivia_events_test {

class TriviaEventsTest : public trivia_lobby_test::TriviaLobbyTest {
protected:
    void SetUp() override {
        TriviaLobbyTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        trivia_scene::FollowFrameClock(engine::DateTime(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        meta.reset();
        TriviaLobbyTest::TearDown();
    }

    // A running record of `type` (id `id`) whose data is `data` (JSON text).
    static std::shared_ptr<GameEventV2> Record(const std::string& type, int id, const std::string& data,
                                               int serverTimestamp = 1000) {
        auto record = std::make_shared<GameEventV2>();
        record->id = id;
        record->type = type;
        record->name = type;
        record->serverTimestamp = serverTimestamp;
        record->timeStart = DateTimeCheat::UtcNow().AddSeconds(-60);
        record->timeEnd = DateTimeCheat::UtcNow().AddSeconds(3600);
        record->eventDataJson = data;
        bool ok = false;
        engine::Json parsed = engine::ParseJson(data, &ok);
        if (ok && parsed.is_object()) record->eventData = std::make_shared<engine::Json>(parsed);
        return record;
    }

    // A quiz controller running a quiz of `length` questions at quiz level `level`.
    ZBLQuizProgress& RunQuiz(int length, int level) {
        if (!controller)
            controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        controller->currentGame = std::make_shared<ZBLQuizProgress>();
        controller->currentGame->quizLength = length;
        controller->currentGame->correctAnswerRequirement = length;
        controller->currentGame->quizLevel = level;
        return *controller->currentGame;
    }
    // An answered question, counted unless an extra life was used on it.
    static void Answer(ZBLQuizProgress& quiz, bool right, bool extraLife = false) {
        ZBLQuestionHistory h;
        h.pointsGained = right ? 10 : 0;
        h.extraLivesUsed = extraLife ? 1 : 0;
        quiz.previousQuestions.push_back(h);
    }

    // The shown window of type T, once it has come in (up to a second).
    template <class T>
    T* Shown() {
        for (int i = 0; i < 60; ++i) {
            for (T* w : engine::Object::FindObjectsOfType<T>())
                if (w->isActiveAndEnabled()) return w;
            Step(1);
        }
        return nullptr;
    }
    template <class T>
    static T* OpenNow() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    static ::testing::AssertionResult TapOn(const engine::Ref<engine::Button>& button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        return Tapped(button->transform().GetPath());
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            Step(1);
        }
        return true;
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    ZBLMainController* controller = nullptr;
};

}  // namespace trivia_events_test
