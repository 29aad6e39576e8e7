// The debug text builders and the pages around them: the texture walk, the
// player dump, the stashed events and tracking stats, the piggy-bank, ads,
// weekend and waterfall read-outs, the UIs page's rows, the unopened pages'
// Back rows, the language and theme switches, and the designers' aids.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/AppConfigs.h"
#include "core/app/GameConfig.h"
#include "core/app/Localization.h"
#include "core/app/PluginObserverManager.h"
#include "core/persistence/PlayerProperties.h"
#include "core/util/LogStash.h"
#include "core/util/PrettyPrint.h"
#include "devtools/pages/DebugReadOuts.h"
#include "devtools/pages/SROptions_CVN.h"
#include "devtools/pages/SROptions_HVS.h"
#include "devtools/pages/SROptions_OMB.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "devtools/pages/SROptions_ZBLCategoryHack.h"
#include "devtools/pages/DesignAids.h"
#include "devtools/pages/SROptions_UIs.h"
#include "devtools/pages/UnopenedPages.h"
#include "engine/base/Log.h"
#include "engine/input/EventData.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "offers/piggybank/PiggyBankHandler.h"
#include "offers/piggybank/PiggyBankV2Handler.h"
#include "offers/waterfall/KVWaterfallSaleManager.h"
#include "platform/Platform.h"
#include "platform/system/ActivityHelper.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "tests/devtools/panel/DebugPanelFixture.h"
#include "titles/editions/WeekendWorshipEventHandler.h"
#include "ui/themes/ThemesHandler.h"
#include "ui/themes/UIThemes.h"

