#pragma once
// The question of the day on the trivia lobby stage: a pinned local clock
// (UTC), the manager kept across the stage's loads as the manager loader
// keeps it, and the lobby's question-of-the-day button.
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/text/DateTime.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"
#include "trivia/quiz/UnlockableUIQOTD.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "tests/support/NotificationRecords.h"

namespace qotd_test {

using engine::DateTime;
using engine::DateTimeKind;

class QotdTest : public trivia_lobby_test::TriviaLobbyTest {
protected:
    void SetUp() override {
        TriviaLobbyTest::SetUp();
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::Zero);
        At(DateTime(2026, 5, 14, 9, 0, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        TriviaLobbyTest::TearDown();
    }

    // The game clock's now.
    static void At(DateTime now) { engine::WallClock::SetFixed(now); }

    // A manager set up as at a launch (it reads the stored record), kept across loads.
    ZBLQuestionOfTheDayManager& Launch() {
        if (ZBLQuestionOfTheDayManager* old = ZBLQuestionOfTheDayManager::Instance())
            engine::DestroyImmediate(&old->gameObject());
        engine::GameObject* go = engine::GameObject::Create("ZBLQuestionOfTheDayManager");
        engine::DontDestroyOnLoad(go);
        return go->AddComponent<ZBLQuestionOfTheDayManager>();
    }

    // The lobby's button, also while hidden.
    static UnlockableUIQOTD* Element() {
        for (UnlockableUIQOTD* e : engine::Object::FindObjectsOfType<UnlockableUIQOTD>(true)) return e;
        return nullptr;
    }
    static std::vector<hbtest::PendingNotification> Reminders() {
        return hbtest::PendingOf(NotificationType::ZBL_QUESTION_OF_THE_DAY);
    }
};

}  // namespace qotd_test
