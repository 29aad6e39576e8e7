// The tournament screens without a network: ranking rows through the real row
// template, the tournament window's ladder, info pages, timer and single-tier
// layout, the rank buttons, and the results window's collect and endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/app/NotificationCenter.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/UGUIDynamicPlacementManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/text/Decimal.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/economy/GiftReward.h"
#include "social/competition/TournamentInfo.h"
#include "social/competition/TournamentLevelCompleteButton.h"
#include "social/competition/TournamentsButton.h"
#include "social/competition/TournamentsEconomy.h"
#include "social/competition/TournamentsManager.h"
#include "social/competition/TournamentsMemberGridItem.h"
#include "social/competition/TournamentsMembersListView.h"
#include "social/competition/TournamentsPopup.h"
#include "social/competition/TournamentsProfileAvatarDisplayModifier.h"
#include "social/competition/TournamentsTierDisplay.h"
#include "social/competition/TournamentsV2ResultsPopup.h"
#include "social/leagues/ProfileAvatarManager.h"
#include "social/leagues/Profile.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLGiftRewardPopup.h"
#include "ui/currency/CurrencyCollectAnimationInstantiator.h"
#include "ui/widgets/DynamicToolTip.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVMessagePopup.h"

namespace tournament_screens_test {
namespace {

using Ending = TournamentsV2ResultsPopup::Ending;

// A ranking of `count` rows ranked 1..count; the player's own row at `mine` (0: none).
std::shared_ptr<TournamentInfo> Ranking(int tier, int count, int mine) {
    // The rows come out in rank order, so index i of the list holds rank i + 1, and scores fall by
    // 10 per rank: rank 1 has 590 and rank 50 has 100.
    auto info = std::make_shared<TournamentInfo>();
    info->tierIndex = tier;
    for (int rank = 1; rank <= count; ++rank) {
        TournamentPlayer row;
        row.name = "Rival " + std::to_string(rank);
        row.score = 600 - rank * 10;
        row.avatarId = rank % 20;
        row.rank = rank;
        // Ranks start at 1, so a `mine` of 0 matches no row. The `me` pointer then stays null and
        // the own rank and score keep their defaults, which is how a ranking without the player is
        // made.
        row.isMe = rank == mine;
        if (row.isMe) {
            // The rename has to come before the copy below, so that `me` and the row in the list
            // carry the same name. They are two separate objects: a later change to one does not
            // reach the other.
            row.name = "Me";
            info->me = std::make_shared<TournamentPlayer>(row);
            info->myRank = rank;
            info->myScore = row.score;
        }
        info->tournamentPlayers.push_back(row);
    }
    return info;
}

// A null reference counts as not active, so a test can ask about an optional part without checking
// it first. This reads the object's own flag only: a part switched on below a hidden parent still
// counts as active.
template <class T>
bool Active(const engine::Ref<T>& ref) {
    if (!ref) return false;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return ref->activeSelf();
    else
        return ref->gameObject().activeSelf();
}

// Shared by the tests for rows, window, buttons and results. Each test gets a fresh manager with
// no tournament in it and then puts in the rankings it needs, so no reply from a server is
// involved.
class TournamentScreensTest : public trivia_test::TriviaTest {
protected:
    void SetUp() override {
        TriviaTest::SetUp();
        engine::Log::SetEcho(false);
        App::player->id = "ts-1";
        SetLevel(12);
        // The statics outlive a single test, so they are reset before anything is set on them.
        // Enabling the tournaments must come after the reset, and the manager is created last,
        // when the scene and the flag are in place.
        TournamentsManager::ResetStatics();
        TournamentsEconomy::ResetStatics();
        TournamentsManager::IsEnabled = true;
        canvas = trivia_scene::AddPortraitCanvas();
        JNXWindowQueueController::BuildSceneContent();
        UGUIDynamicPlacementManager::BuildSceneContent();
        manager = &engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
        // One frame lets the new manager start before a test touches it.
        Step(1);
    }
    void TearDown() override {
        TournamentsManager::ResetStatics();
        TournamentsEconomy::ResetStatics();
        TriviaTest::TearDown();
    }
    // The current tournament, as a reply of `count` rows would set it.
    void Current(int tier, int count, int mine) {
        // Replaces the whole tournament object, so a pointer taken from an earlier call no longer
        // refers to the current one. No update event is raised here: a test that wants listeners
        // to react has to invoke it itself.
        manager->currentTournamentInfo = Ranking(tier, count, mine);
        manager->currentTournamentInfo->endTime = DateTimeCheat::UtcNow().AddHours(47).AddMinutes(59);
        // First rank of the demotion zone. With the bottom 20 demoted, 50 rows give 50 - 20 + 1 =
        // 31 and 35 rows give 16. Short rankings go below the promotion edge, even below zero: 12
        // rows give -7.
        manager->DemotionRank = count - TournamentsEconomy::BottomDemotionsCount + 1;
        // The row count is kept a second time outside the ranking, and has to match it here. The
        // results tests set the two apart on purpose.
        TournamentsEconomy::PlayersInTournament = count;
    }
    // A row made from the registered row template.
    TournamentsMemberGridItem& Row() {
        // The row is made without a parent, so it can be filled and checked with no list or window
        // around it. A test that makes several rows destroys each one itself.
        engine::GameObject* go =
            engine::Templates::Instantiate(TournamentsMemberGridItem::TemplatePath(App::Game()), nullptr);
        EXPECT_NE(go, nullptr) << "the row template is registered";
        auto* row = go ? go->GetComponent<TournamentsMemberGridItem>() : nullptr;
        EXPECT_NE(row, nullptr);
        return *row;
    }
    static std::shared_ptr<MXR::Social::Profile> Someone(const std::string& name) {
        auto p = std::make_shared<MXR::Social::Profile>();
        p->Name = name;
        return p;
    }
    // Opens the window the way the game does and returns the one that is active once things have
    // settled. A window that closed itself during that time gives null, so callers assert on the
    // result before using it.
    TournamentsPopup* OpenWindow() {
        MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsPopup>(false);
        Settle();
        auto all = engine::Object::FindObjectsOfType<TournamentsPopup>();
        for (TournamentsPopup* w : all)
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    // Advances the game in steps of 1/30 s until `done` holds, for at most about `seconds` of game
    // time. The condition is tested before each step, so nothing advances if it already holds, and
    // once more at the end, so a change made by the last step still counts.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            if (done()) return true;
            RunFor(1.0 / 30);
        }
        return done();
    }
    static std::vector<DynamicToolTip*> Tips() { return engine::Object::FindObjectsOfType<DynamicToolTip>(); }

    TournamentsManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
};

// ---- rows ----

using TournamentRowsTest = TournamentScreensTest;

// Runs one row through every rank of a ranking and notes where each banner shows. Comparing whole
// lists proves that the banner appears on the expected rank and on no other.
TEST_F(TournamentRowsTest, ZoneBannersSitOnRankElevenAndTheFirstDemotedRank) {
    struct Case {
        int rows;
        int promotionRank, demotionRank;
    };
    // With fewer than 31 rows the demotion edge would fall inside the promotion zone: both sit on 11.
    const Case cases[] = {{50, 11, 31}, {35, 11, 16}, {30, 11, 11}, {12, 11, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Sets the demotion rank and the player count that the row's banners depend on, so it must
        // run before the row is filled. For 12 rows the computed rank is -7, yet the banner is
        // expected on 11.
        Current(9, c.rows, 1);
        TournamentsMemberGridItem& row = Row();
        std::vector<int> promotion, demotion;
        for (int rank = 1; rank <= c.rows; ++rank) {
            // The same row object is filled again for each rank, as a recycled list cell would be.
            // A banner switched on for rank 11 therefore has to be switched off again for rank 12.
            row.UpdateUIFromMember(Someone("R"), 9, rank, 10, nullptr, false);
            if (Active(row.promotionZoneBanner)) promotion.push_back(rank);
            if (Active(row.demotionZoneBanner)) demotion.push_back(rank);
        }
        EXPECT_EQ(promotion, std::vector<int>{c.promotionRank});
        EXPECT_EQ(demotion, std::vector<int>{c.demotionRank});
        // Destroyed at once rather than at the end of a frame, so the next case starts with a new
        // row and no leftover.
        engine::Object::DestroyImmediate(&row.gameObject());
    }
}

TEST_F(TournamentRowsTest, MedalsTakeTheTopThreeAndTheRestShowTheirNumber) {
    Current(9, 50, 1);
    TournamentsMemberGridItem& row = Row();
    struct Case {
        int rank;
        bool first, second, third, number;
    };
    // The four flags exclude each other: exactly one of the three medals or the number shows for a
    // given rank.
    const Case cases[] = {{1, true, false, false, false}, {2, false, true, false, false},
                          {3, false, false, true, false}, {4, false, false, false, true},
                          {50, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        row.UpdateUIFromMember(Someone("R"), 9, c.rank, 10, nullptr, false);
        EXPECT_EQ(Active(row.medalFirst), c.first);
        EXPECT_EQ(Active(row.medalSecond), c.second);
        EXPECT_EQ(Active(row.medalThird), c.third);
        EXPECT_EQ(Active(row.rankText), c.number);
        // The number is written for the medal ranks too, although it is hidden there. Rank 1 has
        // the text "1" behind its medal.
        EXPECT_EQ(row.rankText->text(), std::to_string(c.rank));
    }
}

TEST_F(TournamentRowsTest, TheRewardGroupShowsWhatTheRankEarnsInTheTier) {
    Current(19, 50, 1);
    TournamentsMemberGridItem& row = Row();
    struct Case {
        int tier, rank;
        bool gift, gem, coin, group;
        const char *gifts, *gems, *coins;
    };
    // Tier numbers run downwards: 19 is the lowest tier and 0 the top one. The prizes grow
    // accordingly: rank 4 earns 1 gem and 5 coins in tier 19, but 10 gems and 50 coins in tier 9.
    const Case cases[] = {
        {19, 1, true, true, false, true, "3", "5", "0"},     // bronze: no coins for first place
        {19, 4, false, true, true, true, "0", "1", "5"},
        {19, 11, false, false, false, false, "0", "0", "0"}, // nothing: the group hides
        {9, 4, false, true, true, true, "0", "10", "50"},
        {0, 2, true, true, false, true, "7", "125", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tier << "/" << c.rank);
        // The tier comes from this argument and not from the current tournament, which stays at
        // tier 19 for all cases.
        row.UpdateUIFromMember(Someone("R"), c.tier, c.rank, 10, nullptr, false);
        EXPECT_EQ(Active(row.giftObject), c.gift);
        EXPECT_EQ(Active(row.gemObject), c.gem);
        EXPECT_EQ(Active(row.coinObject), c.coin);
        EXPECT_EQ(Active(row.rewardGroup), c.group);
        // Amounts are written even for a prize that is not shown, so a hidden coin part reads "0"
        // and cannot keep the amount of the rank shown before.
        EXPECT_EQ(row.giftAmountText->text(), c.gifts);
        EXPECT_EQ(row.gemAmountText->text(), c.gems);
        EXPECT_EQ(row.coinAmountText->text(), c.coins);
    }
}

TEST_F(TournamentRowsTest, ARowShowsTheMemberAndTheOwnRowItsOwnBackground) {
    Current(9, 50, 4);
    TournamentsMemberGridItem& row = Row();
    row.UpdateUIFromMember(Someone("Quiz Fox"), 9, 7, 321, nullptr, false);
    EXPECT_EQ(row.nameText->text(), "Quiz Fox");
    EXPECT_EQ(row.pointsText->text(), "321");
    EXPECT_TRUE(Active(row.otherBackground));
    EXPECT_FALSE(Active(row.myBackground));
    // The last argument marks the own row. The row is reused, so the check covers both switching
    // one background on and switching the other off.
    row.UpdateUIFromMember(Someone("Me"), 9, 4, 48, nullptr, true);
    EXPECT_TRUE(Active(row.myBackground));
    EXPECT_FALSE(Active(row.otherBackground));
    // Rank and tier are valid here, so the missing profile alone is what hides the row.
    row.UpdateUIFromMember(nullptr, 9, 5, 1, nullptr, false);
    EXPECT_FALSE(row.gameObject().activeSelf()) << "no profile: no row";
}

TEST_F(TournamentRowsTest, ARankPastTheTablesIsLoggedAndShownOnlyOnATestDevice) {
    Current(9, 50, 1);
    for (bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice);
        // Forces the answer to whether this is a test device. The instance is shared, so the value
        // is put back to false after the loop.
        CompanyDevices::Instance()->ReturnType(testDevice);
        TournamentsMemberGridItem& row = Row();
        // Capturing starts after the row is made, so only messages from filling it are seen.
        engine::LogCapture log;
        // The tables end at rank 50, so 51 is the first rank past them. The error is logged on
        // both kinds of device; only whether the row stays visible differs.
        row.UpdateUIFromMember(Someone("R"), 9, 51, 1, nullptr, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "51st TournamentsMemberGridItem attempting to set up, but will exceed econ index "
                                 "range. Somehow too many members in this Tournament!"));
        EXPECT_EQ(row.gameObject().activeSelf(), testDevice);
        engine::Object::DestroyImmediate(&row.gameObject());
    }
    CompanyDevices::Instance()->ReturnType(false);
}

TEST_F(TournamentRowsTest, OnlyTheOwnRowReactsAndOpensTheProfileWhereTheWindowAllowsIt) {
    // The own rank 4 is the row at list index 3, because indices start at 0 and ranks at 1.
    Current(9, 50, 4);
    TournamentsPopup* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    TournamentsMembersListView& list = *window->membersListView;
    // The list needs a few more frames after the window opens to build and fill its cells.
    Settle(5);
    ASSERT_NE(list.list, nullptr);
    const std::vector<int> shown = list.list->visibleIndices();
    ASSERT_GE(shown.size(), 5u) << "the first rows are shown";
    EXPECT_GE(list.list->createdCellCount(), TournamentsMembersListView::kPoolSize);
    int reacting = 0;
    // Only the indices now on screen are walked. Cells are pooled, so an index that is scrolled
    // out need not have a cell of its own.
    for (int index : shown) {
        auto* row = list.list->CellAt(index)->GetComponent<TournamentsMemberGridItem>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->rankText->text(), std::to_string(index + 1)) << "filled for its index";
        // A row reacts to a tap only if it has a click action. The count after the loop makes sure
        // that the own row was really among the visible ones, since the index check inside would
        // pass with no reacting row at all.
        if (row->clickAction) {
            ++reacting;
            EXPECT_EQ(index, 3) << "the own row";
        }
    }
    EXPECT_EQ(reacting, 1);
    ASSERT_NE(list.myProfile, nullptr);

