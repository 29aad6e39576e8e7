// The phrase title's debug hooks: its level shortcut solves the running
// phrase only in the game scene, and its level text reads the running level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "framework/behaviour/OMBHackBehavior.h"
#include "tests/titles/phrase/PhraseLoopFixture.h"
#include "titles/phrase/OMBPlayer.h"

namespace phrase_test {
namespace {

// Calls the debug hooks directly on a running level and checks the player's level, the phrase's
// slots and the text they give. SetUp installs a meta-game object whose scene type the test can
// switch. It starts as the lobby, so even a started level counts as out of game until a test
// changes it.
class PhraseHooks : public PhraseShippedTest {
protected:
    struct SceneMeta : PhraseMeta {
        SceneType getActiveSceneType() const override { return scene; }
        SceneType scene = SceneType::Lobby;
    };
    void SetUp() override {
        PhraseShippedTest::SetUp();
        sceneMeta = std::make_shared<SceneMeta>();
        // The fixture keeps its own pointer to the same object, so a later change of scene reaches
        // the hooks.
        App::myBehavior->metaGameBehavior = sceneMeta;
    }
    std::shared_ptr<SceneMeta> sceneMeta;
    OMBHackBehavior hooks;
};

TEST_F(PhraseHooks, CompleteLevelSolvesThePhraseOnlyInTheGameScene) {
    Start(5);
    // Cleared after the start, so the message found below must come from the hooks.
    log().Clear();
    hooks.Hack_CompleteLevelBehavior();
    hooks.Hack_CompleteChapterBehavior();
    EXPECT_TRUE(log().Contains("Option works only in-game."));
    EXPECT_EQ(App::player->level(), 5);
    EXPECT_GT(Slots(State(), OMBLetterSlotState::Blank), 0) << "the phrase stays hidden";

    sceneMeta->scene = SceneType::Game;
    hooks.Hack_CompleteLevelBehavior();
    EXPECT_EQ(App::player->level(), 6);
    EXPECT_EQ(Slots(State(), OMBLetterSlotState::Blank), 0) << "every letter of the phrase is shown";
}

TEST_F(PhraseHooks, TheLevelTextReadsTheRunningPhrase) {
    std::string lobby;
    // Called before any level starts, which is the case that gives the placeholder text.
    hooks.AppendGameLevelInfo(lobby);
    EXPECT_EQ(lobby, "NO DATA WHILE NOT IN GAMEPLAY\n");
    Start(5);
    // Set on the live state, so the last line of the text must read 2.
    State().retryAttempts = 2;
    std::string text;
    hooks.AppendGameLevelInfo(text);
    EXPECT_EQ(text, "<b>General Info</b>\nSuccess %: <b>" + OMBPlayer::Instance()->SuccessPercentageStandardModeString() +
                        "</b>\n\n<b>Current Level Info [Level <b>5</b>]</b>\nId: <b>EN-0005</b>\n"
                        "Phrase: <b>ACTIONS SPEAK LOUDER THAN WORDS</b>\nClue: <b>" + State().levelData->clue +
                        "</b>\nRetries for this level: <b>2</b>\n");
}

}  // namespace
}  // namespace phrase_test
