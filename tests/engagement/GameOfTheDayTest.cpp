// The game of the day: the pick, the evaluation of the previous pick, the
// 21-day pause and its clock, the stored promotion, and the window.
#include <set>
#include <string>

#include "core/app/CompanyDevices.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/GameOfTheDayWindowUGUI.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/engagement/CrossPromoFixture.h"

namespace cross_promo_test {
namespace {

class GameOfTheDayTest : public CrossPromoTest {
protected:
    // The clock offset is static and one test moves it by five days, so it returns to zero before
    // the base teardown.
    void TearDown() override {
        DateTimeCheat::SetmSeconds(0);
        CrossPromoTest::TearDown();
    }
    static PlayerProperties& Props() { return App::player->Properties(); }
    static int Misses() { return Props().GOTDDaysSeenWoInstallation; }
    // Parsing runs with exceptions off: unreadable text gives a discarded value, and the test
    // fails on its comparison instead of on a throw.
    static Json Stored() {
        return Json::parse(engine::PlayerPrefs::GetString(GameOfTheDay::current_promo_key, ""), nullptr, false);
    }
    static void TestDevice(bool on) { CompanyDevices::Instance()->ReturnType(on); }
};

TEST_F(GameOfTheDayTest, TheFirstCheckOnlyPicksAndARepeatWhileTheWindowWaitsCountsAMiss) {
    Listed({}, ThreeGames(), ThreeGames());
    ASSERT_TRUE(promotion->canShow());
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    EXPECT_EQ(Misses(), 0) << "nothing to evaluate yet";
    const std::string first = promotion->promoPackageName();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The pick is random, so the full name cannot be expected.
    EXPECT_EQ(first.rfind("com.harbrook.", 0), 0u) << first;
    EXPECT_EQ(Stored()["package_name"], first);
    EXPECT_EQ(App::player->PromotedGames()[first], GameOfTheDay::NON_INSTALLED);
    EXPECT_FALSE(promotion->promoName().empty());
    EXPECT_EQ(promotion->promoIconImageUrl(), Stored()["asset"]);

    // The window has not shown: the next check evaluates the pick and picks anew.
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    // Nothing marked the first pick as shown or installed, so the second check finds it not
    // installed and counts one miss before it picks again.
    EXPECT_EQ(Misses(), 1);
    EXPECT_EQ(Stored()["package_name"], promotion->promoPackageName());

    // An install of the promoted game resets the count at the next check.
    Apps().SetInstalled({promotion->promoPackageName()});
    // The name is copied first because the next check replaces the pick, and the assertions need
    // the old name.
    const std::string installed = promotion->promoPackageName();
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    EXPECT_EQ(Misses(), 0);
    EXPECT_EQ(App::player->PromotedGames()[installed], GameOfTheDay::INSTALLED);
    EXPECT_NE(promotion->promoPackageName(), installed) << "an installed game is not promoted";
}

TEST_F(GameOfTheDayTest, SixMissesPauseForTwentyOneDaysOnTheServerClockExceptOnTestDevices) {
    const struct {
        const char* name;
        bool testDevice;
        double expectedDaysFromWall;
    } cases[] = {{"ordinary device: server clock", false, 21}, {"test device: the shifted game clock", true, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDevice(c.testDevice);
        DateTimeCheat::Seconds();  // the stored offset loads first
        // The five-day shift tells the two clocks apart. A pause of 21 days on the server clock
        // ends 21 days from the wall time, while on the shifted clock it ends 5 + 21 = 26 days
        // from it.
        DateTimeCheat::SetmSeconds(5 * DateTimeCheat::kSecondsPerDay);
        // The pause and the miss count live on the player and would carry over from the first case
        // to the second.
        Props().GOTDDontShowUntil = engine::DateTime::MinValue;
        Props().GOTDDaysSeenWoInstallation = 0;
        Listed({}, ThreeGames(), ThreeGames());
        // The first check has no earlier pick to evaluate, so six checks count five misses. The
        // seventh check counts the sixth, which starts the pause and sets the count back to 0.
        for (int check = 0; check < 6; ++check) ASSERT_TRUE(promotion->isAvailableAndMustShow()) << check;
        EXPECT_EQ(Misses(), 5);
        EXPECT_FALSE(promotion->isAvailableAndMustShow()) << "the sixth miss starts the pause";
        EXPECT_EQ(Misses(), 0);
        // The tolerance of 0.001 days is about 86 seconds, enough for the time that passes during
        // the checks.
        EXPECT_NEAR((Props().GOTDDontShowUntil - Now()).TotalDays(), c.expectedDaysFromWall, 0.001);
        EXPECT_TRUE(Stored().is_null()) << "the evaluated pick is cleared";
        EXPECT_TRUE(promotion->promoPackageName().empty());
        // canShow keeps to the game clock: the pause alone holds it back.
        EXPECT_TRUE(promotion->canShow());
        // The miss count is 0 again here, so this refusal comes from the stored pause date and not
        // from the number of misses.
        EXPECT_FALSE(promotion->isAvailableAndMustShow());
    }
}

TEST_F(GameOfTheDayTest, AManualHeadIsPickedUnlessInstalledThenARandomEligibleOne) {
    Json promos = ThreeGames();
    // The manual flag on the first entry makes the pick predictable, so the test can name the
    // expected game.
    promos[0]["manual"] = true;
    Listed({}, ThreeGames(), promos);
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    EXPECT_EQ(promotion->promoPackageName(), "com.harbrook.corvane");

    std::set<std::string> picked;
    Apps().SetInstalled({"com.harbrook.corvane"});
    // The dynamic pick is random, so the names are gathered over twelve rounds and compared as a
    // set. It must hold both remaining games and never the installed one.
    for (int i = 0; i < 12; ++i) {
        // Each round evaluates the previous pick, which is not installed after the first round.
        // Twelve rounds without this reset would reach the sixth miss and pause the promotion.
        Props().GOTDDaysSeenWoInstallation = 0;  // no pause in between
        ASSERT_TRUE(promotion->isAvailableAndMustShow());
        picked.insert(promotion->promoPackageName());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"com.harbrook.wendmark", "com.harbrook.brockvale"}))
        << "the installed head falls back to the dynamic pick among the others";