    // Where the profile may open.
    EXPECT_TRUE(list.MayOpenProfile()) << "a tournament window that allows it";
    // The flag on the window is read at the time of the question, so changing it on an open window
    // takes effect at once.
    window->allowProfileAccess = false;
    EXPECT_FALSE(list.MayOpenProfile());
    engine::GameObject* other = engine::GameObject::Create("SomeOtherWindow");
    // Only a tournament window can forbid the profile. A parent without that component, or no
    // parent, leaves it allowed, even though the real window still has access switched off at this
    // point.
    list.parentWindow = other;
    EXPECT_TRUE(list.MayOpenProfile()) << "not a tournament window";
    list.parentWindow.reset();
    EXPECT_TRUE(list.MayOpenProfile()) << "no window";
}

// ---- the window ----

using TournamentWindowTest = TournamentScreensTest;

TEST_F(TournamentWindowTest, WithoutACurrentTournamentOrOwnRowItSaysTryAgainAndCloses) {
    for (bool withTournament : {false, true}) {
        SCOPED_TRACE(withTournament);
        // Clears the tournament so that the first case has none at all. The second case has 50
        // rows but no own row, and both must end in the same message.
        manager->currentTournamentInfo.reset();
        if (withTournament) Current(9, 50, 0);  // a ranking without the player
        MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsPopup>(false);
        Settle();
        for (TournamentsPopup* w : engine::Object::FindObjectsOfType<TournamentsPopup>())
            EXPECT_FALSE(w->isActiveAndEnabled()) << "closed";
        KVMessagePopup* message = nullptr;
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->isActiveAndEnabled()) message = m;
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->title->text(), "TRY AGAIN");
        EXPECT_EQ(message->message->text(),
                  "Currently processing tournament results! Try again in a few minutes.");
        // Closed before the next case, so that the search there finds the message of its own run
        // and not this one.
        message->Close();
        Settle();
    }
}

