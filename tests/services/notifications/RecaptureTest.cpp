// The install recapture: which players and titles get it, which pauses post
// it, its texts and picture; and the recapture pick.
#include <string>

#include "core/app/TrackingComponent.h"
#include "engine/random/Random.h"
#include "services/InstallRecapture.h"
#include "services/KVRecaptureNotifications.h"
#include "store/purchases/InAppPurchasesManager.h"
#include "tests/services/notifications/NotificationsFixture.h"

namespace notifications_test {
namespace {

class RecaptureTest : public NotificationsTest {
protected:
    void SetUp() override {
        NotificationsTest::SetUp();
        App::player->lifetimePlays = 0;
        App::player->SetLevel(2);
        Configure(3);
    }
    // Both intents are statics and would outlive the test, so they are put back here even when a
    // failed assertion stops a test halfway.
    void TearDown() override {
        TrackingComponent::currentIntent = AppPauseIntent::None;
        InAppPurchasesManager::inPurchaseIntent = false;
        NotificationsTest::TearDown();
    }
    // Replaces the whole section, so level and switch change together. A live InstallRecapture
    // takes nothing from it before the next sync.
    static void Configure(int level, bool enable = true) {
        StoreKnob("installrecapture",
                  engine::Json{{"notification",
                                {{"enable", enable},
                                 {"level", level},
                                 {"image", "/content/notifications/install_recapture.png"},
                                 {"url", "https://store.example.org/zorbalee"},
                                 {"message", "Your next quiz is ready! Come back for one more round."}}}});
    }
    // Steps one frame so that the component is past its first frame before a test posts a sync.
    // The reference holds until the new object is destroyed.
    InstallRecapture& Recapture() {
        auto& r = engine::GameObject::Create("Recapture")->AddComponent<InstallRecapture>();
        Step(1);
        return r;
    }
    static size_t Sent() { return Posts(NotificationType::INSTALL_RECAPTURE).size(); }
};

TEST_F(RecaptureTest, APlainPauseOfANewPlayerPostsItOnceWithItsPictureAndLink) {
    InstallRecapture& r = Recapture();
    Sync();
    ASSERT_TRUE(r.isFeatureEnabled);
    Pause();
    Pause();
    const auto posts = Posts(NotificationType::INSTALL_RECAPTURE);
    ASSERT_EQ(posts.size(), 1u) << "once per run";
    EXPECT_EQ(posts[0].seconds, "5");
    EXPECT_EQ(posts[0].title, "Zorbalee");
    EXPECT_EQ(posts[0].message, "Your next quiz is ready! Come back for one more round.");
    EXPECT_EQ(posts[0].priority, "0");
    EXPECT_EQ(Extra(posts[0]),
              (engine::Json{{"url", "https://store.example.org/zorbalee"}, {"notification_type", "install_recapture"}}));
    ASSERT_TRUE(posts[0].image.has_value());
    // rfind from position 0 is a prefix test: the knob holds a bare path, the post must carry a
    // full address.
    EXPECT_EQ(posts[0].image->rfind("http", 0), 0u) << *posts[0].image;
    EXPECT_NE(posts[0].image->find("/content/notifications/install_recapture.png"), std::string::npos);
}

TEST_F(RecaptureTest, LeavingAtNightMovesItToEightInTheMorning) {
    engine::WallClock::SetFixed(DateTime(2026, 5, 14, 23, 30, 0, DateTimeKind::Utc));
    Recapture();
    Sync();
    Pause();
    ASSERT_EQ(Sent(), 1u);
    // 32405 seconds, nine hours on top of the usual five seconds. From 23:30:00 that is 08:30:05
    // the next day, so the minutes past the hour are kept.
    EXPECT_EQ(Posts(NotificationType::INSTALL_RECAPTURE)[0].seconds, std::to_string(9 * 3600 + 5));
}

TEST_F(RecaptureTest, PausesForAKnownReasonPostNothingTheNextPlainOneDoes) {
    Recapture();
    Sync();
    TrackingComponent::currentIntent = AppPauseIntent::Ads;
    Pause();
    // Cleared before the purchase flag is set, so each reason is tried alone. The last pause still
    // posts, so a blocked pause does not use up the run's one post.
    TrackingComponent::currentIntent = AppPauseIntent::None;
    InAppPurchasesManager::inPurchaseIntent = true;
    Pause();
    EXPECT_EQ(Sent(), 0u);
    InAppPurchasesManager::inPurchaseIntent = false;
    Pause();
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(RecaptureTest, WhoNeverGetsIt) {
    const struct {
        const char* label;
        Kavelin::GameNames title;
        int plays;
        int level;
        int threshold;
        bool enable;
    } cases[] = {
        {"another title", Kavelin::GameNames::Ombrisa, 0, 1, 3, true},
        {"two finished quizzes at the sync", Kavelin::GameNames::Zorbalee, 2, 1, 3, true},
        {"above the level", Kavelin::GameNames::Zorbalee, 0, 4, 3, true},
        {"threshold 0, level 1", Kavelin::GameNames::Zorbalee, 0, 1, 0, true},
        {"switched off", Kavelin::GameNames::Zorbalee, 0, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        App::SetGame(c.title);
        App::player->lifetimePlays = c.plays;
        App::player->SetLevel(c.level);
        // The level may not exceed the threshold: 4 is over 3, and 1 is over 0.
        Configure(c.threshold, c.enable);
        InstallRecapture& r = Recapture();
        Sync();
        App::player->lifetimePlays = 0;  // reset later: the sync decided
        Pause();
        EXPECT_EQ(Sent(), 0u);
        // Otherwise this component would also hear the next case's sync and pause.
        engine::DestroyImmediate(&r.gameObject());
    }
    App::SetGame(Kavelin::GameNames::Zorbalee);
}

TEST_F(RecaptureTest, TheConfigurationIsReadAtTheFirstSyncThatHasIt) {
    engine::PlayerPrefs::DeleteKey("installrecapture");
    InstallRecapture& r = Recapture();
    Sync();
    EXPECT_FALSE(r.isFeatureEnabled);
    Configure(3);
    Sync();
    EXPECT_TRUE(r.isFeatureEnabled);
    EXPECT_EQ(r.levelThreshold, 3);
    Configure(3, false);
    Sync();
    EXPECT_TRUE(r.isFeatureEnabled) << "read once per run";
    // Quitting posts too.
    r.BlastRecaptureNotification();
    EXPECT_EQ(Sent(), 1u);
}

class RecapturePickTest : public NotificationsTest {
protected:
    // The string must be stored before the component is added, because sentNotif is filled at that
    // point, with no frame step between.
    KVRecaptureNotifications& Make(const char* stored) {
        engine::PlayerPrefs::SetString(KVRecaptureNotifications::SENT_NOTIF, stored);
        return engine::GameObject::Create("Pick")->AddComponent<KVRecaptureNotifications>();
    }
};

TEST_F(RecapturePickTest, AllSentTakesTheOldestThatMayShowOutOfTheList) {
    KVRecaptureNotifications& pick = Make("[2, 3]");
    ASSERT_EQ(pick.sentNotif, (std::vector<int>{2, 3}));
    // 2 and 3 are the kinds that may show and both were sent, so the pick takes the front entry of
    // the sent list and removes it.
    EXPECT_EQ(pick.GetRandonNotif(), 2);
    EXPECT_EQ(pick.sentNotif, (std::vector<int>{3}));
}

TEST_F(RecapturePickTest, AFreshCandidateComesFirst) {
    engine::Random::InitState(3);
    KVRecaptureNotifications& pick = Make("[2, 0, 4]");
    EXPECT_EQ(pick.GetRandonNotif(), 3) << "IQ and new puzzles may show; only new puzzles was not sent";
    EXPECT_EQ(pick.sentNotif, (std::vector<int>{2, 0, 4})) << "the pick adds nothing";
    KVRecaptureNotifications& bad = Make("not json");
    EXPECT_TRUE(bad.sentNotif.empty());
    // With nothing sent, 2 and 3 are both fresh, so either may come.
    for (int i = 0; i < 10; ++i) {
        const int n = bad.GetRandonNotif();
        EXPECT_TRUE(n == 2 || n == 3) << n;
    }
    EXPECT_FALSE(pick.CanShowNotif(KVRecaptureNotifications::RecaptureType::DAILY_BONUS)) << "no daily bonus here";
    EXPECT_FALSE(pick.CanShowNotif(KVRecaptureNotifications::RecaptureType::GET_HARDER));
}

}  // namespace
}  // namespace notifications_test
