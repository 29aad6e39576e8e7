// E-mail collection's offer: due on first use, again only after the waiting
// days on the game clock, never while an address is held or with the level
// knob at -1; the stamp is stored as invariant text and older culture texts
// are still read; the log says whether an address is held, never which.
#include <gtest/gtest.h>

#include <memory>

#include "core/app/App.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engagement/KVEmailCollectManager.h"
#include "engine/object/GameObject.h"
#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "framework/economy/GameEcon.h"
#include "tests/support/GameFixture.h"

namespace {

// Noon in UTC, so a stamp taken now is stored as "2026-12-27T12:00:00Z" and can be compared as
// text.
const engine::DateTime kNow(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

class EmailCollectTest : public hbtest::GameTest {
protected:
    // The clock stands still, which makes stamps exact to the second. Level 60 against a knob of
    // 51 lets the level check pass unless a test changes one of them.
    void SetUp() override {
        GameTest::SetUp();
        engine::WallClock::SetFixed(kNow);
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        App::player->SetLevel(60);
        App::getGameEcon()->emailCollectPopupLevel = 51;
        App::getGameEcon()->emailCollectTimeoutDays = 14;
    }
    // The clock and the culture are global, so both are put back before the base teardown;
    // otherwise later tests would inherit them.
    void TearDown() override {
        engine::WallClock::Reset();
        engine::Culture::SetCurrent("");
        GameTest::TearDown();
    }
    // Each call makes a separate manager on its own object. A second one knows the earlier stamp
    // only through the stored preference.
    KVEmailCollectManager& Manager() {
        return engine::GameObject::Create("EmailCollect")->AddComponent<KVEmailCollectManager>();
    }
};

TEST_F(EmailCollectTest, FirstUseIsDueAtOnceAndTheGetterCreatesTheStamp) {
    KVEmailCollectManager& m = Manager();
    // This has to be checked before CanCollect, because reading the stamp is what creates the key.
    ASSERT_FALSE(CPlayerPrefs::HasKey(KVEmailCollectManager::kLastRequestKey));
    EXPECT_TRUE(m.CanCollect());
    EXPECT_TRUE(CPlayerPrefs::HasKey(KVEmailCollectManager::kLastRequestKey));
    // The created stamp is the earliest date there is, so a wait of 14 days counted from it ended
    // long ago and the offer is due.
    EXPECT_EQ(CPlayerPrefs::GetString(KVEmailCollectManager::kLastRequestKey), "0001-01-01T00:00:00Z");
    EXPECT_EQ(m.LastRequestedTime(), engine::DateTime::MinValue);
}

TEST_F(EmailCollectTest, ClosingWithoutAnAddressOffersItAgainAfterTheWaitingDays) {
    KVEmailCollectManager& m = Manager();
    // A response stamps the current time even though no address was given; only the wait holds the
    // offer back from here on.
    m.HandleResponded();
    EXPECT_EQ(CPlayerPrefs::GetString(KVEmailCollectManager::kLastRequestKey), "2026-12-27T12:00:00Z");
    EXPECT_FALSE(m.CanCollect());
    // The comparison is strict: at exactly 14 days the offer still waits, and one second later it
    // is due.
    engine::WallClock::SetFixed(kNow.AddDays(14));
    EXPECT_FALSE(m.CanCollect()) << "due only after the whole wait";
    engine::WallClock::SetFixed(kNow.AddDays(14).AddSeconds(1));
    EXPECT_TRUE(m.CanCollect());
    // A new run reads the stamp back.
    KVEmailCollectManager& next = Manager();
    EXPECT_EQ(next.LastRequestedTime(), kNow);
}

TEST_F(EmailCollectTest, HeldAddressesAndTheLevelKnobGateTheOffer) {
    const struct {
        const char* name;
        const char* email;
        int level, knob;
        bool canCollect, available;
    } cases[] = {
        {"no address", "", 60, 51, true, true},
        {"only spaces count as none", "   ", 60, 51, true, true},
        {"an address is held", " pat@example.com ", 60, 51, false, true},
        {"below the level", "", 50, 51, true, false},
        {"switched off", "", 200, -1, true, false},
    };
    // The two answers are independent. CanCollect looks at the address and ignores the level:
    // level 50 under a knob of 51 still gives true. IsAvailable looks at the level and ignores the
    // address, and a knob of -1 refuses even level 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::player->email = c.email;
        App::player->SetLevel(c.level);
        App::getGameEcon()->emailCollectPopupLevel = c.knob;
        KVEmailCollectManager& m = Manager();
        EXPECT_EQ(m.CanCollect(), c.canCollect);
        EXPECT_EQ(KVEmailCollectManager::IsAvailable(), c.available);
        // The manager is destroyed and a frame passes before the next case creates its own, so
        // cases do not share one.
        engine::Destroy(&m.gameObject());
        Step();
    }
}

TEST_F(EmailCollectTest, NoTitleShowsTheOfferEvenWhenItIsDue) {
    // A successful ping rules out a missing connection as the reason for the refusal below. The
    // flag is static, so it is put back at the end.
    NetworkConnectivityPinger::_LastPingSuccess = true;
    KVEmailCollectManager& m = Manager();
    ASSERT_TRUE(KVEmailCollectManager::IsAvailable());
    ASSERT_TRUE(m.CanCollect());
    EXPECT_FALSE(m.CheckAvailable());
    NetworkConnectivityPinger::_LastPingSuccess = false;
}

TEST_F(EmailCollectTest, OlderStampsInTheDeviceCultureAreStillRead) {
    // The culture must be set before the stamp is read: it decides that 12/20/2026 is month first,
    // the 20th of December.
    engine::Culture::SetCurrent("en-US");
    CPlayerPrefs::SetString(KVEmailCollectManager::kLastRequestKey, "12/20/2026 9:30:00 AM");
    KVEmailCollectManager& m = Manager();
    EXPECT_EQ(m.LastRequestedTime(), engine::DateTime(2026, 12, 20, 9, 30, 0));
    // Reading also rewrites the stamp as invariant text, so a later change of culture cannot alter
    // its meaning.
    EXPECT_EQ(CPlayerPrefs::GetString(KVEmailCollectManager::kLastRequestKey), "2026-12-20T09:30:00Z");
}

TEST_F(EmailCollectTest, TheLogSaysWhetherAnAddressIsHeldNotWhichOne) {
    App::player->email = "pat.private@example.com";
    Manager().CanCollect();
    // The first check proves that the line was written at all; without it, the missing address
    // below would prove nothing.
    EXPECT_TRUE(log().Contains("e-mail held: yes"));
    EXPECT_FALSE(log().Contains("pat.private@example.com"));
}

}  // namespace
