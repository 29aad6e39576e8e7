// The cross-promotion bonus: the daily collect and its countdown, the pause
// after showings without an install, the knobs, and the rows' install road.
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "engagement/KVMoreGamesItem.h"
#include "engagement/KVMoreGamesPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "tests/engagement/CrossPromoFixture.h"

namespace cross_promo_test {
namespace {

using M = KVMoreGamesManager;

// Gives the tests two ways to open the popup, a player-like close and a readable list of rows. How
// the popup is opened matters: closes are counted towards the pause only when it came from the
// bonus flow, so a test must pick its opener with care. Both openers return null when nothing
// showed.
class MoreGamesTest : public CrossPromoTest {
protected:
    // The popup the daily-bonus flow opens, once it rests on screen.
    KVMoreGamesPopup* FromBonusFlow() {
        // Runs the flow's own checks first, so under a pause no popup opens and the result is
        // null. The 0.6 s lets the opening finish before buttons are tapped.
        M::ShowPopupDuringBonusCollectFlow();
        RunFor(0.6);
        return Showing<KVMoreGamesPopup>();
    }
    // Opens the window directly, without asking ReadyToShowInBonusFlow, which is why it still
    // works during a pause.
    KVMoreGamesPopup* FromMenu() {
        MetaGameBehavior::Current().ShowUGUIMonolith<KVMoreGamesPopup>(false);
        RunFor(0.6);
        return Showing<KVMoreGamesPopup>();
    }
    // Closes it as the player does, once a close shows.
    void CloseIt(KVMoreGamesPopup& popup) {
        // The close button is hidden while coins wait, so a test with an installed game must
        // collect before calling this. An ASSERT here ends only this helper; the calling test runs
        // on.
        ASSERT_TRUE(Shown(popup.closeButton));
        ASSERT_TRUE(Tapped(*popup.closeButton));
        RunFor(0.6);
        ASSERT_EQ(Showing<KVMoreGamesPopup>(), nullptr);
    }
    // Turns the visible rows into strings such as "Wendmark INSTALLED", in the order of
    // popup.items, so one comparison covers names, order and install state.
    static std::vector<std::string> Rows(const KVMoreGamesPopup& popup) {
        std::vector<std::string> rows;
        // Null and inactive items are left out, so only rows on screen are compared.
        for (const auto& item : popup.items)
            if (item && item->gameObject().activeInHierarchy())
                rows.push_back(TextOf(item->nameText) + (Shown(item->installedGroup) ? " INSTALLED" : " INSTALL"));
        return rows;
    }
};

TEST_F(MoreGamesTest, AFirstPlayerWithAnInstalledGameCollectsAtOnceThenWaitsADay) {
    // The first argument holds the installed packages, the second the games on offer. One
    // installed game at 5 coins each gives the total of 5 checked below.
    Listed({"com.harbrook.wendmark"}, ThreeGames());
    EXPECT_TRUE(M::CanShowMoreGames());
    EXPECT_EQ(M::gamesInstalled, 1) << "counted on the wrapper's answer";
    EXPECT_EQ(M::GetTotalBonus(), 5);
    EXPECT_TRUE(M::CanCollect()) << "the collect time starts at the minimum date";
    ASSERT_TRUE(M::ReadyToShowInBonusFlow());

    KVMoreGamesPopup* popup = FromBonusFlow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(M::popupShowingFromBonusCollect);
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"Corvane INSTALL", "Wendmark INSTALLED", "Brockvale INSTALL"}));
    for (const auto& item : popup->items) EXPECT_TRUE(item->imageLoaded) << "the shipped icons";
    EXPECT_EQ(TextOf(popup->currentBonusText), "5");
    EXPECT_TRUE(Shown(popup->bonusRewardBox));
    EXPECT_TRUE(Shown(popup->collectText));
    EXPECT_FALSE(Shown(popup->countdownTimer));
    EXPECT_FALSE(Shown(popup->closeButton)) << "coins wait: collect first";
    SaveShot("more_games_popup");

    ASSERT_TRUE(Tapped(*popup->collectButton));
    // The player starts with 1000 credits, so the bonus of 5 makes 1005. Exactly one "Free Coins"
    // event must go with it.
    EXPECT_EQ(App::player->credits, engine::Decimal(1005));
    const std::vector<Json> paid = tracked.Of("Free Coins");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["Source"], "MoreGamesBonus");
    EXPECT_FALSE(popup->collectButton->interactable());
    EXPECT_FALSE(M::CanCollect());
    // A second may tick over between the tap and the reading, so both texts are accepted.
    EXPECT_TRUE(TextOf(popup->countdownTimer) == "24:00:00" || TextOf(popup->countdownTimer) == "23:59:59")
        << TextOf(popup->countdownTimer);
    EXPECT_TRUE(Shown(popup->closeButton)) << "the window stays, with its close back";
    EXPECT_FALSE(Shown(popup->collectText));

    RunFor(95);  // the countdown follows the clock on its 30-frame refresh
    const std::string left = TextOf(popup->countdownTimer);
    // 95 s is 1:35, and 24:00:00 less 1:35 is 23:58:25. The two later values allow for a label
    // that started a second down and for the time the frames take.
    EXPECT_TRUE(left == "23:58:25" || left == "23:58:24" || left == "23:58:23") << left;
    SaveShot("more_games_collected");

    // The collect time is stored: a later run still waits.
    const engine::DateTime next = M::NextMoreGamesCollectTime();
    // The expected wait is 24 - 0.026 = 23.974 hours. The tolerance of 0.01 hours is 36 seconds,
    // tight enough to notice if the 95 seconds were not counted.
    EXPECT_NEAR((next - Now()).TotalHours(), 24.0 - 95.0 / 3600, 0.01);
    EXPECT_TRUE(CPlayerPrefs::HasKey(M::kCollectTimeKey));
    CloseIt(*popup);
    EXPECT_EQ(M::ConsecutiveNoInstallDays(), 0) << "an install resets the count";
}

