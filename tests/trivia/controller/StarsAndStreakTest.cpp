/*
 * Checks what a star award pays, announces and tracks, and how the streak manager stores and
 * reports its count. The star tests set the player's tier points, call AwardStar, and compare the
 * returned amount with the player's balance, the subscribers' values and the tracked event. The
 * streak tests compare the stored preference with what the manager's readers return. Star
 * subscriptions are static and outlive a single manager, so each test that subscribes also
 * unsubscribes.
 */
#include <vector>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "store/purchases/KVBonusRewardsHandler.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "trivia/quiz/ZBLStreakManager.h"

namespace controller_test {
namespace {

// Counts the streak message it hears.
class StreakListener : public engine::Behaviour {
public:
    void OnZBLStreakUpdate(const Notification& n) {
        ++heard;
        // Kept as a bare pointer, just to compare it with the manager that should have sent the
        // message.
        sender = n.sender.get();
    }
    int heard = 0;
    engine::Component* sender = nullptr;
};

class StarsTest : public ControllerTest {};

struct BonusCase {
    int points;  // the player's tier points: 200 is level 1 (10 %), 700 level 2 (20 %)
    int earned;
    int paid;
    bool hasBonusKey;
};

TEST_F(StarsTest, BonusLevelAddsRoundedUpShareAndTracksBothParts) {
    // The paid amount is the earned one plus its percentage, rounded up. At 20 %, 1 star gives
    // 0.2, which rounds up to 1, so 2 are paid. With 0 earned there is nothing to round, even at a
    // level with a share.
    const BonusCase cases[] = {
        {200, 63, 70, true},  // ceiling(6.3) = 7
        {200, 60, 66, true},  // exact share
        {0, 63, 63, false},   // a level without a golden share adds nothing
        {700, 1, 2, true},    // any fraction rounds up
        {200, 0, 0, false},
    };
    auto& handler = Make<KVBonusRewardsHandler>("Bonus");
    auto& stars = Make<ZBLStarsManager>("Stars");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.points << " points, " << c.earned << " earned");
        App::player->_bonusRewardPoints = c.points;
        // Confirms that the points select the intended percentage, so a wrong payment below is not
        // mistaken for a wrong level.
        ASSERT_EQ(handler.GetCurrentRewards().bonusGoldenCurrencyEarnedPercent, c.points == 0 ? 0 : c.points == 200 ? 10 : 20);
        tracker.events.clear();
        // The balance carries over from case to case, so each one is measured from its own
        // starting point.
        const int before = App::player->stars();
        EXPECT_EQ(stars.AwardStar(c.earned, "ZBL Quiz Complete", "", nullptr), c.paid);
        EXPECT_EQ(App::player->stars(), before + c.paid);
        auto awards = tracker.Named("NonCoin Award");
        ASSERT_EQ(awards.size(), 1u);
        const engine::Json& d = awards[0]->data;
        EXPECT_EQ(d.value("Type", ""), "Stars");
        EXPECT_EQ(d.value("Source", ""), "ZBL Quiz Complete");
        // The amount is tracked as text while the two parts are numbers. The -1 default makes a
        // missing number fail the comparison.
        EXPECT_EQ(d.value("Amount", ""), std::to_string(c.paid));
        EXPECT_EQ(d.value("Base Award", -1), c.earned);
        // The bonus key is left out altogether when the bonus is 0, not written as 0.
        EXPECT_EQ(d.contains("Bonus Level Bonus"), c.hasBonusKey);
        if (c.hasBonusKey) {
            EXPECT_EQ(d.value("Bonus Level Bonus", -1), c.paid - c.earned);
        }
    }
}

TEST_F(StarsTest, SubscribersHearThePaidAmountUntilTheyUnsubscribe) {
    Make<KVBonusRewardsHandler>("Bonus");
    App::player->_bonusRewardPoints = 200;  // level 1: 10 %
    auto& stars = Make<ZBLStarsManager>("Stars");
    std::vector<int> a, b;
    // The callbacks capture local vectors by reference, so both must be unsubscribed before this
    // test returns.
    const int ta = ZBLStarsManager::SubscribeStarAwarded([&](int n) { a.push_back(n); });
    const int tb = ZBLStarsManager::SubscribeStarAwarded([&](int n) { b.push_back(n); });
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), 2);
    stars.AwardStar(63, "ZBL Quiz Complete", "", nullptr);
    EXPECT_TRUE(ZBLStarsManager::UnsubscribeStarAwarded(ta));
    // A token works once; using it again returns false and leaves the other subscriber in place.
    EXPECT_FALSE(ZBLStarsManager::UnsubscribeStarAwarded(ta));
    stars.AwardStar(10, "ZBL Quiz Complete", "", nullptr);
    EXPECT_EQ(a, (std::vector<int>{70}));
    // Subscribers get the amount with the bonus: 63 becomes 70 and 10 becomes 11. The first list
    // misses the second award because its token was already returned.
    EXPECT_EQ(b, (std::vector<int>{70, 11}));
    ZBLStarsManager::UnsubscribeStarAwarded(tb);
    EXPECT_EQ(ZBLStarsManager::StarAwardedSubscribers(), 0);
}

