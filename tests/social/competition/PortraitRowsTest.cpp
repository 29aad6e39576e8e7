// The collection screen's rows and cells on their real templates: what a
// folded row's summary cell shows for the kept stars, how each kind of row
// opens and folds, how a picture change moves the in-use mark through every
// open row, and which rows the screen lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/Player.h"
#include "social/leagues/LeaguesTracker.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/competition/PortraitCollectionCollectionItem.h"
#include "social/competition/PortraitCollectionPopup.h"
#include "social/competition/PortraitCollectionPortraitItem.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesDataController.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/Profile.h"
#include "tests/social/competition/PortraitFixture.h"

namespace portrait_test {
namespace {

using namespace MXR::Social::Leagues;

// The tint a summary picture has while its portrait is not yet earned; the folded-row test
// compares against it both ways, so an untinted picture must differ from it.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Rows and cells with the leagues profile of player 11 (avatar 3) and a
// picture list naming every portrait of the small asset.
class PortraitRows : public PortraitTest {
protected:
    // Runs the base set-up first, then builds a leagues manager that has a profile without any
    // server. The ASSERT on HasMyProfile stops a test here, because every test below needs a
    // profile for its cells to compare themselves with.
    void SetUp() override {
        PortraitTest::SetUp();
        LeaguesServerController::SetTransport(
            [this](RequestType verb, const std::string& uri, const Json&, int, harbrook::net::JsonCallback) {
                if (verb == RequestType::PUT) profilePuts.push_back(uri);
            });
        auto* leagues = engine::GameObject::Create("Leagues");
        engine::Object::DontDestroyOnLoad(leagues);
        LeaguesManager& manager = leagues->AddComponent<LeaguesManager>();
        std::vector<std::string> avatars, portraits, silhouettes;
        for (int i = 0; i < 6; ++i) avatars.push_back("av/member_" + std::to_string(i));
        // Gives 24 portraits and 24 silhouettes in the same order, so index 13 is "P/b1" in one
        // list and "P/b1_silhouette" in the other. The special portraits are appended after this
        // loop and have no silhouette, which leaves the shared indices aligned.
        for (const char* c : {"a", "b"})
            for (int i = 0; i < 12; ++i) {
                portraits.push_back("P/" + std::string(c) + std::to_string(i));
                silhouettes.push_back("P/" + std::string(c) + std::to_string(i) + "_silhouette");
            }
        for (const char* s : {"s_NewUserRewards_Tiger", "s_RewardVideoPrimer_Owl", "s_StarterPack_Fox"})
            portraits.push_back(std::string("P/") + s);
        manager.memberAvatarHandler = std::make_shared<MXR::Social::AvatarConfig>(avatars, portraits, silhouettes);
        Step(1);
        // Hands the profile in directly as a successful reply, since the transport gives none. The
        // id 11 returns in the PUT address and avatar 3 is the starter picture the tests expect to
        // begin with.
        LeaguesManager::DAO()->DataFilter(
            Json{{"success", true},
                 {"myself", {{"id", 11}, {"name", "Clever Falcon"}, {"avatar", 3}, {"level", 10}, {"guild_id", -1}}}});
        ASSERT_TRUE(LeaguesManager::DAO()->HasMyProfile());
        canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The column neither controls nor stretches the heights of its children, so a row's height
        // is the one it sets itself. The folded and open sizes checked below depend on this.
        auto& column = canvas->AddComponent<engine::VerticalLayoutGroup>();
        column.SetChildControlHeight(false);
        column.SetChildForceExpandHeight(false);
    }
    // The leagues object is marked to outlive scene loads and the transport lambda holds a pointer
    // to this fixture, so the leagues statics are reset here, before the base tear-down.
    void TearDown() override {
        LeaguesServerController::ResetStatics();
        LeaguesManager::ResetStatics();
        LeaguesUIManager::ResetStatics();
        PortraitTest::TearDown();
    }

    // Returns a reference to the live profile, so a test can choose the picture in use by writing
    // Portrait_ID, with no request sent.
    static MXR::Social::Profile& Me() { return LeaguesManager::DAO()->MyProfile(); }

