// The limited-time bundle popup's pacing: the main quiz family's first chance
// after the unlock level, its interval and its lifetime cap of eight; the
// religious edition without the cap; the other titles' plain interval.
#include <gtest/gtest.h>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "store/catalogue/PackagesManager.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "tests/framework/store/StoreFixture.h"
#include "titles/editions/HVSEcon.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
// Start writes this level into the econ. The first chance is tested at 7, one above it, and the
// popup is refused at 6 itself.
constexpr int kUnlock = 6;

// Start builds a state in which the popup may show, and each case changes the few fields it is
// about. The manager, catalogue, time frames and purchase counts are static or global, so Start
// resets or overwrites them instead of relying on what an earlier case left.
class BundlePacingTest : public store_test::StoreTest {
protected:
    // The tables fill this by position, so a field inserted in the middle would shift every later
    // value. With all defaults the title is well past the unlock level, sells its bundle and has
    // no purchase, which leaves only the interval and the cap to decide.
    struct Setup {
        int level = 20;
        SceneType scene = SceneType::Game;
        bool won = false;
        int count = 0;
        // False leaves no manager object in the scene, although the static time frames and
        // purchase counts are still filled.
        bool manager = true;
        // 1: the catalogue sells the title's bundle; 0: only a bundle the title
        // does not sell; -1: no bundle records at all.
        int bundles = 1;
        // A negative value leaves "ltbtotal" unwritten, which differs from storing 0: some tests
        // check that the key is absent.
        int priorTotal = -1;
    };

    static CataloguePackage Record(const std::string& id) {
        auto record = std::make_shared<engine::Json>(engine::Json::object());
        (*record)["id"] = id;
        (*record)["sb_pc"] = 8;
        return record;
    }

    // StartTitle comes first because the later lines change the econ and the probe it sets up. The
    // two ResetStatics calls must come before the catalogue and the time frames are filled, or
    // they would undo that work.
    store_test::ProbedTitle Start(int title, const Setup& s) {
        store_test::ProbedTitle t = StartTitle(title, 1000, s.level);
        App::getGameEcon()->ltb_unlockLevel = kUnlock;
        t.probe->scene = s.scene;
        PackagesManager::ResetStatics();
        LimitedTimeBundlesManager::ResetStatics();
        // This is a reference, so clearing and adding below change the list that the title itself
        // reads.
        PackageList& catalogue = PackagesManager::getDef().BundlesPackages();
        const std::string medium = LimitedTimeBundlesManager::MEDIUM();
        if (s.bundles <= 0) catalogue.clear();
        if (s.bundles == 0) catalogue.push_back(Record("id_bundles0"));
        // The catalogue may hold the title's bundle already; looking first avoids a second record
        // with the same id.
        bool sold = false;
        for (const auto& r : catalogue) sold = sold || (*r)["id"] == medium;
        if (s.bundles > 0 && !sold) catalogue.push_back(Record(medium));
        // The frame starts a day in the past, so it has already begun when the popup is asked for.
        // Its ToString is also the key of the purchase counts below, so both must come from the
        // same frame.
        const LimitedTimeframe window(DateTimeCheat::Now().AddDays(-1), 3);
        LimitedTimeBundlesManager::LimitedTimeframes = {window};
        if (s.manager) engine::GameObject::Create("Bundles")->AddComponent<LimitedTimeBundlesManager>();
        auto& counts = LimitedTimeBundlesManager::BundlePurchaseCountsPerTimeFrame()[window.ToString()];
        counts[medium] = s.count;
        // Three purchases under this key still let the cases with count 0 show the popup, while a
        // single purchase under the medium key stops it.
        counts["id_bundles0"] = 3;  // only the first bundle key counts
        auto& quiz = engine::GameObject::Create("Quiz")->AddComponent<ZBLMainController>();
        quiz.currentGame = std::make_shared<ZBLQuizProgress>();
        quiz.currentGame->successfullyCompletedQuiz = s.won;
        if (s.priorTotal >= 0) CPlayerPrefs::SetInt("ltbtotal", s.priorTotal);
        return t;
    }
};