namespace debug_panel_test {
namespace {

using platform::debugconsole::OptionContainer;
using platform::debugconsole::Row;
using platform::debugconsole::RowKind;
using Textures = std::vector<std::pair<std::string, long long>>;

std::string Walked(const Textures& textures, int* visited = nullptr) {
    return DebugPanelInstantiator::TextureMemoryText([&](const DebugPanelInstantiator::TextureVisitor& visit) {
        for (const auto& [name, bytes] : textures) {
            // Counted before the visitor is asked, so the texture at which it says stop is
            // included in the number.
            if (visited) ++*visited;
            if (!visit(name, bytes)) return;
        }
    });
}

// The expected line for one texture. The caller passes whole kilobytes, so the rounding is worked
// out in the test cases and not repeated here.
std::string Listed(const std::string& name, int kilobytes) {
    return "<color=green><b>" + name + "</b></color> is " + std::to_string(kilobytes) + " KBs\n";
}

std::string Total(int megabytes) {
    return "<color=red><b>Total Size:</b></color> " + std::to_string(megabytes) + " Mbs\n";
}

// Sizes are cut down to whole kilobytes before they are compared: 205823 / 1024 gives 200, which
// is not above 200, while 205824 / 1024 gives exactly 201 and is listed. In the last case all five
// sizes add up to a little over 4272 KB, which is 4 whole megabytes; the three listed ones alone
// make 4072 KB and would read 3, so the total shows that the unlisted ones are counted.
TEST(TextureReadOut, ListsOnlyTexturesAbove200KilobytesThenTheTotal) {
    struct Case {
        const char* what;
        Textures textures;
        std::string text;
    };
    const long long mb = 1024 * 1024;
    const Case cases[] = {
        {"nothing loaded", {}, Total(0)},
        {"none above 200 KB", {{"icon", 100 * 1024}, {"edge", 205823}}, Total(0)},
        {"205823 bytes are 200 KB, 205824 bytes 201 KB", {{"edge", 205823}, {"over", 205824}},
         Listed("over", 201) + Total(0)},
        {"the total counts the small ones too, in whole megabytes",
         {{"a", mb}, {"small", 100 * 1024}, {"b", 2 * mb}, {"c", 1000 * 1024}, {"small2", 100 * 1024 + 1023}},
         Listed("a", 1024) + Listed("b", 2048) + Listed("c", 1000) + Total(4)},
    };
    // The whole text is compared, so a stray line, a wrong order or a missing total fails the case
    // as well.
    for (const Case& c : cases) EXPECT_EQ(Walked(c.textures), c.text) << c.what;
}

// Small and big textures alternate, so the limit must count listed lines and not visited textures:
// the 101st big one is the 202nd texture of the walk. The two late ones behind it must be neither
// listed nor added to the total.
TEST(TextureReadOut, StopsTheWalkAfterThe101stListedLine) {
    Textures textures;
    for (int i = 0; i < 101; ++i) {
        textures.emplace_back("small" + std::to_string(i), 1024);
        textures.emplace_back("big" + std::to_string(i), 1024 * 1024);
    }
    textures.emplace_back("late-big", 50 * 1024 * 1024);
    textures.emplace_back("late-small", 100 * 1024);
    int visited = 0;
    const std::string text = Walked(textures, &visited);
    EXPECT_EQ(visited, 202) << "the walk ends at the 101st listed texture";
    EXPECT_EQ(text.find("late-big"), std::string::npos);
    EXPECT_NE(text.find(Listed("big100", 1024)), std::string::npos);
    // 101 MB of big ones and 101 KB of small ones; the late 50 MB are not counted.
    EXPECT_TRUE(text.ends_with(Total(101))) << text.substr(text.size() - 60);
    int lines = 0;
    // Counts the listed lines by their ending. The total line ends in "Mbs" and so does not match.
    for (size_t at = text.find("KBs\n"); at != std::string::npos; at = text.find("KBs\n", at + 1)) ++lines;
    EXPECT_EQ(lines, 101);
}

// ---- on the stage ----

class ReadOutsTest : public DebugPanelTest {
protected:
    // The handlers that the tests register are local objects, already destroyed when this runs.
    // The static pointers are cleared before the base class tears the stage down, so nothing there
    // can follow one to a dead handler. Doing it here also covers a test that left early through a
    // failed ASSERT.
    void TearDown() override {
        PiggyBankHandler::instance = nullptr;
        PiggyBankV2Handler::instance = nullptr;
        WeekendWorshipEventHandler::Instance = nullptr;
        DebugPanelTest::TearDown();
    }
    // Dereferences the player without a check, so it may be called only while the fixture's App
    // has one.
    static Player& P() { return *App::Player(); }
    // Splits at line breaks and keeps blank lines in the middle, since the read-out tests compare
    // rows by index. A break at the very end adds no empty row: "a\n\nb\n" gives "a", "" and "b".
    // A last line without a break is kept.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
            out.push_back(text.substr(start, nl - start));
            start = nl + 1;
        }
        if (start < text.size()) out.push_back(text.substr(start));
        return out;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The page the panel shows, when it shows one.
    static OptionContainer* Shown() {
        // With no page or with several on the console the answer is null, so comparing it to a
        // target also proves that the target is shown alone.
        return Console().OptionContainers().size() == 1 ? Console().OptionContainers()[0] : nullptr;
    }
    // The page that the running title's hack behaviour names, or the main page when there is no
    // behaviour, no hook object or no page of its own. Back rows are compared with this result, so
    // the tests do not depend on which title is configured.
    static OptionContainer* TitlePage() {
        HackBehavior* hooks = App::getBehavior() ? App::getBehavior()->hackBehavior.get() : nullptr;
        MaxaroonSROptionsParent<>* page = hooks ? hooks->GetGameSpecificSROptions() : nullptr;
        return page ? static_cast<OptionContainer*>(page) : &MaxaroonSROptionsMain::Instance();
    }
    static void ShowAlone(OptionContainer& page) {
        // Walks a copy of the list, because each removal changes the console's own list while the
        // loop is running.
        for (OptionContainer* p : std::vector<OptionContainer*>(Console().OptionContainers()))
            Console().RemoveOptionContainer(*p);
        Console().AddOptionContainer(page);
    }
};

// Ties the text builder to the real registry: the panel's memory test creates named textures, and
// these must show up in the live walk and disappear from it once they are released.
TEST_F(ReadOutsTest, TheMemoryTestsTexturesAppearInTheLiveTextureWalk) {
    engine::Ref<DebugPanelInstantiator> panel = Instantiate();
    const std::string before = DebugPanelInstantiator::GetTextureMemoryInfo();
    // Makes sure that no texture of this name is left from earlier, since the finds below could
    // then match the wrong one.
    EXPECT_FALSE(Has(before, "WastedMemory_"));
    panel->StartBloatTheMemory();
    // In 1.1 seconds the memory test makes exactly two textures of 1024 KB each, both well above
    // the 200 KB needed for a line.
    RunFor(1.1);
    ASSERT_EQ(panel->wastedMemory.size(), 2u);
    const std::string text = DebugPanelInstantiator::GetTextureMemoryInfo();
    EXPECT_TRUE(Has(text, Listed("WastedMemory_0", 1024))) << text;
    EXPECT_TRUE(Has(text, Listed("WastedMemory_1", 1024)));
    EXPECT_LT(text.find("WastedMemory_0"), text.find("WastedMemory_1")) << "in creation order";
    // A texture that is gone leaves the walk.
    panel->wastedMemory.erase(panel->wastedMemory.begin());
    const std::string after = DebugPanelInstantiator::GetTextureMemoryInfo();
    EXPECT_FALSE(Has(after, "WastedMemory_0"));
    EXPECT_TRUE(Has(after, "WastedMemory_1"));
}

// Each member set here stands for one way of formatting: decimal, whole number, date, flag, float,
// empty text, table, queue of lines, list, and a secret that must be masked.
TEST_F(ReadOutsTest, ThePlayerDumpListsEveryReadableMemberInItsFormats) {
    Player& p = P();
    p.id = "p-42";
    p.credits = engine::Decimal::Parse("1234.5");
    p.gems = 7;
    p.created_at = engine::DateTime(2024, 5, 3, 14, 5, 9, engine::DateTimeKind::Utc);
    p.isHacker = true;
    p.email.clear();
    p.total_purchased = 4.99f;
    p.promotedGames = {{"quizgame", "1"}};
    p.QAHACK_FreeCoinsTrace = {"first award", "", "last award"};
    p.Properties().ab_currentCollectionBox = {"x", "y"};
    // A recognisable value, so the search further down can prove that no part of the dump prints
    // it, whatever key it might appear under.
    p.Properties().SetFbAccessToken("secret-token-123");

    DebugInfoDict dict;
    SROptions_UIs::PopulatePlayerAllInfoDict(p, dict);
    const std::string text = dict.Text();
    // Both texts are built from the same unchanged player, so the string used by the window must
    // equal a dictionary filled by hand.
    EXPECT_EQ(text, SROptions_UIs::getPlayerAllInfoString());
    for (const char* line : {"id: p-42\n", "credits: 1234.5\n", "gems: 7\n", "created_at: 2024-05-03 14:05:09\n",
                             "isHacker: True\n", "isTroll: False\n", "total_purchased: 4.99\n", "support: 00-00-00\n"})
        EXPECT_TRUE(Has(text, line)) << line;
    EXPECT_FALSE(Has(text, "\nemail: ")) << "an empty text is skipped";
    // Tables and lists go under name + "\n", pretty-printed.
    engine::Json promoted = engine::Json::object();
    // The expected table goes through the same pretty-printer as the dump. The check is therefore
    // about the key and the breaks around the value, not about the printer's own layout.
    promoted["quizgame"] = "1";
    EXPECT_TRUE(Has(text, "promotedGames\n: " + PrettyPrint::printJSON(promoted) + "\n"));
    EXPECT_TRUE(Has(text, "ab_currentCollectionBox\n: " + PrettyPrint::printJSON(engine::Json::array({"x", "y"}))));
    // A queue of lines keeps its last one under the name.
    EXPECT_TRUE(Has(text, "QAHACK_FreeCoinsTrace: last award\n"));
    EXPECT_FALSE(Has(text, "first award"));
    // The access token is never shown.
    EXPECT_TRUE(Has(text, "fb_access_token: (hidden)\n"));
    EXPECT_FALSE(Has(text, "secret-token-123"));

    // Declaration order: the getters, then the bag's members, then the fields.
    const auto& entries = dict.Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().first, "level");
    // Gives the position of a key in the dump, or -1 when it is absent. The position is signed so
    // that absence can be told from index 0.
    auto at = [&](const std::string& key) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key) return static_cast<int>(i);
        return -1;
    };
    // Must hold before the order is compared: a missing profile_name would be -1 and would pass as
    // standing before "id".
    ASSERT_GE(at("profile_name"), 0);
    EXPECT_LT(at("level"), at("profile_name"));
    EXPECT_LT(at("profile_name"), at("id"));
    EXPECT_LT(at("id"), at("credits"));
    EXPECT_LT(at("credits"), at("QAHACK_FreeCoinsTrace"));
}

