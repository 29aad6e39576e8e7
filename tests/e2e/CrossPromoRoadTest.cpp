// The phrase title's lobby promotes the maker's other games: a level-20 player
// with one of three listed games installed boots against the stand-in
// back-end, meets the game of the day with its downloaded icon, installs it
// from there, and then collects the daily bonus of the installed game in the
// more-games popup opened from the feature menu. Real taps, headless; the two
// windows are photographed under screenshots/cross-promo/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ImageRequest.h"
#include "core/persistence/Player.h"
#include "core/persistence/PlayerProperties.h"
#include "engagement/GameOfTheDay.h"
#include "engagement/GameOfTheDayWindowUGUI.h"
#include "engagement/KVMoreGamesItem.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/KVMoreGamesPopup.h"
#include "ui/widgets/UGUINetworkedButton.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/FeatureMenuItem.h"
#include "events/framework/KVFeatureMenu.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "platform/Platform.h"
#include "platform/links/InstalledApps.h"
#include "services/InstalledAppsPlugin.h"
#include "tests/e2e/MainRoadFixture.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using harbrook::plugins::InstalledAppsPlugin;

constexpr const char* kPromoted = "com.harbrook.corvane";
constexpr const char* kInstalled = "com.harbrook.wendmark";

class CrossPromoRoad : public DeviceTest {
protected:
    CrossPromoRoad() { road = "cross-promo"; }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "cross-promo"; }

    void SetUp() override {
        // The packaged content without the promoted game's shipped icon, so
        // the game of the day has to download it.
        content_ = fs::temp_directory_path() /
                   ("hb-cross-promo-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(content_);
        fs::copy(HB_CONTENT_DIR, content_, fs::copy_options::recursive);
        fs::remove(content_ / "data/umbrella/precached/networkgameiconcorvane.png");
        UseTitle(Kavelin::GameNames::Ombrisa);
        DeviceTest::SetUp();
    }
    void TearDown() override {
        DeviceTest::TearDown();
        fs::remove_all(content_);
    }
    void DeviceStarted() override {
        engine::Resources::SetContentRoot(content_.string());
        platform::Platform::Current()->Apps()->SetInstalled({kInstalled});
    }

    static platform::InstalledApps& Apps() { return *platform::Platform::Current()->Apps(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static FeatureMenuItem* Item(KVFeatureMenu& menu, const std::string& name) {
        for (const auto& item : menu.Items())
            if (item && item->featureNameText && item->featureNameText->text() == name) return item.get();
        return nullptr;
    }

    fs::path content_;
};

TEST_F(CrossPromoRoad, PromotesTheGameOfTheDayAndPaysForInstalledGames) {
    PreparedPlayer player;
    player.level = 20;
    player.coins = 1000;
    player.device = "an-e2e-cross-promo";
    ASSERT_NO_FATAL_FAILURE(Prepare(player));
    // Three of the maker's games; the first is the manual pick.
    Control("PUT", "/test/network_games",
            Json{{"manual", true},
                 {"network_games",
                  Json::array({Json{{"name", "Corvane"}, {"package_name", kPromoted}, {"asset", "corvane.png"}},
                               Json{{"name", "Wendmark"}, {"package_name", kInstalled}, {"asset", "wendmark.png"}},
                               Json{{"name", "Brockvale"}, {"package_name", "com.harbrook.brockvale"},
                                    {"asset", "brockvale.png"}}})}});
    ASSERT_TRUE(Boot());
    ASSERT_NE(GameOfTheDay::Instance(), nullptr) << "the managers' loader makes the promotion";
    ASSERT_NE(KVMoreGamesManager::Instance(), nullptr);

    // Both lists are asked for once, and both answers come.
    ASSERT_TRUE(RunUntil([] { return InstalledAppsPlugin::Fetched() && InstalledAppsPlugin::NetworkPromos(); }, 20.0))
        << "no installed-apps answers";
    ASSERT_EQ(InstalledAppsPlugin::PackagesToCheck().size(), 3u);

    // The next lobby load's popup queue opens the game of the day: the boot's
    // own when the answers came before its queue ran, else the title's next
    // one (as when the player comes home from a level).
    if (!RunUntil([] { return Open<GameOfTheDayWindowUGUI>() != nullptr; }, 3.0))
        MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    auto* gotd = Await<GameOfTheDayWindowUGUI>("01-game-of-the-day", 30.0);
    ASSERT_NE(gotd, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gotd->imageLoaded; }, 20.0)) << "the icon never arrived";
    EXPECT_TRUE(gotd->iconImage && gotd->iconImage->enabled());
    EXPECT_TRUE(harbrook::net::ImageRequest::ImageInLocal("networkgameiconcorvane.png")) << "kept for the rows";
    EXPECT_EQ(TextOf(gotd->gameNameLabel), "Corvane");
    ASSERT_TRUE(Shot("01-game-of-the-day"));
    EXPECT_TRUE(ShotIsThere("01-game-of-the-day"));
    ASSERT_EQ(tracker.Count("GOTD Shown"), 1);
    EXPECT_EQ(tracker.Data("GOTD Shown")[0]["Game Shown"], "Corvane");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("gotd_last_shown_time"));
    EXPECT_GT(App::Player()->Properties().GOTDLastShownTime, engine::DateTime::MinValue);
    EXPECT_EQ(App::Player()->PromotedGames()[kPromoted], GameOfTheDay::NON_INSTALLED);
    EXPECT_EQ(Requests("POST", "/api/gotd").size(), 1u);
    EXPECT_EQ(Requests("GET", "/api/network_games").size(), 1u);

    // INSTALL opens the store page with the referrer, tracks and closes.
    ASSERT_TRUE(TapButton(gotd->installButton));
    ASSERT_EQ(Apps().OpenedApps().size(), 1u);
    EXPECT_EQ(Apps().OpenedApps()[0].first, kPromoted);
    EXPECT_EQ(Apps().OpenedApps()[0].second, "utm_source=gameoftheweekOmbrisa");
    ASSERT_EQ(tracker.Count("GOTD Clicked"), 1);
    EXPECT_EQ(tracker.Data("GOTD Clicked")[0]["Game Shown"], "Corvane");
    ASSERT_TRUE(RunUntil([] { return Open<GameOfTheDayWindowUGUI>() == nullptr; }, 5.0));

    // The feature menu, opened the title's way, offers the bonus.
    engine::GameObject* menuObject = MetaGameBehavior::Current().OpenPauseMenu();
    ASSERT_NE(menuObject, nullptr);
    KVFeatureMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (menu = Open<KVFeatureMenu>()) != nullptr; }, 5.0));
    RunWithIo(0.6);
    FeatureMenuItem* more = Item(*menu, "MORE GAMES");
    ASSERT_NE(more, nullptr) << VisibleLabels();
    ASSERT_FALSE(more->actionableIcons.empty());
    EXPECT_TRUE(more->actionableIcons[0] && more->actionableIcons[0]->gameObject().activeInHierarchy())
        << "a bonus waits";
    ASSERT_TRUE(TapCentreOf(more->gameObject()));

    auto* popup = Await<KVMoreGamesPopup>("02-more-games", 10.0);
    ASSERT_NE(popup, nullptr);
    RunWithIo(0.5);
    EXPECT_EQ(Open<KVFeatureMenu>(), nullptr) << "the menu closed";
    std::vector<std::string> names, states;
    for (const auto& item : popup->items) {
        if (!item || !item->gameObject().activeInHierarchy()) continue;
        names.push_back(TextOf(item->nameText));
        states.push_back(Shown(item->installedGroup) ? "INSTALLED" : Shown(item->installButton) ? "INSTALL" : "?");
        EXPECT_TRUE(item->imageLoaded) << TextOf(item->nameText) << ": pre-cached, or saved by the game of the day";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Corvane", "Wendmark", "Brockvale"}));
    EXPECT_EQ(states, (std::vector<std::string>{"INSTALL", "INSTALLED", "INSTALL"}));
    EXPECT_EQ(TextOf(popup->currentBonusText), "5");
    EXPECT_TRUE(Shown(popup->bonusRewardBox));
    EXPECT_FALSE(Shown(popup->closeButton)) << "the bonus is collected first";
    EXPECT_EQ(TextOf(popup->descriptionText), "Earn 5 coins every day for each game installed");
    ASSERT_TRUE(Shot("02-more-games"));
    EXPECT_TRUE(ShotIsThere("02-more-games"));

    // COLLECT pays 5 coins and starts the countdown; close comes back.
    const long long before = Coins();
    const int freeCoins = tracker.Count("Free Coins");
    ASSERT_TRUE(TapButton(popup->collectButton));
    EXPECT_EQ(Coins(), before + 5);
    ASSERT_EQ(tracker.Count("Free Coins"), freeCoins + 1);
    EXPECT_EQ(tracker.Data("Free Coins").back()["Source"], "MoreGamesBonus");
    ASSERT_TRUE(RunUntil([&] { return Shown(popup->closeButton) && Shown(popup->countdownTimer); }, 3.0));
    const std::string countdown = TextOf(popup->countdownTimer);
    EXPECT_TRUE(countdown == "24:00:00" || countdown.rfind("23:59:", 0) == 0) << countdown;
    EXPECT_FALSE(Shown(popup->collectText));
    ASSERT_TRUE(Shot("03-collected"));
    ASSERT_TRUE(TapButton(popup->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<KVMoreGamesPopup>() == nullptr; }, 5.0));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(KVMoreGamesManager::kNoInstallDaysKey, 0), 0)
        << "the side-menu popup counts no showing";
    EXPECT_TRUE(Apps().OpenedApps().size() == 1u);
}

}  // namespace
}  // namespace e2e
