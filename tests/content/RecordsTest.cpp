// The progression records read from JSON: faults are listed by place and the
// rest of the record still loads; the expert tuning answers its lookups.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "tests/content/ContentFixture.h"
#include "trivia/progression/MissionDefinition.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/progression/ZBLIconConfig.h"

namespace content_test {
namespace {

// A mistake in a test's own literal fails here with its text printed, so it isn't taken for a
// fault the loaders found. EXPECT does not abort, so the caller still gets what ParseJson
// returned.
engine::Json Parse(const std::string& text) {
    bool ok = false;
    engine::Json json = engine::ParseJson(text, &ok);
    EXPECT_TRUE(ok) << text;
    return json;
}

class RecordsTest : public ContentTest {};

TEST_F(RecordsTest, IconEntriesOfTheWrongFormAreListedAndSkipped) {
    struct Case {
        const char* json;
        size_t icons;
        std::vector<std::string> problems;
    };
    // Each row pairs an input with the number of icons kept and the exact messages. A missing or
    // empty name costs the whole entry: of the two entries in the third row only Food is left. A
    // bad translation costs only itself, so that entry still counts.
    const Case cases[] = {
        {R"({"icons":[{"name":"Animals","translations":["Animales"],"sprite":"a"}]})", 1, {}},
        {R"({"icons":{"name":"Animals"}})", 0, {"icons: not a list"}},
        {R"({"icons":[{"translations":["x"]},{"name":"Food"}]})", 1, {"icons[0].name: missing"}},
        {R"({"icons":[{"name":""}]})", 0, {"icons[0].name: empty"}},
        {R"({"icons":[{"name":"Food","translations":["Comida",3]}]})", 1, {"icons[0].translations[1]: not a text"}},
        {R"({"icons":["Food"],"eventIcons":[{"name":"Big Quiz","sprite":7}]})", 0,
         {"icons[0]: not an object", "eventIcons[0].sprite: not a text"}},
        {R"([1,2])", 0, {"not a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        auto config = ZBLIconConfig::FromJson(Parse(c.json), &problems);
        // Even a root that is a list gives a config, only an empty one. The check is fatal because
        // the next line dereferences the pointer.
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->icons.size(), c.icons);
        // The whole lists are compared, so an extra, absent or reordered message fails too.
        EXPECT_EQ(problems, c.problems);
    }
    std::vector<std::string> problems;
    auto config = ZBLIconConfig::FromJson(Parse(R"({"icons":[{"name":"Food","translations":["Comida",3]}]})"), &problems);
    EXPECT_EQ(config->icons[0].translations, std::vector<std::string>{"Comida"});
    // The log line carries the record's name in front; the entries in the problem list do not.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "ZBLIconConfig: icons[0].translations[1]: not a text"));
}

TEST_F(RecordsTest, MissingOrUnreadableRecordFilesGiveNothing) {
    // Only this file is written, with broken text. The other two records have no file, so
    // unreadable and missing are told apart by their messages.
    WriteTitleFile("config/ZBLIconConfig.json", "{ not json");
    std::vector<std::string> problems;
    EXPECT_EQ(ZBLIconConfig::Load(ZBLIconConfig::DefaultPath(), &problems), nullptr);
    EXPECT_EQ(ZBLExpertEcon::Load(ZBLExpertEcon::DefaultPath(), &problems), nullptr);
    // The list loader shows failure by an empty list where the other two return null.
    EXPECT_TRUE(MissionDefinition::LoadList(MissionDefinition::DefaultPath(), &problems).empty());
    // One list is passed to all three loads, so each must append to it without clearing, and the
    // messages stand in the order of the calls.
    EXPECT_EQ(problems, (std::vector<std::string>{"game/Zorbalee/config/ZBLIconConfig: not a JSON object",
                                                  "game/Zorbalee/config/ZBLExpertEcon: missing",
                                                  "game/Zorbalee/config/ZBLMissions: missing"}));
}

TEST_F(RecordsTest, ExpertCatalogueReadsRaritiesByTheirExactNames) {
    std::vector<std::string> problems;
    auto econ = ZBLExpertEcon::FromJson(Parse(R"({
        "defaultUnlockedExperts": ["Ann"],
        "expertLevelUpEcon": [
            {"rarity": "Common", "myReqs": [{"targetLevel": 3, "cardsNeeded": 2, "coinsNeeded": 100}]},
            {"rarity": "Legendary", "myReqs": []},
            {"rarity": "rare", "myReqs": []}
        ],
        "econs": [{"Category": "General", "experts": [
            {"expertName": "Ann", "rarity": "Common", "totalPotential": 6, "totalDefault": 2,
             "myProfs": [{"subCat": "Animals", "defaultPotential": 1, "maxPotential": 3},
                         {"subCat": "Birds", "defaultPotential": "1", "maxPotential": 3}]}
        ]}]
    })"), &problems);
    ASSERT_NE(econ, nullptr);
    EXPECT_EQ(problems, (std::vector<std::string>{"expertLevelUpEcon[1].rarity: Legendary is not defined",
                                                  "expertLevelUpEcon[2].rarity: rare is not defined",
                                                  "econs[0].experts[0].myProfs[1].defaultPotential: not a whole number"}));
    // Two of the three entries name an unknown rarity and are dropped. The lower-case "rare" is
    // among them, so matching is case-sensitive.
    ASSERT_EQ(econ->expertLevelUpEcon.size(), 1u);
    // The JSON does not set this cost, so 15 is the record's own default.
    EXPECT_EQ(econ->expertSpeedUpCost, 15);
    const ZBLExpert& ann = econ->econs.at(0).experts.at(0);
    // The JSON has no currentPotential; it starts at the entry's defaultPotential, here 1.
    EXPECT_EQ(ann.myProfs.at(0).currentPotential, 1);
    // The text "1" is not converted: the field stays 0, and the entry itself is kept, or at(1)
    // would throw.
    EXPECT_EQ(ann.myProfs.at(1).defaultPotential, 0);
}

TEST_F(RecordsTest, UpgradeStepsAndOutcomeWeightsAreLookedUpInOrder) {
    ZBLExpertEcon econ;
    ExpertCardEcon common;
    common.rarity = ZBLExpertRarites::Common;
    // Four steps in rising order, to levels 3, 4, 5 and 6. The lookups below walk this ladder.
    for (int target : {3, 4, 5, 6}) common.myReqs.push_back({target, target, target * 100});
    econ.expertLevelUpEcon.push_back(common);
    ZBLExpert expert;
    expert.rarity = ZBLExpertRarites::Common;
    expert.totalDefault = 2;
    ZBLExpert epic = expert;
    epic.rarity = ZBLExpertRarites::Epic;
    ZBLExpert started = expert;
    started.totalDefault = 4;

    struct Case {
        const ZBLExpert* expert;
        std::optional<int> level;
        std::optional<int> target;
    };
    // A given level asks for the step above it: 3 gives 4, and 6, the top, gives none. Without a
    // level the expert's totalDefault decides, and the step to that very level counts: a default
    // of 4 gives 4, while 2 gives 3, the lowest step. Epic has no entry in the econ, so it gets
    // nothing.
    const Case cases[] = {
        {&expert, std::nullopt, 3}, {&expert, 2, 3},      {&expert, 3, 4},  {&expert, 5, 6},
        {&expert, 6, std::nullopt}, {&started, std::nullopt, 4}, {&epic, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto req = econ.getReqFromExpert(*c.expert, c.level);
        EXPECT_EQ(req ? std::optional<int>(req->targetLevel) : std::nullopt, c.target)
            << "level " << c.level.value_or(-1) << " default " << c.expert->totalDefault;
    }

    // Nothing in this test sets outcome weights, so those for level 4 come with a
    // default-constructed econ.
    const auto* four = econ.getOutcomesByLevel(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(*four, (ZBLExpertEcon::OutcomeWeights{{ZBLExpertOutcomes::Remove2, 20}, {ZBLExpertOutcomes::GiveAnswer, 80}}));
    EXPECT_EQ(econ.getOutcomesByLevel(6), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no expert outcome econ found for a proficiency level 6"));
}

TEST_F(RecordsTest, MissionEntriesNeedAKnownGoalType) {
    std::vector<std::string> problems;
    const auto missions = MissionDefinition::ListFromJson(Parse(R"({"missions": [
        {"goalType": "ANSWER_QUESTION", "goal": 10, "gemReward": 2, "coinsReward": 25},
        {"goalType": "WIN_BIG", "goal": 3},
        {"goalType": "EARN_STARS"},
        {"goalType": "COMPLETE_LEVEL", "goal": "3"},
        {"goal": 2}
    ]})"), &problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"missions[1].goalType: WIN_BIG is not a goal type",
                                                  "missions[3].goal: not a whole number",
                                                  "missions[4].goalType: missing"}));
    // Only a bad goalType drops an entry. The messages count positions in the JSON, while the
    // result closes the gaps, so the JSON's entry 3 is missions[2] here.
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0].goal, 10);
    EXPECT_EQ(missions[0].coinsReward, 25);
    EXPECT_EQ(missions[1].goalType, GoalType::EARN_STARS);
    EXPECT_EQ(missions[1].goal, 1);
    EXPECT_EQ(missions[2].goalType, GoalType::COMPLETE_LEVEL);
    // The text "3" is reported and not converted; the goal falls back to 1, the same value an
    // absent goal gets above.
    EXPECT_EQ(missions[2].goal, 1);
}

}  // namespace
}  // namespace content_test