// Setting a key that exists replaces its value and keeps its position. "id" and "note" are put in
// first, so after the dump they must still be entries 0 and 1, with the stale id replaced by "p-7"
// and the unrelated note untouched.
TEST_F(ReadOutsTest, AKeyAlreadyInTheDumpIsOverwrittenInPlace) {
    P().id = "p-7";
    DebugInfoDict dict;
    dict.Set("id", "stale");
    dict.Set("note", "kept");
    SROptions_UIs::PopulatePlayerAllInfoDict(P(), dict);
    ASSERT_GE(dict.Entries().size(), 3u);
    EXPECT_EQ(dict.Entries()[0], (std::pair<std::string, std::string>{"id", "p-7"}));
    EXPECT_EQ(dict.Entries()[1], (std::pair<std::string, std::string>{"note", "kept"}));
    int ids = 0;
    // Adds 1 for each entry named "id". Two would mean that the dump appended a second one instead
    // of overwriting.
    for (const auto& [key, value] : dict.Entries()) ids += key == "id";
    EXPECT_EQ(ids, 1);
}

// Events are grouped by stash and keep their order inside it. "Level Complete" is stashed after
// the mixpanel purchase, yet must be listed under amplitude, right behind "Level Start".
TEST_F(ReadOutsTest, StashedEventsAndTrackingStatsReadInTheirOrder) {
    LogStash::Stash("amplitude", "Level Start", std::map<std::string, std::string>{{"level", "5"}});
    LogStash::Stash("mixpanel", "Purchase", std::map<std::string, std::string>{});
    LogStash::Stash("amplitude", "Level Complete", std::map<std::string, std::string>{});
    std::string expected = "Tracked Events\n";
    // The expected text is built from the stash itself, so it pins the headings, arrows and breaks
    // but leaves the wording of a single event to TrackedEvent.
    for (const char* stash : {"amplitude", "mixpanel"}) {
        expected += "\n " + engine::Culture::Invariant().ToUpper(stash) + ": \n";
        for (const TrackedEvent& e : LogStash::GetStash(stash)) expected += "\n--> " + e.ToString() + "\n";
    }
    EXPECT_EQ(SROptions_UIs::getDataInDBEvents(), expected);
    // Guards the comparison above: with empty stashes both sides could agree without a single
    // event. The arrow right after the heading proves that amplitude had one.
    EXPECT_TRUE(Has(expected, "\n AMPLITUDE: \n\n--> ")) << expected;

    Player& p = P();
    p.num_ad_clicks = 3;
    p.Properties().incentivisedVideosWatched = 4;
    p.Properties().LifetimeHints = 9;
    p.Properties().LifetimeFreeHints = 2;
    // A float that has no exact binary form; the read-out must still print 19.98 without trailing
    // digits.
    p.total_purchased = 19.98f;
    p.num_purchase = 2;
    EXPECT_EQ(SROptions_UIs::GetTrackingInfo(),
              "Player Ads Clicked : 3\nPlayer Videos Watched : 4\nLifetime Hints Used : 9\n"
              "Lifetime Free Hints Used : 2\nLifetime Purchases : 19.98\nNum Purchases : 2\n");
}

// Takes one handler through its states in turn. The trigger data comes first in each of them; what
// follows is a single line of explanation when there is no handler, when it is not triggered or
// when its event has ended, and the progress and package sections only while it runs.
TEST_F(ReadOutsTest, PiggyBanksShowTriggerDataThenTheirStateOrWhyThereIsNone) {
    P().credits = engine::Decimal(2500);
    const std::string trigger = "\n___Event Trigger Data___\nFeature cooldown: null\n"
                                "Ignore last purchase and subscription: False\n";
    // Taken while no handler is registered, which shows that the trigger data is read from the
    // player and needs no bank.
    const std::string bare = DebugReadOuts::GetPiggyBankInfo();
    EXPECT_TRUE(bare.starts_with(trigger)) << bare;
    EXPECT_TRUE(Has(bare, "Player credit: 2500\n"));
    EXPECT_TRUE(bare.ends_with(DebugReadOuts::kPiggyNotInstantiated)) << "without a handler";
    EXPECT_TRUE(DebugReadOuts::GetPiggyBankV2Info().ends_with(DebugReadOuts::kPiggyNotInstantiated));

    // The handler is a plain local registered by hand, so its fields can be changed between two
    // read-outs with no frames run. TearDown clears the pointer.
    PiggyBankHandler bank;
    PiggyBankHandler::instance = &bank;
    bank.isTriggered = false;
    EXPECT_TRUE(DebugReadOuts::GetPiggyBankInfo().ends_with(DebugReadOuts::kPiggyWaiting)) << "hidden";
    bank.isTriggered = true;
    // Triggered but ended reads the same as having no handler at all, so isTriggered alone does
    // not bring up the progress section.
    bank.EventEnded = true;
    const std::string completed = DebugReadOuts::GetPiggyBankInfo();
    EXPECT_TRUE(completed.ends_with(DebugReadOuts::kPiggyNotInstantiated)) << "completed";
    EXPECT_FALSE(Has(completed, "Progress Data"));
    // Only the end flag is taken back; isTriggered is still true from the step before, and the two
    // together make the bank count as running.
    bank.EventEnded = false;
    bank.GoldCurrencyGained = 12;
    bank.goldCurrencyTarget = 100;
    bank.PackageName = "Piggy Pack";
    bank.PackageID = "id_piggy_2";
    bank.GoldReward = 30;
    bank.Discount = 40;
    bank.PriceUsual = "$9.99";
    const std::string running = DebugReadOuts::GetPiggyBankInfo();
    EXPECT_TRUE(Has(running, "\n___Progress Data___\nApples collected: 12\nApples required: 100\nBundle ready: False\n"))
        << running;
    EXPECT_TRUE(Has(running, "\n___Package Data___\nPackage name: Piggy Pack\nPackage internal ID: id_piggy_2\n"));
    EXPECT_TRUE(Has(running, "Apple reward: 30\n"));
    EXPECT_TRUE(running.ends_with("Usual Price: $9.99\nDiscount %: 40\n"));
    EXPECT_FALSE(Has(running, "not instantiated"));

    // The second kind of bank has its own instance pointer, so the first one can stay registered
    // and running beside it without affecting this text.
    PiggyBankV2Handler v2;
    PiggyBankV2Handler::instance = &v2;
    v2.isTriggered = true;
    v2.initialBankAmount = engine::Decimal(500);
    // The read-out adds the gained currency to the initial amount: 500 + 58 gives the current
    // amount of 558, below the maximum of 1000.
    v2.GoldCurrencyGained = 58;
    v2.BankAmountMax = engine::Decimal(1000);
    v2.PackageID = "id_pbv2_1";
    v2.lastPackageLogic = "tier 1: lapsed payer";
    const std::string second = DebugReadOuts::GetPiggyBankV2Info();
    EXPECT_TRUE(Has(second, "\n___Progress Data___\nInitial Bank Amount: 500\nCurrent Bank Amount: 558\n"
                            "Max Bank Amount: 1000\n\n___Package Data___\nPackage internal ID: id_pbv2_1\n"))
        << second;
    EXPECT_TRUE(second.ends_with("Package Logic: tier 1: lapsed payer\n"));
}

