// A tester's phone on the main title: the UIs page's text windows show the
// player record as it changes and the knobs as the stand-in sent them; in a
// quiz the title page's level read-out names the question on screen; the
// More tab's languages page switches the language. Headless against the
// stand-in back-end; shots under screenshots/read-outs/.
#include <filesystem>
#include <string>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/Player.h"
#include "core/persistence/ReadableMembers.h"
#include "core/util/ButtonPlayGame.h"
#include "devtools/pages/SROptions_UIs.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "devtools/pages/UnopenedPages.h"
#include "devtools/panel/DebugPages.h"
#include "devtools/panel/DebugPanelInstantiator.h"
#include "devtools/panel/DebugScreens.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "platform/debugconsole/DebugConsole.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "tests/e2e/DebugPanelSteps.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using platform::debugconsole::DebugService;

// One test moves by taps between the debug panel, its pages and the text window, and compares what
// they show with live objects such as the player record and the current question. The helpers join
// a reachability check, a tap and a few frames, and return an AssertionResult so that a failure
// says which step broke. Order matters: the panel keeps its page between openings, so each block
// begins on the page where the last one ended. The level read-out is opened only once the first
// question is on screen.
class DebugReadOuts : public DebugPanelDeviceTest {
protected:
    void SetUp() override {
        // The fixture empties the road's folder at the start, so the name must be set before the
        // base SetUp and must differ from that of any test running beside this one.
        road = "read-outs";
        wallClockStart = engine::DateTime(2026, 6, 10, 15, 30, 0, engine::DateTimeKind::Local);
        DebugPanelDeviceTest::SetUp();
    }
    fs::path ShotFolder() const override { return fs::path(HB_BINARY_DIR) / "screenshots" / "read-outs"; }

    ::testing::AssertionResult TapRow(const std::string& member) {
        engine::GameObject* row = PanelRow(member);
        // Null means the panel has no row for this member, for instance because another page is
        // shown; the labels in the message tell which.
        if (!row) return ::testing::AssertionFailure() << "no row " << member << "; labels: " << VisibleLabels();
        if (!ScrollIntoView(*row)) return ::testing::AssertionFailure() << "row " << member << " out of reach";
        auto tapped = TapCentreOf(*row);
        // Frames run before the result is returned, so that the row's action and any change of
        // page are done when the caller checks them.
        RunWithIo(0.3);
        return tapped;
    }
    ::testing::AssertionResult OpenPanel() {
        engine::GameObject* tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag);
        if (!tab || !Tappable(*tab)) return ::testing::AssertionFailure() << "no debug tab to tap";
        auto tapped = TapCentreOf(*tab);
        RunWithIo(0.3);
        if (!tapped) return tapped;
        // A tap that landed is not enough: the console itself must report the panel as visible.
        if (!Console().IsDebugPanelVisible()) return ::testing::AssertionFailure() << "the panel stayed closed";
        return ::testing::AssertionSuccess();
    }
    // Dereferences without a check, so the test asserts that the console exists before it calls
    // any helper that uses this.
    static DebugService& Console() { return *DebugService::Instance(); }
    static platform::debugconsole::OptionContainer* ShownPage() {
        // A page counts as shown only when it is the single registered container. With none or
        // with two the result is null, and a comparison with a page's address fails instead of
        // matching by luck.
        return Console().OptionContainers().size() == 1 ? Console().OptionContainers()[0] : nullptr;
    }
    static MXRHUDWindow& Window() { return *MXRHUDWindow::Instance(); }
    // Without a text object this is empty, so Shows then answers false for any non-empty part.
    static std::string WindowText() { return Window().nfo ? Window().nfo->text() : std::string(); }
    static bool Shows(const std::string& part) { return WindowText().find(part) != std::string::npos; }
    // Joins the row's texts without a separator, caption and value alike, so callers search for a
    // part instead of comparing the whole. A missing row gives an empty string.
    static std::string RowText(const std::string& member) {
        engine::GameObject* row = PanelRow(member);
        std::string text;
        if (row)
            for (engine::Text* t : row->GetComponentsInChildren<engine::Text>()) text += t->text();
        return text;
    }
    ::testing::AssertionResult CloseWindow() {
        if (!Window().closeButton) return ::testing::AssertionFailure() << "no close button";
        auto tapped = TapCentreOf(Window().closeButton->gameObject());
        RunWithIo(0.2);
        return tapped;
    }
};

