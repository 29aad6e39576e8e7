// Coalesced store writes: one write per frame, at its end.
#include <gtest/gtest.h>

#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsTesting.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PlayerPrefs;

// Store transactions seen by the save probe (it sees row 1 once per commit).
int g_commits = 0;
// Counting only the call with 1 means that a commit of ten changed rows adds one and not ten.
void CountCommits(int rowsWritten) {
    if (rowsWritten == 1) ++g_commits;
}

// Asks for `saves` writes during Update, each after a change, and notes in
// LateUpdate whether the store was still unwritten then.
class SaveRequester : public engine::Behaviour {
public:
    int saves = 0;
    // Minus one means LateUpdate has not run yet, so a 0 read later is a real observation.
    int commitsAtLateUpdate = -1;
    bool unsavedAtLateUpdate = false;

protected:
    void Update() override {
        for (int i = 0; i < saves; ++i) {
            // The frame number makes each value new: in frame 1 the third key gets 102, in frame 2
            // it gets 202. Every request thus follows a real change.
            CPlayerPrefs::SetInt("k" + std::to_string(i), frame_ * 100 + i);
            CPlayerPrefs::Save();
        }
        // Clears the order so that it lasts for one frame; the idle steps later in the test depend
        // on it.
        saves = 0;
        ++frame_;
    }
    void LateUpdate() override {
        commitsAtLateUpdate = g_commits;
        unsavedAtLateUpdate = PlayerPrefs::HasUnsavedChanges();
    }

private:
    int frame_ = 0;
};

class PrefsSerializationManagerTest : public engine::testing::EngineTest {
protected:
    // The counter is reset and the probe installed only after the store is open, so a write made
    // while opening is not counted. A failed open ends the setup, because the tests need a store
    // on disk.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(dataDir.string()));
        log().Clear();  // what earlier tests of this process left in memory
        g_commits = 0;
        engine::prefs_testing::SetSaveProbe(&CountCommits);
        CPlayerPrefs::useRijndael(false);
    }
    void TearDown() override {
        // The probe goes first, so that nothing done while closing can reach the counter.
        engine::prefs_testing::SetSaveProbe(nullptr);
        PlayerPrefs::Close();
        CPlayerPrefs::ResetStatics();
        EngineTest::TearDown();
    }
    PrefsSerializationManager& MakeManager() {
        return engine::GameObject::Create("Prefs")->AddComponent<PrefsSerializationManager>();
    }
};

TEST_F(PrefsSerializationManagerTest, TenRequestsInAFrameWriteOnceAtItsEnd) {
    PrefsSerializationManager& manager = MakeManager();
    auto& requester = engine::GameObject::Create("Requester")->AddComponent<SaveRequester>();
    Step();  // both started

    // Set between frames, this is picked up by the next Update. LateUpdate of that frame must
    // still see no commit, and the count of 1 after the step places the write later than
    // LateUpdate.
    requester.saves = 10;
    Step();
    EXPECT_EQ(requester.commitsAtLateUpdate, 0) << "nothing is written before the end of the frame";
    EXPECT_TRUE(requester.unsavedAtLateUpdate);
    EXPECT_EQ(g_commits, 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges()) << "the write came after the frame's last change";
    EXPECT_FALSE(manager.shouldSaveThisFrame);

    requester.saves = 1;
    Step();
    EXPECT_EQ(g_commits, 2);

    Step(3);
    EXPECT_EQ(g_commits, 2) << "no request, no write";
    // Turns any log entry into a failure, which also shows that the warning about an absent
    // manager was not given.
    for (const auto& e : log().Entries()) ADD_FAILURE() << e.message;
}

TEST_F(PrefsSerializationManagerTest, WithoutManagerWritesAtOnceAndWarns) {
    PlayerPrefs::SetInt("a", 1);
    // True means the write has already happened; with an active manager the answer is false,
    // meaning queued.
    EXPECT_TRUE(PrefsSerializationManager::SavePlayerPrefs());
    EXPECT_EQ(g_commits, 1);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Saving PlayerPrefs: PrefsSerializationManager Doesn't Exist"));
}

TEST_F(PrefsSerializationManagerTest, WithManagerQueuesAndAnswersFalse) {
    MakeManager();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PrefsSerializationManager::SavePlayerPrefs());
    EXPECT_EQ(g_commits, 0);
    Step();
    EXPECT_EQ(g_commits, 1);
}

TEST_F(PrefsSerializationManagerTest, DestroyedManagerDropsItsPendingWriteAndLaterRequestsWriteAtOnce) {
    PrefsSerializationManager& manager = MakeManager();
    PlayerPrefs::SetInt("a", 1);
    PrefsSerializationManager::SavePlayerPrefs();
    // The object is gone before the frame runs, so the queued write never happens and the change
    // stays in memory only. The next request finds no manager and writes it at once.
    engine::DestroyImmediate(&manager.gameObject());
    Step();
    EXPECT_EQ(g_commits, 0);
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

    EXPECT_TRUE(PrefsSerializationManager::SavePlayerPrefs());
    EXPECT_EQ(g_commits, 1);
}

// A deactivated manager must not keep a pending flag whose routine was stopped:
// every later request would be swallowed.
TEST_F(PrefsSerializationManagerTest, DeactivatedManagerDoesNotSwallowLaterRequests) {
    PrefsSerializationManager& manager = MakeManager();
    PlayerPrefs::SetInt("a", 1);
    PrefsSerializationManager::SavePlayerPrefs();
    manager.gameObject().SetActive(false);
    // Must be false straight after deactivation, not at the next frame, since a request may come
    // in between.
    EXPECT_FALSE(manager.shouldSaveThisFrame);
    Step();
    EXPECT_EQ(g_commits, 0);

    PlayerPrefs::SetInt("a", 2);
    PrefsSerializationManager::SavePlayerPrefs();
    EXPECT_EQ(g_commits, 1) << "an inactive manager writes at once";

    // Once active again, the manager must queue as before: the count stays 1 after the request and
    // becomes 2 at the end of the frame.
    manager.gameObject().SetActive(true);
    PlayerPrefs::SetInt("a", 3);
    PrefsSerializationManager::SavePlayerPrefs();
    EXPECT_EQ(g_commits, 1);
    Step();
    EXPECT_EQ(g_commits, 2);
}

}  // namespace