// Each read-out is taken first with nothing on the stage and then again as its parts are added.
// The absent texts have to be checked before any object is created, since nothing here removes the
// objects again.
TEST_F(ReadOutsTest, AdsWeekendAndWaterfallShowTheirAbsentLinesThenTheirFullOnes) {
    EXPECT_EQ(DebugReadOuts::GetAdsInfo(), DebugReadOuts::kNoAdsController);
    EXPECT_EQ(DebugReadOuts::GetWeekendWorshipInfo(), "");
    EXPECT_EQ(DebugReadOuts::GetWaterfallSaleInfo(), DebugReadOuts::kNoWaterfall);

    // The ads text has two absent stages. With the controller alone the line changes from the
    // missing controller to the missing SDK, and the full text appears only once the plug-in
    // exists as well.
    auto& ads = engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
    Step(1);
    EXPECT_EQ(DebugReadOuts::GetAdsInfo(), DebugReadOuts::kNoAdsSdk);
    engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
    Step(1);
    ads.bannerAdsUnblocked = 1;
    const std::vector<std::string> lines = Lines(DebugReadOuts::GetAdsInfo());
    // One prefix for each row, in order, because the values behind most of them depend on the
    // running state. An empty prefix matches whatever stands there, so those entries only hold a
    // position and keep the later rows aligned.
    const std::vector<std::string> starts = {"<b>State:</b> ", "<b>AdsPurchaseCooldown:</b> ", "<b>AdsVideoCooldown:</b> ",
                                             "<b>AdsNetworkPurchaser:</b> False", "", "", "<b>Banner</b>",
                                             "Banner Blocked by UI? True", "Banner Blocked by Scene? ",
                                             "Ads UI height: ", "Ads UI canvas height: ", "Banner Dimensions: (x:",
                                             "", "", "<b>Video Ads:</b>", "Is Video Available? "};
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), starts.size());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_TRUE(lines[i].starts_with(starts[i])) << i << ": " << lines[i];

    // The three numbers are the defaults of a freshly made handler. Before it was registered the
    // text was empty, not an explaining line as for the ads and the waterfall.
    WeekendWorshipEventHandler weekend;
    WeekendWorshipEventHandler::Instance = &weekend;
    EXPECT_EQ(DebugReadOuts::GetWeekendWorshipInfo(), "Unlock Level: 10\nReward Amount: 120\nLevels Needed: 50\n");

    auto& sale = engine::GameObject::Create("Waterfall")->AddComponent<KVWaterfallSaleManager>();
    Step(1);
    sale.LevelLock = 12;
    // Only the start date is stored. The popup date is left out on purpose, so that its row shows
    // what a missing date looks like.
    KVWaterfallSaleManager::StoreDate(KVWaterfallSaleManager::kStartedKey,
                                      engine::DateTime(2026, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc));
    const std::vector<std::string> rows = Lines(DebugReadOuts::GetWaterfallSaleInfo());
    // Label and colour of each row in order. The dates share one colour and the two elapsed times
    // another; the last entry has no colour because its value stands on the next line.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"Enabled: ", "#AAFFBB"},          {"OOC Enabled: ", "#AAFFBB"},
        {"Level: ", "#AAFFBB"},            {"Using Minutes Hack: ", "#AAFFBB"},
        {"Interval: ", "#AAFFBB"},         {"time now: ", "#f4f141"},
        {"waterfall started: ", "#f4f141"}, {"since start: ", "#77BB66"},
        {"last purchase: ", "#f4f141"},    {"reset waterfall: ", "#AAFFBB"},
        {"Current Package 7-6-5-0-1-2-3-4: ", "#f44242"}, {"last popup: ", "#f4f141"},
        {"since popup: ", "#77BB66"},      {"seen in session: ", "#f44242"},
        {"current logic:", ""},
    };
    ASSERT_EQ(rows.size(), table.size() + 1) << "the logic's value starts on its own line";
    // Leaves out the last entry, whose label row carries no colour tag. It is checked separately
    // below, together with the row that follows it: 15 entries make 16 rows.
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with(table[i].first + "<color=" + table[i].second + ">")) << rows[i];
        EXPECT_TRUE(rows[i].ends_with("</color>")) << rows[i];
    }
    EXPECT_EQ(rows[2], "Level: <color=#AAFFBB>12</color>");
    EXPECT_EQ(rows[6], "waterfall started: <color=#f4f141>2026-01-02 03:04:05</color>");
    EXPECT_EQ(rows[11], "last popup: <color=#f4f141>0001-01-01 00:00:00</color>") << "a missing date is the zero date";
    EXPECT_EQ(rows[14], "current logic:");
    EXPECT_TRUE(rows[15].starts_with(" <color=#f4f141>" + sale.QAHACK_CurrentShowLogic()));
}