TEST_F(TournamentWindowTest, TheLadderCentresTheCurrentTierWithTheRaysOnItsBadge) {
    Current(9, 50, 4);  // Silver II: ladder index 10
    TournamentsPopup* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    // Badges stand 300 units apart, and the container moves left to bring the current one to the
    // middle: ladder index 10 lies at -2700, index 9 at -2400 and index 11 at -3000.
    EXPECT_FLOAT_EQ(window->tiersContainer->anchoredPosition().x, -2700);
    EXPECT_FLOAT_EQ(window->tiersContainer->anchoredPosition().y, 0);
    EXPECT_NEAR(window->tierSlider->value(), 10.98f, 1e-4f);
    ASSERT_EQ(window->tierBadges.size(), 20u);
    EXPECT_EQ(window->tierBadges[10]->sizeDelta(), (engine::Vector2{220, 220}));
    EXPECT_EQ(window->tierBadges[9]->sizeDelta(), (engine::Vector2{150, 150}));
    EXPECT_EQ(window->radialRays->anchoredPosition(), window->tierBadges[10]->anchoredPosition());
    ASSERT_EQ(window->tierNameTexts.size(), 20u);
    // Names are stored from the top tier down, while badges run from the lowest tier up. The name
    // at index i therefore belongs to the badge at 19 - i, as with name 9 and badge 10 below.
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(window->tierNameTexts[i]->text(), TournamentsEconomy::TierNames[i]);
    // The label of a tier sits under that tier's badge.
    auto* label = window->tierNameTexts[9]->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, window->tierBadges[10]->anchoredPosition().x);
}

TEST_F(TournamentWindowTest, InfoPagesStepOneTierPerTapAndStopAtTheEnds) {
    Current(0, 50, 4);  // "Master": the top page
    TournamentsPopup* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    window->infoButton->onClick().Invoke();
    EXPECT_TRUE(window->infoTooltip->activeSelf());
    EXPECT_EQ(window->infoTitleText->text(), "TOURNAMENT INFO");
    // Info pages count like the ladder, from 0 at the bottom to 19 at the top, so tier index 0
    // opens page 19.
    EXPECT_EQ(window->currentInfoTier, 19);
    EXPECT_EQ(window->infoTierText->text(), "MASTER");
    EXPECT_FALSE(window->infoRightBadge->gameObject().activeSelf()) << "no tier above";
    // The badge sprites are numbered by tier index, not by page. The page to the left of 19 is 18,
    // which is tier index 1.
    EXPECT_EQ(window->infoLeftBadge->spriteName(), TournamentsButton::BadgeSprite(1));
    // The first argument is true for a step to the left, towards lower tiers, and false for a step
    // to the right. The handler is called directly, so the limit is checked in the handler and
    // does not rest on a hidden arrow.
    window->InfoPaginationButtonOnClick(false, false);
    EXPECT_EQ(window->currentInfoTier, 19) << "the right arrow does nothing on the top page";

    // Two profile messages later, one tap still moves one page.
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnMyProfileUpdate");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnMyProfileUpdate");
    Settle(3);
    window->infoPaginationButtons[0]->onClick().Invoke();
    EXPECT_EQ(window->currentInfoTier, 18);
    EXPECT_EQ(window->infoTierText->text(), "DIAMOND I");
    EXPECT_TRUE(window->infoPaginationButtons[1]->gameObject().activeSelf());
    // Only 18 steps remain from page 18 to page 0, so the other 12 calls test that the page stops
    // there and does not go negative.
    for (int i = 0; i < 30; ++i) window->InfoPaginationButtonOnClick(true, false);
    EXPECT_EQ(window->currentInfoTier, 0);
    EXPECT_EQ(window->infoTierText->text(), "BRONZE VII");
    EXPECT_FALSE(window->infoPaginationButtons[0]->gameObject().activeSelf());
    EXPECT_FALSE(window->infoLeftBadge->gameObject().activeSelf());
    window->InfoPaginationButtonOnClick(true, false);
    EXPECT_EQ(window->currentInfoTier, 0) << "the left arrow does nothing on page 0";
}

TEST_F(TournamentWindowTest, TheTimerCountsDownInHoursMinutesAndSeconds) {
    // A fixed moment is passed in for the present, so these cases do not depend on the clock.
    const engine::DateTime now(2027, 1, 15, 8, 0, 0, engine::DateTimeKind::Utc);
    struct Case {
        double seconds;
        const char* text;
    };
    // Hours are not split into days: three days and 5 seconds read 72:00:05. An end that has
    // passed is held at zero, so no minus sign can appear.
    const Case cases[] = {{47 * 3600 + 59 * 60 + 59, "47:59:59"}, {3 * 86400 + 5, "72:00:05"},
                          {59, "00:00:59"}, {0, "00:00:00"}, {-3600, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TournamentsPopup::TimerText(now.AddSeconds(c.seconds), now), c.text) << c.seconds;

    Current(9, 50, 4);
    // Moves the end from the 47:59 hours set by the helper to five minutes ago. It must be done
    // before the window opens, so that the first text already comes from the past end.
    manager->currentTournamentInfo->endTime = DateTimeCheat::UtcNow().AddMinutes(-5);
    TournamentsPopup* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->timerText->text(), "00:00:00") << "an end in the past";
}

