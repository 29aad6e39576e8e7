// The category offer: draws on a scripted generator, rerolls, the install
// campaign, the feature hooks and the refused offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "core/persistence/CPlayerPrefs.h"
#include "engine/random/Random.h"
#include "services/AdjustPlugin.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"

namespace {

using engine::LogLevel;
using trivia_test::TriviaTest;
using Names = std::vector<std::string>;

// Hands out the scripted draws in order, then 0.
class ScriptedRandom : public engine::Random {
public:
    // The base class needs a seed, but the value 1 has no bearing on the numbers that Sample31
    // hands out here.
    explicit ScriptedRandom(std::deque<int> draws = {}) : Random(1), draws_(std::move(draws)) {}
    // Replaces the whole queue, so draws left over from one case cannot reach the next.
    void Script(std::deque<int> draws) { draws_ = std::move(draws); }

protected:
    // Values are returned as scripted, without a range check, which lets a test pass 1160 and see
    // how the caller reduces it. Once the queue is empty each draw is 0, which picks the first
    // primary that still has names and its first name.
    int Sample31() override {
        if (draws_.empty()) return 0;
        int v = draws_.front();
        draws_.pop_front();
        return v;
    }

private:
    std::deque<int> draws_;
};

// An empty component whose one purpose is to own a hook, so that a test can destroy the owner and
// watch what happens to the hook.
class HookOwner : public engine::Behaviour {};

// Tests set the level, build a small bank with MakeBank and ask the parser for offers. The letter
// in front of each name gives its primary, so an expected offer such as S1, S2, E1 can be read
// without looking up the bank.
class CategoryOfferTest : public TriviaTest {
protected:
    // A bank of General G1..G5, Entertainment E1..E4, Sports S1..S4 with the
    // given unlock level per primary.
    ZBLDataParser& MakeBank(int generalUnlock, int entertainmentUnlock, int sportsUnlock) {
        // The English levels the base fixture may have put there are removed first; otherwise
        // their names would mix with G1, E1 and S1 and shift the scripted draws.
        RemoveContent("game/Zorbalee/Levels/android/en");
        std::string econ;
        // Writes one category file with a single question per name and collects its unlock level.
        // For prefix G and count 5 it makes G1.txt to G5.txt and adds rows such as G1, tab, 0 to
        // the econ text.
        auto add = [&](const std::string& primary, const std::string& prefix, int count, int unlock) {
            for (int i = 1; i <= count; ++i) {
                const std::string name = prefix + std::to_string(i);
                WriteContent(std::string(kLevels) + "en/" + primary + "/" + name + ".txt",
                             name + "-1\t" + name + "\t0\tq\ta\tb\tc\tright\n");
                econ += name + "\t" + std::to_string(unlock) + "\n";
            }
        };
        add("General", "G", 5, generalUnlock);
        add("Entertainment", "E", 4, entertainmentUnlock);
        add("Sports", "S", 4, sportsUnlock);
        // All unlock rows go into one file, so it is written after the three calls, and before
        // MakeParser so that the parser finds it.
        WriteContent(std::string(kLevels) + "CategoryEcons/en-us.txt", econ);
        ZBLDataParser& parser = MakeParser();
        // The parser keeps a plain pointer to the generator. A test that wants real random draws
        // points it at a generator of its own.
        parser.offerRandom = &rng;
        return parser;
    }
    // The hook ignores the names it is given and returns a fixed list, so an offer shows at once
    // which hook made it. The list is copied into the function and does not depend on the caller's
    // argument.
    std::shared_ptr<FeatureCategorySelectFunction> Hook(int priority, Names result, engine::Component* owner) {
        auto hook = std::make_shared<FeatureCategorySelectFunction>();
        hook->priority = priority;
        hook->function = [result](const Names&) { return result; };
        // The owner is held through a Ref and not a plain pointer, as one test destroys it while
        // the hook is still registered.
        hook->behaviorComponent = engine::Ref<engine::Component>(owner);
        return hook;
    }
    // Each call makes a new object, so destroying one owner leaves the hooks of the others alone.
    HookOwner* Owner() { return &engine::GameObject::Create("owner")->AddComponent<HookOwner>(); }
    // Reads the offer from the player's save, which lets a test compare what was returned with
    // what was stored.
    static Names StoredOffer(ZBLDataParser& parser) { return parser.playerPersistance->getCurrentAvailableCategories(); }

