// The developer log, the event stash, the debug text log and the lifecycle logger.
#include <gtest/gtest.h>

#include <string>

#include "core/RegisterGame.h"
#include "core/util/D.h"
#include "core/util/DFilters.h"
#include "core/util/ExecutionOrderTester.h"
#include "core/util/LogStash.h"
#include "core/util/Logger.h"
#include "core/util/MXRDebug.h"
#include "engine/object/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;

// The fixture starts the bare engine, registers the game's types and then empties the log, so each
// test can compare the complete list of entries by index.
class LogTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGame();
        // Clearing has to come last: a line logged by either call above would shift the indexes
        // and counts the tests check.
        log().Clear();
    }
};

// The line is the second argument, then the first, then the parts joined with no separator. Empty
// parts add nothing, so "a", "", "b", "1" ends as "ab1", while an empty list still leaves the
// trailing " : ". The error is written although no category has been listed.
TEST_F(LogTest, ClientErrorIsAlwaysWrittenWithItsNonEmptyParts) {
    struct Row {
        std::vector<std::string> parts;
        const char* line;
    };
    const Row rows[] = {
        {{}, "default : App :: Components are null : "},
        {{"a", "", "b", "1"}, "default : App :: Components are null : ab1"},
    };
    for (const Row& row : rows) {
        log().Clear();
        D::LogClientError("App :: Components are null", "default", nullptr, row.parts);
        auto entries = log().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, LogLevel::Error);
        EXPECT_EQ(entries[0].message, row.line);
    }
}

// D::typeList decides what this family writes: empty means nothing, a category name lets that
// category through, and "all" lets everything through. The same calls run first with the empty
// list and later with "all", so any difference comes from the list alone.
TEST_F(LogTest, FilteredFamilyIsSilentUntilItsCategoryIsListed) {
    auto writeAll = [] {
        D::Log("Ann", "General APP", D::vLog, nullptr, {"plain"});
        D::LogB("Ann", "General APP", true, D::vWarn, nullptr, {"shown"});
        // A false condition suppresses the line whatever the filter says, so "hidden" is missing
        // even under "all".
        D::LogB("Ann", "General APP", false, D::vWarn, nullptr, {"hidden"});
        // Placeholders are filled by index, not by order of appearance: "{1}-{0}" with x and y
        // gives "y-x".
        D::LogF("Ann", "NGUI", D::vError, nullptr, "{1}-{0}", {"x", "y"});
        D::LogS({"stamped"});
    };
    int asked = 0;
    // The message is passed as a function that counts its calls. A count of 0 after a filtered
    // call shows that the text is not even built, so costly messages cost nothing while their
    // category is off.
    auto lazy = [&] {
        D::LogC("Ann", "Scene Management", D::vLog, nullptr, [&] {
            ++asked;
            return std::string("lazy");
        });
    };

    ASSERT_TRUE(D::typeList.empty());
    writeAll();
    lazy();
    EXPECT_TRUE(log().Entries().empty());
    EXPECT_EQ(asked, 0);
    for (auto name : DFilters::projectFilters) EXPECT_FALSE(D::allow(name));

    D::typeList = {"General APP"};
    EXPECT_TRUE(D::allow("General APP"));
    EXPECT_FALSE(D::allow("NGUI"));

    D::typeList = {"all"};
    writeAll();
    lazy();
    EXPECT_EQ(asked, 1);
    // Entries come in call order. LogS takes neither name nor category, so "NA" and "default" fill
    // those places.
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "General APP : Ann : plain"},
        {LogLevel::Warning, "General APP : Ann : shown"},
        {LogLevel::Error, "NGUI : Ann : y-x"},
        {LogLevel::Info, "default : NA : stamped"},
        {LogLevel::Info, "Scene Management : Ann : lazy"},
    };
    auto entries = log().Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].level, expected[i].first) << i;
        EXPECT_EQ(entries[i].message, expected[i].second) << i;
    }
}

// Both the spelling and the order are fixed here. Categories are matched by their text, so a
// renamed one would no longer match the strings passed by callers.
TEST_F(LogTest, FiltersAreTheSevenCategoriesInOrder) {
    const char* names[] = {"UI & User Control",       "General APP",            "Data / Save & Load",
                           "Localization & Language", "Scene Management",       "External Communication",
                           "NGUI"};
    ASSERT_EQ(DFilters::projectFilters.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(DFilters::projectFilters[i], names[i]);
}

// The switch covers exceptions as well as plain lines, and lines written while it is off are lost,
// not held back: of five calls, "three" and "four" never appear. Turning it on again also leaves
// logging enabled when the test ends.
TEST_F(LogTest, LoggerWritesOnlyWhileEnabled) {
    Logger::Log("one");
    Logger::Warn("two");
    Logger::Setup(false);
    Logger::Log("three");
    Logger::Exception(std::runtime_error("four"));
    Logger::Setup(true);
    Logger::Exception(std::runtime_error("five"));
    auto entries = log().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "one");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Exception);
    EXPECT_EQ(entries[2].message, "five");
}

