// The player page: its rows' edge cases as one table, the bucket's reload of
// the game scene only, the golden currency through whichever managers run,
// and the account reset's folder removal, which never leaves the data folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/persistence/PlayerProperties.h"
#include "core/app/SceneDictator.h"
#include "engine/ui/Text.h"
#include "devtools/SROptions_Player.h"
#include "engine/prefs/PlayerPrefs.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "store/currency/GoldenApplesManager.h"
#include "tests/devtools/panel/DebugPanelFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace debug_panel_test {
namespace {

namespace fs = std::filesystem;

// The live events, as far as the level steps reach them.
class HeardLevels : public KavelinEventsController {
public:
    // Only records the step and leaves out the base behaviour, so a test can see what was passed
    // on, including a step that the level itself could not follow.
    void HackAddLevels(int levels) override { heard.push_back(levels); }
    std::vector<int> heard;
};

class PlayerPageTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        Instantiate();
        page = &SROptions_Player::Instance();
    }
    // Looks a row up by member name, not by caption. A missing row fails the test but still
    // returns an empty row, and that one is static so that the returned reference stays valid
    // after the call.
    const platform::debugconsole::Row& Row(const std::string& member) {
        const auto* row = page->Find(member);
        EXPECT_NE(row, nullptr) << member;
        static const platform::debugconsole::Row none;
        return row ? *row : none;
    }
    void Press(const std::string& member) {
        const auto& row = Row(member);
        if (row.invoke) row.invoke();
    }
    static int Level() { return MetaGameBehavior::Current().PlayerLevel(); }
    SROptions_Player* page = nullptr;
};