TEST_F(DebugReadOuts, ShowLiveTextsAndSwitchTheLanguageByTaps) {
    ASSERT_NO_FATAL_FAILURE(Prepare(PreparedPlayer{}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_NE(DebugService::Instance(), nullptr) << "no console on a listed device";
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* tab = engine::GameObject::FindWithTag(DebugService::kTriggerTag);
            return tab && Tappable(*tab);
        },
        5.0));
    Player* player = App::Player();
    ASSERT_NE(player, nullptr);
    // The dump is searched for this id below; an empty one would reduce that search to a bare "id:
    // " line.
    ASSERT_FALSE(player->id.empty()) << "the main road's player is synced";

    // ---- UIs, then the player dump ----
    ASSERT_TRUE(OpenPanel());
    // Pages are singletons, so comparing addresses is enough to tell which one is shown.
    ASSERT_EQ(ShownPage(), &SROptions_ZBL::Instance()) << VisibleLabels();
    ASSERT_TRUE(TapRow("UIs"));
    ASSERT_EQ(ShownPage(), &SROptions_UIs::Instance());
    ASSERT_TRUE(Shot("01-uis-page"));
    ASSERT_TRUE(TapRow("PlayerAllDataHUD"));
    EXPECT_FALSE(Console().IsDebugPanelVisible()) << "the row hides the panel";
    ASSERT_TRUE(Window().uiobject->activeInHierarchy());
    EXPECT_EQ(Window().title->text(), "Player All Data HUD");
    EXPECT_TRUE(Shows("id: " + player->id + "\n")) << WindowText().substr(0, 400);
    EXPECT_TRUE(Shows("credits: " + readable::Text(player->credits) + "\n"));
    // The line break closes the value: without it, a search for "gems: 5" would also match "gems:
    // 50".
    EXPECT_TRUE(Shows("gems: " + std::to_string(player->gems) + "\n"));
    ASSERT_TRUE(Shot("02-player-dump"));

    // A coin change while the window is open shows in the next frame.
    const engine::Decimal before = player->credits;
    // With 100 credits before, the record now holds 421 while the window still shows 100, because
    // the text is renewed by a frame and not by the setter.
    player->SetCredits(before + engine::Decimal(321));
    EXPECT_FALSE(Shows("credits: " + readable::Text(before + engine::Decimal(321)) + "\n")) << "not before a frame";
    // Enough for one frame at 20 frames per second or faster.
    RunWithIo(0.05);
    EXPECT_TRUE(Shows("credits: " + readable::Text(before + engine::Decimal(321)) + "\n"));
    // The old line must be gone, which shows that the text was replaced and not added to.
    EXPECT_FALSE(Shows("credits: " + readable::Text(before) + "\n"));

    // ---- the knobs as the stand-in's user sync sent them ----
    ASSERT_TRUE(OpenPanel());
    ASSERT_EQ(ShownPage(), &SROptions_UIs::Instance()) << "the panel keeps its page";
    // The player dump was never closed, so this also shows that an open window takes over a new
    // title and text.
    ASSERT_TRUE(TapRow("KnobsInfoHUD"));
    EXPECT_EQ(Window().title->text(), "Knobs Info HUD");
    const std::string knobs = WindowText();
    // Equality alone would hold for two empty texts as well, so the next two checks look for real
    // content.
    EXPECT_EQ(knobs, DebugPanelInstantiator::GetKnobsInfo());
    EXPECT_NE(knobs.find("{\n"), std::string::npos) << "pretty-printed: " << knobs.substr(0, 200);
    EXPECT_NE(knobs.find("\"hint_cost\""), std::string::npos) << "the stand-in's knob values";
    ASSERT_TRUE(Shot("03-knobs"));
    ASSERT_TRUE(CloseWindow());
    EXPECT_FALSE(Window().uiobject->activeInHierarchy());

    // ---- a quiz by taps: at question 1 the level read-out names it ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    std::string played;
    // Keeps the name of the picked category in played, for comparison with the level read-out
    // later.
    ASSERT_TRUE(PickFirstCategory(15.0, &played));
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    // Question 1 is on screen (under the experts' first-use help, which the
    // panel's tab sits above).
    ASSERT_TRUE(RunUntil(
        [&] {
            // The pointers are tested before they are used, and an empty previousQuestions means
            // that no question has been left behind yet, so this is the first one.
            return Quiz() && Quiz()->currentQuestionData && Quiz()->previousQuestions.empty() &&
                   ZBLGameplayUI::Instance() && Labelled(Quiz()->currentQuestionData->question);
        },
        15.0))
        << VisibleLabels();
    RunWithIo(1.0);
    ASSERT_TRUE(Shot("04-question-one"));
    // A copy of the id, so the later comparison does not depend on the quiz object still holding
    // this question.
    const std::string questionId = Quiz()->currentQuestionData->questionID;
    ASSERT_TRUE(OpenPanel());
    // The panel reopens on the UIs page, while the level read-out's row is on the title page, one
    // step back.
    ASSERT_TRUE(TapRow("Back"));
    ASSERT_EQ(ShownPage(), &SROptions_ZBL::Instance()) << "the UIs page goes back to the title page";
    ASSERT_TRUE(TapRow("CurrentLevelInfo"));
    EXPECT_FALSE(Console().IsDebugPanelVisible());
    EXPECT_EQ(Window().title->text(), "Current Level Info");
    EXPECT_TRUE(Shows("CURRENT QUIZ DATA\n")) << WindowText();
    EXPECT_TRUE(Shows("Category : " + played + "\n"));
    EXPECT_TRUE(Shows("question ID " + questionId + "\n"));
    ASSERT_TRUE(Shot("05-level-info"));
    ASSERT_TRUE(CloseWindow());

    // ---- More, then the languages page ----
    ASSERT_TRUE(OpenPanel());
    ASSERT_TRUE(TapLabelled("More"));
    RunWithIo(0.2);
    ASSERT_TRUE(Shot("06-more-tab"));
    // Entries of the More tab are named with the prefix Page_ instead of Row_, so TapRow cannot
    // find them and the lookup, scroll and tap are done by hand.
    engine::GameObject* entry = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Page_Languages");
    ASSERT_NE(entry, nullptr) << VisibleLabels();
    ASSERT_TRUE(ScrollIntoView(*entry));
    ASSERT_TRUE(TapCentreOf(*entry));
    RunWithIo(0.3);
    ASSERT_EQ(ShownPage(), &SROPtions_Languages::Instance());
    EXPECT_NE(RowText("Language").find("English"), std::string::npos) << RowText("Language");
    ASSERT_TRUE(Shot("07-languages"));
    // Rows on this page are named by language code, and the same code is what ends up in the
    // preference.
    ASSERT_TRUE(TapRow("zh-TW"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "zh-TW") << "stored exactly as written";
    EXPECT_EQ(RowText("Language").find("English"), std::string::npos) << "no texts for a code without a file";
    // Back up the list, to the read-out under the first button.
    ASSERT_NE(PanelRow("en"), nullptr);
    // ScrollIntoView takes a reference, hence the null check first.
    ASSERT_TRUE(ScrollIntoView(*PanelRow("en")));
    ASSERT_TRUE(Shot("08-zh-TW"));
    ASSERT_TRUE(TapRow("en"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "en");
    // The name returns, so a code without texts does not leave the read-out stuck.
    EXPECT_NE(RowText("Language").find("English"), std::string::npos) << RowText("Language");
    ASSERT_TRUE(Shot("09-english-again"));
    // Its Back row leads to the General page.
    ASSERT_TRUE(TapRow("Back"));
    EXPECT_EQ(ShownPage(), &SROptions_General::Instance());

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
