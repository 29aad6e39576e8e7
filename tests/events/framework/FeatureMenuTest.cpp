// The side menu: its fixed buttons and ways out, the feature items with their
// locks, levels and badges, and the offline message of the items that need
// the back-end.
#include <gtest/gtest.h>

#include "core/app/KVSettingsMiniPopup.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/FeatureMenuItem.h"
#include "events/framework/KVFeatureMenu.h"
#include "services/AmplitudePluginHelper.h"
#include "services/InstalledAppsPlugin.h"
#include "social/competition/KVLeaderboardManager.h"
#include "tests/events/framework/EventScreensFixture.h"
#include "ui/windows/KVMessagePopup.h"
#include "ui/windows/LevelCompletePopup.h"

namespace event_screens_test {
namespace {

// Each test opens the menu over a loaded lobby, taps its real buttons and checks which windows,
// actions and scene loads follow. Scene loads are recorded in `meta`, which also decides what
// scene the menu believes it is in.
class FeatureMenuTest : public EventScreensTest {
protected:
    void SetUp() override {
        EventScreensTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Game;
        // The ping result is static and outlives a test. The offline test sets it to false, so it
        // is put back to online here before each one.
        NetworkConnectivityPinger::_LastPingSuccess = true;
    }
    // Both actions are attached before any frame runs, so they are in place by the time a button
    // can be tapped. As the result is looked up after the frames, null means that the menu did not
    // stay open.
    KVFeatureMenu* Open(std::function<void()> nonHome = nullptr, std::function<void()> home = nullptr) {
        auto* menu = MetaGameBehavior::Current().ShowUGUIMonolith<KVFeatureMenu>(false);
        if (menu) {
            menu->OnNonHomeCloseAction = std::move(nonHome);
            menu->OnGotoHomeAction = std::move(home);
        }
        RunFor(0.5);
        return ShownWindow<KVFeatureMenu>();
    }
    // The built item whose name reads `name`, or null.
    static FeatureMenuItem* Item(KVFeatureMenu& menu, const std::string& name) {
        // Compares with the displayed text, which Setup turns into capitals, so callers must pass
        // capitals. Null entries are skipped.
        for (const auto& item : menu.Items())
            if (item && item->featureNameText->text() == name) return item.get();
        return nullptr;
    }
    // An empty reference counts as hidden. The object's own flag is read, so a hidden parent does
    // not matter here.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    // Searches by title among the live message popups, because the type alone would not tell this
    // message from another one; disabled popups are passed over.
    static KVMessagePopup* InternetMessage() {
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->isActiveAndEnabled() && m->title && m->title->text() == "INTERNET REQUIRED") return m;
        return nullptr;
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
};

TEST_F(FeatureMenuTest, TheHomeButtonReadsQuitInTheLobbyAndHomeElsewhere) {
    struct Case {
        SceneType scene;
        const char* text;
    };
    LoadLobby(8);
    for (const Case c : {Case{SceneType::Lobby, "QUIT"}, Case{SceneType::Game, "HOME"}}) {
        SCOPED_TRACE(c.text);
        meta->activeScene = c.scene;
        KVFeatureMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->homeButtonText->text(), c.text);
        // The menu is closed between the cases so that the next one is opened under the new scene.
        menu->Close();
        RunFor(0.5);
    }
}

TEST_F(FeatureMenuTest, TheLeagueItemIsLockedWithItsLevelBelowTheLeagueUnlockLevel) {
    struct Case {
        int level;
        bool locked;
    };
    for (const Case c : {Case{5, true}, Case{6, false}}) {
        SCOPED_TRACE(c.level);
        // The lobby is loaded anew per case because the player's level is set with it. Levels 5
        // and 6 lie on both sides of the unlock level, so reaching it exactly is enough.
        LoadLobby(c.level);
        KVFeatureMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        FeatureMenuItem* league = Item(*menu, "THE LEAGUE");
        ASSERT_NE(league, nullptr) << "the league is the first item";
        EXPECT_EQ(menu->Items().front().get(), league);
        EXPECT_EQ(Shown(league->lockImage), c.locked);
        EXPECT_EQ(league->itemInteractable, !c.locked);
        EXPECT_TRUE(Shown(league->featureUnlockLevelHolder));
        // The level holder is visible in both cases, but its text is checked for the locked item
        // alone.
        if (c.locked) {
            EXPECT_EQ(league->featureUnlockLevel->text(), "LVL 6");
        }
        menu->Close();
        RunFor(0.5);
    }
}

TEST_F(FeatureMenuTest, ItemSetupShowsLevelsLocksAndBadgesByItsConfiguration) {
    LoadLobby(8);
    KVFeatureMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    FeatureMenuItem* item = menu->Items().front().get();
    struct Case {
        bool enabled, actionable;
        int level;
        bool lock, badge, levelShown;
    };
    // The lock shows when the item is disabled. The badge needs both enabled and actionable, so
    // {false, true, 12} has a lock and no badge. The level shows from 0 upwards and -1 hides it,
    // whatever the other two say.
    const Case cases[] = {
        {true, true, 0, false, true, true},   {true, false, 0, false, false, true},
        {false, true, 12, true, false, true}, {true, false, -1, false, false, false},
        {false, false, -1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enabled << c.actionable << c.level);
        KVFeatureMenu::FeatureMenuItemConfig config;
        config.enabled = c.enabled;
        config.featureActionable = c.actionable;
        config.featureUnlockLevel = c.level;
        config.featureNameText = "Ad Control";
        // One and the same item is set up again for each row, so a lock, badge or level left over
        // from the row before would be caught.
        item->Setup(config);
        EXPECT_EQ(Shown(item->lockImage), c.lock);
        EXPECT_EQ(item->actionableIcons[0]->gameObject().activeSelf(), c.badge);
        EXPECT_EQ(Shown(item->featureUnlockLevelHolder), c.levelShown);
        EXPECT_EQ(item->featureNameText->text(), "AD CONTROL");
    }
}

TEST_F(FeatureMenuTest, AnItemPressRunsItsActionOnlyWhenEnabled) {
    LoadLobby(8);
    KVFeatureMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    FeatureMenuItem* item = menu->Items().front().get();
    int pressed = 0;
    KVFeatureMenu::FeatureMenuItemConfig config;
    config.onClickAction = [&] { ++pressed; };
    config.enabled = false;
    item->Setup(config);
    // The tap has to land on the disabled item as well. The count of zero then means that the item
    // held its action back, not that the press missed it.
    ASSERT_TRUE(Tapped(item->gameObject()));
    EXPECT_EQ(pressed, 0);
    config.enabled = true;
    item->Setup(config);
    ASSERT_TRUE(Tapped(item->gameObject()));
    EXPECT_EQ(pressed, 1);
}

TEST_F(FeatureMenuTest, TooFewBadgeImagesLogAndLeaveTheItemHalfSetUp) {
    LoadLobby(8);
    KVFeatureMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    FeatureMenuItem* item = menu->Items().front().get();
    const std::string before = item->featureNameText->text();
    KVFeatureMenu::FeatureMenuItemConfig config;
    config.enabled = true;
    config.featureNameText = "Pets";
    // Two custom icons are more than the item has images for. Setup writes the interactable flag
    // first, then compares the counts, logs once and returns, so the name and whatever follows
    // keep their old values.
    config.customActionableIcons = {"UI/Lobby/icon_store", "UI/Lobby/icon_events"};
    item->Setup(config);
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "Actionable icons setup needed in the Feature Menu Item."), 1);
    EXPECT_EQ(item->featureNameText->text(), before) << "the rest stays unset";
    EXPECT_TRUE(item->itemInteractable) << "set before the check";
}