TEST_F(TournamentWindowTest, TheSingleTierLayoutShowsTheTierItsPrizesAndTheOwnRow) {
    // Has to be off before the window opens, because this flag decides which of the two layouts is
    // shown.
    TournamentsManager::V2_Enabled = false;
    Current(9, 50, 4);  // Silver II
    TournamentsPopup* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->ladderGroup->activeSelf());
    EXPECT_TRUE(window->singleTierGroup->activeSelf());
    EXPECT_EQ(window->main_tier_display->tierText->text(), "<color=#C4C1C1>SILVER II</color>");
    EXPECT_FALSE(window->main_tier_display->masterTierText->gameObject().activeSelf());
    // In this layout the player's own row is also kept as a fixed item, filled from the current
    // ranking: rank 4 with the own background.
    ASSERT_NE(window->fixedPlayerGridItem, nullptr);
    EXPECT_EQ(window->fixedPlayerGridItem->rankText->text(), "4");
    EXPECT_TRUE(window->fixedPlayerGridItem->myBackground->activeSelf());

    window->prizesButton->onClick().Invoke();
    EXPECT_TRUE(window->prizesPanel->activeSelf());
    // Prizes are listed by group of ranks, not by single rank. Index 3 is the group "4-5", so its
    // 50 coins agree with what a row of rank 4 shows in tier 9.
    ASSERT_EQ(window->rankGroups.size(), 8u);
    EXPECT_EQ(window->rankGroups[3]->text(), "4-5");
    EXPECT_EQ(window->prizeCoins[3]->text(), "50");
    EXPECT_TRUE(window->prizeCoins[3]->transform().parent()->gameObject().activeSelf());
    // The text sits inside a parent that holds the whole coin entry. That parent is what gets
    // hidden, so the test looks there and not at the text.
    EXPECT_FALSE(window->prizeCoins[0]->transform().parent()->gameObject().activeSelf()) << "no coins for first";
    EXPECT_EQ(window->prizeGems[0]->text(), "50");
    EXPECT_TRUE(window->prizePromotion[0]->activeSelf());
    // Group 6 lies between the two zones and carries neither mark; group 7, the last, is the
    // demoted one.
    EXPECT_FALSE(window->prizePromotion[6]->activeSelf());
    EXPECT_FALSE(window->prizeDemotion[6]->activeSelf());
    EXPECT_TRUE(window->prizeDemotion[7]->activeSelf());
    window->prizesCloseButton->onClick().Invoke();
    EXPECT_FALSE(window->prizesPanel->activeSelf());

    const std::string info = TournamentsPopup::InfoText();
    EXPECT_EQ(std::count(info.begin(), info.end(), '\n'), 3) << info;
    for (const char* part : {"Tournaments are 48 hours long", "by completing quizzes!",
                             "The top 10 players get promoted", "The bottom 20 players get demoted"})
        EXPECT_NE(info.find(part), std::string::npos) << part;

    // "Master" takes the decorated name.
    auto& display = *window->main_tier_display;
    // Takes the tier index, where 0 is the top tier. The display uses two separate texts and has
    // to hide one whenever it shows the other.
    display.RefreshDisplay(0);
    EXPECT_TRUE(display.masterTierText->gameObject().activeSelf());
    EXPECT_FALSE(display.tierText->gameObject().activeSelf());
    EXPECT_EQ(display.masterTierText->text(), "MASTER");
}

// ---- buttons ----

using TournamentButtonsTest = TournamentScreensTest;

TEST_F(TournamentButtonsTest, ThePlaceAndBadgeFollowTheTournamentUpdates) {
    auto* go = engine::GameObject::Create<engine::RectTransform>("TournamentsButton");
    // The button is put together by hand, without a template, so its text, icon and sprites are
    // filled in before the frames in which it starts and first refreshes.
    auto& button = go->AddComponent<TournamentsButton>();
    auto* text = engine::GameObject::Create<engine::RectTransform>("Place", go);
    button.text_tournament_place = &text->AddComponent<engine::Text>();
    auto* icon = engine::GameObject::Create<engine::RectTransform>("Icon", go);
    button.buttonIcon = &icon->AddComponent<engine::Image>();
    button.tierSprites = TournamentsButton::BadgeSprites();
    Step(2);
    EXPECT_FALSE(go->activeSelf()) << "hidden without a current tournament";

    Current(8, 50, 3);
    // The button is hidden at this point and still has to hear the event. Its subscription must
    // therefore not end when the object is switched off, or it could never show itself again.
    manager->OnTournamentUpdate.Invoke();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(button.text_tournament_place->text(), "3rd");
    EXPECT_EQ(button.buttonIcon->spriteName(), "UI/Tournaments/badge_08");

    // Changing the tournament does nothing by itself; the button reads the new rank and tier when
    // the event is raised. 22 ends in "nd", while 12, in a later test, takes "th".
    manager->currentTournamentInfo->myRank = 22;
    manager->currentTournamentInfo->tierIndex = 0;
    manager->OnTournamentUpdate.Invoke();
    EXPECT_EQ(button.text_tournament_place->text(), "22nd");
    EXPECT_EQ(button.buttonIcon->spriteName(), "UI/Tournaments/badge_00");

    // Counted while the button is still subscribed, so exactly one listener has to go when it is
    // destroyed. One left behind would be called for an object that no longer exists.
    const int listeners = manager->OnTournamentUpdate.count();
    engine::Object::Destroy(go);
    // Destroy takes effect with the frame, so a step is needed before counting again.
    Step(1);
    EXPECT_EQ(manager->OnTournamentUpdate.count(), listeners - 1) << "unsubscribed when destroyed";
}