TEST_F(PlayerPageTest, EdgeCasesOfTheWalletAndTheLevel) {
    // The live events and the stars manager must be running before any row is pressed. The level
    // steps are reported to the first, and the star rows grant nothing while no manager runs.
    auto& events = engine::GameObject::Create("Events")->AddComponent<HeardLevels>();
    engine::GameObject::Create("Stars")->AddComponent<ZBLStarsManager>();
    Step(1);
    Player& player = *App::player;
    // Halves are cut differently for coins and stars. 7 coins become 3 or 10, the whole parts of
    // 3.5 and 10.5. For stars the removed part is cut instead: 3 of 7 go and 4 remain.
    // Subtractions stop at 0, so 40 gems less 100 leave 0.
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"-1 at level 1", [] { MetaGameBehavior::Current().SetPlayerLevel(1); }, [&] { Press("Level-1"); },
         [&] {
             EXPECT_EQ(Level(), 1);
             EXPECT_EQ(events.heard, std::vector<int>{-1}) << "the live events still hear -1";
         }},
        {"+10 from 4", [] { MetaGameBehavior::Current().SetPlayerLevel(4); }, [&] { Press("Level+10"); },
         [&] {
             // The step is added to the current level, 4 + 10 = 14, and the live events are told
             // the step of 10, not the new level.
             EXPECT_EQ(Level(), 14);
             EXPECT_EQ(events.heard, std::vector<int>{10});
         }},
        {"-50% on 7 coins", [&] { player.SetCredits(7); }, [&] { Press("CreditsHalf"); },
         [&] { EXPECT_EQ(player.credits, engine::Decimal(3)); }},
        {"+50% on 7 coins", [&] { player.SetCredits(7); }, [&] { Press("CreditsPlusHalf"); },
         [&] { EXPECT_EQ(player.credits, engine::Decimal(10)); }},
        {"-1 hint below the cost", [&] { player.SetCredits(1); }, [&] { Press("CreditsMinusHint"); },
         [&] { EXPECT_EQ(player.credits, engine::Decimal(0)) << "never below 0"; }},
        {"initial", [&] { player.SetCredits(7); }, [&] { Press("CreditsInitial"); },
         [&] { EXPECT_EQ(player.credits, App::getGameEcon()->InitialPlayerCoins); }},
        {"-100 gems with 40", [&] { player.gems = 40; }, [&] { Press("Gems-100 gems"); },
         [&] { EXPECT_EQ(player.gems, 0); }},
        {"-1000 gems with 40", [&] { player.gems = 40; }, [&] { Press("Gems-1000 gems"); },
         [&] { EXPECT_EQ(player.gems, 0); }},
        {"+10000 gems with 40", [&] { player.gems = 40; }, [&] { Press("Gems+10000 gems"); },
         [&] { EXPECT_EQ(player.gems, 10040); }},
        {"-50% Apples with 7 stars", [&] { player.SetStars(7); }, [&] { Press("ApplesHalve"); },
         [&] { EXPECT_EQ(player.stars(), 4) << "3 removed, rounded toward zero"; }},
        {"+100% Apples with 7 stars", [&] { player.SetStars(7); }, [&] { Press("ApplesDouble"); },
         [&] { EXPECT_EQ(player.stars(), 14); }},
        {"Set Level abc", [] { MetaGameBehavior::Current().SetPlayerLevel(5); },
         [&] { EXPECT_FALSE(SROptions_Player::WriteLevelText("abc")); }, [&] { EXPECT_EQ(Level(), 5); }},
        {"Set Level to the current level", [] { MetaGameBehavior::Current().SetPlayerLevel(5); },
         [&] { Row("SetLevel").writeText("5"); }, [&] { EXPECT_EQ(Level(), 5); }},
        {"Set Level 0", [] { MetaGameBehavior::Current().SetPlayerLevel(5); }, [&] { Row("SetLevel").writeText("0"); },
         [&] {
             EXPECT_EQ(Level(), 1) << "at least 1";
             EXPECT_TRUE(events.heard.empty()) << "the text row does not reach the live events";
         }},
    };
    // Gives an empty text when no toast has been made yet, so the cases that run before the first
    // toast can use the same comparison as the later ones.
    auto toastText = [] {
        DebugMessageDisplay* toast = DebugMessageDisplay::Instance();
        return toast && toast->textMessage ? toast->textMessage->text() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the state is prepared first, then the recorded steps and the toast
        // text are cleared, and only then does the row act. Anything the preparation set off is
        // thus not counted as the row's doing.
        c.before();
        events.heard.clear();
        if (DebugMessageDisplay* toast = DebugMessageDisplay::Instance()) toast->textMessage->SetText("");
        c.act();
        c.check();
        // Only one case may raise a toast. Refused text such as "abc" and a level equal to the
        // current one stay silent. The toast repeats the number as typed, 0, although the level
        // itself is raised to 1.
        const bool toasts = std::string(c.what) == "Set Level 0";
        EXPECT_EQ(toastText(), toasts ? "Set Player Level to 0" : "");
    }
    // A set level tells with a toast, the rows show the new values.
    Row("SetLevel").writeText("9");
    EXPECT_EQ(Level(), 9);
    ASSERT_NE(DebugMessageDisplay::Instance(), nullptr);
    EXPECT_EQ(DebugMessageDisplay::Instance()->textMessage->text(), "Set Player Level to 9");
    EXPECT_EQ(Row("Level").ValueText(), "9");
    EXPECT_EQ(Row("SetLevel").ValueText(), "9");
    player.SetCredits(1234567);
    EXPECT_EQ(Row("Credits").ValueText(), "1,234,567") << "the economy's number format";
    // The field is assigned directly, with no setter in between, and the row still shows the new
    // amount because its text is made when asked for.
    player.gems = 2500;
    EXPECT_EQ(Row("Gems").ValueText(), "2,500");
}

// The bucket itself changes in both scenes; only the reload depends on where the player is. The
// recorder notes the requested loads, so both the target scene and the immediate flag can be
// compared.
TEST_F(PlayerPageTest, ABucketChangeReloadsTheGameSceneInItsTurnAndNothingInTheLobby) {
    auto meta = trivia_scene::RecordSceneLoads();
    meta->activeScene = SceneType::Lobby;
    Press("BucketB");
    EXPECT_EQ(App::player->playerBucket, "B");
    EXPECT_EQ(Row("Bucket").ValueText(), "B");
    EXPECT_TRUE(meta->loads.empty()) << "the lobby reloads nothing";

    meta->activeScene = SceneType::Game;
    // Makes sure that the scene check agrees with the recorder's active scene. Otherwise a missing
    // reload could come from the test's set-up and not from the row.
    ASSERT_TRUE(SceneDictator::Instance()->IsInGameScene());
    Press("BucketD");
    EXPECT_EQ(App::player->playerBucket, "D");
    ASSERT_EQ(meta->loads, std::vector<SceneType>{SceneType::Game});
    EXPECT_EQ(meta->immediateLoads, std::vector<bool>{false}) << "not immediate";
}