    ScriptedRandom rng;
};

// A set drops repeats, so equal sizes mean no name occurs twice. An empty list passes as well,
// which is why the size is checked separately above all where three names are due.
bool Distinct(const Names& names) { return std::set<std::string>(names.begin(), names.end()).size() == names.size(); }

TEST_F(CategoryOfferTest, AnOfferIsThreeDistinctNamesAndIsStored) {
    SetLevel(20);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    // The scripted generator would return the same offer in each round, so a seeded one is used;
    // the seed keeps a failure repeatable.
    engine::Random seeded(7);
    parser.offerRandom = &seeded;
    for (int round = 0; round < 20; ++round) {
        auto offer = parser.GetNewCategories(std::nullopt);
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(offer->size(), 3u);
        EXPECT_TRUE(Distinct(*offer));
        EXPECT_EQ(StoredOffer(parser), *offer);
    }
}

// Many fresh offers at `level`: only names of the allowed primaries (by the
// first letter of their names), and every allowed primary shows up.
void CheckOnlyUnlockedPrimariesAreDrawn(ZBLDataParser& parser, const std::string& allowedPrefixes) {
    // Forty offers of three names give 120 draws, enough to expect each allowed primary to turn
    // up, and the constant seed makes the outcome the same on each run.
    engine::Random seeded(11);
    parser.offerRandom = &seeded;
    std::set<char> seen;
    for (int round = 0; round < 40; ++round) {
        auto offer = parser.GetNewCategories(std::nullopt);
        ASSERT_TRUE(offer.has_value());
        EXPECT_TRUE(Distinct(*offer));
        for (const auto& name : *offer) {
            EXPECT_NE(allowedPrefixes.find(name[0]), std::string::npos) << name;
            seen.insert(name[0]);
        }
    }
    // Letters outside the allowed set already failed above, so equal sizes here mean that no
    // allowed primary was left out. For GE both letters must have been seen.
    EXPECT_EQ(seen.size(), allowedPrefixes.size());
    // The generator is local to this function, so the parser must not keep pointing at it after
    // the return.
    parser.offerRandom = nullptr;
}

TEST_F(CategoryOfferTest, AtLevelFiveWithoutSportsOnlyGeneralAndEntertainmentAreDrawn) {
    SetLevel(5);
    // Sports needs level 50 and the player has 5, so its four names must stay out while the other
    // nine can be drawn.
    CheckOnlyUnlockedPrimariesAreDrawn(MakeBank(0, 0, 50), "GE");
}

TEST_F(CategoryOfferTest, AtLevelElevenWithOnlyGeneralThreeGeneralNames) {
    SetLevel(11);
    // A single open primary must still fill all three slots, with different names from its five.
    CheckOnlyUnlockedPrimariesAreDrawn(MakeBank(0, 50, 50), "G");
}

TEST_F(CategoryOfferTest, WeightedDrawWalksTheWeightsModuloTheTotal) {
    SetLevel(20);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    // Weights Sports 20, Entertainment 40, General 40 (total 100), walked in
    // that order; each slot draws the primary, then the index in its list.
    const struct {
        // A draw of 0 to 19 means Sports, 20 to 59 Entertainment and 60 to 99 General. In the
        // second row 59 gives E1, 60 gives G1, and 99 gives General again, where index 1 of the
        // remaining G2 to G5 is G3. In the third row 219 reduces to 19, so Sports, and index 3
        // wraps to 0 in the remaining S2, S3, S4, which gives S2.
        std::deque<int> draws;
        Names offer;
    } cases[] = {
        {{0, 0, 19, 0, 20, 0}, {"S1", "S2", "E1"}},
        {{59, 0, 60, 0, 99, 1}, {"E1", "G1", "G3"}},
        {{100, 0, 219, 3, 1160, 2}, {"S1", "S2", "G3"}},
        {{61, 4, 42, 3, 70, 0}, {"G5", "E4", "G1"}},
    };
    for (const auto& c : cases) {
        // Each case asks for a fresh offer, so the lists start out full again and E1 can be
        // offered in two cases running.
        rng.Script(c.draws);
        auto offer = parser.GetNewCategories(std::nullopt);
        ASSERT_TRUE(offer.has_value());
        EXPECT_EQ(*offer, c.offer);
    }
}

TEST_F(CategoryOfferTest, RerollsOmitEarlierOffersAtTheSameLevel) {
    SetLevel(12);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    ZBLPlayerPersistenceManager& save = *parser.playerPersistance;
    // All-zero draws: always the first primary still holding names, its first name.
    auto first = parser.GetNewCategories(std::nullopt);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (Names{"S1", "S2", "S3"}));
    Names omitted = *first;
    // The test does the reroll bookkeeping itself: the names to leave out and the level they
    // belong to must both be in the save before the next request.
    save.setOmittedCateogries(omitted);
    save.setLastRerollLevel(12);
    auto second = parser.GetNewCategories(first);
    ASSERT_TRUE(second.has_value());
    // With S1 to S3 omitted Sports has S4 left; after that it is empty, and the zero draws move on
    // to Entertainment.
    EXPECT_EQ(*second, (Names{"S4", "E1", "E2"}));
    // The list grows to six names. Storing just the second offer would let S1 to S3 come back in
    // the third.
    omitted.insert(omitted.end(), second->begin(), second->end());
    save.setOmittedCateogries(omitted);
    auto third = parser.GetNewCategories(second);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*third, (Names{"E3", "E4", "G1"}));

    // Every rerolled name may come back once all categories are unlocked...
    Econ().unlockAllCategories = true;
    EXPECT_EQ(parser.GetNewCategories(third), (Names{"S1", "S2", "S3"}));
    // Switched off again, so that the next result depends on the level alone.
    Econ().unlockAllCategories = false;
    // ...or after a level-up.
    SetLevel(13);
    EXPECT_EQ(parser.GetNewCategories(third), (Names{"S1", "S2", "S3"}));
    // A fresh offer forgets the omitted names.
    save.setLastRerollLevel(13);
    parser.GetNewCategories(std::nullopt);
    EXPECT_TRUE(save.getOmittedCateogries().empty());
}

