/*
 * Covers how the player gets into a quiz: paying for a reroll, rolling and storing the offer, and
 * the low-gem video offer. Init either shows the saved offer again or rolls a new one, and hands
 * the names to the selection window that the probe records. The save keeps the current offer, the
 * omitted names and the level of the last reroll between calls, while player preferences hold the
 * reroll flag and the low-gem date. Several tests walk a table of cases over one controller, so
 * they reset that shared state at the top of each case.
 */
#include "tests/support/AdRoad.h"
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/app/NotificationCenter.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/util/DateTimeCheat.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "store/screens/GameStoreManager.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/trivia/controller/ControllerFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLMainController.h"
#include "tests/support/LeaveStore.h"

namespace controller_test {
namespace {

// Counts the gem view message.
class GemViewListener : public engine::Behaviour {
public:
    void OnGemStatViewUpdate(const Notification&) { ++heard; }
    int heard = 0;
};

// Builds a parser and a controller over the recording probe, with every category unlocked. Tests
// read an offer back from the window that received it, through Shown and Names.
class EntryTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        Econ().unlockAllCategories = true;
        parser = &MakeParser();
        controller = &Make<ZBLMainController>("ZBLMainController");
        Step(1);
    }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }
    // Gives the latest offer window among the recorded requests, or null if there was none since
    // they were last cleared.
    ZBLCategorySelection* Shown() { return probe->Last<ZBLCategorySelection>("ZBLCategorySelection"); }
    static std::vector<std::string> Names(const ZBLCategorySelection& s) {
        std::vector<std::string> out;
        for (const auto& e : s.prevInitCategories) out.push_back(e.categoryName);
        return out;
    }

    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
};

// Each case calls RerollCategory once and expects exactly one of its two callbacks. A refused
// reroll must take nothing, open the store on gems and bring the offer screen back when the player
// leaves.
TEST_F(EntryTest, RerollCostsGemsFromLevelTenAndOpensTheStoreWhenShort) {
    NotificationCenter::RegisterHandler<GemViewListener>("GemStatViewUpdate", &GemViewListener::OnGemStatViewUpdate);
    struct Case {
        int level;
        int gems;
        bool succeeds;
        int gemsAfter;
        int gemViewPosts;
    };
    // The cost is 20 gems from level 10 on: 20 leaves 0, 25 leaves 5, and 10 is too few. At level
    // 9 the reroll succeeds with no gems, and no view message is posted since nothing was taken.
    const Case cases[] = {
        {9, 0, true, 0, 0},     // free before the reroll threshold
        {10, 20, true, 0, 1},   // the default cost
        {10, 25, true, 5, 1},
        {10, 10, false, 10, 0}, // short: the store instead, nothing taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", gems " << c.gems);
        // A new listener for each case starts its count at 0.
        auto& listener = Make<GemViewListener>("GemView");
        NotificationCenter::DefaultCenter()->AddObserver(&listener, "GemStatViewUpdate");
        SetLevel(c.level);
        App::player->gems = c.gems;
        probe->requests.clear();
        // The purchase point and the store focus are static and outlive a case, so they are put
        // back to neutral values first. Otherwise a value from an earlier case could pass for one
        // set now.
        PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Unknown;
        GameStoreManager::StoreCategoryFocus.clear();
        int success = 0, failure = 0;
        controller->RerollCategory([&] { ++success; }, [&] { ++failure; });
        EXPECT_EQ(success, c.succeeds ? 1 : 0);
        EXPECT_EQ(failure, c.succeeds ? 0 : 1);
        EXPECT_EQ(App::player->gems, c.gemsAfter);
        EXPECT_EQ(listener.heard, c.gemViewPosts);
        if (c.succeeds) {
            EXPECT_TRUE(probe->requests.empty());
            EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
        } else {
            EXPECT_EQ(probe->Types(), (std::vector<std::string>{"KVStoreProxy"}));
            EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::category_select_oog);
            EXPECT_EQ(GameStoreManager::StoreCategoryFocus, "GEMS");
            auto* store = probe->Last<KVStoreProxy>("KVStoreProxy");
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->oocFlow);
            // Leaving the store rebuilds the offer screen, once.
            EXPECT_EQ(Shown(), nullptr);
            // Leaving the store may destroy the proxy, so it is watched through a reference that
            // can turn null.
            engine::Ref<KVStoreProxy> proxy(store);
            ASSERT_TRUE(store_exit::LeaveStoreByBackButton([this](int n) { Step(n); }));
            EXPECT_TRUE(!proxy || !proxy->gameObject().activeInHierarchy()) << "the proxy closed with the store";
            EXPECT_NE(Shown(), nullptr);
            // The return must cause one rebuild only, so the request count has to hold still over
            // two more frames.
            const size_t afterClose = probe->requests.size();
            Step(2);
            EXPECT_EQ(probe->requests.size(), afterClose);
        }
        // The listener object stays in the scene after its case, so it is taken off the message
        // before the next one begins.
        NotificationCenter::DefaultCenter()->RemoveObserver(&listener, "GemStatViewUpdate");
    }
}