TEST_F(TournamentButtonsTest, ATapOpensTheWindowOrSaysWhyItCannot) {
    struct Case {
        bool connected, running;
        const char* tooltip;  // empty: the window opens
    };
    const Case cases[] = {{true, true, ""},
                          {true, false, "Currently processing tournament results! Try again in a few minutes."},
                          {false, true, "Internet connection required. Please check your connection and try again!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tooltip);
        Current(9, 50, 4);
        auto* go = engine::GameObject::Create<engine::RectTransform>("TournamentsButton", canvas);
        auto& button = go->AddComponent<TournamentsButton>();
        // The button starts while a tournament is running, or it would be hidden. For the
        // processing case the tournament is taken away only afterwards and without an update
        // event, so the button stays visible and can be tapped.
        Step(2);
        ASSERT_TRUE(go->activeSelf());
        // Results being processed: the reply held no current tournament.
        if (!c.running) manager->currentTournamentInfo.reset();
        // The connection state is passed in, so the offline case needs no real network change.
        button.HandleButtonClicked(c.connected);
        Settle();
        const auto tips = Tips();
        if (*c.tooltip) {
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0]->topToolTipText->text(), c.tooltip);
            EXPECT_FLOAT_EQ(tips[0]->topToolTipBox->sizeDelta().x, TournamentsButton::kToolTipWidth);
            EXPECT_TRUE(engine::Object::FindObjectsOfType<TournamentsPopup>().empty());
            // The extra 0.3 s leaves room for the frame in which the tooltip is removed.
            RunFor(3.8);
            EXPECT_TRUE(Tips().empty()) << "gone after 3.5 s";
        } else {
            EXPECT_TRUE(tips.empty());
            auto windows = engine::Object::FindObjectsOfType<TournamentsPopup>();
            ASSERT_EQ(windows.size(), 1u);
            windows[0]->CloseWindow();
            Settle();
        }
        // A listener takes the tap instead.
        int heard = 0;
        // Added after the normal tap was checked. From then on the listener replaces the window,
        // even in the case where a tournament is running and the window would have opened.
        button.ExternalClickCallback.Add([&](bool) { ++heard; });
        button.HandleButtonClicked(c.connected);
        Settle();
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(engine::Object::FindObjectsOfType<TournamentsPopup>().empty());
        engine::Object::Destroy(go);
        Settle(2);
    }
}