TEST_F(CategoryOfferTest, InstallCampaignOnceThenHooks) {
    SetLevel(12);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    // The hook is registered from the start, so each offer shows whether the campaign or the hook
    // decided it.
    ZBLDataParser::AddCategorySelectFunction(Hook(0, {"H1", "H2", "H3"}, Owner()));
    ZBLDataParser::hackedAdjustCampaign = "PopMusic_TEST";

    // Not a test device: the hacked campaign is ignored and the hook runs.
    CompanyDevices::Instance()->ReturnType(false);
    EXPECT_EQ(ZBLDataParser::GetAdjustCampaign(), "");
    EXPECT_EQ(parser.GetNewCategories(std::nullopt), (Names{"H1", "H2", "H3"}));
    // The ignored campaign must not use up its one chance, so the seen flag is still unset.
    EXPECT_FALSE(CPlayerPrefs::GetBool("adjustCatSeen", false));

    CompanyDevices::Instance()->ReturnType(true);
    EXPECT_EQ(ZBLDataParser::GetAdjustCampaign(), "PopMusic_TEST");
    EXPECT_EQ(ZBLDataParser::GetAdjustAdGroup(), "PopMusic_TEST");
    // With an empty script the roll gives S1, S2, S3. The expected offer lacks S1 and ends with
    // Pop Music, so the campaign takes the place of one drawn name and the hook is passed over.
    EXPECT_EQ(parser.GetNewCategories(std::nullopt), (Names{"S2", "S3", "Pop Music"}));
    EXPECT_TRUE(CPlayerPrefs::GetBool("adjustCatSeen", false));
    // The flag is set now, so the same campaign no longer counts and the hook decides again.
    EXPECT_EQ(parser.GetNewCategories(std::nullopt), (Names{"H1", "H2", "H3"}));
}

TEST_F(CategoryOfferTest, CampaignTranslation) {
    ZBLDataParser& parser = MakeParser();
    // The campaign is matched in any case, while the ad group matches in lower case and not in
    // capitals. An empty campaign gives no category and no warning, unlike a campaign that is
    // present but unknown.
    const struct {
        const char* campaign;
        const char* adGroup;
        const char* category;
        bool warned;
    } cases[] = {
        {"summer_POPMUSIC_test_1", "", "Pop Music", false},
        {"summer", "grp_popmusic_test", "Pop Music", false},
        {"summer", "grp_POPMUSIC_TEST", "", true},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campaign + std::string("/") + c.adGroup);
        AdjustPlugin::Attribution_adgroup = c.adGroup;
        // The log keeps growing over the cases, so each one compares the count with the one taken
        // just before its call.
        const int before = LogCount(LogLevel::Warning, "no category found for campaign of ");
        EXPECT_EQ(parser.TranslateAdjustCampaignToCategory(c.campaign), c.category);
        EXPECT_EQ(LogCount(LogLevel::Warning, "no category found for campaign of ") - before, c.warned ? 1 : 0);
    }
}