// Each case checks the answer and the stored total together, because a shown popup adds one and a
// refused one adds nothing: 7 becomes 8 and shows, 8 stays 8 and does not.
TEST_F(BundlePacingTest, MainQuizRule) {
    const struct {
        const char* name;
        Setup setup;
        // The interval is inclusive: 10 levels since the last popup meet an interval of 10, and 9
        // do not.
        int levelsSincePopup, interval;
        bool shows;
        int total;
    } cases[] = {
        {"first chance ignores the interval", {kUnlock + 1, SceneType::Game, true}, 0, 10, true, 1},
        {"first chance needs a won quiz", {kUnlock + 1, SceneType::Game, false}, 0, 10, false, 0},
        {"first chance needs the game scene", {kUnlock + 1, SceneType::Lobby, true}, 0, 10, false, 0},
        {"first chance needs no bundle bought", {kUnlock + 1, SceneType::Game, true, 1}, 0, 10, false, 0},
        {"not at the unlock level", {kUnlock, SceneType::Game, true}, 50, 10, false, 0},
        {"interval met", {20}, 10, 10, true, 1},
        {"interval met in the lobby", {20, SceneType::Lobby}, 12, 10, true, 1},
        {"interval not met", {20}, 9, 10, false, 0},
        {"interval met but a bundle bought", {20, SceneType::Game, false, 1}, 10, 10, false, 0},
        {"no bundles manager", {20, SceneType::Game, false, 0, false}, 10, 10, false, 0},
        {"no bundle records in the catalogue", {20, SceneType::Game, false, 0, true, -1}, 10, 10, false, 0},
        {"no bundle the title sells", {20, SceneType::Game, false, 0, true, 0}, 10, 10, false, 0},
        {"seven shown so far", {20, SceneType::Game, false, 0, true, 1, 7}, 10, 10, true, 8},
        {"eight shown so far", {20, SceneType::Game, true, 0, true, 1, 8}, 10, 10, false, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing must come before Start, which may store a prior total; otherwise the count of
        // the last case would carry over into this one.
        engine::PlayerPrefs::DeleteAll();
        store_test::ProbedTitle t = Start(17, c.setup);
        EXPECT_EQ(t.meta->ShouldShowLTBPopup(c.levelsSincePopup, c.interval), c.shows);
        EXPECT_EQ(CPlayerPrefs::GetInt("ltbtotal", 0), c.total);
        // A manager left alive would be found by the next case and defeat the one that expects
        // none. The quiz controllers go for the same reason, since each Start creates its own.
        for (auto* b : engine::Object::FindObjectsOfType<LimitedTimeBundlesManager>()) engine::DestroyImmediate(&b->gameObject());
        for (auto* q : engine::Object::FindObjectsOfType<ZBLMainController>()) engine::DestroyImmediate(&q->gameObject());
    }
}

TEST_F(BundlePacingTest, EightPopupsInTheLifeOfTheInstall) {
    // Opening the preferences on a directory lets the last part of the test close them and read
    // the same data back.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
    engine::PlayerPrefs::DeleteAll();
    for (int title : {17, 24, 26}) {
        SCOPED_TRACE(title);
        // The total is not kept apart per title, so without this the second title would start at
        // its cap and show nothing.
        engine::PlayerPrefs::DeleteAll();
        store_test::ProbedTitle t = Start(title, {});
        int shown = 0;
        // Twelve requests that all meet the interval go four past the cap, so the sum of the true
        // answers stops at 8.
        for (int i = 0; i < 12; ++i) shown += t.meta->ShouldShowLTBPopup(10, 10);
        EXPECT_EQ(shown, 8);
        EXPECT_EQ(CPlayerPrefs::GetInt("ltbtotal", 0), 8);
    }
    // Each count was written at once: a new run of the game still stops.
    engine::PlayerPrefs::Close();
    // The total read back is the one title 26 left, because the keys were cleared before each
    // title.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
    store_test::ProbedTitle again = StartTitle(17, 1000, 20);
    EXPECT_EQ(CPlayerPrefs::GetInt("ltbtotal", 0), 8);
    EXPECT_FALSE(again.meta->ShouldShowLTBPopup(100, 10));
    engine::PlayerPrefs::Close();
}

// The same twelve requests that stop at 8 elsewhere all succeed here, and the total's key never
// comes into being. The interval still holds, as 9 levels out of 10 are refused.
TEST_F(BundlePacingTest, ReligiousEditionNeitherCountsNorCaps) {
    store_test::ProbedTitle t = Start(25, {});
    // Start set the level through the general econ pointer; this sets it through the edition's own
    // type too, before the first popup is asked for.
    App::GetGameSpecificEcon<HVSEcon>()->ltb_unlockLevel = kUnlock;
    int shown = 0;
    for (int i = 0; i < 12; ++i) shown += t.meta->ShouldShowLTBPopup(10, 10);
    EXPECT_EQ(shown, 12);
    EXPECT_FALSE(t.meta->ShouldShowLTBPopup(9, 10));
    EXPECT_FALSE(CPlayerPrefs::HasKey("ltbtotal"));

    // Its first chance after the unlock level works the same.
    App::player->SetLevel(kUnlock + 1);
    // This is the controller Start created. With the level at 7 and a won quiz, the popup shows
    // although no level has passed since the last one.
    ZBLMainController::Instance()->currentGame->successfullyCompletedQuiz = true;
    EXPECT_TRUE(t.meta->ShouldShowLTBPopup(0, 10));
    App::player->SetLevel(kUnlock);
    EXPECT_FALSE(t.meta->ShouldShowLTBPopup(100, 10));
    EXPECT_FALSE(CPlayerPrefs::HasKey("ltbtotal"));
}

// Start is not used here: the player is at level 1, and no manager, time frame or purchase count
// is prepared, yet the popup shows as soon as the interval is met.
TEST_F(BundlePacingTest, OtherTitlesUseTheInterval) {
    for (int title : {19, 23}) {
        SCOPED_TRACE(title);
        store_test::ProbedTitle t = StartTitle(title, 1000, 1);
        EXPECT_TRUE(t.meta->ShouldShowLTBPopup(10, 10));
        EXPECT_TRUE(t.meta->ShouldShowLTBPopup(11, 10));
        EXPECT_FALSE(t.meta->ShouldShowLTBPopup(9, 10));
        // With the two shown above this makes twelve popups, well past eight, and still no total
        // is stored.
        for (int i = 0; i < 10; ++i) t.meta->ShouldShowLTBPopup(10, 10);
        EXPECT_FALSE(CPlayerPrefs::HasKey("ltbtotal"));
    }
}

}  // namespace