TEST_F(MoreGamesTest, WithNoneInstalledTheBoxHidesAndCollectingNothingStillStartsTheWait) {
    Listed({}, ThreeGames());
    KVMoreGamesPopup* popup = FromBonusFlow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"Corvane INSTALL", "Wendmark INSTALL", "Brockvale INSTALL"}));
    EXPECT_FALSE(Shown(popup->bonusRewardBox));
    EXPECT_TRUE(Shown(popup->closeButton));
    // A bonus of zero leaves the button usable: the tap pays nothing, credits stay at 1000, yet it
    // uses up the day's collection just as a paid one does.
    EXPECT_TRUE(popup->collectButton->interactable());
    ASSERT_TRUE(Tapped(*popup->collectButton));
    EXPECT_EQ(App::player->credits, engine::Decimal(1000));
    EXPECT_FALSE(M::CanCollect());
    EXPECT_TRUE(TextOf(popup->countdownTimer) == "24:00:00" || TextOf(popup->countdownTimer) == "23:59:59")
        << TextOf(popup->countdownTimer);
}

TEST_F(MoreGamesTest, SevenBonusFlowClosesWithoutAnInstallPauseTheOffer) {
    // Any purchase total above zero, here 4.99, is meant to select the longer delay; the two rows
    // pin 14 and 21 days.
    const struct {
        const char* name;
        float purchased;
        int days;
    } cases[] = {{"non-purchaser", 0, 14}, {"purchaser", 4.99f, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with a pause in force. Without removing it and zeroing the count,
        // the second case could not open its first popup.
        CPlayerPrefs::DeleteKey(M::kBonusShowTimeKey);
        M::SetConsecutiveNoInstallDays(0);
        App::player->total_purchased = c.purchased;
        Listed({}, ThreeGames());
        for (int shown = 1; shown <= 7; ++shown) {
            // Each showing waits for its day, as the bonus flow's would.
            M::SetNextMoreGamesCollectTime(engine::DateTime::MinValue);
            KVMoreGamesPopup* popup = FromBonusFlow();
            ASSERT_NE(popup, nullptr) << "showing " << shown;
            CloseIt(*popup);
            // The count runs 1 to 6 and the seventh close sets it back to 0 as the pause begins,
            // so the next round starts afresh.
            EXPECT_EQ(M::ConsecutiveNoInstallDays(), shown == 7 ? 0 : shown);
        }
        // The tolerance of 0.001 days is about 86 seconds, room for the time that passes after the
        // close.
        EXPECT_NEAR((M::NextMoreGamesBonusShowTime() - Now()).TotalDays(), c.days, 0.001);
        // The default of -1 tells a stored 0 from a missing key: the reset must write the zero.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(M::kNoInstallDaysKey, -1), 0);
        // Clears the daily wait so that the refusal below can come only from the pause.
        M::SetNextMoreGamesCollectTime(engine::DateTime::MinValue);
        EXPECT_FALSE(M::ReadyToShowInBonusFlow()) << "paused";
        M::ShowPopupDuringBonusCollectFlow();
        RunFor(0.6);
        EXPECT_EQ(Showing<KVMoreGamesPopup>(), nullptr);
        // The side menu still opens it.
        KVMoreGamesPopup* popup = FromMenu();
        ASSERT_NE(popup, nullptr);
        CloseIt(*popup);
    }
}

TEST_F(MoreGamesTest, ALoweredThresholdWaitsForAnInstallAndAnInstallLiftsThePause) {
    Listed({}, ThreeGames());
    // The count starts above the new threshold of 3. Closes take it to 6 and 7, neither equal to
    // 3, so no pause is set; 7 also shows that the former threshold no longer applies.
    M::SetConsecutiveNoInstallDays(5);
    M::DigestMoreGamesKnobs(std::make_shared<Json>(Json{{"c_days", 3}}));
    ASSERT_EQ(M::consecutiveDaysPauseThreshold, 3);
    for (int expected : {6, 7}) {
        M::SetNextMoreGamesCollectTime(engine::DateTime::MinValue);
        KVMoreGamesPopup* popup = FromBonusFlow();
        ASSERT_NE(popup, nullptr);
        CloseIt(*popup);
        EXPECT_EQ(M::ConsecutiveNoInstallDays(), expected) << "the test is equality";
        EXPECT_EQ(M::NextMoreGamesBonusShowTime(), engine::DateTime::MinValue);
    }

    // Paused by an earlier run, the player installs a game and meets the
    // popup again (from the side menu nothing is counted, then the flow).
    M::SetNextMoreGamesBonusShowTime(Now().AddDays(10));
    Listed({"com.harbrook.brockvale"}, ThreeGames());
    KVMoreGamesPopup* menu = FromMenu();
    ASSERT_NE(menu, nullptr);
    // Collecting first is required: with one game installed, the close button stays hidden until
    // the coins are taken.
    ASSERT_TRUE(Tapped(*menu->collectButton));
    CloseIt(*menu);
    EXPECT_EQ(M::ConsecutiveNoInstallDays(), 7) << "the side menu counts nothing";
    EXPECT_GT(M::NextMoreGamesBonusShowTime(), Now());

    // The flag is what HandlePopupClosed goes by. Raising it by hand avoids opening the flow right
    // after a collection has started the day's wait.
    M::popupShowingFromBonusCollect = true;  // a bonus-flow popup of that day
    M::HandlePopupClosed();
    EXPECT_EQ(M::ConsecutiveNoInstallDays(), 0);
    EXPECT_EQ(M::NextMoreGamesBonusShowTime(), engine::DateTime::MinValue);
    EXPECT_FALSE(CPlayerPrefs::HasKey(M::kBonusShowTimeKey)) << "the pause is removed";
    EXPECT_FALSE(M::popupShowingFromBonusCollect);
}

TEST_F(MoreGamesTest, KnobsGateAndShapeTheOffer) {
    Listed({"com.harbrook.wendmark", "com.harbrook.corvane"}, ThreeGames());
    // Covers the accepted and refused forms: the string "25" and the number 7 are taken, while "x"
    // and 3.5 leave the earlier values of 7 and 14 in place.
    M::DigestMoreGamesKnobs(std::make_shared<Json>(
        Json{{"lvl", "25"}, {"rew", 7}, {"c_days", "x"}, {"np_del", 3.5}, {"p_del", 30}}));
    EXPECT_EQ(M::unlockLevel, 25);
    EXPECT_EQ(M::AmountPerInstall, 7);
    EXPECT_EQ(M::consecutiveDaysPauseThreshold, 7) << "unparsable: unchanged";
    EXPECT_EQ(M::nonPurchaserDelay, 14) << "no integer: unchanged";
    EXPECT_EQ(M::purchaserDelay, 30);
    const Json debug = Json::parse(M::GetDebugData());
    // The debug data keeps the raw knob beside the parsed one, hence the string "25" here and the
    // integer 25 below.
    EXPECT_EQ(debug["knobs"]["lvl"], "25");
    EXPECT_EQ(debug["parsed knobs"]["lvl"], 25);

    EXPECT_FALSE(M::IsAvailable()) << "level 20 of 25";
    EXPECT_FALSE(M::CanShowMoreGames());
    EXPECT_FALSE(M::ReadyToShowInBonusFlow());
    EXPECT_EQ(Json::parse(M::GetDebugData())["Can Show"]["IsAvailable"], false);
    App::player->SetLevel(25);
    // Counts the installed games again after the level change: two games at 7 coins make 14.
    M::Refresh();
    EXPECT_EQ(M::GetTotalBonus(), 14) << "two installed at 7";
    M::DigestMoreGamesKnobs(std::make_shared<Json>(Json{{"lvl", -1}}));
    // At level 500 a plain "level reached" comparison with -1 would pass, so the refusal shows
    // that -1 is handled as a switch.
    App::player->SetLevel(500);
    EXPECT_FALSE(M::IsAvailable()) << "-1 switches it off";

    // An empty list shows nothing at any level.
    M::DigestMoreGamesKnobs(std::make_shared<Json>(Json{{"lvl", 1}}));
    Listed({}, Json::array());
    EXPECT_FALSE(M::CanShowMoreGames());
}

TEST_F(MoreGamesTest, RowsOpenTheGameWithTheBonusReferrerOrAskForTheInternet) {
    Listed({"com.harbrook.wendmark"}, ThreeGames());
    KVMoreGamesPopup* popup = FromMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 3u);
    // Items follow the list's order: index 0 is a game not installed and index 1 the installed
    // one, the two cases the taps compare.
    KVMoreGamesItem& corvane = *popup->items[0];
    KVMoreGamesItem& wendmark = *popup->items[1];

    ASSERT_TRUE(TappedNetworked(*corvane.installButton));
    ASSERT_EQ(Apps().OpenedApps().size(), 1u);
    EXPECT_EQ(Apps().OpenedApps()[0], (std::pair<std::string, std::string>{"com.harbrook.corvane",
                                                                            "utm_source=networkbonusOmbrisa"}));

    Offline(true);
    ASSERT_TRUE(TappedNetworked(*corvane.rowButton));
    RunFor(0.6);
    // The count stays at the 1 from the online tap, so the offline tap led to the message instead.
    EXPECT_EQ(Apps().OpenedApps().size(), 1u) << "offline, an uninstalled game opens nothing";
    KVMessagePopup* message = InternetMessage();
    ASSERT_NE(message, nullptr);
    // The message must be dismissed before the next tap; otherwise the final null check could find
    // this one still open.
    message->OnDialogClick(0);
    RunFor(0.6);

    // An installed game opens without the internet.
    ASSERT_TRUE(TappedNetworked(*wendmark.rowButton));

    ASSERT_EQ(Apps().OpenedApps().size(), 2u);
    EXPECT_EQ(Apps().OpenedApps()[1].first, "com.harbrook.wendmark");
    EXPECT_EQ(InternetMessage(), nullptr);
    Offline(false);
}

TEST_F(MoreGamesTest, AnIconNameThatIsNoPlainFileNameShowsNoIcon) {
    // The first asset name carries a path, "../corvane.png". The second row is the control: its
    // icon loads, so the missing first icon is not a general loading failure.
    Listed({}, Json::array({Json{{"name", "Odd"}, {"package_name", "com.example.odd"}, {"asset", "../corvane.png"}},
                            Game("Brockvale")}));
    KVMoreGamesPopup* popup = FromMenu();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 2u);
    EXPECT_FALSE(popup->items[0]->imageLoaded);
    EXPECT_TRUE(popup->items[1]->imageLoaded);
}

}  // namespace
}  // namespace cross_promo_test