// An ad network reporting its status to the plug-in list.
class FakeNetwork : public PluginObserver {
public:
    // An empty error text stands for a network that works and is shown as "Working correctly". A
    // text that is not empty is shown as it is behind the network's name.
    FakeNetwork(std::string name, std::string error) : name_(std::move(name)), error_(std::move(error)) {}
    ObserverType getType() const override { return ObserverType::AdNetwork; }
    std::string pluginName() const override { return name_; }
    std::string errorMessage() const override { return error_; }

private:
    std::string name_, error_;
};

TEST_F(ReadOutsTest, TheAdsWindowTextListsTheScreenAndEachNetworksStatus) {
    // Fixes the size that the first line reports: 1080 / 2340 is 0.4615, shown with three decimals
    // as 0.462.
    engine::Screen::SetSize(1080, 2340);
    FakeNetwork working("Meadow Ads", ""), failing("Brook Media", "no fill");
    PluginObserverManager::Instance()->AddObserver(&working);
    PluginObserverManager::Instance()->AddObserver(&failing);
    const std::string text = DebugReadOuts::getAdsInfoWindowString();
    // The observers are locals that were handed over by address, so they are taken off the shared
    // list before they go out of scope. The text is already a finished copy and can be checked
    // afterwards.
    PluginObserverManager::Instance()->RemoveObserver(&working);
    PluginObserverManager::Instance()->RemoveObserver(&failing);
    EXPECT_TRUE(text.starts_with("1080x2340 <color=#999999>AR: 0.462</color>\nAd Networks Status\n")) << text;
    EXPECT_TRUE(Has(text, "\nMeadow Ads: Working correctly\n"));
    EXPECT_TRUE(Has(text, "\nBrook Media: no fill\n"));
    // No ads controller exists in this test, so the text closes with the two headings and nothing
    // under either of them.
    EXPECT_TRUE(text.ends_with("\n<color=#44ffff>%%%%%%% VIDEOS INFO %%%%%%%</color> \n\n"
                               "<color=#44ffff>####### ADS INFO #######</color> \n\n"));
}

// Presses each row of the page and reads the shared text window afterwards: title, builder and
// body must belong to that row, and the debug panel must be hidden or left open as the case says.
TEST_F(ReadOutsTest, EveryUIsRowOpensTheTextWindowWithItsTitleAndBuilder) {
    Instantiate();
    ASSERT_NE(MXRHUDWindow::Instance(), nullptr);
    // Gives the two traces different lines, so a row wired to the wrong one of these builders
    // would show the wrong text.
    P().QAHACK_FreeCoinsTrace = {"+50 Daily Bonus"};
    P().QAHACK_NonCoinsAwardTrace = {"+5 Gems Mission"};
    struct Case {
        const char* member;
        const char* title;
        // Null where the row's text has no named builder to compare with; such a row is still
        // checked for its title and for a callback whose text is the body.
        std::string (*builder)();
        // Whether pressing the row closes the debug panel. PlayerNonCoinTrace is the one row here
        // that leaves it open.
        bool hides;
    };
    const Case cases[] = {
        {"PlayerAllDataHUD", "Player All Data HUD", &SROptions_UIs::getPlayerAllInfoString, true},
        {"LeaguesTraceHUD", "Leagues Trace HUD", &DebugPanelInstantiator::getLeaguesTraceString, true},
        {"DebugStashedTrackingEvents", "Debug Events", &SROptions_UIs::getDataInDBEvents, true},
        {"DebugAmpFeatureGlobals", "Amp Feature Globals", &SROptions_UIs::GetAmpFeatureGlobals, true},
        {"FeaturedOfferLogic", "Featured Offer Logs", &DebugPanelInstantiator::GetFeaturedOfferLog, true},
        {"QueuedWindowsHUD", "Queued Windows", &DebugPanelInstantiator::getQueuedWindowsString, true},
        {"KnobsInfoHUD", "Knobs Info HUD", &DebugPanelInstantiator::GetKnobsInfo, true},
        {"PlayerTrackingStatsHUD", "Player Tracking Stats HUD", &SROptions_UIs::GetTrackingInfo, true},
        {"PlayerAddedCoinsTrace", "Player Coins Trace", &DebugPanelInstantiator::GetAddedCoinsTrace, true},
        {"PlayerNonCoinTrace", "Player Non Coin Trace", &DebugPanelInstantiator::GetAddedNonCoinsTrace, false},
        {"SettingsAndExperimentsHUD", "Settings / Experiments HUD", nullptr, true},
        {"Miscellaneous", "Miscellaneous Logs", nullptr, true},
        {"MoreGamesInfo", "More Games Info", nullptr, true},
    };
    SROptions_UIs& page = SROptions_UIs::Instance();
    ShowAlone(page);
    // One more than the cases, for the Back row. A row added to the page fails here until it gets
    // a case of its own.
    EXPECT_EQ(page.Rows().size(), std::size(cases) + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const Row* row = page.Find(c.member);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->kind, RowKind::HUD);
        // Opens the panel again for each case, because most rows close it. The argument does not
        // mean hidden: the case with hides set to false finds the panel visible afterwards.
        Console().ShowDebugPanel(false);
        row->invoke();
        Step(1);
        MXRHUDWindow* hud = MXRHUDWindow::Instance();
        EXPECT_TRUE(hud->uiobject->activeInHierarchy());
        EXPECT_EQ(hud->title->text(), c.title);
        // Has to stop the test when it is empty, since the callback is called directly in the
        // checks that follow.
        ASSERT_TRUE(hud->callback);
        if (c.builder) {
            EXPECT_EQ(hud->callback(), c.builder());
        }
        // The callback is run again here and gives the same text, because nothing on the stage has
        // changed since the frame that filled the body.
        EXPECT_EQ(hud->nfo->text(), hud->callback()) << "the body is the builder's text";
        EXPECT_EQ(Console().IsDebugPanelVisible(), !c.hides);
    }
    EXPECT_EQ(DebugPanelInstantiator::GetAddedCoinsTrace(), "+50 Daily Bonus\n");
    EXPECT_EQ(DebugPanelInstantiator::GetAddedNonCoinsTrace(), "+5 Gems Mission\n");
    // The window follows a change in the next frame.
    page.Find("PlayerAllDataHUD")->invoke();
    Step(1);
    // Changed while the window stays open and without pressing the row again, so the new amount
    // can only arrive through the kept callback being run once more.
    P().credits = engine::Decimal(777);
    Step(1);
    EXPECT_TRUE(Has(MXRHUDWindow::Instance()->nfo->text(), "credits: 777\n"));

    const Row* back = page.Find("Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->category, "<SIZE=25>UIs</SIZE>");
    EXPECT_EQ(back->Sort(), -1);
    back->invoke();
    EXPECT_EQ(Shown(), TitlePage());
}