    // The own game and every installed one leave nothing to pick.
    Apps().SetInstalled({"com.harbrook.corvane", "com.harbrook.wendmark", "com.harbrook.brockvale"});
    // A list that holds only the running title. It is not installed according to the list above,
    // so it must be refused for being the own game.
    Json own = Json::array({Json{{"name", "Ombrisa"}, {"package_name", "com.harbrook.ombrisa"}, {"asset", "o.png"}}});
    promotion->CheckAvailableAndPrepare(std::make_shared<Json>(own));
    EXPECT_FALSE(promotion->isAvailable);
    // The opposite case: three other games, all of them installed.
    promotion->CheckAvailableAndPrepare(std::make_shared<Json>(ThreeGames()));
    EXPECT_FALSE(promotion->isAvailable);
}

TEST_F(GameOfTheDayTest, AStoredPromotionThatIsNoObjectReadsAsNone) {
    // Valid JSON of the wrong kind, broken text and empty text must all count as no previous
    // promotion. The miss count shows it: an evaluated promotion would leave 1 instead of 0.
    for (const char* stored : {"null", "\"com.harbrook.corvane\"", "[1, 2]", "{broken", ""}) {
        SCOPED_TRACE(stored);
        // The copy in memory is dropped so that the check has to read the stored text. It is
        // dropped again at the end of the round, because the check has just made a new pick.
        promotion->currentPromoData.reset();
        Props().GOTDDaysSeenWoInstallation = 0;
        engine::PlayerPrefs::SetString(GameOfTheDay::current_promo_key, stored);
        Listed({}, ThreeGames(), ThreeGames());
        ASSERT_TRUE(promotion->isAvailableAndMustShow());
        EXPECT_EQ(Misses(), 0) << "no previous promotion was evaluated";
        promotion->currentPromoData.reset();
    }
    // An object left by an earlier run is evaluated.
    engine::PlayerPrefs::SetString(GameOfTheDay::current_promo_key, R"({"package_name": " com.harbrook.brockvale "})");
    // The count starts from 0 again, so the single miss below can only come from the stored
    // object, whose package name is padded with a space.
    Props().GOTDDaysSeenWoInstallation = 0;
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    EXPECT_EQ(Misses(), 1);
}

TEST_F(GameOfTheDayTest, NothingIsCheckedBeforeTheAnswerBelowTheLevelOrWithinADayOfAShowing) {
    // Each step removes the previous reason for a refusal and adds the next: no answer, an empty
    // promotion list, level 11, and a showing just now.
    EXPECT_FALSE(promotion->isAvailableAndMustShow()) << "no answer yet";
    Listed({}, ThreeGames(), Json::array());
    EXPECT_FALSE(promotion->isAvailableAndMustShow()) << "no promotions";
    Listed({}, ThreeGames(), ThreeGames());
    App::player->SetLevel(11);
    EXPECT_FALSE(promotion->isAvailableAndMustShow()) << "below level 12";
    App::player->SetLevel(20);
    // The level is back at 20 and games are listed, so only the recorded showing can refuse now.
    promotion->JustShown();
    EXPECT_FALSE(promotion->canShow());
    EXPECT_FALSE(promotion->isAvailableAndMustShow());
    EXPECT_EQ(Misses(), 0) << "a check that does not run changes nothing";
    // One second more than 24 hours ago, which is just past the daily limit.
    Props().GOTDLastShownTime = Now().AddHours(-24).AddSeconds(-1);
    EXPECT_TRUE(promotion->canShow());
}

TEST_F(GameOfTheDayTest, TheWindowShowsTheGameAndItsInstallOpensTheStorePage) {
    Json promos = ThreeGames();
    promos[0]["manual"] = true;
    Listed({}, ThreeGames(), promos);
    ASSERT_TRUE(promotion->isAvailableAndMustShow());
    MetaGameBehavior::Current().ShowUGUIMonolith<GameOfTheDayWindowUGUI>(false);
    RunFor(0.6);
    GameOfTheDayWindowUGUI* window = Showing<GameOfTheDayWindowUGUI>();
    ASSERT_NE(window, nullptr);
    // The window takes its name from the pick prepared above, which the manual flag fixed as the
    // first game.
    EXPECT_EQ(TextOf(window->gameNameLabel), "Corvane");
    EXPECT_TRUE(TextOf(window->rewardLabel).empty());
    EXPECT_TRUE(window->imageLoaded) << "the shipped icon";
    EXPECT_TRUE(window->iconImage->enabled());
    ASSERT_EQ(tracked.Of("GOTD Shown").size(), 1u);
    EXPECT_EQ(tracked.Of("GOTD Shown")[0]["Game Shown"], "Corvane");
    // The test never calls JustShown here; opening the window is what starts the daily limit.
    EXPECT_FALSE(promotion->canShow()) << "the showing is recorded";
    SaveShot("game_of_the_day");

    ASSERT_TRUE(Tapped(*window->installButton));
    ASSERT_EQ(Apps().OpenedApps().size(), 1u);
    // The second part is the campaign text handed to the store, which ends in the name of the
    // running title and not of the promoted one.
    EXPECT_EQ(Apps().OpenedApps()[0], (std::pair<std::string, std::string>{"com.harbrook.corvane",
                                                                            "utm_source=gameoftheweekOmbrisa"}));
    EXPECT_EQ(tracked.Of("GOTD Clicked").size(), 1u);
    RunFor(0.6);
    // The tap on install also closes the window, without a separate close by the player.
    EXPECT_EQ(Showing<GameOfTheDayWindowUGUI>(), nullptr);
}

TEST_F(GameOfTheDayTest, AnIconNameThatIsNoPlainFileNameIsNeitherLoadedNorDownloaded) {
    // A step out of the folder, a subfolder, a space, and the bare parent folder name.
    for (const char* asset : {"../corvane.png", "a/b.png", "x y.png", ".."}) {
        SCOPED_TRACE(asset);
        Json promos = Json::array({Json{{"name", "Odd"}, {"package_name", "com.example.odd"}, {"asset", asset}}});
        // Each window opened in this loop records a showing. Without this reset the daily limit
        // would refuse the check from the second name on. Four rounds give at most three misses,
        // so the pause after six is not reached.
        Props().GOTDLastShownTime = engine::DateTime::MinValue;
        Listed({}, ThreeGames(), promos);
        ASSERT_TRUE(promotion->isAvailableAndMustShow());
        MetaGameBehavior::Current().ShowUGUIMonolith<GameOfTheDayWindowUGUI>(false);
        RunFor(0.6);
        GameOfTheDayWindowUGUI* window = Showing<GameOfTheDayWindowUGUI>();
        ASSERT_NE(window, nullptr);
        // The extra half second gives a load or download time to arrive, so the checks below do
        // not pass merely because they came too early.
        RunFor(0.5);
        EXPECT_FALSE(window->imageLoaded);
        EXPECT_FALSE(window->iconImage->enabled());
        // The window is closed and given time to go, so the next round finds its own window and
        // not this one.
        window->CloseWindow();
        RunFor(0.6);
    }
}

}  // namespace
}  // namespace cross_promo_test