TEST_F(TournamentButtonsTest, TheLevelCompleteButtonFollowsNoUpdatesAndAMissingManagerHidesButtons) {
    Current(9, 50, 4);
    auto* go = engine::GameObject::Create<engine::RectTransform>("LevelCompleteButton");
    auto& button = go->AddComponent<TournamentLevelCompleteButton>();
    auto* text = engine::GameObject::Create<engine::RectTransform>("Place", go);
    button.text_tournament_place = &text->AddComponent<engine::Text>();
    const int listeners = manager->OnTournamentUpdate.count();
    Step(2);
    EXPECT_EQ(manager->OnTournamentUpdate.count(), listeners) << "the screen drives it";
    // The player's rank in the ranking is 4. If the button followed the event raised next, its
    // text would change to "4th"; "12th" has to remain.
    button.UpdateRankText(12);
    manager->OnTournamentUpdate.Invoke();
    EXPECT_EQ(button.text_tournament_place->text(), "12th");

    // Removed at once, so the new button below finds no manager when it starts. It has to log an
    // error and switch itself off.
    engine::Object::DestroyImmediate(&manager->gameObject());
    engine::LogCapture log;
    auto* orphan = engine::GameObject::Create<engine::RectTransform>("Orphan");
    orphan->AddComponent<TournamentsButton>();
    Step(2);
    EXPECT_FALSE(orphan->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TournamentsButton: TournamentsManager.Instance is null. Disabling"));
}

TEST_F(TournamentButtonsTest, TheTournamentAvatarDecorationIsNeverActive) {
    engine::GameObject* go = engine::Templates::Instantiate(ProfileAvatarManager::kTemplatePath, nullptr);
    ASSERT_NE(go, nullptr);
    auto* avatars = go->GetComponent<ProfileAvatarManager>();
    ASSERT_NE(avatars, nullptr);
    int found = 0;
    for (const auto& modifier : avatars->avatarDisplayModifiers)
        if (auto* mine = dynamic_cast<TournamentsProfileAvatarDisplayModifier*>(modifier.get())) {
            ++found;
            EXPECT_FALSE(mine->IsActive());
        }
    // Without this count the loop would also pass if the modifier were absent and nothing had been
    // checked.
    EXPECT_EQ(found, 1) << "in the avatar chain";
}

// ---- results ----

class TournamentResultsTest : public TournamentScreensTest {
protected:
    // The manager holds the finished tournament; the window shows it with these rewards.
    TournamentsV2ResultsPopup* Results(int tier, int rank, int rows, int coins, int gems, int cards) {
        // Mind the order: this helper takes the rank before the row count, while the ranking
        // helper takes the count before the own rank.
        manager->lastTournamentInfo = Ranking(tier, rows, rank);
        manager->lastTournamentInfo->paid = true;
        ::Player* player = App::Player();
        // The player gets the coins and gems before the window opens, as the window only shows and
        // animates amounts that have already been paid out.
        player->AddCredits(engine::Decimal(coins), "test", "", nullptr, true);
        player->AddGems(gems, "test", "");
        // Only the number of gifts matters here; the entries themselves keep their default values.
        std::vector<GiftReward> gifts(static_cast<size_t>(cards));
        auto* window = MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsV2ResultsPopup>(false);
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        // The window has no content until this call. It receives the rewards and the finished
        // tournament together, and needs both to choose between collecting and continuing.
        window->ShowResults(coins, gems, gifts, manager->lastTournamentInfo);
        Settle();
        return window;
    }
    static bool Playing(const engine::Ref<CurrencyCollectAnimationInstantiator>& view) {
        // A view that is missing or already destroyed counts as not playing, so waiting for an
        // animation to end also works if its object goes away.
        return view && view->IsPlaying();
    }
};

TEST_F(TournamentResultsTest, EndingsFollowTheTierAndTheRank) {
    struct Case {
        int ladder, rank, players;
        Ending ending;
        const char* text;
    };
    const Case cases[] = {
        {10, 10, 50, Ending::Promotion, "You've been promoted to SILVER I"},
        {10, 11, 50, Ending::NoChange, "You remain in SILVER II"},
        {10, 31, 50, Ending::Demotion, "You've been demoted to SILVER III"},
        {10, 30, 50, Ending::NoChange, "You remain in SILVER II"},
        {0, 1, 50, Ending::NoChange, "You remain in BRONZE VII"},
        {0, 10, 50, Ending::NoChange, "You remain in BRONZE VII"},
        {0, 50, 50, Ending::NoChange, "You remain in BRONZE VII"},
        {19, 1, 50, Ending::NoChange, "You remain in MASTER"},
        {19, 30, 50, Ending::NoChange, "You remain in MASTER"},
        {19, 50, 50, Ending::Demotion, "You've been demoted to DIAMOND I"},
        {10, 20, 50, Ending::NoChange, "You remain in SILVER II"},
        {10, 20, 35, Ending::Demotion, "You've been demoted to SILVER III"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ladder << "/" << c.rank << "/" << c.players);
        // Takes the ladder index, not the tier index. At ladder 10 with 50 players, ranks up to 10
        // rise and ranks from 31 fall. With 35 players the lower zone starts at 16, so rank 20
        // falls. Ladder 19 has nothing above it, so rank 1 stays there.
        const Ending ending = TournamentsV2ResultsPopup::ChooseEnding(c.ladder, c.rank, c.players);
        EXPECT_EQ(ending, c.ending);
        // The position passed in is the old one; the text names the tier after the change. From
        // ladder 10 a promotion names ladder 11, which is tier index 8, "SILVER I".
        EXPECT_EQ(TournamentsV2ResultsPopup::EndingText(ending, c.ladder), c.text);
    }
}

TEST_F(TournamentResultsTest, TheDemotionZoneCountsTheFinishedTournamentsOwnRows) {
    // A newer ranking of 35 rows was read; the finished one had 50: rank 20 stays.
    TournamentsEconomy::PlayersInTournament = 35;
    // With 50 rows demotion begins at rank 31 and rank 20 is kept; with the 35 from the newer
    // ranking it would begin at 16 and rank 20 would fall. The result shows which count was used.
    TournamentsV2ResultsPopup* window = Results(9, 20, 50, 0, 0, 0);
    ASSERT_NE(window, nullptr);
    window->noRewardContinueButton->onClick().Invoke();
    EXPECT_EQ(window->chosenEnding(), Ending::NoChange);
    window->CloseWindow();
    Settle();
    // Without rows of its own, the last ranking read counts.
    manager->lastTournamentInfo->tournamentPlayers.clear();
    auto* bare = MetaGameBehavior::Current().ShowUGUIMonolith<TournamentsV2ResultsPopup>(false);
    ASSERT_NE(bare, nullptr);
    bare->ShowResults(0, 0, {}, manager->lastTournamentInfo);
    Settle();
    bare->CollectRewardOnClick();
    EXPECT_EQ(bare->chosenEnding(), Ending::Demotion);
}

TEST_F(TournamentResultsTest, ShowResultsPlacesTheLadderAndTheWayOn) {
    TournamentsV2ResultsPopup* window = Results(9, 4, 50, 50, 10, 0);
    ASSERT_NE(window, nullptr);
    // The window converts the tier index into a ladder position: 19 - 9 = 10. Badges, slider and
    // endings all work from that position.
    EXPECT_EQ(window->lastTourneyTier, 10);
    EXPECT_EQ(window->currentRank, 4);
    EXPECT_TRUE(window->canCollect);
    EXPECT_FLOAT_EQ(window->progressionContainer->anchoredPosition().x, -2700);
    EXPECT_NEAR(window->progressionSlider->value(), 10.98f, 1e-4f);
    EXPECT_EQ(window->rankingBadges[10]->sizeDelta(), (engine::Vector2{250, 250}));
    EXPECT_EQ(window->rankingBadges[11]->sizeDelta(), (engine::Vector2{150, 150}));
    EXPECT_TRUE(window->collectButton->gameObject().activeSelf());
    EXPECT_FALSE(window->noRewardContinueButton->gameObject().activeSelf());
    // This button belongs to the end of the sequence. It can be pressed only once the ending has
    // played, and the other tests use that as the sign that the animation is over.
    EXPECT_FALSE(window->continueButton->interactable());
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(window->rankNameTexts[i]->text(), TournamentsEconomy::TierNames[i]);
    Settle(5);
    ASSERT_NE(window->membersListView->list, nullptr);
    EXPECT_GE(window->membersListView->list->visibleCellCount(), 5) << "the finished ranking shows";
}

TEST_F(TournamentResultsTest, CoinsOnlyEndWithTheCoinAnimation) {
    TournamentsV2ResultsPopup* window = Results(9, 8, 50, 25, 0, 0);
    ASSERT_NE(window, nullptr);
    window->collectButton->onClick().Invoke();
    // Locked with the first tap, so a second one cannot start collecting again while the coins are
    // flying.
    EXPECT_FALSE(window->collectButton->interactable());
    EXPECT_TRUE(Playing(window->coinsAnimControl));
    EXPECT_EQ(window->chosenEnding(), Ending::None) << "not before the coins land";
    // Two waits are needed: the ending is chosen when the coins are done, and the way on opens
    // later, after the ladder has moved.
    ASSERT_TRUE(RunUntil([&] { return window->chosenEnding() != Ending::None; }, 10.0));
    EXPECT_FALSE(Playing(window->coinsAnimControl));
    EXPECT_EQ(window->chosenEnding(), Ending::Promotion);
    ASSERT_TRUE(RunUntil([&] { return window->continueButton->interactable(); }, 10.0));
    EXPECT_EQ(window->promoteDemoteText->text(), "You've been promoted to SILVER I");
    EXPECT_FALSE(window->memberViewRect->gameObject().activeSelf());
    // The container goes from -2700 to -3000, one step of 300, which brings badge 11 to the
    // middle. The large size moves from badge 10 to badge 11 along with it.
    EXPECT_FLOAT_EQ(window->progressionContainer->anchoredPosition().x, -3000) << "one badge to the left";
    EXPECT_EQ(window->rankingBadges[11]->sizeDelta(), (engine::Vector2{250, 250}));
    EXPECT_EQ(window->rankingBadges[10]->sizeDelta(), (engine::Vector2{150, 150}));
    EXPECT_NEAR(window->progressionSlider->value(), 12.04f, 1e-3f);
    // Closing may destroy the window, so the raw pointer must not be used afterwards. This
    // reference becomes null in that case, and the check accepts either a destroyed or a
    // switched-off window.
    engine::Ref<TournamentsV2ResultsPopup> closing(window);
    window->continueButton->onClick().Invoke();
    Settle();
    EXPECT_TRUE(!closing || !closing->isActiveAndEnabled()) << "CONTINUE closes";
}

TEST_F(TournamentResultsTest, WithGemsTheGemAnimationTwoSecondsLaterEndsIt) {
    TournamentsV2ResultsPopup* window = Results(9, 4, 50, 50, 10, 0);
    ASSERT_NE(window, nullptr);
    // Read after the helper has added the 10 gems, so an equal number at the end means that the
    // animation did not add them a second time.
    const int gems = App::Player()->gems;
    window->collectButton->onClick().Invoke();
    EXPECT_TRUE(Playing(window->coinsAnimControl));
    EXPECT_FALSE(Playing(window->gemAnimControl));
    RunFor(1.9);
    EXPECT_FALSE(Playing(window->gemAnimControl)) << "not before 2 s";
    EXPECT_EQ(window->chosenEnding(), Ending::None);
    // Brings the total to 2.1 s after the tap, just past the 2 s delay.
    RunFor(0.2);
    EXPECT_TRUE(Playing(window->gemAnimControl));
    ASSERT_TRUE(RunUntil([&] { return !Playing(window->coinsAnimControl); }, 10.0));
    // The gem animation may or may not outlast the coins, so the check applies only while it is
    // still running.
    if (Playing(window->gemAnimControl)) EXPECT_EQ(window->chosenEnding(), Ending::None) << "the coins do not end it";
    ASSERT_TRUE(RunUntil([&] { return window->chosenEnding() != Ending::None; }, 10.0));
    EXPECT_FALSE(Playing(window->gemAnimControl));
    EXPECT_EQ(App::Player()->gems, gems) << "the window pays nothing itself";
}

TEST_F(TournamentResultsTest, GiftCardsPlayTheEndingAfterTheGiftPopup) {
    TournamentsV2ResultsPopup* window = Results(9, 2, 50, 0, 0, 2);
    ASSERT_NE(window, nullptr);
    window->collectButton->onClick().Invoke();
    Settle();
    ZBLGiftRewardPopup* gifts = nullptr;
    for (ZBLGiftRewardPopup* g : engine::Object::FindObjectsOfType<ZBLGiftRewardPopup>())
        if (g->isActiveAndEnabled()) gifts = g;
    ASSERT_NE(gifts, nullptr) << "the gift popup opens";
    // Here the ending is already chosen when the rewards are collected, but it is not played until
    // the gift popup closes. Choosing and playing are separate steps.
    EXPECT_EQ(window->chosenEnding(), Ending::Promotion) << "chosen at the acknowledgement";
    // Five seconds without any input show that the ending waits for the popup and does not start
    // after a delay.
    RunFor(5);
    EXPECT_FALSE(window->promotedSection->gameObject().activeSelf()) << "waits for the gifts";
    // The results window hands its ending to the popup through this callback. It has to be set
    // before the popup closes, or nothing would start the tier change.
    ASSERT_TRUE(gifts->tournamentTierChangeAnimation != nullptr);
    gifts->Close(false, {});
    ASSERT_TRUE(RunUntil([&] { return window->continueButton->interactable(); }, 15.0));
    EXPECT_TRUE(window->promotedSection->gameObject().activeSelf());
}

TEST_F(TournamentResultsTest, NothingWonShowsContinueWhichGoesStraightToTheEnding) {
    // Rank 40 of 50 lies past rank 31, so the player falls, and with no coins, gems or cards there
    // is nothing to collect.
    TournamentsV2ResultsPopup* window = Results(9, 40, 50, 0, 0, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->canCollect);
    EXPECT_FALSE(window->collectButton->gameObject().activeSelf());
    EXPECT_TRUE(window->noRewardContinueButton->gameObject().activeSelf());
    window->noRewardContinueButton->onClick().Invoke();
    // Nothing has to play first, so the ending is there right after the tap, with no frame in
    // between.
    EXPECT_EQ(window->chosenEnding(), Ending::Demotion);
    ASSERT_TRUE(RunUntil([&] { return window->continueButton->interactable(); }, 15.0));
    EXPECT_EQ(window->promoteDemoteText->text(), "You've been demoted to SILVER III");
    // The way down mirrors the promotion: from -2700 to -2400, with badge 9 now in the middle at
    // the large size.
    EXPECT_FLOAT_EQ(window->progressionContainer->anchoredPosition().x, -2400) << "one badge to the right";
    EXPECT_EQ(window->rankingBadges[9]->sizeDelta(), (engine::Vector2{250, 250}));
}

}  // namespace
}  // namespace tournament_screens_test