// Presses the read-out rows of the title pages directly. The pages need not be on the console for
// this: a row found on a page works by itself.
TEST_F(ReadOutsTest, TheTitlePagesHudRowsOpenTheirBuilders) {
    Instantiate();
    struct Case {
        const char* what;
        const OptionContainer* page;
        const char* member;
        const char* title;
        std::string (*builder)();
    };
    const Case cases[] = {
        {"root", &MaxaroonSROptionsMain::Instance(), "CurrentLevelInfo", "Current Level Info",
         &DebugPanelInstantiator::GetGameLevelInfo},
        {"quiz", &SROptions_ZBL::Instance(), "CurrentLevelInfo", "Current Level Info",
         &DebugPanelInstantiator::GetGameLevelInfo},
        {"religious", &SROptions_HVS::Instance(), "CurrentLevelInfo", "Current Level Info",
         &DebugPanelInstantiator::GetGameLevelInfo},
        {"phrase", &SROptions_OMB::Instance(), "CurrentLevelInfo", "Current Level Info",
         &DebugPanelInstantiator::GetGameLevelInfo},
        {"answers", &SROptions_CVN::Instance(), "CurrentLevelInfo", "Current Level Info",
         &DebugPanelInstantiator::GetGameLevelInfo},
        {"categories", &SROptions_ZBLCategoryHack::Instance(), "CheckAvailableCategories", "All Available Categories",
         &DebugPanelInstantiator::GetVURCategoriesInfo},
        {"religious piggy bank", &SROptions_HVS::Instance(), "PiggyBankInfoHUD", "Piggy Bank Info HUD",
         &DebugPanelInstantiator::GetVURPiggyBankInfo},
    };
    // In the lobby the main title's hook has no level to read.
    EXPECT_EQ(DebugPanelInstantiator::GetGameLevelInfo(), "NO DATA WHILE NOT IN GAMEPLAY\n");
    // Only the beginning of one line is looked for, as the category list itself depends on the
    // loaded data.
    EXPECT_TRUE(Has(DebugPanelInstantiator::GetVURCategoriesInfo(), "Current Level: "));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Row* row = c.page->Find(c.member);
        ASSERT_NE(row, nullptr);
        MXRHUDWindow::Instance()->CloseWindow();
        // Five of the cases share the title "Current Level Info". Closing the window and
        // overwriting its title keeps the text left by the previous case from passing for the
        // result of this one.
        MXRHUDWindow::Instance()->title->SetText("before");
        row->invoke();
        Step(1);
        EXPECT_EQ(MXRHUDWindow::Instance()->title->text(), c.title) << "a row without a builder opens nothing";
        ASSERT_TRUE(MXRHUDWindow::Instance()->callback);
        EXPECT_EQ(MXRHUDWindow::Instance()->callback(), c.builder());
    }
}