TEST_F(FeatureMenuTest, TheMoreGamesItemWaitsForTheInstalledAppsCheck) {
    LoadLobby(20);  // the more-games unlock level
    KVFeatureMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Item(*menu, "MORE GAMES"), nullptr);
    menu->Close();
    RunFor(0.5);

    // The answer is handed in directly, without a network. It arrives between two openings, so the
    // second menu is built with the check already done; level 20 alone was not enough for the
    // first one.
    harbrook::plugins::InstalledAppsPlugin::OnNetworkGamesResponse(std::make_shared<engine::Json>(engine::ParseJson(
        R"({"success": true, "network_games": [{"name": "Tile Tales", "package_name": "com.example.tiles", "asset": "tiles"}]})")));
    menu = Open();
    ASSERT_NE(menu, nullptr);
    FeatureMenuItem* more = Item(*menu, "MORE GAMES");
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(Shown(more->lockImage));
}

TEST_F(FeatureMenuTest, CloseRunsTheNonHomeActionAndHomeRunsTheHomeActionInstead) {
    LoadLobby(8);
    std::vector<std::string> ran;
    KVFeatureMenu* menu = Open([&] { ran.push_back("non-home"); }, [&] { ran.push_back("home"); });
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tapped(menu->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"non-home"}));
    EXPECT_TRUE(meta->loads.empty());

    ran.clear();
    // The home action notes whether the scene load was already recorded when it ran. The single
    // entry "home after load" thus proves both the order, load first and action second, and that
    // the non-home action was left out.
    menu = Open([&] { ran.push_back("non-home"); }, [&] { ran.push_back(meta->loads.empty() ? "home" : "home after load"); });
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tapped(menu->homeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"home after load"}));
    EXPECT_EQ(meta->loads, (std::vector<SceneType>{SceneType::Lobby}));
    EXPECT_EQ(ShownWindow<KVFeatureMenu>(), nullptr);
}

