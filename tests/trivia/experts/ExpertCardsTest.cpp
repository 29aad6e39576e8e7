// Card rolls, upgrades and readiness on scripted draws, and which category
// experts are asked about. The pushes go to the stand-in back-end.
#include "tests/support/PromoRecords.h"
#include "tests/trivia/experts/ExpertsFixture.h"

#include "engagement/NewUserRewardsManager.h"
#include "events/framework/DailyQuizShowManager.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "social/competition/TournamentsManager.h"

namespace experts_test {
namespace {

class ExpertCardsTest : public ExpertsTest {
protected:
    void SetUp() override {
        ExpertsTest::SetUp();
        Sync();
        controller = &StartController();
        // Start-up traffic has to finish before the journal is cleared; otherwise its requests
        // would be counted among those a test causes.
        Drain();
        ClearJournal();
        tracker.events.clear();
    }
    // Meant for experts the player already has a record of. Otto, for one, has none until a card
    // or a server reply brings him in.
    ZBLExpertProgressData& Progress(const std::string& name) {
        ZBLExpertProgressData* p = controller->GetProgressData(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
    // The outputs are reset so they describe this roll alone. A positive count gives exactly that
    // many cards without slot draws, while 0 leaves the number to the source's probability table.
    std::vector<const ZBLExpert*> Roll(GiftRewardSource source, int cards, const std::string& tracking = "") {
        ready = false;
        readyList.clear();
        return controller->DetermineExpertCards(source, ready, readyList, cards, tracking);
    }
    static std::vector<std::string> Names(const std::vector<const ZBLExpert*>& experts) {
        std::vector<std::string> out;
        for (const ZBLExpert* e : experts) out.push_back(e ? e->expertName : "<none>");
        return out;
    }
    // Stars are given in the order of the expert's sub-categories, one number for each. The level
    // is their sum: {2, 1} makes level 3 and {1, 1} makes level 2.
    void SetStars(const std::string& name, std::vector<int> stars) {
        auto& profs = Progress(name).proficiencies;
        ASSERT_EQ(profs.size(), stars.size());
        for (size_t i = 0; i < stars.size(); ++i) profs[i].currentPotential = stars[i];
    }
    // Expects exactly one award since the events were last cleared, so a test that rolls more than
    // once clears them in between. The empty result avoids calling back() on an empty list.
    Json NonCoinAward() const {
        auto awards = tracker.Named("NonCoin Award");
        EXPECT_EQ(awards.size(), 1u);
        return awards.empty() ? Json() : awards.back();
    }

    ZBLExpertsController* controller = nullptr;
    bool ready = false;
    std::vector<const ZBLExpert*> readyList;
};

TEST_F(ExpertCardsTest, ACardAtTheTopLevelIsCountedButNeverReady) {
    SetStars("Wren Halloway", {3, 3});
    for (int i = 0; i < 3; ++i) {
        // The second number picks within the rarity. Among the common experts 0 is Wren, 1 is Lulu
        // and 2 is Benny.
        rng.Script({kCommon, 0});
        EXPECT_EQ(Names(Roll(GiftRewardSource::Other, 1)), std::vector<std::string>{"Wren Halloway"});
        EXPECT_FALSE(ready);
        EXPECT_TRUE(readyList.empty());
    }
    EXPECT_EQ(Progress("Wren Halloway").cardsOwned, 3);
    EXPECT_FALSE(controller->AnyExpertReadyToUpgrade());
}

TEST_F(ExpertCardsTest, TheCardThatReachesAStepReportsTheExpertOnce) {
    // Wren (level 2) needs 2 cards for level 3; Lulu's card leaves her short.
    rng.Script({kCommon, 0, kCommon, 1});
    // After this roll Wren and Lulu own one card each. The next roll brings Wren to 2, exactly her
    // step, and the one after to 3, which is past it and so not news.
    Roll(GiftRewardSource::Other, 2);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(controller->AnyExpertReadyToUpgrade());
    rng.Script({kCommon, 0});
    Roll(GiftRewardSource::Other, 1);
    EXPECT_TRUE(ready);
    EXPECT_EQ(Names(readyList), std::vector<std::string>{"Wren Halloway"});
    rng.Script({kCommon, 0});
    Roll(GiftRewardSource::Other, 1);
    EXPECT_FALSE(ready) << "reported again on a later card";
    EXPECT_TRUE(readyList.empty());
    EXPECT_EQ(Progress("Wren Halloway").cardsOwned, 3);
    EXPECT_TRUE(controller->AnyExpertReadyToUpgrade());
    // Readiness as a state lasts: Wren is still listed here although the latest roll no longer
    // reported her.
    EXPECT_EQ(Names(controller->GetAllExpertsReadyToUpgrade()), std::vector<std::string>{"Wren Halloway"});
    // The rolls without a new expert pushed their counts.
    Drain();
    EXPECT_EQ(Stored()["Wren Halloway"]["co"], 3);
    EXPECT_EQ(Stored()["Lulu Marquee"]["co"], 1);
}

TEST_F(ExpertCardsTest, TwoCardsOfANewExpertObtainItThenCountAndPostFullRecords) {
    // Without this the first card would only be counted, and the test would say nothing about
    // obtaining an expert.
    ASSERT_FALSE(controller->ExpertHasProgressData("Otto Brambleton"));
    rng.Script({kUncommon, 0, kUncommon, 0});
    EXPECT_EQ(Names(Roll(GiftRewardSource::ChapterReward, 2)),
              (std::vector<std::string>{"Otto Brambleton", "Otto Brambleton"}));
    const ZBLExpertProgressData& otto = Progress("Otto Brambleton");
    EXPECT_EQ(otto.cardsOwned, 1) << "the first card obtains, the second counts";
    EXPECT_TRUE(otto.unlocked);
    EXPECT_TRUE(otto.recentlyObtained);
    EXPECT_EQ(SavedRecord("Otto Brambleton")["co"], 1);
    Drain();
    const std::vector<Json> requests = ExpertRequests();
    // Both cards travel in a single request with one entry each, although they belong to the same
    // expert.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    const Json body = engine::ParseJson(requests[0]["body"].get<std::string>());
    ASSERT_EQ(body["experts"].size(), 2u);
    // The entry for the first card equals the record as it stands now, with the second card
    // already counted.
    EXPECT_EQ(body["experts"][0], otto.SerializeToDictionary());
    EXPECT_EQ(Stored()["Otto Brambleton"]["co"], 1);
    EXPECT_EQ(NonCoinAward(), (Json{{"Source", "Chapter Rewards"}, {"Amount", "2"}, {"Type", "Card"}}));
}

// A slot gives a card when its draw is below its chance. For the first row 99 is under 100, 80 is
// not under 80 and 19 is under 20, which makes two cards. The draws sit right at these borders, so
// an off-by-one comparison would change the number of cards.
TEST_F(ExpertCardsTest, EachSourceRollsItsTableAndTracksItsText) {
    struct Case {
        GiftRewardSource source;
        std::deque<int> slotDraws;
        int cards;
        const char* tracked;
    } cases[] = {
        // Daily bonus table {100, 80, 20}.
        {GiftRewardSource::DailyBonusRegular, {99, 80, 19}, 2, "Daily Bonus"},
        {GiftRewardSource::DailyBonusPickAnother, {0, 79, 20}, 2, "Daily Bonus Rewarded Video"},
        // Chapter table {100, 100, 50, 20}.
        {GiftRewardSource::ChapterReward, {99, 99, 50, 20}, 2, "Chapter Rewards"},
        {GiftRewardSource::ChapterReward_RewardedVideo, {0, 0, 49, 19}, 4, "Chapter Rewards Rewarded Video"},
        {GiftRewardSource::Tournaments, {0, 0, 49, 20}, 3, "Tournament Reward"},
        {GiftRewardSource::DailyChallenge, {0, 0, 49, 20}, 3, "Weekly Quiz"},
        {GiftRewardSource::DailyBonusFTUX, {0, 0, 0, 0}, 4, "Weekly Quiz"},
        {GiftRewardSource::Other, {0, 0, 99, 99}, 2, "Weekly Quiz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracked);
        // Copied because the case is const and the draws for the cards still have to be appended
        // after the slot draws.
        std::deque<int> draws = c.slotDraws;
        for (int i = 0; i < c.cards; ++i) {
            draws.push_back(kCommon);
            draws.push_back(2);  // Benny
        }
        rng.Script(draws);
        tracker.events.clear();
        // The same tracking text is passed for every source. Daily bonus, chapter and tournament
        // rows track their own text regardless; the other rows take over the one passed in.
        EXPECT_EQ(Roll(c.source, 0, "Weekly Quiz").size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(rng.Left(), 0u) << "every scripted draw is used, none more";
        EXPECT_EQ(NonCoinAward(),
                  (Json{{"Source", c.tracked}, {"Amount", std::to_string(c.cards)}, {"Type", "Card"}}));
    }
}

// The new-player calendar's fourth day: four cards rolled for Other (no slot
// draws), tracked with the day's source.
TEST_F(ExpertCardsTest, TheCalendarsFourthDayRollsFourCardsForOther) {
    auto& calendar = engine::GameObject::Create("NewUserRewardsManager")->AddComponent<NewUserRewardsManager>();
    calendar.unlockLevel = 4;
    // Three rewards collected means that the next one has index 3, which is the fourth day because
    // the list counts from zero.
    calendar.setRewardsCollected(3);
    ASSERT_EQ(calendar.GetTodaysRewardIndex(), 3);
    ASSERT_EQ(NewUserRewardsManager::NewUserRewardsList[3].giftType, GiftRewardType::COLLECTABLE_CARD);
    // Taken before the collection, so the check measures what the reward adds, whatever Wren owned
    // before.
    const int owned = Progress("Wren Halloway").cardsOwned;
    rng.Script({kCommon, 0, kCommon, 0, kCommon, 0, kCommon, 0});
    tracker.events.clear();
    calendar.CollectNewUserReward();
    EXPECT_EQ(rng.Left(), 0u) << "exactly four cards drawn";
    EXPECT_EQ(Progress("Wren Halloway").cardsOwned, owned + 4);
    EXPECT_EQ(NonCoinAward(), (Json{{"Source", "New User Reward Day 4"}, {"Amount", "4"}, {"Type", "Card"}}));
    EXPECT_EQ(calendar.rewardsCollected(), 4);
}

TEST_F(ExpertCardsTest, ARollOfNoCardsStillSavesAndTracksButSendsNothing) {
    // The packaged tables always give a first card; a table of one 50% slot can miss.
    controller->getEcon().ChapterRewardCardProbabilities = {{1, 50}};
    // The old save is deleted, so the three records found afterwards must have been written by
    // this roll.
    CPlayerPrefs::DeleteKey(ZBLExpertsController::kSaveKey);
    // A draw of 50 against a chance of 50 misses, as only 0 to 49 would hit.
    rng.Script({50});
    EXPECT_TRUE(Roll(GiftRewardSource::ChapterReward, 0).empty());
    EXPECT_FALSE(ready);
    EXPECT_EQ(Saved().size(), 3u) << "saved";
    EXPECT_EQ(NonCoinAward()["Amount"], "0");
    Drain();
    EXPECT_TRUE(ExpertRequests().empty());
}

TEST_F(ExpertCardsTest, UpgradingALockedExpertUnlocksItForOneCardAndTheCoins) {
    // Otto (Uncommon, level 2) arrives locked from the back-end with 2 cards;
    // his next step costs 2 cards and 150 coins.
    const Json collection = Json{{"success", true},
                                 {"experts", {{"o", {{"n", "Otto Brambleton"}, {"ul", false}, {"co", 2}}}}}};
    // The reply is handed in directly, with the waiting flag set as it would be while a GET is
    // under way.
    controller->awaitingServerResponse = true;
    controller->requestResponse("GET", &collection);
    ASSERT_FALSE(Progress("Otto Brambleton").unlocked);
    // A locked expert counts as ready too, once the cards for the next step are there.
    EXPECT_TRUE(controller->AnyExpertReadyToUpgrade());
    // Unlocking takes the step's full coin price, 1000 down to 850, but just one of the two cards,
    // and it raises no star. Level and tracked flags therefore report an unlock and not an
    // upgrade.
    EXPECT_TRUE(controller->UpgradeExpert("Otto Brambleton"));
    const ZBLExpertProgressData& otto = Progress("Otto Brambleton");
    EXPECT_TRUE(otto.unlocked);
    EXPECT_EQ(otto.cardsOwned, 1);
    EXPECT_EQ(otto.level(), 2) << "no star";
    EXPECT_EQ(player->credits.ToString(), "850");
    ASSERT_NE(otto.dirtyData, nullptr);
    // The change record carries only the fields that changed, here the unlocked flag and the card
    // count.
    EXPECT_EQ(*otto.dirtyData, (Json{{"ul", true}, {"co", 1}}));
    const auto spent = tracker.Named("Cards Spent");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["Expert Unlocked"], true);
    EXPECT_EQ(spent[0]["Expert Upgraded"], false);
    EXPECT_EQ(SavedRecord("Otto Brambleton")["ul"], true);
}

TEST_F(ExpertCardsTest, AnUpgradeSpendsTheStepAndReportsTheBalances) {
    // Priya (Rare) at level 3: the step to 4 takes 5 cards and 400 coins.
    rng.Script({kRare, 0});
    Roll(GiftRewardSource::Other, 1);
    Drain();
    ZBLExpertProgressData& priya = Progress("Priya Castellane");
    SetStars("Priya Castellane", {2, 1});
    priya.cardsOwned = 7;
    // Drops changes left over from obtaining her, so that the record compared below holds the
    // upgrade alone.
    priya.dirtyData.reset();
    tracker.events.clear();
    // The draw indexes the sub-categories that can still gain a star. Both can here, so 1 picks
    // Capital Cities, which goes from one star to two.
    rng.Script({1});  // the second sub-category still below its maximum
    ASSERT_TRUE(controller->UpgradeExpert("Priya Castellane"));
    EXPECT_EQ(priya.cardsOwned, 2);
    EXPECT_EQ(priya.level(), 4);
    EXPECT_EQ(priya.proficiencies[1].currentPotential, 2);
    // The coins go from 1000 to 600 for this step, and the cards from 7 to 2.
    EXPECT_EQ(player->credits.ToString(), "600");
    EXPECT_EQ(*priya.dirtyData, (Json{{"pf", Json::array({{{"c", "2"}, {"sc", "Capital Cities"}}})}, {"co", 2}}));
    const auto spent = tracker.Named("Cards Spent");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0], (Json{{"Cards Spent", 5},
                              {"Current Card Balance", 2},
                              {"Previous Card Balance", 7},
                              {"Expert", "Priya Castellane"},
                              {"Expert Level", 4},
                              {"Expert Unlocked", false},
                              {"Expert Upgraded", true}}));
    EXPECT_EQ(SavedRecord("Priya Castellane")["co"], 2);

    // A second upgrade of the same sub-category keeps one entry in the change record.
    priya.cardsOwned = 7;
    // Refilled because the first upgrade left only 600 coins. The next step uses up all 7 cards,
    // which is why the count in the record ends at 0.
    player->SetCredits(1000);
    rng.Script({1});
    ASSERT_TRUE(controller->UpgradeExpert("Priya Castellane"));
    // The entry for Capital Cities is replaced, "2" becoming "3". Appending a second entry would
    // send two values for one sub-category.
    EXPECT_EQ(*priya.dirtyData, (Json{{"pf", Json::array({{{"c", "3"}, {"sc", "Capital Cities"}}})}, {"co", 0}}));
    // Pushed when a screen pushes the expert; the stand-in takes the new stars.
    controller->UpdateExpertOnServer(*controller->getExpertBaseData("Priya Castellane"));
    Drain();
    // The stored entry is the full one: it still has the "mp" field, which the change record never
    // mentioned.
    EXPECT_EQ(Stored()["Priya Castellane"]["pf"][1], (Json{{"c", "3"}, {"sc", "Capital Cities"}, {"mp", "4"}}));
}

// Each row breaks a single condition and meets the other two: full stars with plenty of cards and
// coins, one card where two are needed, or too few coins with just enough cards.
TEST_F(ExpertCardsTest, AnUpgradeThatCannotHappenChangesNothing) {
    struct Case {
        const char* what;
        std::vector<int> stars;
        int cards;
        int coins;
    } cases[] = {
        {"no step left", {3, 3}, 20, 5000},
        {"short of cards", {1, 1}, 1, 5000},
        {"short of coins", {1, 1}, 2, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetStars("Wren Halloway", c.stars);
        ZBLExpertProgressData& wren = Progress("Wren Halloway");
        wren.cardsOwned = c.cards;
        wren.dirtyData.reset();
        player->SetCredits(c.coins);
        // Saved after the row's values are set, so the text compared afterwards differs only if
        // the refused upgrade wrote something.
        controller->SaveData();
        const std::string saved = CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey);
        tracker.events.clear();
        EXPECT_FALSE(controller->UpgradeExpert("Wren Halloway"));
        EXPECT_EQ(wren.cardsOwned, c.cards);
        EXPECT_EQ(player->credits.ToString(), std::to_string(c.coins));
        EXPECT_EQ(wren.dirtyData, nullptr);
        EXPECT_EQ(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey), saved);
        EXPECT_TRUE(tracker.Named("Cards Spent").empty());
    }
    // Magnus has no progress record at all, so the refusal happens before any cost is looked at
    // and leaves a log line.
    EXPECT_FALSE(controller->UpgradeExpert("Magnus Orrery"));
    EXPECT_TRUE(log().Contains("can't ugprade if we don't have data"));
}

TEST_F(ExpertCardsTest, ReadinessListsTheOwnedExpertsInTheirOrder) {
    EXPECT_FALSE(controller->AnyExpertReadyToUpgrade());
    // Set in another order than the one expected back. Benny has exactly the 2 cards he needs,
    // Wren has more than enough, and Lulu is one short and stays off the list.
    Progress("Benny Fastbreak").cardsOwned = 2;
    Progress("Wren Halloway").cardsOwned = 5;
    Progress("Lulu Marquee").cardsOwned = 1;
    EXPECT_TRUE(controller->AnyExpertReadyToUpgrade());
    EXPECT_EQ(Names(controller->GetAllExpertsReadyToUpgrade()),
              (std::vector<std::string>{"Wren Halloway", "Benny Fastbreak"}));
}

// ---- which category experts know ----

TEST_F(ExpertCardsTest, ACategoryResolvesThroughTheShowTheSpecialCategoryAndTheIconTable) {
    // The first three rows differ only in letter case and must resolve alike. The last is in no
    // table and comes back unchanged.
    struct Case {
        const char* category;
        const char* resolved;
    } cases[] = {
        {"Celebridades Latinoamericanos", "Celebrities"},
        {"CELEBRIDADES LATINOAMERICANOS", "Celebrities"},
        {"celebridades latinoamericanos", "Celebrities"},
        {"Premier League", "Soccer"},
        {"Bollywood", "Animated Movies"},
        {"Something Else Entirely", "Something Else Entirely"},
    };
    for (const Case& c : cases) EXPECT_EQ(controller->GetOverridenCategoryName(c.category), c.resolved) << c.category;

    auto& show = engine::GameObject::Create("DailyQuizShowManager")->AddComponent<DailyQuizShowManager>();
    // The manager exists by now but is not playing, and that alone must not alter the lookup.
    EXPECT_EQ(controller->GetOverridenCategoryName("Films Released in 1980s"), "Films Released in 1980s")
        << "no show is played";
    // The expected value is itself looked up while the show is off. The test thus requires the
    // show's category to resolve like "Movies 90s", without fixing what that is.
    const std::string decade = controller->GetOverridenCategoryName("Movies 90s");
    show.SetIsPlaying(true);
    EXPECT_EQ(controller->GetOverridenCategoryName("Films Released in 1980s"), decade)
        << "the show's mapping comes first";
    // Turned off again so that the special categories below are resolved without the show's
    // mapping, which would be tried before them.
    show.SetIsPlaying(false);

    auto& promo = engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
    // three sub-categories of 5 stars: the first wins
    hbtest::AddPromo(promo, "Space Race", 1)->expertCategoryName = "Magnus Orrery";
    // A special category names an expert here, and it resolves to that expert's strongest
    // sub-category. An unknown expert name leaves the category as it was.
    hbtest::AddPromo(promo, "Film Night", 2)->expertCategoryName = "Dex Reelwright";
    hbtest::AddPromo(promo, "Mystery", 3)->expertCategoryName = "Nobody Known";
    EXPECT_EQ(controller->GetOverridenCategoryName("Space Race"), "Capital Cities");
    EXPECT_EQ(controller->GetOverridenCategoryName("Film Night"), "Animated Movies");
    EXPECT_EQ(controller->GetOverridenCategoryName("Mystery"), "Mystery") << "an expert the catalogue lacks";

    EXPECT_EQ(Names(controller->GetExpertsWithProf("Celebrities")),
              (std::vector<std::string>{"Lulu Marquee", "Ines Spotlight"}));
    // This lookup respects letter case, unlike the category resolution above, so callers have to
    // pass the resolved name.
    EXPECT_TRUE(controller->GetExpertsWithProf("celebrities").empty());
}

}  // namespace
}  // namespace experts_test