TEST_F(PlayerPageTest, ApplesGoToWhicheverManagersRun) {
    Player& player = *App::player;
    // The five stars serve as a visible starting amount: without a manager the press must leave
    // them alone, and with one the grant of 100 gives 105.
    player.SetStars(5);
    Press("Apples+10");
    EXPECT_EQ(player.stars(), 5) << "no manager, nothing granted";

    auto* apples = &engine::GameObject::Create("Apples")->AddComponent<GoldenApplesManager>();
    Step(1);
    ASSERT_EQ(GoldenApplesManager::Instance(), apples);
    std::vector<int> credited;
    GoldenApplesManager::SubscribeAppleAwarded([&](int n) { credited.push_back(n); });
    Press("Apples+100 Apples");
    EXPECT_EQ(player.stars(), 105);
    EXPECT_EQ(credited, std::vector<int>{100});
    EXPECT_EQ(Row("Stars").ValueText(), "105");

    engine::GameObject::Create("Stars")->AddComponent<ZBLStarsManager>();
    Step(1);
    std::vector<int> awarded;
    ZBLStarsManager::SubscribeStarAwarded([&](int n) { awarded.push_back(n); });
    Press("Apples+10");
    // The second manager was added later and hears only the last grant, so its list holds 10
    // alone. The first one's list still has the 100 from before, followed by the same 10.
    EXPECT_EQ(awarded, std::vector<int>{10});
    EXPECT_EQ(credited, (std::vector<int>{100, 10})) << "both managers hear the grant";
}

// The folder removal is a static function that works on a given path, so these tests need neither
// a panel nor a player and run on real folders in the system's temporary directory.
class FolderRemovalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs that happen at the same time out of each other's folders. Both
        // trees are also removed before use, in case an ended run with the same id left something
        // behind.
        root = fs::temp_directory_path() / ("hb-reset-" + std::to_string(::getpid()));
        outside = root.string() + "-outside";
        fs::remove_all(root);
        fs::remove_all(outside);
        fs::create_directories(root / "data");
        fs::create_directories(outside);
        // This file is the witness: if a link were followed during the removal, it would be
        // deleted along with its folder.
        Write(outside / "keep.txt");
    }
    void TearDown() override {
        fs::remove_all(root);
        fs::remove_all(outside);
    }
    static void Write(const fs::path& file) { std::ofstream(file) << "x"; }
    fs::path root, outside;
};

TEST_F(FolderRemovalTest, OnlyRealFoldersInsideTheDataFolderGoAndLinksAreNeverFollowed) {
    const fs::path data = root / "data";
    fs::create_directories(data / "config_files" / "deep");
    Write(data / "config_files" / "deep" / "a.json");
    // A link inside a removed folder goes, its target stays.
    fs::create_directory_symlink(outside, data / "config_files" / "link");
    // A link in place of a folder: the link goes, what it points at stays.
    fs::create_directory_symlink(outside, data / "scrapbooks");
    Write(data / "other.txt");

    // Two of the names count as removed, the real folder and the link. ".." would reach the parent
    // of the data folder. "../data-x" leads to a neighbour whose path begins with the same
    // characters as the data folder's, so comparing the paths as plain text would not be enough to
    // refuse it.
    const auto removed = SROptions_Player::RemoveFoldersUnder(data, {"config_files", "scrapbooks", "..", "../data-x", ""});
    EXPECT_EQ(removed.size(), 2u);
    // symlink_status looks at the entry itself and does not follow it, so a link left behind would
    // be noticed even if its target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "config_files")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "scrapbooks")));
    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "nothing outside the folder is touched";
    EXPECT_TRUE(fs::exists(data / "other.txt"));
    EXPECT_TRUE(fs::exists(data)) << "the names that climb out are refused";

    // A plain file of that name is no folder: it stays. Absent folders are fine.
    Write(data / "config_files");
    // Both names are free after the first removal. One is now a plain file and the other absent,
    // and an empty result shows that neither is reported as removed.
    EXPECT_TRUE(SROptions_Player::RemoveFoldersUnder(data, {"config_files", "scrapbooks"}).empty());
    EXPECT_TRUE(fs::exists(data / "config_files"));
}

}  // namespace
}  // namespace debug_panel_test
