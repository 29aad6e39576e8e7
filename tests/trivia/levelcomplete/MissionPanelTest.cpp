// The level-complete window's mission panel: a mission the quiz completed is
// paid, its reward flies and the next mission slides in; a reopened summary
// shows the panel filled and pays nothing; without missions there is no panel.
#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "store/currency/GemsParticles.h"
#include "tests/trivia/MissionsSetup.h"
#include "tests/trivia/levelcomplete/LevelCompleteFixture.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "ui/currency/CoinCurrencyParticles.h"

namespace levelcomplete_test {
namespace {

using trivia_test::Mission;

// Drives the level-complete window with a two-mission list and checks what the mission panel shows
// and what gets paid. A missions manager is put into the wanted state, the window is opened
// through the shared fixture, time is advanced, and the panel and balances are compared with
// values read beforehand. The manager, the player's level and the controller's reward flag all
// have to be in place before the window opens, because they decide which course it takes.
class MissionPanelTest : public LevelCompleteTest {
protected:
    ZBLMissionsManager& Missions(int progress, int prevProgress, bool gemsPaidToday = false) {
        engine::GameObject* go = engine::GameObject::Create("ZBLMissionsManager");
        go->SetActive(false);
        ZBLMissionsManager& m = go->AddComponent<ZBLMissionsManager>();
        go->SetActive(true);
        // The first mission needs 10 answers and pays 2 gems or 25 coins; the second needs 3
        // levels and pays 30 coins in place of its gems.
        trivia_test::SetMission(m, {Mission(GoalType::ANSWER_QUESTION, 10, 2, 25), Mission(GoalType::COMPLETE_LEVEL, 3, 3, 30)},
                                0, progress, true);
        m.PrevProgress = prevProgress;
        // A gem reward dated on the manager's start date makes the mission pay its coins instead.
        if (gemsPaidToday) m.lastGemRewardDate = m.startDate;
        return m;
    }
    float PanelX(ZBLLevelCompleteV2& w) { return w.missionGroup->localPosition().x; }
};

TEST_F(MissionPanelTest, ACompletedMissionIsPaidFliesAndTheNextSlidesIn) {
    const struct {
        const char* name;
        bool gemsPaidToday;
        int reward;
    } cases[] = {{"gems", false, 2}, {"coins", true, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->SetLevel(5);
        // Both cases share one controller, so the flag is cleared each time; left true, it stands
        // for a reward already received, as in the reopened summary below.
        controller->ReceivedLevelCompleteReward = false;
        ZBLMissionsManager& m = Missions(10, 8, c.gemsPaidToday);
        const bool gemReward = !c.gemsPaidToday;
        const int gems = App::player->gems;
        ZBLLevelCompleteV2& w = Finish(true, {30, 30, 30});
        // Read after the quiz has ended, so that coins from the quiz itself do not count as the
        // mission's reward.
        const long long coinsAfterQuiz = Coins();
        // The cast gives both branches of the conditional the common base pointer.
        CurrencyParticles* effect = gemReward ? static_cast<CurrencyParticles*>(w.gemParticles.get())
                                              : w.coinParticleSystem.get();
        bool sawFull = false, shot = false;
        int flying = 0;
        // The full panel and the flying particles are passing states, so they are sampled every
        // 0.1 s while the window runs. The 30 s limit keeps a window that never finishes from
        // hanging the test.
        for (double t = 0; t < 30 && !w.finished(); t += 0.1) {
            RunFor(0.1);
            if (TextOf(w.missionProgressText) == "10 / 10" && w.missionGroup->gameObject().activeInHierarchy()) {
                sawFull = true;
                EXPECT_EQ(TextOf(w.missionDescText), "Answer 10 Questions");
            }
            // Keeps the peak, which equals the reward only if all its particles are in the air
            // together in one sample.
            flying = std::max(flying, Flying(effect));
            if (!shot && Flying(effect) > 0 && gemReward) {
                RunFor(0.3);
                Shot("mission_reward_flies");
                shot = true;
            }
        }
        ASSERT_TRUE(w.finished());
        EXPECT_TRUE(sawFull) << "the completed mission's panel showed first";
        EXPECT_EQ(flying, c.reward) << "one particle per unit of the reward";
        if (gemReward) {
            EXPECT_EQ(App::player->gems, gems + 2);
            EXPECT_EQ(Coins(), coinsAfterQuiz);
        } else {
            EXPECT_EQ(App::player->gems, gems);
            EXPECT_EQ(Coins(), coinsAfterQuiz + 25);
        }
        // The next mission's panel slid in before the final buttons.
        EXPECT_EQ(m.missionIndex, 1);
        EXPECT_TRUE(m.missionShown);
        EXPECT_EQ(TextOf(w.missionDescText), "Complete 3 Levels");
        EXPECT_EQ(TextOf(w.missionProgressText), "0 / 3");
        EXPECT_TRUE(w.missionGroup->gameObject().activeInHierarchy());
        EXPECT_FLOAT_EQ(PanelX(w), 0);
        // The old mission's 8 is gone from the previous progress: the second mission starts from 0
        // and 0.
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "Current mission Progress: 0, prev prorgress: 0"));
        if (gemReward) Shot("mission_next_panel");
        w.CloseWindow();
        Step(20);
        // Removes this case's manager at once, so the next pass does not run beside a leftover
        // one.
        engine::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(MissionPanelTest, AnUnfinishedMissionFillsItsBarAndPaysNothing) {
    App::player->SetLevel(5);
    ZBLMissionsManager& m = Missions(6, 4);
    const int gems = App::player->gems;
    ZBLLevelCompleteV2& w = Finish(true, {30, 30, 30});
    RunToButtons(w);
    EXPECT_EQ(TextOf(w.missionProgressText), "6 / 10");
    EXPECT_NEAR(w.missionProgressBar->fillAmount(), 0.6f, 1e-4);
    // The previous progress has caught up from 4 to 6, although the log line checked below still
    // names the 4 it started from.
    EXPECT_EQ(m.PrevProgress, 6);
    EXPECT_EQ(m.missionIndex, 0);
    EXPECT_EQ(App::player->gems, gems);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Current mission Progress: 6, prev prorgress: 4"));
}

TEST_F(MissionPanelTest, AReopenedSummaryShowsThePanelFilledAndPaysNothing) {
    App::player->SetLevel(6);
    ZBLMissionsManager& m = Missions(10, 10);
    // Cleared here so that the true expected at the end has to come from the window.
    m.missionShown = false;
    auto quiz = Quiz({30, 30, 30});
    quiz->successfullyCompletedQuiz = true;
    // A completed quiz whose reward was already received opens as the win summary.
    controller->ReceivedLevelCompleteReward = true;
    const int gems = App::player->gems;
    const long long coins = Coins();
    ZBLLevelCompleteV2& w = OpenWindow();
    RunFor(5);
    EXPECT_EQ(w.shown(), ZBLLevelCompleteV2::Shown::WinSummary);
    EXPECT_TRUE(w.missionGroup->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(PanelX(w), 0);
    EXPECT_EQ(TextOf(w.missionProgressText), "10 / 10");
    EXPECT_FLOAT_EQ(w.missionProgressBar->fillAmount(), 1.0f);
    EXPECT_TRUE(m.missionShown);
    // The mission stands at 10 of 10, yet a summary does not move on to the next one.
    EXPECT_EQ(m.missionIndex, 0);
    EXPECT_EQ(App::player->gems, gems);
    EXPECT_EQ(Coins(), coins);
    Shot("mission_summary");
}

TEST_F(MissionPanelTest, WithoutMissionsOrBelowTheirLevelThereIsNoPanel) {
    const struct {
        const char* name;
        bool manager;
        int level;
    } cases[] = {{"no manager", false, 10}, {"locked", true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->SetLevel(c.level);
        controller->ReceivedLevelCompleteReward = false;
        // The same 8 to 10 progress that pays at level 5, so at level 4 the level alone keeps the
        // panel away.
        ZBLMissionsManager* m = c.manager ? &Missions(10, 8) : nullptr;
        const int gems = App::player->gems;
        ZBLLevelCompleteV2& w = Finish(true, {30, 30, 30});
        RunToButtons(w);
        EXPECT_FALSE(w.missionGroup->gameObject().activeInHierarchy());
        EXPECT_EQ(App::player->gems, gems);
        if (m) {
            EXPECT_EQ(m->missionIndex, 0);
        }
        w.CloseWindow();
        Step(20);
        if (m) engine::DestroyImmediate(&m->gameObject());
    }
}

}  // namespace
}  // namespace levelcomplete_test
