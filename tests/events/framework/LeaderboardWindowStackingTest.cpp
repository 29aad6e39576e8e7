// Where the leaderboard manager opens its window: stacked on a level-complete
// window that the title reports as queued (which steps aside and comes back
// when the leaderboard closes), else as the next window of the main queue.
#include <gtest/gtest.h>

#include <memory>

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "social/competition/KVLeaderboardManager.h"
#include "social/competition/KVLeaderboardWindow.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "ui/windows/LevelCompletePopup.h"

namespace event_screens_test {
namespace {

// The main title's behaviour, reporting the window the test names as the
// queued level-complete window.
class QueuedLevelComplete : public ZBLMetaGameBehavior {
public:
    engine::Ref<MXRWindow> queued;
    MXRWindow* getWindowInQueueLevelComplete() const override { return queued.get(); }
};

// Each test runs in the lobby with a substitute behaviour in place, so setting meta->queued, or
// leaving it empty, decides which of the two opening paths the manager meets.
class LeaderboardWindowStackingTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        LoadLobby(12);
        // Saved before the swap because the application's behaviour outlives this object's SetUp,
        // and TearDown has to put the same pointer back.
        previous = App::getBehavior()->metaGameBehavior;
        meta = std::make_shared<QueuedLevelComplete>();
        App::getBehavior()->metaGameBehavior = meta;
        manager = &engine::GameObject::Create("Leaderboards")->AddComponent<KVLeaderboardManager>();
        Step();
    }
    void TearDown() override {
        // Restores the behaviour before the base teardown runs. The null check covers a test that
        // ends with no application behaviour, where there is nothing to restore.
        if (App::getBehavior()) App::getBehavior()->metaGameBehavior = previous;
        EventScreensTest::TearDown();
    }

    std::shared_ptr<MetaGameBehavior> previous;
    std::shared_ptr<QueuedLevelComplete> meta;
    KVLeaderboardManager* manager = nullptr;
};

TEST_F(LeaderboardWindowStackingTest, OnAQueuedLevelCompleteWindowTheLeaderboardStacksAndGivesItBack) {
    auto* level = MetaGameBehavior::Current().ShowUGUIMonolith<KVLevelCompletePopup>(false);
    ASSERT_NE(level, nullptr);
    RunFor(0.5);
    ASSERT_TRUE(level->gameObject().activeInHierarchy());
    // This reference, unlike the raw pointer, can be tested later to tell whether the popup still
    // exists, so the checks below dereference level only after asserting it.
    engine::Ref<KVLevelCompletePopup> kept(level);
    // Set once the popup is on screen; from here the behaviour names it as the queued
    // level-complete window.
    meta->queued = level;

    manager->ShowLeaderboardWindow();
    RunFor(0.5);
    KVLeaderboardWindow* window = ShownWindow<KVLeaderboardWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(kept) << "kept while it steps aside";
    // The popup's own flag must be off: it is hidden but not destroyed, which the assertion before
    // this one establishes.
    EXPECT_FALSE(level->gameObject().activeSelf());
    ASSERT_TRUE(Tapped(window->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<KVLeaderboardWindow>(), nullptr);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(level->gameObject().activeInHierarchy()) << "back after the leaderboard";
    // Closing the leaderboard only brought the popup back, so it still has to be closed itself.
    level->CloseWindow();
    RunFor(0.5);
}

// The queued reference stays empty here, so the behaviour returns null and the manager falls back
// to the main queue.
TEST_F(LeaderboardWindowStackingTest, WithoutOneTheLeaderboardIsTheNextWindow) {
    manager->ShowLeaderboardWindow();
    RunFor(0.5);
    KVLeaderboardWindow* window = ShownWindow<KVLeaderboardWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MyQueueName(), "queue_main");
    EXPECT_TRUE(window->spin->activeSelf()) << "waiting for its ranking";
    ASSERT_TRUE(Tapped(window->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<KVLeaderboardWindow>(), nullptr);
}

}  // namespace
}  // namespace event_screens_test
