// The debug shortcut that completes a guess-the-answers level: every round
// gets a found answer and a wrong-guess count that never goes negative, the
// questions are used up in order, and the level is tracked, raised and told
// to the live events once. The title's hook runs it only in the game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/CVNHackBehavior.h"
#include "titles/answers/CVNPlayer.h"
#include "tests/support/RecordingEventHandler.h"
#include "tests/titles/answers/GameplayFixture.h"

namespace answers_test {
namespace {

using Xs = std::vector<std::string>;

class CVNHackCompleteLevelTest : public GameplayTest {
protected:
    std::shared_ptr<hbtest::RecordingEventHandler> Events() {
        engine::GameObject* events = engine::GameObject::Create("Events");
        engine::DontDestroyOnLoad(events);
        auto& controller = events->AddComponent<KavelinEventsController>();
        Econ().events_unlockLevel = 1;
        return hbtest::RecordingEventHandler::AddTo(controller);
    }
};

TEST_F(CVNHackCompleteLevelTest, CompletesTheRoundsInOrderAndRaisesTheLevelOnce) {
    auto handler = Events();
    CVNGameplayController& game = Stage();
    // Round 1 already has four of its five answers, more than the X limit.
    for (int i = 0; i < 4; ++i) game.DoHint(0, "Hint");
    ASSERT_EQ(Round(game).discoveredAnswers.size(), 4u);
    const int level = App::player->level();
    handler->calls.clear();

    game.Hack_CompleteLevel();

    const CVNGameplayState& state = *game.currentGame;
    ASSERT_EQ(state.pastPhases.size(), 3u);
    const std::vector<size_t> wantFound = {4, 1, 1};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CVNPhaseState& round = *state.pastPhases[i];
        EXPECT_EQ(round.levelData.id, "T-" + std::to_string(i + 1));
        EXPECT_EQ(round.discoveredAnswers.size(), wantFound[i]);
        EXPECT_EQ(round.incorrectGuesses, i == 0 ? 0 : 2) << "3 less the found answers, never below 0";
    }
    EXPECT_EQ(state.currentPhase, state.pastPhases.back()) << "the last round stays on screen";
    EXPECT_TRUE(state.levelCompleted);
    EXPECT_EQ(App::player->level_progress(), 3) << "three questions used";
    EXPECT_EQ(App::player->level(), level + 1);
    EXPECT_EQ(handler->Matching("OnLevelComplete"), Xs{"OnLevelComplete(1)"});
    ASSERT_EQ(tracker.Named("Level Complete").size(), 1u);
    EXPECT_TRUE(tracker.Named("Level Complete").back()->data.contains("Level Success"));

    // A second call, or the screen's own end of the level, counts nothing again.
    game.Hack_CompleteLevel();
    game.LevelComplete();
    EXPECT_EQ(App::player->level(), level + 1);
    EXPECT_EQ(handler->Matching("OnLevelComplete"), Xs{"OnLevelComplete(1)"});
    EXPECT_EQ(tracker.Named("Level Complete").size(), 1u);
}

TEST_F(CVNHackCompleteLevelTest, FromTheSecondRoundOnlyTheRoundsLeftArePlayedOut) {
    CVNGameplayController& game = Stage();
    game.ProcessPhaseComplete();  // round 1 ends with nothing found
    ASSERT_EQ(Round(game).levelData.id, "T-2");
    game.Hack_CompleteLevel();
    const CVNGameplayState& state = *game.currentGame;
    ASSERT_EQ(state.pastPhases.size(), 3u);
    EXPECT_TRUE(state.pastPhases[0]->discoveredAnswers.empty()) << "a past round stays as played";
    EXPECT_EQ(state.pastPhases[1]->levelData.id, "T-2");
    EXPECT_EQ(state.pastPhases[2]->levelData.id, "T-3");
    EXPECT_EQ(state.pastPhases[2]->discoveredAnswers.size(), 1u);
    EXPECT_EQ(App::player->level_progress(), 3);
}

TEST_F(CVNHackCompleteLevelTest, TheHookActsOnlyInTheGameSceneAndHasNoChapter) {
    CVNGameplayController& game = Stage();
    CVNHackBehavior hooks;
    const int level = App::player->level();
    hooks.Hack_CompleteChapterBehavior();
    EXPECT_EQ(game.currentGame->pastPhases.size(), 0u) << "no chapter shortcut";
    struct LobbyMeta : AnswersMeta {
        SceneType getActiveSceneType() const override { return SceneType::Lobby; }
    };
    auto lobby = std::make_shared<LobbyMeta>();
    App::myBehavior->metaGameBehavior = lobby;
    log().Clear();
    hooks.Hack_CompleteLevelBehavior();
    EXPECT_TRUE(log().Contains("Option works only in-game."));
    EXPECT_EQ(App::player->level(), level);
    App::myBehavior->metaGameBehavior = meta;
    ASSERT_EQ(MetaGameBehavior::Current().getActiveSceneType(), SceneType::Game);
    hooks.Hack_CompleteLevelBehavior();
    EXPECT_EQ(App::player->level(), level + 1);
    EXPECT_EQ(game.currentGame->pastPhases.size(), 3u);
}

// After the three general lines, the running round as a tester reads it off the screen.
TEST_F(CVNHackCompleteLevelTest, TheLevelTextNamesTheRoundItsQuestionFoundAnswersAndXs) {
    CVNHackBehavior hooks;
    std::string lobby;
    hooks.AppendGameLevelInfo(lobby);
    EXPECT_EQ(lobby, "NO DATA WHILE NOT IN GAMEPLAY\n");
    CVNGameplayController& game = Stage();
    game.ProcessPhaseComplete();
    Guess(game, "BUS");
    Guess(game, "PLANE");
    std::string text;
    hooks.AppendGameLevelInfo(text);
    EXPECT_EQ(text,
              "<b>General Info</b>\nSuccess %: <b>" + CVNPlayer::Instance()->SuccessPercentageStandardModeString() +
                  "</b>\n\n<b>Current Level Info [Level <b>3</b>]</b>\nRound: 2 of 3\n"
                  "Question: Name something with wheels\nFound: 1 of 5\nXs: 1 of 3\n");
}

}  // namespace
}  // namespace answers_test