// Close runs first and must leave the popup alive; home runs second and must destroy it. The pass
// for close ends by closing the popup itself, so that the home pass starts without a leftover.
TEST_F(FeatureMenuTest, FromALevelCompletePopupHomeClosesItTooWhileCloseBringsItBack) {
    LoadLobby(8);
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "close");
        // Set to true so that the reset made on the way home can be seen; the close button has to
        // leave it alone.
        KVLeaderboardManager::LeagueInfoAlreadyUpdated = true;
        auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<KVLevelCompletePopup>(false);
        ASSERT_NE(window, nullptr);
        RunFor(0.5);
        // Tells a destroyed popup from one that is merely hidden: it turns empty in the first case
        // and stays valid in the second.
        engine::Ref<KVLevelCompletePopup> popup(window);
        // Opened through the popup's own stacking call instead of Open(), because that is what
        // links the menu to the popup underneath.
        window->GetComponent<LevelCompletePopup>()->OpenStackingMonolith("KVFeatureMenu");
        RunFor(0.5);
        KVFeatureMenu* menu = ShownWindow<KVFeatureMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->levelCompletePopup);
        ASSERT_TRUE(Tapped(home ? menu->homeButton->gameObject() : menu->closeButton->gameObject()));
        RunFor(0.5);
        if (home) {
            EXPECT_FALSE(popup) << "closed for good";
            EXPECT_FALSE(KVLeaderboardManager::LeagueInfoAlreadyUpdated);
        } else {
            ASSERT_TRUE(popup);
            EXPECT_TRUE(popup->gameObject().activeInHierarchy()) << "back after the menu";
            EXPECT_TRUE(KVLeaderboardManager::LeagueInfoAlreadyUpdated);
            popup->CloseWindow();
            RunFor(0.5);
        }
    }
}

TEST_F(FeatureMenuTest, OfflineTheLeagueItemExplainsAndItsOkReopensTheMenuWithTheSameAction) {
    LoadLobby(8);
    int nonHome = 0;
    KVFeatureMenu* menu = Open([&] { ++nonHome; });
    ASSERT_NE(menu, nullptr);
    // The connection drops after the menu is open, so it has to be the press that looks at the
    // connection, not the building of the item.
    NetworkConnectivityPinger::_LastPingSuccess = false;
    FeatureMenuItem* league = Item(*menu, "THE LEAGUE");
    ASSERT_NE(league, nullptr);
    ASSERT_TRUE(Tapped(league->gameObject()));
    RunFor(0.5);
    KVMessagePopup* message = InternetMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->message->text(),
              "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!");
    EXPECT_EQ(ShownWindow<KVFeatureMenu>(), nullptr);
    // The menu has closed, yet its non-home action has not run. It is carried over to the menu
    // that OK reopens and runs once when that one is closed, hence 0 here and 1 at the end.
    EXPECT_EQ(nonHome, 0) << "the action goes on with the reopened menu";
    EXPECT_TRUE(MainQueue().empty() || MainQueue().front().find("KVLeaguesLoadingPopup") == std::string::npos);

    ASSERT_TRUE(Tapped(message->response_buttons[0]->gameObject()));
    RunFor(0.5);
    menu = ShownWindow<KVFeatureMenu>();
    ASSERT_NE(menu, nullptr) << "OK brings the menu back";
    ASSERT_TRUE(Tapped(menu->closeButton->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(nonHome, 1);
}

TEST_F(FeatureMenuTest, OnlineTheLeagueItemOpensTheLeaguesLoadingAndClosesTheMenu) {
    LoadLobby(8);
    int nonHome = 0;
    KVFeatureMenu* menu = Open([&] { ++nonHome; });
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tapped(Item(*menu, "THE LEAGUE")->gameObject()));
    RunFor(0.5);
    EXPECT_EQ(ShownWindow<KVFeatureMenu>(), nullptr);
    // Leaving for the leagues is not going home, so the non-home action runs.
    EXPECT_EQ(nonHome, 1);
    EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint,
              AmplitudePluginHelper::FeatureAccessPoints::leagues_featuremenu_leagues_button);
    bool loading = false;
    // The whole queue is searched, since the loading window need not be at its front.
    for (const std::string& name : MainQueue()) loading = loading || name.find("KVLeaguesLoadingPopup") != std::string::npos;
    EXPECT_TRUE(loading);
}

TEST_F(FeatureMenuTest, SettingsOpensOnTopOfTheMenu) {
    LoadLobby(8);
    KVFeatureMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Tapped(menu->settingsButton->gameObject()));
    RunFor(0.5);
    EXPECT_NE(ShownWindow<KVSettingsMiniPopup>(), nullptr);
    // Comparing the pointers shows that it is the same menu, not a second one opened in its place.
    EXPECT_EQ(ShownWindow<KVFeatureMenu>(), menu) << "the menu stays under it";
}

}  // namespace
}  // namespace event_screens_test
