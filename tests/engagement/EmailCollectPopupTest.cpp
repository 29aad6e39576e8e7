// The e-mail offer's window through taps: its labels with the reward, the
// address check, the submit that stores the address and asks for a sync, the
// coins counted from the old balance, and the stamp of every hide.
#include <memory>
#include <string>

#include "core/persistence/CurrencyController.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/TweenCoinsText.h"
#include "engagement/KVEmailCollectManager.h"
#include "engagement/KVEmailCollectPopup.h"
#include "engine/text/DateTime.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "tests/engagement/RestoreScreensFixture.h"
#include "tests/support/Screenshots.h"
#include "ui/currency/CurrencyStatView.h"
#include "ui/currency/GridCoinCollectAnimationInstantiator.h"

namespace restore_test {
namespace {

// The starting point of the frame clock. The first test later asks for a stamp greater than this,
// because the clock has moved on while the window was open.
const engine::DateTime kNow(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

class EmailCollectPopupTest : public RestoreScreensTest {
protected:
    // The reward of 100 and the wait of 14 days are set before the manager exists and takes its
    // first frame. The tests rely on both figures: 100 in the labels, a balance of 1100, and a
    // renewed offer after 14 days.
    void SetUp() override {
        RestoreScreensTest::SetUp();
        trivia_scene::FollowFrameClock(kNow);
        App::getGameEcon()->emailCollectReward = 100;
        App::getGameEcon()->emailCollectTimeoutDays = 14;
        collect = &engine::GameObject::Create("EmailCollect")->AddComponent<KVEmailCollectManager>();
        Step();
    }
    KVEmailCollectPopup* Open() {
        auto* w = MetaGameBehavior::Current().ShowUGUIMonolith<KVEmailCollectPopup>(false);
        RunFor(0.6);
        return w;
    }
    static std::string CoinView(const KVEmailCollectPopup& w) {
        const CurrencyStatView* view = w.coinsAnim ? w.coinsAnim->StatView.get() : nullptr;
        const TweenCoinsText* text = view ? view->getText() : nullptr;
        return text && text->getCoinText() ? text->getCoinText()->text() : std::string("<none>");
    }
    KVEmailCollectManager* collect = nullptr;
};

TEST_F(EmailCollectPopupTest, TheRewardIsShownAndTheCoinsCountFromTheOldBalance) {
    KVEmailCollectPopup* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rewardSubmitLabel->text(), "Get special bonuses and updates via email!\nGet 100 coins instantly!");
    EXPECT_EQ(w->rewardCollectLabel->text(), "100");
    EXPECT_TRUE(Shown(w->submitGroup));
    EXPECT_FALSE(Shown(w->collectGroup));
    EXPECT_FALSE(w->submitButton->interactable());
    hbtest::SaveScreenshot(engine(), "restore-screens/email-offer", 2);

    ASSERT_TRUE(Typed(*w->input, "Pat.Q@Mail.Example.com"));
    ASSERT_TRUE(w->submitButton->interactable());
    ASSERT_TRUE(Tapped(*w->submitButton));
    // The address is kept as typed, capitals included.
    EXPECT_EQ(App::Player()->email, "Pat.Q@Mail.Example.com");
    EXPECT_FALSE(Shown(w->submitGroup));
    EXPECT_TRUE(Shown(w->collectGroup));
    hbtest::SaveScreenshot(engine(), "restore-screens/email-collect", 2);

    ASSERT_TRUE(Tapped(*w->collectButton));
    EXPECT_FALSE(w->collectButton->interactable()) << "one collect";
    // The balance is credited at the tap: 1000 held before plus the reward of 100. The view still
    // has to start at 1,000 and count up, so balance and display differ on purpose at this point.
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1100));
    Step();
    EXPECT_EQ(CoinView(*w), "1,000") << "the view starts at the old balance";
    // The window may be destroyed or only deactivated when it closes. The reference is tested
    // first, so its game object is not touched once it is gone.
    engine::Ref<KVEmailCollectPopup> window(w);
    RunFor(6);
    EXPECT_TRUE(!window || !window->gameObject().activeInHierarchy()) << "the window closes when the coins landed";
    // Stamped as it closed, on the game clock.
    EXPECT_GT(collect->LastRequestedTime(), kNow);
    // The exact closing moment depends on the coin animation, so the stamp is held between the
    // start time and the present.
    EXPECT_LE(collect->LastRequestedTime(), DateTimeCheat::UtcNow());
    EXPECT_FALSE(collect->CanCollect());
}

TEST_F(EmailCollectPopupTest, ARefusedAddressKeepsSubmitRestingAndACloseStampsTheOffer) {
    KVEmailCollectPopup* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(collect->CanCollect()) << "first use: due at once";
    // One address without a dot in its domain, one with two dots in a row, and one of spaces only.
    for (const char* address : {"pat@localhost", "pat..q@example.com", "   "}) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(Typed(*w->input, address));
        EXPECT_FALSE(w->submitButton->interactable());
        ASSERT_TRUE(Tapped(*w->submitButton));
        EXPECT_TRUE(Shown(w->submitGroup));
        EXPECT_TRUE(App::Player()->email.empty());
    }
    // Read before closing, because the clock runs on during the frames that follow. The equality
    // below proves that the stamp is the time of the close, not a time 0.6 s later.
    const engine::DateTime closedAt = DateTimeCheat::UtcNow();
    w->CloseWindow();
    RunFor(0.6);
    EXPECT_TRUE(App::Player()->email.empty());
    EXPECT_EQ(collect->LastRequestedTime(), closedAt);
    EXPECT_FALSE(collect->CanCollect());
    // The clock jumps to one second past the wait, since exactly 14 days is not yet enough.
    engine::WallClock::SetFixed(closedAt.AddDays(14).AddSeconds(1));
    EXPECT_TRUE(collect->CanCollect()) << "offered again after the waiting days";
}

}  // namespace
}  // namespace restore_test
