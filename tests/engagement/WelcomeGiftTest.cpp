// The welcome gift on a stage of the main title: its marks on server sync,
// when the queue's call opens the window, and the window's collect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engagement/KVWelcomeGiftManager.h"
#include "engagement/KVWelcomeGiftPopup.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace {

using Manager = KVWelcomeGiftManager;

// Fixture that puts a single manager on a loaded stage at player level 1 and collects error log
// messages in order, so tests can compare a refusal's exact wording. Prefs, player and manager
// flags are read through statics, which is why the helpers are static too.
class WelcomeGiftTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock();
        // The sink captures this fixture and appends to its errors member, so it must not outlive
        // the test; the returned id is what TearDown uses to remove it.
        logSink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.level == engine::LogLevel::Error) errors.push_back(std::string(entry.message));
        });
        App::player->SetLevel(1);
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("KVWelcomeGiftManager")->AddComponent<Manager>();
        });
        Step(2);
    }
    void TearDown() override {
        // Taken out before the base teardown, so nothing logged from there on reaches this
        // fixture's list.
        engine::Log::RemoveSink(logSink);
        TriviaSceneTest::TearDown();
    }

    static void Sync() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, Manager::kSyncMessage); }
    // Finds an open window by its active object; a window that exists but is inactive counts as
    // closed and gives null.
    static KVWelcomeGiftPopup* Popup() {
        for (KVWelcomeGiftPopup* w : engine::Object::FindObjectsOfType<KVWelcomeGiftPopup>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    // Looks for the key itself, not its value: a player who was never marked has no entry at all.
    static bool Marked() { return CPlayerPrefs::HasKey(Manager::kNewUserPref); }

    Manager* manager = nullptr;
    std::vector<std::string> errors;
    int logSink = 0;
};

TEST_F(WelcomeGiftTest, TheFirstSyncAtLevelOneMarksANewPlayerOnce) {
    // Setup may have logged errors, and the comparison below is against the whole list, so it has
    // to start empty.
    errors.clear();
    EXPECT_FALSE(manager->ShowWelcomeGiftPopup());
    EXPECT_EQ(errors, (std::vector<std::string>{"Server not synced, don't check for welcome gift"}));

    Sync();
    EXPECT_TRUE(Manager::IsServerSynced);
    EXPECT_TRUE(Manager::IsNewUser());
    EXPECT_TRUE(CPlayerPrefs::HasKey(Manager::kCollectedPref));
    // Key present but false means marked and still uncollected, which differs from a player
    // without the key.
    EXPECT_FALSE(CPlayerPrefs::GetBool(Manager::kCollectedPref));

    // A later sync changes no mark, even once collected.
    CPlayerPrefs::SetBool(Manager::kCollectedPref, true);
    Sync();
    EXPECT_TRUE(Manager::IsNewUser());
    EXPECT_TRUE(CPlayerPrefs::GetBool(Manager::kCollectedPref));
    EXPECT_TRUE(Manager::HasWelcomeGiftAwarded());
}

TEST_F(WelcomeGiftTest, APlayerPastLevelOneAtTheFirstSyncIsNeverNew) {
    // Raised before the first sync, since that sync is what decides whether the player gets the
    // mark.
    App::player->SetLevel(2);
    Sync();
    EXPECT_TRUE(Manager::IsServerSynced);
    EXPECT_FALSE(Marked());
    // With the level now matching, the missing mark is the reason left for the refusal.
    App::player->SetLevel(Manager::UnlockLevel);
    errors.clear();
    EXPECT_FALSE(manager->ShowWelcomeGiftPopup());
    EXPECT_EQ(errors, (std::vector<std::string>{"WELCOME GIFT NOT AVAILABLE"}));
}

TEST_F(WelcomeGiftTest, AvailableExactlyAtTheUnlockLevel) {
    Sync();
    const struct {
        int unlock;
        int level;
        // The pair -1 and -1 matches yet gives false, so equal levels are not enough when the
        // unlock level is negative. With 14, both 13 and 15 fail: passing the level loses the
        // gift.
        bool available;
    } cases[] = {{14, 13, false}, {14, 14, true}, {14, 15, false}, {-1, 14, false}, {-1, -1, false}, {6, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlock " << c.unlock << ", level " << c.level);
        Manager::UnlockLevel = c.unlock;
        App::player->SetLevel(c.level);
        EXPECT_EQ(Manager::IsWelcomeGiftAvailable(), c.available);
    }
}

TEST_F(WelcomeGiftTest, CollectPaysOnceAndTheFlightsEndCloses) {
    Sync();
    App::player->SetLevel(Manager::UnlockLevel);
    // A non-zero start shows that the gift is added to the balance: 120 + 300 = 420.
    App::player->credits = 120;
    ASSERT_TRUE(manager->ShowWelcomeGiftPopup());
    RunFor(0.8);
    KVWelcomeGiftPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->topText->text(), "Enjoy 300 FREE coins\non us!");
    EXPECT_EQ(popup->amountText->text(), "300");
    const engine::render::Image shot = SaveShot("welcome-gift/popup");
    EXPECT_GT(hbtest::PixelsNear(shot, 0x3FB56B, 0.5f, 1.0f, 24), 1000) << "the green COLLECT shows";

    const engine::testing::TapResult tap = engine::testing::Tap(popup->collectButton->gameObject().transform().GetPath());
    ASSERT_TRUE(tap.reachedTarget() && tap.clicked) << tap.error << " hit " << tap.hitPath;
    // The balance is already 420 right after the tap; payment does not wait for the coin flight,
    // which is only the visible part.
    EXPECT_EQ(App::player->credits.ToInt(), 420);
    EXPECT_FALSE(popup->collectButton->interactable());
    EXPECT_TRUE(Manager::HasWelcomeGiftAwarded());
    Step(2);
    EXPECT_NE(Popup(), nullptr) << "open while the coins fly";
    // The tap's result is ignored on purpose, because the button is no longer interactable and
    // only the unchanged balance matters.
    engine::testing::Tap(popup->collectButton->gameObject().transform().GetPath());
    EXPECT_EQ(App::player->credits.ToInt(), 420) << "a second tap pays nothing";

    RunFor(6);
    EXPECT_EQ(Popup(), nullptr) << "the flight's end closes the window";
    // The level still equals the unlock level here, so it is the collected mark that ends
    // availability.
    EXPECT_FALSE(Manager::IsWelcomeGiftAvailable());
    errors.clear();
    EXPECT_FALSE(manager->ShowWelcomeGiftPopup());
    EXPECT_EQ(App::player->credits.ToInt(), 420);
}

}  // namespace