// Each stash is kept newest first and holds at most 20 events. Numbers keep counting after the
// oldest is dropped, so 21 events leave 21 at the front and 2 at the back. Each stash name has its
// own count, which is why "adjust" starts at 1.
TEST_F(LogTest, StashKeepsTheNewestTwentyAndNumbersOn) {
    for (int i = 1; i <= 21; ++i) LogStash::Stash("mixpanel", "event " + std::to_string(i), engine::Json::object());
    LogStash::Stash("adjust", "other", std::map<std::string, std::string>{{"Source", "Lobby"}});

    const auto& events = LogStash::GetStash("mixpanel");
    ASSERT_EQ(events.size(), 20u);
    EXPECT_EQ(events.front().eventName, "event 21");
    EXPECT_EQ(events.front().number, 21);
    EXPECT_EQ(events.back().eventName, "event 2");  // event 1 dropped
    EXPECT_EQ(events.back().number, 2);

    const auto& other = LogStash::GetStash("adjust");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].number, 1);
    EXPECT_EQ(other[0].properties["Source"], "Lobby");
    // Asking for an unknown name gives an empty stash and must not create one; the count of 2 on
    // the next line would otherwise be 3.
    EXPECT_TRUE(LogStash::GetStash("unknown").empty());
    EXPECT_EQ(LogStash::GetEverything().size(), 2u);
}

TEST_F(LogTest, DebugTextLogFormatsKeepsTheTailAndStopsAfterAnError) {
    Step(750);  // 12.5 s at 60 frames per second
    const std::string at = "0012.50s: ";
    MXRDebug::Log("text", "#ff0000");
    EXPECT_EQ(MXRDebug::GetLogs(), at + "<color=#ff0000>text</color>\n");

    // The text alone is longer than the limit, so the log is cut to exactly maxLength from the
    // front. The closing tag and newline, 9 characters, therefore survive at the end.
    MXRDebug::Log(std::string(10000, 'x'), "#00ff00");
    ASSERT_EQ(MXRDebug::GetLogs().size(), MXRDebug::maxLength);
    EXPECT_EQ(MXRDebug::GetLogs().substr(MXRDebug::maxLength - 9), "</color>\n");

    // The first error is still written and then locks the log: later lines, errors included,
    // change nothing, so the error stays as the last entry.
    MXRDebug::Log("boom", "#ff0000", true);
    EXPECT_TRUE(MXRDebug::errorOccurred);
    const std::string afterError = MXRDebug::GetLogs();
    EXPECT_TRUE(afterError.ends_with(at + "<color=#ff0000>boom</color>\n"));
    MXRDebug::Log("later", "#ffffff");
    MXRDebug::Log("later error", "#ffffff", true);
    EXPECT_EQ(MXRDebug::GetLogs(), afterError);
}

TEST_F(LogTest, LifecycleLoggerWritesTheFlaggedSteps) {
    engine::GameObject* go = engine::GameObject::Create("Probe");
    // The object is inactive while the component is added, so logStart is set before OnEnable or
    // Start can run.
    go->SetActive(false);
    auto& tester = go->AddComponent<ExecutionOrderTester>();
    tester.logStart = true;
    go->SetActive(true);
    // Start runs with the frame, not on activation, so this step must come before the object is
    // switched off again.
    Step();
    go->SetActive(false);
    // From here the same steps are logged as errors. The second activation gives OnEnable but no
    // second Start, and the last OnDisable is silent because doLog is off by then.
    tester.useErrors = true;
    go->SetActive(true);
    tester.doLog = false;
    go->SetActive(false);

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Warning, "[ExecutionOrderTester] - OnEnable: Probe"},
        {LogLevel::Warning, "[ExecutionOrderTester] - Start: Probe"},
        {LogLevel::Warning, "[ExecutionOrderTester] - OnDisable: Probe"},
        {LogLevel::Error, "[ExecutionOrderTester] - OnEnable: Probe"},
    };
    auto entries = log().Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].level, expected[i].first) << i;
        EXPECT_EQ(entries[i].message, expected[i].second) << i;
    }
}

}  // namespace