// Shows each page alone, pins its Back row and presses it. The target must then be the single page
// on the console and the pins must be gone.
TEST_F(ReadOutsTest, EveryUnopenedPageReturnsToItsTarget) {
    Instantiate();
    struct Case {
        OptionContainer* page;
        const char* caption;
        const char* category;
        int sort;
        // A function and not a stored page, so the target is looked up when it is compared, after
        // Back has run. The lambdas below capture nothing, which lets them convert to this plain
        // pointer.
        OptionContainer* (*target)();
    };
    auto root = []() -> OptionContainer* { return &MaxaroonSROptionsMain::Instance(); };
    auto title = []() -> OptionContainer* { return TitlePage(); };
    auto general = []() -> OptionContainer* { return &SROptions_General::Instance(); };
    // Kept as a named string because the cases hold its c_str(); it has to live as long as they
    // do.
    const std::string main = "\u2190 Back To Main";
    const Case cases[] = {
        {&SROptions_Achievements::Instance(), main.c_str(), "<SIZE=25>Achievements</SIZE>", -1, root},
        {&SROptions_Ambassador::Instance(), main.c_str(), "<SIZE=25>Ambassador</SIZE>", -2, root},
        {&SROptions_BYOC::Instance(), main.c_str(), "<SIZE=25>BYOC</SIZE>", -1, root},
        {&SROptions_DailyGoals::Instance(), main.c_str(), "<SIZE=25>Daily Goals</SIZE>", -2, root},
        {&SROptions_Lobby::Instance(), main.c_str(), "<SIZE=25>Lobby</SIZE>", -1, root},
        {&SROptions_ReelCheats::Instance(), main.c_str(), "<SIZE=25>Reel Cheats</SIZE>", -1, root},
        {&SROptions_RNGGod::Instance(), main.c_str(), "<SIZE=25>RNG God</SIZE>", -1, root},
        {&SROptions_Sampling::Instance(), main.c_str(), "<SIZE=25>Sampling</SIZE>", -1, root},
        {&SROptions_UITweaks::Instance(), "\u2190 Back", "<SIZE=25>UI Tweaks</SIZE>", -1, root},
        {&SROptions_ChallengeWords::Instance(), main.c_str(), "<SIZE=25>Challenge Words Hacks</SIZE>", -1, title},
        {&SROptions_PluginTracker::Instance(), main.c_str(), "<SIZE=25>Plugin Tracker</SIZE>", -1, root},
        {&SROptions_Theme::Instance(), main.c_str(), "<SIZE=25>Themes Testing</SIZE>", -1, title},
        {&SROPtions_Languages::Instance(), "<Back", "General", -1, general},
    };
    for (const Case& c : cases) {
        const Row* back = static_cast<const OptionContainer*>(c.page)->Find("Back");
        ASSERT_NE(back, nullptr) << c.category;
        SCOPED_TRACE(c.category);
        EXPECT_EQ(back->caption, c.caption);
        EXPECT_EQ(back->category, c.category);
        EXPECT_EQ(back->Sort(), c.sort);
        ShowAlone(*c.page);
        // Pins something first; without it the check for empty pins after Back would pass even if
        // Back cleared nothing.
        Console().PinAllOptions(back->Group());
        back->invoke();
        EXPECT_EQ(Shown(), c.target());
        EXPECT_TRUE(Console().PinnedRows().empty()) << "Back clears the pins";
    }
    // The ten empty pages have their Back row only.
    for (const Case& c : cases)
        if (c.page != &SROptions_PluginTracker::Instance() && c.page != &SROptions_Theme::Instance() &&
            c.page != &SROPtions_Languages::Instance()) {
            // A page that gains a real row has to be added to the exceptions in the condition
            // above.
            EXPECT_EQ(c.page->Rows().size(), 1u) << c.category;
        }

    // The More tab lists them all.
    Console().ShowDebugPanel(false);
    // The entries are looked up as scene objects under the panel's scroll content, so the panel
    // has to be open on this tab and a frame has to run before they are searched.
    Console().ShowTab(platform::debugconsole::DebugService::Tab::More);
    Step(1);
    for (const char* entry : {"Achievements", "Ambassador", "BYOC", "Daily Goals", "Lobby", "Reel Cheats", "RNG God",
                              "Sampling", "UI Tweaks", "Challenge Words Hacks", "Plugin Tracker", "Languages",
                              "Themes Testing"})
        EXPECT_NE(engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Page_" + std::string(entry)),
                  nullptr)
            << entry;
}

// The log is one message: the heading, four line breaks, then the build log with each break
// doubled, so "fix\ndef456" becomes "fix\n\ndef456".
TEST_F(ReadOutsTest, LogGitlogWritesTheBuildLogWithDoubledLineBreaks) {
    platform::Platform::Current()->Activity()->SetGitHubLog("abc123 fix\ndef456 feature");
    SROptions_PluginTracker::Instance().Find("LogGitlog")->invoke();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Github Log\n\n\n\nabc123 fix\n\ndef456 feature"));
    const Row* row = SROptions_PluginTracker::Instance().Find("LogGitlog");
    EXPECT_EQ(row->caption, "Log Gitlog");
    EXPECT_EQ(row->category, "Plugin Tracker");
    EXPECT_EQ(row->Sort(), -1);
}

// Covers the list of codes in page order, a press with no service, a switch to a language without
// a file, and the way back to English.
TEST_F(ReadOutsTest, TheLanguageButtonsSwitchAndStoreTheCodeAsWritten) {
    SROPtions_Languages& page = SROPtions_Languages::Instance();
    std::vector<std::string> buttons;
    // Gathers the titles of all rows except Back and the Language display, so the comparison
    // covers both the set of codes and their order.
    for (const Row& r : page.Rows())
        if (r.member != "Back" && r.member != "Language") {
            EXPECT_EQ(r.category, "Languages");
            buttons.push_back(r.Title());
        }
    EXPECT_EQ(buttons, (std::vector<std::string>{"en", "hi", "es-es", "fr", "id", "tr", "tl", "pt-br", "de", "es",
                                                 "ko", "pl", "pt", "zh-TW", "nl", "ru", "ms", "it", "ja", "th",
                                                 "zh-CN"}));

    // Without a localisation service nothing happens.
    engine::PlayerPrefs::SetString(Localization::kLanguagePref, "en");
    page.Find("fr")->invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "en");

    ASSERT_NE(engine::Templates::Instantiate(Localization::kTemplatePath), nullptr);
    Step(2);
    Localization* localization = Localization::instance();
    ASSERT_NE(localization, nullptr);
    int refreshed = 0;
    // Added after the press that does nothing. It counts notifications for "Language" only; each
    // working press must send exactly one, or the displayed language would go stale or be
    // refreshed twice.
    page.AddPropertyChangedListener([&](const std::string& member) { refreshed += member == "Language"; });
    page.Find("zh-TW")->invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "zh-TW") << "stored exactly as written";
    EXPECT_EQ(refreshed, 1);
    EXPECT_NE(page.Find("Language")->ValueText(), "English") << "no file for zh-TW: its texts are gone";
    // Goes back to a language that has its texts, which proves that the failed lookup for zh-TW
    // leaves the service usable.
    page.Find("en")->invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "en");
    EXPECT_EQ(localization->currentLanguage(), "en");
    EXPECT_EQ(page.Find("Language")->ValueText(), "English");
    EXPECT_EQ(refreshed, 2);
}