    // Makes a row under the canvas from the ordinary template unless another path is given. The
    // row is still blank: the caller must follow with Init or InitDefaultCollection.
    PortraitCollectionCollectionItem& Row(const char* path = PortraitCollectionCollectionItem::kTemplatePath) {
        engine::GameObject* made = engine::Templates::Instantiate(path, &canvas->transform());
        EXPECT_NE(made, nullptr) << path;
        return *made->GetComponent<PortraitCollectionCollectionItem>();
    }
    // Opens or folds the row as its button does, to the end of the routine.
    void Toggle(PortraitCollectionCollectionItem& row) {
        // The click must start the routine at once and lock the button until it ends. ASSERT_TRUE
        // leaves only this helper when the row takes over five seconds, so callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop as well.
        row.expandButton->onClick().Invoke();
        EXPECT_TRUE(row.Expanding());
        EXPECT_FALSE(row.expandButton->interactable()) << "the button waits for the row";
        ASSERT_TRUE(StepUntil([&] { return !row.Expanding(); }, std::chrono::seconds(5)));
        EXPECT_TRUE(row.expandButton->interactable());
    }
    // Looks the key up with find, because operator[] would add an empty entry to the row's own map
    // and change the cell count that other checks read.
    static PortraitCollectionPortraitItem* Cell(PortraitCollectionCollectionItem& row, const std::string& key) {
        auto it = row.myPortraits.find(key);
        return it == row.myPortraits.end() ? nullptr : it->second.get();
    }
    // What a cell offers: "in use", "use", "locked", or "missing".
    static std::string State(PortraitCollectionCollectionItem& row, const std::string& key) {
        // Turns the two marks into one word. No test expects "missing" or "both", so either one
        // fails the comparison and shows up by name in the message.
        PortraitCollectionPortraitItem* cell = Cell(row, key);
        if (!cell) return "missing";
        if (cell->InUseShown() && !cell->UseShown()) return "in use";
        if (cell->UseShown() && !cell->InUseShown()) return "use";
        if (!cell->UseShown() && !cell->InUseShown()) return "locked";
        return "both";
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> profilePuts;
};

TEST_F(PortraitRows, FoldedRowShowsTheNextShareOrTheRewardPortrait) {
    KVPortraitDataController& data = Data(Asset({"A", "B"}, false));
    OMBPortraitCollectionController& event = Event();
    RunEvent(event, "A", 0);
    struct Case {
        const char* what;
        int unlocked;          // portraits of "B" unlocked
        int kept;              // stars "B" keeps from an earlier event
        const char* inUse;     // the profile's portrait
        const char* sprite;    // the summary cell's picture
        bool grey, progress, use, inUseMark;
        float fill;
        const char* percent;
    };
    const Case cases[] = {
        {"300 kept, next price 1000", 0, 300, "", "P/b0", true, true, false, false, 0.3f, "30%"},
        {"300 kept after one unlock (price 2000)", 1, 300, "", "P/b1", true, true, false, false, 0.15f, "15%"},
        {"nothing kept: the silhouette", 0, 0, "", "P/b0_silhouette", true, false, false, false, 0, ""},
        {"complete: the reward with USE", 12, 0, "", "P/b11", false, false, true, false, 0, ""},
        {"complete and in use", 12, 0, "b11", "P/b11", false, false, false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The controllers serve all cases, so the list is emptied and refilled each time. With n
        // portraits unlocked the next one is "b" plus n, hence "P/b1" after one; with all 12 the
        // cell shows the last, "b11".
        data.progressData["B"].clear();
        for (int i = 0; i < c.unlocked; ++i) data.progressData["B"].push_back("b" + std::to_string(i));
        event.inactiveCollectionProgress["B"] = c.kept;
        // Stars, unlocks and the picture in use are all set before Init, since the checks read the
        // summary cell straight after it with no frame in between.
        Me().Portrait_ID = c.inUse;
        PortraitCollectionCollectionItem& row = Row();
        row.Init("B");
        PortraitCollectionPortraitItem& cell = *row.collectionPortrait;
        EXPECT_EQ(row.collectionTitle->text(), "B");
        EXPECT_TRUE(row.collectionPortraitSection->gameObject().activeSelf());
        EXPECT_FALSE(row.GridShown());
        EXPECT_EQ(cell.collectionImage->spriteName(), c.sprite);
        EXPECT_EQ(cell.collectionImage->color() == kGrey, c.grey);
        EXPECT_EQ(cell.ProgressShown(), c.progress);
        EXPECT_EQ(cell.UseShown(), c.use);
        EXPECT_EQ(cell.InUseShown(), c.inUseMark);
        // Fill and text are compared only where the bar is shown; the zeros and empty strings in
        // the other cases are placeholders.
        if (c.progress) {
            EXPECT_NEAR(cell.fillBar->fillAmount(), c.fill, 1e-4);
            EXPECT_EQ(cell.progressText->text(), c.percent);
        }
        // The frame after Destroy lets the old row go before the next case adds its own to the
        // same column.
        engine::Object::Destroy(&row.gameObject());
        Step(1);
    }
}

// Cell counts come from different sources: "B" shows all 12 portraits though two are unlocked, the
// special row shows one of its three names because one is collected, and the starter set shows the
// six avatars.
TEST_F(PortraitRows, EachKindOpensToItsSizeAndFoldsBack) {
    KVPortraitDataController& data = Data(Asset({"A", "B"}, true));
    OMBPortraitCollectionController& event = Event();
    RunEvent(event, "A", 0);
    data.progressData["Special Rewards"] = {"s_StarterPack_Fox"};
    data.progressData["B"] = {"b0", "b1"};
    struct Case {
        const char* what;
        const char* path;
        const char* collection;  // empty: the starter set
        float folded, open;
        size_t cells;
        int topInset, bottomInset;  // -1: not checked
    };
    const Case cases[] = {
        {"a collection", PortraitCollectionCollectionItem::kTemplatePath, "B", 466, 1250, 12, -1, -1},
        {"the special rewards (one collected)", PortraitCollectionCollectionItem::kSpecialTemplatePath,
         "Special Rewards", 400, 460, 1, -1, -1},
        {"the starter set", PortraitCollectionCollectionItem::kTemplatePath, "", 80, 2400, 6, 126, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortraitCollectionCollectionItem& row = Row(c.path);
        if (*c.collection)
            row.Init(c.collection);
        else
            row.InitDefaultCollection();
        // Both sizes are already known after Init, before the row has been opened, and the row
        // starts at the folded one.
        EXPECT_FLOAT_EQ(row.defaultSize, c.folded);
        EXPECT_FLOAT_EQ(row.expandToSize, c.open);
        EXPECT_FLOAT_EQ(row.Height(), c.folded);
        EXPECT_FALSE(row.GridShown());

        ASSERT_NO_FATAL_FAILURE(Toggle(row));
        EXPECT_TRUE(row.GridShown());
        EXPECT_FLOAT_EQ(row.Height(), c.open);
        EXPECT_EQ(row.myPortraits.size(), c.cells);
        EXPECT_FALSE(row.collectionPortraitSection->gameObject().activeSelf()) << "the summary gives way to the grid";
        for (auto& [key, cell] : row.myPortraits) EXPECT_TRUE(cell && cell->gameObject().activeSelf()) << key;
        auto* grid = row.allPortraitsSection->gameObject().GetComponent<engine::GridLayoutGroup>();
        ASSERT_NE(grid, nullptr);
        // A top inset of -1 skips both inset checks, so a case has to give the two values
        // together.
        if (c.topInset >= 0) {
            EXPECT_EQ(grid->padding().top, c.topInset);
            EXPECT_EQ(grid->padding().bottom, c.bottomInset);
        }

        ASSERT_NO_FATAL_FAILURE(Toggle(row));
        EXPECT_FALSE(row.GridShown());
        EXPECT_FLOAT_EQ(row.Height(), c.folded);
        EXPECT_EQ(row.collectionPortraitSection->gameObject().activeSelf(), *c.collection != 0)
            << "a folded row shows its summary again, the starter set has none";
        engine::Object::Destroy(&row.gameObject());
        Step(1);
    }
    // The special row lists only what was collected, and logs what it leaves out.
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Not instantiating s_NewUserRewards_Tiger portrait in special reward"));
}

// The four uses run in sequence on one profile, so their order matters. Portrait and avatar go
// from b0/3 to b1/3, none/3, none/5 and b0/5; the last case expects avatar 5 only because the one
// before chose it.
TEST_F(PortraitRows, UsingAPictureMovesTheInUseMarkThroughEveryOpenRow) {
    KVPortraitDataController& data = Data(Asset({"A", "B"}, false));
    OMBPortraitCollectionController& event = Event();
    RunEvent(event, "A", 0);
    data.progressData["B"] = {"b0", "b1"};
    Me().Portrait_ID = "b0";
    PortraitCollectionCollectionItem& row = Row();
    row.Init("B");
    PortraitCollectionCollectionItem& twin = Row();
    twin.Init("B");
    PortraitCollectionCollectionItem& starter = Row();
    starter.InitDefaultCollection();
    for (PortraitCollectionCollectionItem* r : {&row, &twin, &starter}) ASSERT_NO_FATAL_FAILURE(Toggle(*r));
    // The entry point selects which counter a picture change raises; this one pairs with
    // ProfileChangeCollectionButton, read in the loop.
    LeaguesTracker::lastKnownEntryPoint = LeaguesTracker::PortraitChangeEntryPoints::EditProfileCollectionButton;

    EXPECT_EQ(State(row, "b0"), "in use");
    EXPECT_EQ(State(row, "b1"), "use");
    EXPECT_EQ(State(row, "b2"), "locked");
    EXPECT_EQ(State(starter, "3"), "use") << "avatar 3 is not in use under a portrait";

    struct Use {
        const char* what;
        PortraitCollectionCollectionItem* in;
        const char* key;
        const char* portrait;   // the profile's portrait afterwards
        int avatar;             // the profile's avatar afterwards
        const char* inUseCell;  // of b0/b1 in both rows, or "" when an avatar is in use
    };
    const Use uses[] = {
        {"USE on b1", &row, "b1", "b1", 3, "b1"},
        {"USE on avatar 3, the avatar under the portrait", &starter, "3", "", 3, ""},
        {"USE on avatar 5", &starter, "5", "", 5, ""},
        {"USE on b0 from the other row", &twin, "b0", "b0", 5, "b0"},
    };
    for (const Use& u : uses) {
        SCOPED_TRACE(u.what);
        // PUTs and counted changes add up over the cases, so each case compares with the values
        // taken just before its click.
        const size_t putsBefore = profilePuts.size();
        const int countedBefore = App::player->Properties().ProfileChangeCollectionButton;
        PortraitCollectionPortraitItem* used = Cell(*u.in, u.key);
        ASSERT_NE(used, nullptr);
        // Each case picks a picture that is not in use at that moment, as only such a cell offers
        // the button.
        ASSERT_TRUE(used->UseShown());
        used->useButton->onClick().Invoke();
        Step(1);
        EXPECT_EQ(Me().Portrait_ID, u.portrait);
        EXPECT_EQ(Me().AvatarId, u.avatar);
        EXPECT_EQ(profilePuts.size(), putsBefore + 1) << "the profile is sent once";
        EXPECT_EQ(App::player->Properties().ProfileChangeCollectionButton, countedBefore + 1)
            << "the change is counted for the screen that opened";
        // When an avatar is in use, inUseCell is empty and matches neither key, so b0 and b1 must
        // both offer USE in both rows.
        for (PortraitCollectionCollectionItem* r : {&row, &twin})
            for (const char* key : {"b0", "b1"})
                EXPECT_EQ(State(*r, key), std::string(key) == u.inUseCell ? "in use" : "use")
                    << key << (r == &row ? " in the first row" : " in the second row");
        // An avatar is marked only when the profile has no portrait. After "USE on b1" the avatar
        // is still 3, yet all six cells offer USE; after "USE on avatar 5" only cell 5 is marked.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(State(starter, std::to_string(i)), *u.portrait == 0 && i == u.avatar ? "in use" : "use")
                << "avatar " << i;
        // Changing the picture must not unlock anything.
        EXPECT_EQ(State(row, "b2"), "locked");
    }
    EXPECT_EQ(profilePuts.back(), "/api/league/memberships/11");
}

TEST_F(PortraitRows, ScreenListsTheSpecialRowOnlyOnceOneIsCollected) {
    KVPortraitDataController& data = Data(Asset({"A", "B"}, true));
    OMBPortraitCollectionController& event = Event();
    RunEvent(event, "A", 0);
    struct Case {
        const char* what;
        std::vector<std::string> special;
        bool row;
    };
    const Case cases[] = {{"nothing collected", {}, false}, {"one collected", {"s_RewardVideoPrimer_Owl"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.progressData["Special Rewards"] = c.special;
        // The log carries over between cases, so the count is taken before the screen is made: the
        // empty case must add one error and the other none.
        const int logged = LogCount(engine::LogLevel::Error, "No special rewards");
        engine::GameObject* made = engine::Templates::Instantiate(PortraitCollectionPopup::kTemplatePath, &canvas->transform());
        ASSERT_NE(made, nullptr);
        auto* screen = made->GetComponent<PortraitCollectionPopup>();
        Step(2);
        EXPECT_EQ(screen->collectionItems.count("Special Rewards"), c.row ? 1u : 0u);
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "No special rewards"), logged + (c.row ? 0 : 1));
        // The running collection sits in the happening-now section; the rest
        // follow, the starter set last.
        EXPECT_EQ(screen->collectionItems["A"].get(), screen->promoCollectionItem.get());
        // Checked with count and an ASSERT because the lookup of "B" below uses operator[], which
        // would insert an empty entry if the row were absent.
        ASSERT_EQ(screen->collectionItems.count("B"), 1u);
        ASSERT_TRUE(screen->defaultCollectionItem);
        EXPECT_TRUE(screen->defaultCollectionItem->IsStarterSet());
        // The list's column is reached through the parent of row "B"; the starter row must share
        // that parent and be its last child.
        engine::Transform& column = *screen->collectionItems["B"]->transform().parent();
        EXPECT_EQ(&column, screen->defaultCollectionItem->transform().parent());
        EXPECT_EQ(column.GetChild(column.childCount() - 1), &screen->defaultCollectionItem->transform());
        // With a single special portrait collected, the row's summary picture must be that one.
        if (c.row) {
            PortraitCollectionCollectionItem& special = *screen->collectionItems["Special Rewards"];
            EXPECT_EQ(special.collectionPortrait->collectionImage->spriteName(), "P/s_RewardVideoPrimer_Owl");
            EXPECT_FALSE(special.collectionText->gameObject().activeSelf()) << "the special row has no line of text";
        }
        engine::Object::Destroy(made);
        Step(1);
    }
}

}  // namespace
}  // namespace portrait_test