namespace experts_test {
namespace {

// A won tournament in the top tier: 250 gems and eight cards drawn for the
// tournaments source through the gift manager.
TEST_F(ExpertCardsTest, ATopTierTournamentWinPaysGemsAndEightCardsOfTheTournamentsSource) {
    // Only rarity and index pairs are scripted. The win asks for a fixed eight cards, so the
    // tournaments table is not consulted and no slot draws are needed.
    std::deque<int> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(kCommon);
        draws.push_back(0);  // Wren
    }
    rng.Script(draws);
    const int cardsBefore = Progress("Wren Halloway").cardsOwned;
    TournamentsManager& tournaments =
        engine::GameObject::Create("TournamentsManager")->AddComponent<TournamentsManager>();
    Step(1);
    auto won = std::make_shared<TournamentInfo>();
    // Tier index 0 is the top tier, and rank 1 in it is what earns both the gems and the cards.
    won->tierIndex = 0;
    won->myRank = 1;
    won->myScore = 900;
    tournaments.lastTournamentInfo = won;
    // Balances are noted before the results are shown, so the checks measure the payout and not
    // the fixture's starting amounts.
    const int gems = player->gems;
    const engine::Decimal coins = player->credits;
    ASSERT_TRUE(tournaments.ShowTournamentResults());
    EXPECT_EQ(player->gems, gems + 250);
    EXPECT_EQ(player->credits, coins) << "rank 1 pays no coins";
    EXPECT_EQ(Progress("Wren Halloway").cardsOwned, cardsBefore + 8);
    EXPECT_EQ(rng.Left(), 0u) << "eight cards drawn, no more";
    bool tracked = false;
    // Searches all awards instead of calling NonCoinAward, which insists on exactly one event; a
    // win that also pays gems may track more.
    for (const Json& award : tracker.Named("NonCoin Award"))
        tracked |= award == Json{{"Source", "Tournament Reward"}, {"Amount", "8"}, {"Type", "Card"}};
    EXPECT_TRUE(tracked) << "the cards count as a tournament reward";

    // Shown again: nothing more is paid or drawn.
    ASSERT_TRUE(tournaments.ShowTournamentResults());
    EXPECT_EQ(player->gems, gems + 250);
    EXPECT_EQ(Progress("Wren Halloway").cardsOwned, cardsBefore + 8);
}

}  // namespace
}  // namespace experts_test