// The source decides on tracking alone: without one the stars are still granted and announced, and
// even given properties do not cause an event.
TEST_F(StarsTest, EmptySourceGrantsAndRaisesButTracksNothing) {
    auto& stars = Make<ZBLStarsManager>("Stars");
    int heard = 0;
    const int t = ZBLStarsManager::SubscribeStarAwarded([&](int n) { heard += n; });
    engine::Json extra = engine::Json::object();
    extra["Quiz"] = "x";
    const int before = App::player->stars();
    stars.AwardStar(12, "", "", &extra);
    ZBLStarsManager::UnsubscribeStarAwarded(t);
    EXPECT_EQ(App::player->stars(), before + 12);
    EXPECT_EQ(heard, 12);
    EXPECT_TRUE(tracker.Named("NonCoin Award").empty());
}

TEST_F(StarsTest, GivenPropertiesKeepTheirOrderBeforeTheAwardKeys) {
    Make<KVBonusRewardsHandler>("Bonus");
    App::player->_bonusRewardPoints = 200;  // level 1: 10 %
    auto& stars = Make<ZBLStarsManager>("Stars");
    engine::Json extra = engine::Json::object();
    // The trailing spaces are part of these keys. Alphabetical order would put the second key
    // first, so the check also catches an event that sorts its keys.
    extra["total points gained "] = 63;
    extra["correct answers "] = 3;
    stars.AwardStar(63, "ZBL Quiz Complete", "", &extra);
    auto awards = tracker.Named("NonCoin Award");
    ASSERT_EQ(awards.size(), 1u);
    const std::string text = awards[0]->data.dump();
    const auto p1 = text.find("total points gained "), p2 = text.find("correct answers "),
               p3 = text.find("Base Award"), p4 = text.find("Bonus Level Bonus");
    // Checking the last position is enough: npos is the largest value, so any earlier key that is
    // missing fails one of the comparisons below.
    ASSERT_NE(p4, std::string::npos) << text;
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, p3);
    EXPECT_LT(p3, p4);
}

class StreakTest : public ControllerTest {};

TEST_F(StreakTest, DebugStreaksStopAtTheCapWhileReadersSeeZero) {
    NotificationCenter::RegisterHandler<StreakListener>("OnZBLStreakUpdate", &StreakListener::OnZBLStreakUpdate);
    auto& listener = Make<StreakListener>("Listener");
    NotificationCenter::DefaultCenter()->AddObserver(&listener, "OnZBLStreakUpdate");
    auto& streak = Make<ZBLStreakManager>("Streak");
    struct Step {
        int add;
        int stored;
    };
    // The third step would reach 30 but stays at 20, which is the cap here.
    const Step steps[] = {{10, 10}, {10, 20}, {10, 20}};
    int n = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(streak.AddHackedStreaks(s.add), s.stored);
        EXPECT_EQ(CPlayerPrefs::GetInt("zblStreak"), s.stored);
        EXPECT_EQ(streak.currentStreak(), s.stored);
        // The two readers differ on purpose of the check: currentStreak returns the stored count,
        // getCurrentStreak returns 0 whatever is stored.
        EXPECT_EQ(streak.getCurrentStreak(), 0);
        // Each call sends the message, including the third, which leaves the count unchanged.
        EXPECT_EQ(listener.heard, ++n);
        EXPECT_EQ(listener.sender, &streak);
    }
    EXPECT_EQ(streak.GetBonusStarReward(), 0);
}

TEST_F(StreakTest, OnlyTheDebugActionWritesTheStoredStreak) {
    auto& streak = Make<ZBLStreakManager>("Streak");
    // Breaking the streak, answering and completing a level all leave the preference unwritten, so
    // the key must still be absent after the three calls.
    streak.BreakStreak();
    streak.OnQuestionAnswered(true);
    streak.OnLevelComplete(true, nullptr);
    EXPECT_FALSE(CPlayerPrefs::HasKey("zblStreak"));
    // With a cap of 0 the added 5 is cut to 0, yet the key is written. That is why HasKey is
    // tested and not the value, which would read 0 either way.
    Econ().maxStreak = 0;
    EXPECT_EQ(streak.AddHackedStreaks(5), 0);
    EXPECT_TRUE(CPlayerPrefs::HasKey("zblStreak"));
}

}  // namespace
}  // namespace controller_test