TEST_F(CategoryOfferTest, OnlyTheFirstHookByPriorityApplies) {
    SetLevel(12);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    // This owner is kept in a variable because it is destroyed further down.
    HookOwner* owner0 = Owner();
    ZBLDataParser::AddCategorySelectFunction(Hook(5, {"P5a", "P5b", "P5c"}, Owner()));
    ZBLDataParser::AddCategorySelectFunction(Hook(5, {"Q5a", "Q5b", "Q5c"}, Owner()));
    // Registered last but with the lowest number, so its win shows that priority counts before the
    // order of registration.
    ZBLDataParser::AddCategorySelectFunction(Hook(0, {"P0a", "P0b", "P0c"}, owner0));
    EXPECT_EQ(parser.GetNewCategories(std::nullopt), (Names{"P0a", "P0b", "P0c"}));

    engine::DestroyImmediate(&owner0->gameObject());
    // The dead hook stays until the next registration prunes it.
    EXPECT_EQ(ZBLDataParser::featureCategorySelectFunctions.size(), 3u);
    ZBLDataParser::AddCategorySelectFunction(Hook(7, {"P7a", "P7b", "P7c"}, Owner()));
    // Three hooks were listed, the dead one goes and the new one comes, so the size is three
    // again.
    ASSERT_EQ(ZBLDataParser::featureCategorySelectFunctions.size(), 3u);
    // Two hooks share priority 5, and the one registered first applies.
    EXPECT_EQ(parser.GetNewCategories(std::nullopt), (Names{"P5a", "P5b", "P5c"}));
    const auto& hooks = ZBLDataParser::featureCategorySelectFunctions;
    EXPECT_EQ((std::vector<int>{hooks[0]->priority, hooks[1]->priority, hooks[2]->priority}),
              (std::vector<int>{5, 5, 7}));
}

TEST_F(CategoryOfferTest, OffersOfOtherThanThreeDistinctNamesAreRefused) {
    SetLevel(12);
    ZBLDataParser& parser = MakeBank(0, 0, 0);
    auto stored = parser.GetNewCategories(std::nullopt);
    ASSERT_TRUE(stored.has_value());
    // One hook object serves all cases. The parser holds the same shared object, so a function
    // assigned later in the loop takes effect without registering again.
    auto hook = Hook(0, {}, Owner());
    ZBLDataParser::AddCategorySelectFunction(hook);
    const struct {
        Names hookResult;
        bool offered;
    } cases[] = {
        {{"A", "B", "C", "D"}, false},
        {{"A", "A", "B"}, false},
        {{"A", "B"}, true},  // too few: one random name per primary instead
    };
    for (const auto& c : cases) {
        // The list is copied into the function, so it does not refer to the loop's current case.
        hook->function = [r = c.hookResult](const Names&) { return r; };
        auto offer = parser.GetNewCategories(std::nullopt);
        EXPECT_EQ(offer.has_value(), c.offered);
        if (offer) {
            // Primary order, from the lists the roll left: Sports lost S1..S3.
            EXPECT_EQ(*offer, (Names{"G1", "E1", "S4"}));
            EXPECT_TRUE(Logged(LogLevel::Error, "doing unweighted fallback calculation"));
            // The accepted offer becomes the new expectation; after a refusal the variable still
            // holds the earlier one.
            stored = offer;
        }
        // Checked for refused offers too, which must leave the stored offer as it was.
        EXPECT_EQ(StoredOffer(parser), *stored);
    }
}

TEST_F(CategoryOfferTest, FallbackRollLeavesTheAvailabilityCacheWhole) {
    SetLevel(5);
    // Two names only (G1, E1); S1 is locked. The roll takes both from the
    // candidate lists, so the fallback finds General empty.
    RemoveContent("game/Zorbalee/Levels/android/en");
    // One name per primary, with S1 locked until level 90, leaves two names at level 5, one short
    // of an offer.
    const char* names[][2] = {{"General", "G1"}, {"Entertainment", "E1"}, {"Sports", "S1"}};
    for (const auto& n : names)
        WriteContent(std::string(kLevels) + "en/" + n[0] + "/" + n[1] + ".txt",
                     std::string(n[1]) + "-1\t" + n[1] + "\t0\tq\ta\tb\tc\tright\n");
    // The unlock rows must be in place before the parser is made in the next line.
    WriteContent(std::string(kLevels) + "CategoryEcons/en-us.txt", "G1\t0\nE1\t0\nS1\t90\n");
    ZBLDataParser& parser = MakeParser();
    parser.offerRandom = &rng;

    EXPECT_FALSE(parser.GetNewCategories(std::nullopt).has_value());
    EXPECT_TRUE(Logged(LogLevel::Error, "Broken cat detected with key of General"));
    // No offer was made earlier in this test, so a stored one could only come from the failed
    // request.
    EXPECT_TRUE(StoredOffer(parser).empty());
    // The roll has taken G1 and E1 from its candidates by now. Finding both here shows that it
    // worked on lists of its own, and that a failed offer does not cost the player those names
    // later.
    auto cache = parser.getAvailableSubCategories();
    EXPECT_EQ(*ZBLSubCategoryDictionary::Find(*cache, "General"), (Names{"G1"}));
    EXPECT_EQ(*ZBLSubCategoryDictionary::Find(*cache, "Entertainment"), (Names{"E1"}));
}

}  // namespace
