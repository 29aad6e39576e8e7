#pragma once
// The quiz show on the trivia lobby stage: a pinned local clock (UTC), a
// manager made as at a launch over a small question text of two games, and
// helpers to write the save as the game writes it.
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/MXRDateTime.h"
#include "engine/object/GameObject.h"
#include "engine/text/DateTime.h"
#include "events/framework/DailyQuizShowManager.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/support/NotificationRecords.h"
#include "tests/trivia/lobby/TriviaLobbyFixture.h"

namespace quiz_show_test {

using engine::DateTime;
using engine::DateTimeKind;

// One TAB line of the question text.
inline std::string Line(int id, int game, int round, int number, const std::string& category) {
    return std::to_string(id) + "\t" + std::to_string(game) + "\t" + std::to_string(round) + "\t" +
           std::to_string(number) + "\t" + category + "\t\tQuestion " + std::to_string(id) + "?\tW1\tW2\tW3\tRight " +
           std::to_string(id) + "\n";
}

// Games 1 and 2, nine lines per board (three categories of three) and a final.
inline std::string TwoGames() {
    std::string text;
    const char* cats[2][6] = {{"Birds", "Food", "Brands", "Hockey", "Disney", "Marvel"},
                              {"Animals", "Baseball", "Celebrities", "Football", "Pop Music", "Pop Culture"}};
    for (int game = 1; game <= 2; ++game) {
        int n = 0;
        for (int round = 1; round <= 2; ++round)
            for (int c = 0; c < 3; ++c)
                for (int q = 1; q <= 3; ++q) text += Line(game * 100 + ++n, game, round, q, cats[game - 1][(round - 1) * 3 + c]);
        text += Line(game * 100 + ++n, game, 3, 1, "Capital Cities");
    }
    return text;
}

class QuizShowTest : public trivia_lobby_test::TriviaLobbyTest {
protected:
    void SetUp() override {
        TriviaLobbyTest::SetUp();
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan::Zero);
        At(DateTime(2026, 5, 14, 9, 0, 0, DateTimeKind::Utc));
        hbtest::StartNotifications();
    }
    void TearDown() override {
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
        TriviaLobbyTest::TearDown();
    }

    static void At(DateTime now) { engine::WallClock::SetFixed(now); }

    // A manager as at a launch, over `text` (none: no question text).
    DailyQuizShowManager& Launch(const std::optional<std::string>& text = TwoGames()) {
        if (DailyQuizShowManager* old = DailyQuizShowManager::Instance()) engine::DestroyImmediate(&old->gameObject());
        engine::GameObject* go = engine::GameObject::Create("DailyQuizShowManager");
        engine::DontDestroyOnLoad(go);
        go->SetActive(false);
        DailyQuizShowManager& show = go->AddComponent<DailyQuizShowManager>();
        go->SetActive(true);
        // The stage's parser has no show text of its own: the restore runs again over this one.
        show.dailyQuizDataText = text;
        if (text) {
            show.SetSave();
            show.ParseQuizEcon();
        }
        return show;
    }

    // A save of `game` started at `started`, round 1 done when `round1Done`.
    static DailyQuizDataSave SaveOf(int game, DateTime started, bool round1Done = false) {
        DailyQuizDataSave save;
        save.currentGame = game;
        save.startTime = MXRDateTime::SerializeInvariant(started);
        save.endTime = MXRDateTime::SerializeInvariant(started.Date().AddDays(1));
        if (round1Done) {
            save.round1Saves.assign(9, 1);
            save.round1Total = 9;
            save.round1Completed = true;
        }
        return save;
    }
    static void Store(const DailyQuizDataSave& save) {
        CPlayerPrefs::SetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF, save.ToJson());
    }
    static DailyQuizDataSave Stored() {
        auto save = DailyQuizDataSave::FromJson(CPlayerPrefs::GetString(DailyQuizShowManager::DAILY_QUIZ_SAVE_PREF));
        EXPECT_TRUE(save.has_value()) << "no readable save stored";
        return save.value_or(DailyQuizDataSave{});
    }
    int Errors(const std::string& fragment) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.level == engine::LogLevel::Error && e.message.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace quiz_show_test