// The first Init rolls three different categories and saves them. The second finds that saved
// offer and shows the same names in a new window without the entry animation.
TEST_F(EntryTest, OfferIsRolledOnceAndShownAgainWithoutAnimation) {
    controller->Init(std::nullopt, false, false);
    ZBLCategorySelection* first = Shown();
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> offer = Names(*first);
    EXPECT_EQ(offer.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that the three names differ.
    EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), 3u);
    EXPECT_TRUE(first->animateIn);
    EXPECT_TRUE(first->rerollActive);
    EXPECT_EQ(Save().getCurrentAvailableCategories(), offer);
    // Reading with true as the fallback shows that Init stored false.
    EXPECT_FALSE(CPlayerPrefs::GetBool(ZBLMainController::rerollUsedKey, true));

    controller->Init(std::nullopt, false, false);
    ZBLCategorySelection* again = Shown();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(Names(*again), offer);
    EXPECT_FALSE(again->animateIn);
}

// One unknown name is enough to make a saved offer old. Init then replaces it and animates the new
// one, as it does for a first roll.
TEST_F(EntryTest, StaleOfferIsReplacedAndAnimated) {
    SetLevel(20);
    Save().setCurrentAvailableCategories({"Animals", "Retired Category", "Baseball"});
    EXPECT_TRUE(controller->CheckDataIsOld(Save().getCurrentAvailableCategories()));
    EXPECT_FALSE(controller->CheckDataIsOld({"Animals", "Baseball", "Music R&B"}));
    controller->Init(std::nullopt, false, false);
    ZBLCategorySelection* shown = Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->animateIn);
    const auto names = Names(*shown);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Retired Category"), 0);
    // The replacement has to pass the same staleness check, or the next Init would throw it away
    // again.
    EXPECT_FALSE(controller->CheckDataIsOld(names));
}

// Init gets the names being replaced and a flag that marks a reroll. At one level the omitted
// names pile up from reroll to reroll, and the first reroll at a new level starts the list again.
TEST_F(EntryTest, RerollsAtOneLevelOmitBothOffersAndALevelUpStartsAfresh) {
    SetLevel(20);
    controller->Init(std::nullopt, false, false);
    const auto offer1 = Names(*Shown());
    controller->Init(offer1, true, false);
    const auto offer2 = Names(*Shown());
    EXPECT_TRUE(Shown()->animateIn);
    EXPECT_EQ(Save().getOmittedCateogries(), offer1);
    EXPECT_EQ(Save().getLastRerollLevel(), 20);
    EXPECT_TRUE(CPlayerPrefs::GetBool(ZBLMainController::rerollUsedKey, false));
    EXPECT_EQ(Save().getCurrentAvailableCategories(), offer2);

    controller->Init(offer2, true, false);
    // The omitted list keeps the order of the rerolls: the names of the first offer, then those of
    // the second.
    std::vector<std::string> both = offer1;
    both.insert(both.end(), offer2.begin(), offer2.end());
    EXPECT_EQ(Save().getOmittedCateogries(), both);

    // Only the level changes here. The window on screen still holds the third offer, which becomes
    // the whole omitted list while the six-or-so earlier names drop out.
    SetLevel(21);
    const auto offer3 = Names(*Shown());
    controller->Init(offer3, true, false);
    EXPECT_EQ(Save().getOmittedCateogries(), offer3);
    EXPECT_EQ(Save().getLastRerollLevel(), 21);
}