// Runs in two halves. With themes off the buttons must store nothing and send no refresh; with
// them on, each press changes the theme, stores it and refreshes the "current" row once.
TEST_F(ReadOutsTest, TheThemeButtonsSwapOnlyWhereThemesAreOn) {
    SROptions_Theme& page = SROptions_Theme::Instance();
    int refreshed = 0;
    page.AddPropertyChangedListener([&](const std::string& member) { refreshed += member == "current"; });
    ASSERT_FALSE(App::Configuration()->gameConfig->themesEnabled) << "the main title ships with themes off";
    EXPECT_EQ(page.Find("current")->ValueText(), "Themes not enabled for game.");
    page.Find("Skeumorphic")->invoke();
    page.Find("Pimbrel")->invoke();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ThemesHandler::kChosenThemeKey));
    EXPECT_EQ(refreshed, 0);

    App::Configuration()->gameConfig->themesEnabled = true;
    App::Configuration()->Themes = std::make_shared<UIThemes>();
    // The order matters: with no stored choice the first entry, Neon, becomes the starting theme.
    // The other two are the types that the two buttons select.
    for (Themes type : {Themes::Neon, Themes::Skeuomorphic, Themes::Vov}) {
        auto theme = std::make_shared<UITheme>();
        theme->themeType = type;
        App::Configuration()->Themes->themes.push_back(theme);
    }
    ThemesHandler* handler = ThemesHandler::Instance();
    // A handler that already exists is reused. Otherwise one is made on an object that outlives
    // scene changes, as App keeps a pointer to it.
    if (!handler) {
        engine::GameObject* keeper = engine::GameObject::Create("Themes");
        engine::DontDestroyOnLoad(keeper);
        handler = &keeper->AddComponent<ThemesHandler>();
    }
    App::themesHandler = handler;
    // Chosen again from the list above: its first theme.
    handler->initialized = false;
    handler->theme.reset();
    handler->Initialize();
    Step(1);
    EXPECT_EQ(page.Find("current")->ValueText(), "Neon");
    // The row is spelt "Skeumorphic" while the stored theme name is "Skeuomorphic". Both spellings
    // are used as keys, so neither can be changed on its own.
    page.Find("Skeumorphic")->invoke();
    EXPECT_EQ(engine::PlayerPrefs::GetString(ThemesHandler::kChosenThemeKey), "Skeuomorphic");
    EXPECT_EQ(page.Find("current")->ValueText(), "Skeuomorphic");
    EXPECT_EQ(refreshed, 1);
    RunFor(1.5);
    // The button named Pimbrel selects the theme type Vov; the names on the page and in the enum
    // differ.
    page.Find("Pimbrel")->invoke();
    EXPECT_EQ(App::ThemesHandler()->CurrentThemeType(), Themes::Vov);
    EXPECT_EQ(refreshed, 2);
    RunFor(1.5);
}

// Tests the drag helper first by direct calls and then through simulated touch input, and after
// that the mock viewer, whose slider sets the alpha of its picture.
TEST_F(ReadOutsTest, TheDragHelperFollowsEachDeltaAndTheViewerSetsItsPicturesAlpha) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Draggable");
    auto& rect = *go->GetComponent<engine::RectTransform>();
    rect.SetLocalPosition({10, 20, 5});
    auto& drag = go->AddComponent<UIDragObjectSimple>();
    drag.m_transform = &rect;
    engine::PointerEventData event;
    // The deltas add up on the local position: 10 + 3 - 1.5 gives 11.5 and 20 - 4 + 8 gives 24.
    // These values are exact in binary, so the checks can use plain equality.
    event.delta = {3, -4};
    drag.OnDrag(event);
    event.delta = {-1.5f, 8};
    drag.OnDrag(event);
    EXPECT_EQ(rect.localPosition().x, 11.5f);
    EXPECT_EQ(rect.localPosition().y, 24.0f);
    EXPECT_EQ(rect.localPosition().z, 5.0f) << "z stays";

    // A finger's drag reaches it through the event system.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* handle = engine::GameObject::Create<engine::RectTransform>("Handle", canvas);
    auto& handleRect = *handle->GetComponent<engine::RectTransform>();
    handleRect.SetSizeDelta({300, 300});
    // Gives the handle a graphic over its 300 by 300 area, so that the pointer has something to
    // hit; the rectangle alone draws nothing.
    handle->AddComponent<engine::Image>();
    auto& follower = handle->AddComponent<UIDragObjectSimple>();
    follower.m_transform = &handleRect;
    Step(1);
    const engine::Vector3 start = handleRect.localPosition();
    engine::Vector2 centre;
    ASSERT_TRUE(engine::testing::ScreenCenter(*handle, centre));
    // Moves 120 to the right and 90 up in 12 steps, starting at the handle's centre on the screen.
    ASSERT_TRUE(engine::testing::Drag(centre, {centre.x + 120, centre.y + 90}, 12));
    Step(2);
    const engine::Vector3 moved = handleRect.localPosition();
    // The part of the path before the drag threshold is not a drag.
    EXPECT_GT(moved.x - start.x, 60.0f);
    // The whole path plus half a unit for rounding. The lower bounds are half of the path, which
    // leaves room for the part lost to the threshold.
    EXPECT_LE(moved.x - start.x, 120.5f);
    EXPECT_GT(moved.y - start.y, 45.0f);
    EXPECT_LE(moved.y - start.y, 90.5f);
    EXPECT_EQ(moved.z, start.z);

    engine::GameObject* made = engine::Templates::Instantiate(MXR_MocksViewer::kTemplatePath);
    ASSERT_NE(made, nullptr);
    Step(1);
    MXR_MocksViewer* viewer = made->GetComponent<MXR_MocksViewer>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->currentMock);
    // A new viewer has its picture component but no texture in it, which must read as null.
    EXPECT_EQ(viewer->GetImage(), nullptr);
    auto mock = engine::render::TextureRegistry::Make(54, 96);
    viewer->SetImage(mock);
    EXPECT_EQ(viewer->GetImage(), mock);
    engine::Slider* slider = made->GetComponentInChildren<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    // The alpha is changed through the slider and not by calling the handler, so this also proves
    // that the template connects the two.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(viewer->currentMock->color().a, 0.25f);
    slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(viewer->currentMock->color().a, 0.8f);
    viewer->currentMock.reset();
    EXPECT_EQ(viewer->GetImage(), nullptr) << "none without a picture";
    // Called with no picture present. Nothing is checked afterwards: the point is that the call
    // returns without touching the missing image.
    viewer->OnOpacitySliderChanged(0.5f);
}

}  // namespace
}  // namespace debug_panel_test
