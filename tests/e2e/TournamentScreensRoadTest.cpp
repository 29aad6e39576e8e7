// The tournament screens on the main title against the stand-in back-end: a
// level-12 player's Silver II tournament ends with the player fourth of 50,
// the lobby button offers the results, the results window pays 50 coins and
// 10 gems with its payouts, acknowledges them and ends with the promotion to
// Silver I; the lobby button then shows the new tournament and opens its
// window with the ladder, the ranking, the timer and the info pages.
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "core/util/Ordinal.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMemberGridItem.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/competition/TournamentsPopup.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/widgets/lobby/UnlockableUITournaments.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

// The lookups in this fixture run anew at each call and keep no pointer, so a condition that polls
// them notices an object created or replaced while it waits.
class TournamentScreens : public DeviceTest {
protected:
    void SetUp() override {
        // `road` is assigned before the base SetUp runs, so whatever the base prepares there can
        // already use it.
        road = "tournaments";
        DeviceTest::SetUp();
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "tournaments";
    }
    static TournamentsManager* Manager() { return TournamentsManager::Instance(); }
    // The first button active in the hierarchy, or null while none is on show; inactive copies are
    // passed over, and callers test for null inside their waits.
    static UnlockableUITournaments* LobbyButton() {
        for (UnlockableUITournaments* b : engine::Object::FindObjectsOfType<UnlockableUITournaments>())
            if (b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }
    ::testing::AssertionResult Sync() {
        // Two flags, because an answer and a success are different things: `done` ends the wait,
        // `answered` keeps the outcome. A sync that reports false fails at once with its own
        // message instead of using up the 30 s.
        bool done = false, answered = false;
        ServerHandler::Instance()->SyncThen([&](bool ok) {
            done = true;
            answered = ok;
        });
        if (!RunUntil([&] { return done; }, 30.0)) return ::testing::AssertionFailure() << "no sync answer";
        return answered ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the sync failed";
    }
    std::string Path() const { return "/api/tournaments/" + playerId; }
    // -1 stands for no player, so it can't be mistaken for an empty balance.
    static long long Gems() { return App::Player() ? App::Player()->gems : -1; }
    // The shown row of the list at `index` (scrolled to), or none.
    static TournamentsMemberGridItem* RowAt(TournamentsMembersListView& list, int index) {
        // `index` counts from 0, so the row of rank r is index r - 1. A missing cell, or a cell
        // without the grid item, gives null, which callers assert on before they read the row.
        list.list->ScrollToIndex(index);
        engine::GameObject* cell = list.list->CellAt(index);
        return cell ? cell->GetComponent<TournamentsMemberGridItem>() : nullptr;
    }
};

TEST_F(TournamentScreens, CollectsAPromotionAndShowsTheNewTournament) {
    PreparedPlayer start;
    start.level = 12;
    start.device = "an-e2e-tournament-screens";
    // A fatal assertion inside Prepare would leave Prepare alone; the wrapper ends the test as
    // well. The next step builds its path from `playerId`, so it must not run after a failed
    // preparation.
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // A Silver II tournament with the player fourth of 50.
    const Json arranged = Control("PUT", "/test/tournaments/" + playerId,
                                  Json{{"tier_priority", 10}, {"rank", 4}, {"ends_in_s", 3600}});
    ASSERT_EQ(arranged["tournament_info"]["tier_priority"], 10);
    // Booted after the arrangement, so the first tournament the client receives is already the
    // Silver II one.
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(RunUntil([] { return Manager() && Manager()->CurrentTournamentInfo(); }, 30.0))
        << "no tournament arrived; labels: " << VisibleLabels();
    EXPECT_EQ(Manager()->CurrentTournamentInfo()->tierIndex, 9);
    ASSERT_TRUE(CloseNewMissionPopup());
    // Stars won become the points that hold the arranged place.
    ZBLStarsManager* stars = ZBLStarsManager::Instance();
    // AwardStar needs an instance, so one is created when the lobby has brought none.
    if (!stars) stars = &engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
    stars->AwardStar(30, "Tournament Screens", "", nullptr);
    // The pointer is tested at each poll before the score is read, since the record may be absent
    // while an update is under way.
    ASSERT_TRUE(RunUntil([] { return Manager()->CurrentTournamentInfo() && Manager()->CurrentTournamentInfo()->myScore == 30; }, 15.0));
    EXPECT_EQ(Manager()->CurrentTournamentInfo()->myRank, 4);

    // ---- it ends: the next sync brings the finished tournament and Silver I ----
    const Json ended = Control("PUT", "/test/tournaments/" + playerId, Json{{"ends_in_s", 0}});
    // The reply is checked before the client syncs: a wrong arrangement fails here and is not
    // taken for a client error.
    ASSERT_EQ(ended["tournament_info"]["last_rank"], 4);
    ASSERT_EQ(ended["tournament_info"]["tier_priority"], 9) << "the stand-in's next tournament is Silver I";
    ASSERT_TRUE(Sync());
    // Waits for both records. Tier 8 tells the new tournament from the Silver II one, which had
    // tier 9, so a current record that is merely still there does not end the wait.
    ASSERT_TRUE(RunUntil(
        [] {
            return Manager()->LastTournamentInfo() && Manager()->CurrentTournamentInfo() &&
                   Manager()->CurrentTournamentInfo()->tierIndex == 8;
        },
        30.0));
    ASSERT_TRUE(CloseNewMissionPopup());
    UnlockableUITournaments* button = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            button = LobbyButton();
            return button && button->resultsTextGroup && button->resultsTextGroup->activeInHierarchy();
        },
        15.0))
        << "the lobby button offers the results; labels: " << VisibleLabels();
    EXPECT_EQ(button->resultsTextGroup->GetComponent<engine::Text>()->text(), "RESULTS!");
    ASSERT_TRUE(Shot("lobby-results"));

    // ---- its tap pays and opens the results on the Silver II ladder ----
    const long long coinsBefore = Coins();
    // Both balances are read right before the tap, so nothing credited earlier in the lobby enters
    // the differences checked below.
    const long long gemsBefore = Gems();
    ASSERT_TRUE(TapWhenShown("Canvas/UnlockableRow/TournamentsButton", 10.0));
    TournamentsV2ResultsPopup* results = Await<TournamentsV2ResultsPopup>("results");
    ASSERT_NE(results, nullptr);
    // The payment is complete when the window opens, with COLLECT still untouched. The same +50
    // and +10 are expected again after the animations.
    EXPECT_EQ(Coins(), coinsBefore + 50);
    EXPECT_EQ(Gems(), gemsBefore + 10);
    EXPECT_EQ(results->coins, 50);
    EXPECT_EQ(results->gemsOrPetFood, 10);
    EXPECT_EQ(results->lastTourneyTier, 10) << "Silver II";
    // The ladder moves 300 units a step: step 10 lies at -2700, and the ending brings step 11 to
    // -3000.
    EXPECT_FLOAT_EQ(results->progressionContainer->anchoredPosition().x, -2700);
    EXPECT_NEAR(results->progressionSlider->value(), 10.98f, 1e-3f);
    // No Shot call takes this picture; its name was handed to Await above.
    EXPECT_TRUE(ShotIsThere("results"));

    // ---- COLLECT: the coins fly, the gems 2 s later, then the acknowledgement ----
    ASSERT_TRUE(TapButton(results->collectButton));
    EXPECT_TRUE(results->coinsAnimControl->IsPlaying());
    EXPECT_FALSE(results->gemAnimControl && results->gemAnimControl->IsPlaying());
    RunWithIo(1.0);
    // One second is half of the gems' wait, so gems that started with the coins would be caught
    // here. The 3 s allowed next cover the remaining second with room to spare.
    EXPECT_FALSE(results->gemAnimControl->IsPlaying()) << "the gems wait 2 s";
    ASSERT_TRUE(RunUntil([&] { return results->gemAnimControl->IsPlaying(); }, 3.0));
    EXPECT_TRUE(Requests("POST", Path() + "/rewarded").empty()) << "not before the gems land";
    // The journal was still empty when the gems took off, so a request found from here on was sent
    // after that moment.
    ASSERT_TRUE(RunUntil([&] { return !Requests("POST", Path() + "/rewarded").empty(); }, 15.0))
        << "the collection is acknowledged";

    // ---- the ending: promoted, the badge one step on ----
    ASSERT_TRUE(RunUntil([&] { return results->continueButton->interactable(); }, 20.0));
    EXPECT_EQ(results->promoteDemoteText->text(), "You've been promoted to SILVER I");
    EXPECT_FLOAT_EQ(results->progressionContainer->anchoredPosition().x, -3000);
    EXPECT_EQ(results->rankingBadges[11]->sizeDelta(), results->tierBadgeBigSize);
    ASSERT_TRUE(Shot("ending"));
    EXPECT_EQ(Coins(), coinsBefore + 50) << "the payouts pay nothing more";
    EXPECT_EQ(Gems(), gemsBefore + 10);
    ASSERT_TRUE(TapButton(results->continueButton));
    ASSERT_TRUE(RunUntil([] { return Open<TournamentsV2ResultsPopup>() == nullptr; }, 10.0));
    // The closed window is not enough: while the finished record exists its results can be opened
    // again, so the lobby button is examined after the record has gone.
    ASSERT_TRUE(RunUntil([] { return Manager()->LastTournamentInfo() == nullptr; }, 15.0));

    // ---- the lobby button: the new rank and the Silver I badge ----
    ASSERT_TRUE(RunUntil(
        [&] {
            button = LobbyButton();
            // The results text must be hidden and the badge changed in the same poll, so a button
            // that is only half updated keeps the wait going.
            return button && !button->resultsTextGroup->activeInHierarchy() &&
                   button->buttonIcon->spriteName() == TournamentsButton::BadgeSprite(8);
        },
        15.0))
        << "labels: " << VisibleLabels();
    const TournamentInfo& current = *Manager()->CurrentTournamentInfo();
    // The test does not arrange the new tournament's rank, so the expected text is built from the
    // record itself.
    EXPECT_EQ(button->text_ranking->text(), std::to_string(current.myRank) + Ordinal::AddOrdinal(current.myRank));
    ASSERT_TRUE(Shot("lobby-new-tournament"));

    // ---- its tap opens the tournament window ----
    ASSERT_TRUE(TapWhenShown("Canvas/UnlockableRow/TournamentsButton", 10.0));
    TournamentsPopup* window = Await<TournamentsPopup>("window");
    ASSERT_NE(window, nullptr);
    // The same place on the ladder that the results window ended on: step 11.
    EXPECT_FLOAT_EQ(window->tiersContainer->anchoredPosition().x, -3000) << "the ladder on Silver I";
    EXPECT_EQ(window->tierBadges[11]->sizeDelta(), (engine::Vector2{220, 220}));
    // The rays have to share the position of badge 11, or they would mark another tier.
    EXPECT_EQ(window->radialRays->anchoredPosition(), window->tierBadges[11]->anchoredPosition());
    const std::string timer = window->timerText->text();
    // A new tournament lasts 48 hours, so moments after its start 47 full hours remain. The
    // minutes depend on how long the steps above took and are left out.
    EXPECT_EQ(timer.substr(0, 3), "47:") << timer;
    RunWithIo(2.0);
    EXPECT_NE(window->timerText->text(), timer) << "it counts down";

    TournamentsMembersListView& list = *window->membersListView;
    // The rows are read after the list has built its first cells.
    ASSERT_TRUE(RunUntil([&] { return list.list && list.list->visibleCellCount() >= 3; }, 5.0));
    for (int rank = 1; rank <= 3; ++rank) {
        TournamentsMemberGridItem* row = RowAt(list, rank - 1);
        ASSERT_NE(row, nullptr) << rank;
        // The first three ranks each have a medal object of their own, shown in place of the rank
        // number.
        engine::Ref<engine::GameObject> medal = rank == 1 ? row->medalFirst : rank == 2 ? row->medalSecond : row->medalThird;
        EXPECT_TRUE(medal->activeSelf()) << "a medal on rank " << rank;
        EXPECT_FALSE(row->rankText->gameObject().activeSelf());
    }
    list.list->ScrollToIndex(0);
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("window"));
    // Index 10 is rank 11 and index 30 is rank 31, the rows expected to carry the zone banners. At
    // index 30 the promotion banner must be off too, so a cell that kept the banner of an earlier
    // row would fail.
    TournamentsMemberGridItem* promotion = RowAt(list, 10);
    ASSERT_NE(promotion, nullptr);
    EXPECT_TRUE(promotion->promotionZoneBanner->activeSelf());
    TournamentsMemberGridItem* demotion = RowAt(list, 30);
    ASSERT_NE(demotion, nullptr);
    EXPECT_TRUE(demotion->demotionZoneBanner->activeSelf());
    EXPECT_FALSE(demotion->promotionZoneBanner->activeSelf());
    TournamentsMemberGridItem* own = RowAt(list, current.myRank - 1);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->myBackground->activeSelf()) << "the own row is highlighted";
    EXPECT_TRUE(own->clickAction != nullptr);
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("window-own-row"));

    // ---- the info page, and one arrow step ----
    ASSERT_TRUE(TapButton(window->infoButton));
    ASSERT_TRUE(RunUntil([&] { return window->infoTooltip->activeInHierarchy(); }, 3.0));
    // The info page opens on the player's own step, 11. The second arrow goes up the ladder to 12,
    // Gold III, while tierIndex would fall.
    EXPECT_EQ(window->currentInfoTier, 11);
    EXPECT_EQ(window->infoTierText->text(), "SILVER I");
    ASSERT_TRUE(Shot("info"));
    ASSERT_TRUE(TapButton(window->infoPaginationButtons[1]));
    EXPECT_EQ(window->currentInfoTier, 12);
    EXPECT_EQ(window->infoTierText->text(), "GOLD III");
    ASSERT_TRUE(Shot("info-next"));
    ASSERT_TRUE(TapButton(window->infoCloseButton));
    ASSERT_TRUE(TapButton(window->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<TournamentsPopup>() == nullptr; }, 5.0));

    // The single-tier layout of the same window, for the record.
    TournamentsManager::V2_Enabled = false;
    // The flag was switched off before this tap, so the window is opened anew under the
    // single-tier setting.
    ASSERT_TRUE(TapWhenShown("Canvas/UnlockableRow/TournamentsButton", 10.0));
    TournamentsPopup* single = Await<TournamentsPopup>("single-tier");
    ASSERT_NE(single, nullptr);
    EXPECT_TRUE(single->singleTierGroup->activeInHierarchy());
    ASSERT_TRUE(TapButton(single->prizesButton));
    ASSERT_TRUE(Shot("single-tier-prizes"));
    ASSERT_TRUE(TapButton(single->prizesCloseButton));
    ASSERT_TRUE(TapButton(single->closeButton));
    ASSERT_TRUE(RunUntil([] { return Open<TournamentsPopup>() == nullptr; }, 5.0));
    // The flag is static and outlives the window, so it is set back for whatever runs later in
    // this process.
    TournamentsManager::V2_Enabled = true;

    // EXPECT and not ASSERT, so one missing picture doesn't hide the others.
    for (const char* shot : {"results", "ending", "window", "info"}) EXPECT_TRUE(ShotIsThere(shot)) << shot;
}

}  // namespace
}  // namespace e2e