// With the unlock flag off and the player at level 1, marking these six categories finished leaves
// nothing to offer. Init then shows a message in place of the offer window.
TEST_F(EntryTest, NoOfferAtAllShowsTheMessageWhoseOkReturnsToTheLobby) {
    Econ().unlockAllCategories = false;
    SetLevel(1);
    for (const char* name : {"Animals", "Baseball", "Basketball", "World Geography", "U.S. History", "Music R&B"})
        Save().GetSubCatProgress(name).isFinished = true;
    // The parser was set up while everything was unlocked, so it is told to work out its
    // sub-categories again.
    parser->ForceUpdateSubCategories = true;
    controller->Init(std::nullopt, false, false);
    EXPECT_EQ(Shown(), nullptr);
    auto* popup = probe->Last<KVMessagePopup>("KVMessagePopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->title && popup->message);
    EXPECT_EQ(popup->title->text(), "SORRY");
    EXPECT_EQ(popup->message->text(), "No categories are available right now. Please try again later.");
    ASSERT_EQ(popup->current_button_callbacks.size(), 1u);
    // The message alone must not leave the scene; the lobby loads only when the button's callback
    // runs.
    EXPECT_TRUE(probe->loadedScenes.empty());
    popup->current_button_callbacks[0]();
    EXPECT_EQ(probe->loadedScenes, (std::vector<SceneType>{SceneType::Lobby}));
}

// The offer needs videos to be available, gems spent in the last quiz, fewer than 100 gems and no
// showing earlier the same UTC day. Each failing case breaks one of these, apart from the last,
// whose stored date cannot be read and which also blocks the offer.
TEST_F(EntryTest, LowGemOfferAtMostOncePerUtcDayAfterGemsWereSpent) {
    Make<AdsUIController>("AdsUI");
    struct Case {
        const char* name;
        bool videos;
        bool capHit;
        bool spent;
        int gems;
        std::optional<std::string> lastLowGem;  // none: never shown
        bool shows;
    };
    // Built from the game's own UTC clock, one second past midnight, so it falls on the current
    // day whatever the hour.
    const std::string today = [] {
        const engine::DateTime n = DateTimeCheat::UtcNow();
        return fmt::format("{:04}-{:02}-{:02}T00:00:01Z", n.Year(), n.Month(), n.Day());
    }();
    // The gem limit lies between the first case and the fourth: 99 still shows the offer and 100
    // does not.
    const Case cases[] = {
        {"never shown", true, false, true, 99, std::nullopt, true},
        {"shown long ago", true, false, true, 0, "2001-02-03T04:05:06Z", true},
        {"shown today", true, false, true, 0, today, false},
        {"enough gems", true, false, true, 100, std::nullopt, false},
        {"no gems spent", true, false, false, 0, std::nullopt, false},
        {"videos not allowed", false, false, true, 0, std::nullopt, false},
        {"video cap hit", true, true, true, 0, std::nullopt, false},
        {"unreadable date", true, false, true, 0, "yesterday", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hbtest::OpenVideos(c.videos);
        // Today's cap of one video, watched or not.
        AdsManager* manager = AdsManager::Instance();
        manager->_rewardedVideoCap = 1;
        // With a cap of one video, a count of 1 uses it up and a count of 0 leaves it open.
        manager->_videosWatchedToday = c.capHit ? 1 : 0;
        manager->lastCheckedVideoCap = AdsManager::offsetServerTime();
        ZBLMainController::setSpentGemsLastQuiz(c.spent);
        App::player->gems = c.gems;
        // A case without a date removes the key, since the date written by an earlier case would
        // still be stored.
        if (c.lastLowGem) CPlayerPrefs::SetString(ZBLMainController::lastLowGemKey, *c.lastLowGem);
        else CPlayerPrefs::DeleteKey(ZBLMainController::lastLowGemKey);
        probe->requests.clear();
        controller->CheckLowGems();
        if (c.shows) {
            ASSERT_EQ(probe->requests.size(), 1u);
            EXPECT_EQ(probe->requests[0].type, "KVFreeHintPopup");
            EXPECT_TRUE(probe->requests[0].flyout);
            auto* popup = dynamic_cast<KVRewardedVideoPopup*>(probe->requests[0].window);
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(popup->isLowGems);
            // Showing the offer uses up the spent flag, so another quiz with gem spending is
            // needed before the next one.
            EXPECT_FALSE(ZBLMainController::spentGemsLastQuiz());
            const std::string stored = CPlayerPrefs::GetString(ZBLMainController::lastLowGemKey);
            // Twenty characters are a full UTC stamp: 10 for the date, the T, 8 for the time and
            // the Z. Only the date part is compared, as the time of the call is not known.
            EXPECT_EQ(stored.size(), 20u) << stored;
            EXPECT_EQ(stored.substr(0, 10), today.substr(0, 10));
            // Once shown, not again the same day.
            ZBLMainController::setSpentGemsLastQuiz(true);
            controller->CheckLowGems();
            EXPECT_EQ(probe->requests.size(), 1u);
        } else {
            EXPECT_TRUE(probe->requests.empty());
            // A refused offer leaves the flag as it was, so the spending still counts at a later
            // check.
            EXPECT_EQ(ZBLMainController::spentGemsLastQuiz(), c.spent);
        }
    }
}

}  // namespace
}  // namespace controller_test
