// The per-title debug hooks and the title pages they open: which page each
// title gets, the hooks' texts and shortcuts outside a level, the quiz pages'
// switches, counters, locale and category sub-pages, and the level pages'
// question index and banner switch.
#include <functional>
#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "devtools/pages/SROptions_CVN.h"
#include "devtools/pages/SROptions_DailyBibleVerse.h"
#include "devtools/pages/SROptions_HVS.h"
#include "devtools/pages/SROptions_Locales_OMB.h"
#include "devtools/pages/SROptions_Locales_ZBL.h"
#include "devtools/pages/SROptions_OMB.h"
#include "devtools/pages/SROptions_ZBL.h"
#include "devtools/pages/SROptions_ZBLCategoryHack.h"
#include "devtools/pages/TitlePageRows.h"
#include "engagement/SROptions_NewPlayerGifts.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/HackBehavior.h"
#include "services/LocalNotificationsPlugin.h"
#include "tests/devtools/panel/DebugPanelFixture.h"
#include "titles/answers/CVNDataParser.h"
#include "titles/editions/HVSDataParser.h"
#include "titles/phrase/OMBDataParser.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "trivia/quiz/ZBLSubCategoryData.h"
#include "trivia/quiz/ZBLTimerDisplay.h"
#include "engine/prefs/PlayerPrefs.h"

namespace debug_panel_test {
namespace {

using platform::debugconsole::Row;
using platform::debugconsole::RowKind;

// Base for the tests on the per-title pages. Its helpers reach rows in two ways: RowOn and Has
// work on the page objects and need no open panel, while Drawn reads the text of the panel's live
// objects.
class TitlePagesTest : public DebugPanelTest {
protected:
    static HackBehavior& Hooks() { return *App::myBehavior->hackBehavior; }
    // Gives the page only when exactly one is registered, and null for none or for two or more. An
    // EXPECT_EQ on the result therefore also proves that the earlier page was taken out. Callers
    // that dereference it rely on a single page being there.
    static platform::debugconsole::OptionContainer* Shown() {
        return Console().OptionContainers().size() == 1 ? Console().OptionContainers()[0] : nullptr;
    }
    // Looks a row up by member name, not by caption. A missing row records a failure but does not
    // stop the test; the static empty row keeps the returned reference valid for the rest of the
    // expression.
    static const Row& RowOn(const MaxaroonSROptionsParent<>& page, const std::string& member) {
        const Row* row = page.Find(member);
        EXPECT_NE(row, nullptr) << member;
        static const Row none;
        return row ? *row : none;
    }
    // The main title's category model, with its save, on the stage.
    ZBLDataParser& AddParser() {
        // The object is created and then stepped once before it is handed out, so tests use the
        // parser, and the save it holds in playerPersistance, only after that step.
        ZBLDataParser& parser = engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        Step(1);
        return parser;
    }
    static std::vector<std::string> Captions(const MaxaroonSROptionsParent<>& page) {
        std::vector<std::string> out;
        for (const Row& r : page.Rows()) out.push_back(r.Title());
        return out;
    }
    // The caption the open panel shows for a row.
    static std::string Drawn(const std::string& member) {
        // The panel names a row's object "Row_" plus the member name, so the lookup needs that
        // exact path. The "<not drawn>" result keeps an absent row apart from one that is drawn
        // with an empty text.
        engine::GameObject* row = engine::GameObject::Find("DebugConsoleRoot/DebugPanel/Scroll/Content/Row_" + member);
        engine::Text* text = row ? row->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : "<not drawn>";
    }
    // Compares whole captions as displayed, so a reworded caption counts as a missing row even if
    // its member name is unchanged.
    static bool Has(const MaxaroonSROptionsParent<>& page, const std::string& caption) {
        for (const Row& r : page.Rows())
            if (r.Title() == caption) return true;
        return false;
    }
};

TEST_F(TitlePagesTest, EachTitleOpensItsOwnPageAndOthersTheRootPage) {
    Instantiate();
    // Three quiz titles share one page, and title 4 stands for a title without a page of its own,
    // which falls back to the root page.
    const struct {
        int title;
        MaxaroonSROptionsParent<>* page;
    } cases[] = {
        {17, &SROptions_ZBL::Instance()}, {24, &SROptions_ZBL::Instance()}, {26, &SROptions_ZBL::Instance()},
        {25, &SROptions_HVS::Instance()}, {19, &SROptions_OMB::Instance()}, {23, &SROptions_CVN::Instance()},
        {4, &MaxaroonSROptionsMain::Instance()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Taken by value, so that removing pages from the console cannot disturb the list being
        // looped over. Clearing them all first means the page found afterwards was opened by this
        // title.
        const auto shown = Console().OptionContainers();
        for (auto* page : shown) Console().RemoveOptionContainer(*page);
        App::myBehavior = std::make_unique<GameBehavior>(static_cast<Kavelin::GameNames>(c.title));
        MaxaroonSROptionsController::OpenGameSpecificOptionsController();
        EXPECT_EQ(Shown(), c.page);
    }
    // Hooks built without a title give the root page too, so a title that overrides nothing still
    // opens something.
    HackBehavior base;
    EXPECT_EQ(base.GetGameSpecificSROptions(), &MaxaroonSROptionsMain::Instance());
}

// Outside a level every hook says so, names no chapter, and the quiz titles
// have no chapter shortcut; the level titles' shortcuts need the game scene.
TEST_F(TitlePagesTest, TheHooksOutsideALevel) {
    Instantiate();
    auto meta = trivia_scene::RecordSceneLoads();
    meta->activeScene = SceneType::Lobby;
    for (int title : {17, 24, 26, 25, 19, 23}) {
        SCOPED_TRACE(title);
        // Only the hooks are swapped in; the rest of the running behaviour stays as Instantiate
        // left it.
        App::myBehavior->hackBehavior = GameBehavior(static_cast<Kavelin::GameNames>(title)).hackBehavior;
        std::string text;
        Hooks().AppendGameLevelInfo(text);
        EXPECT_EQ(text, "NO DATA WHILE NOT IN GAMEPLAY\n");
        EXPECT_EQ(Hooks().SR_ChapterName(), "Sr_chapter overload not set");
        // Cleared for every title, because a message left by the one before would satisfy or break
        // the checks below.
        log().Clear();
        // The argument does not mean hidden: the panel is visible after this call, which the last
        // check of the loop depends on.
        Console().ShowDebugPanel(false);
        Hooks().Hack_CompleteChapterBehavior();
        Hooks().Hack_CompleteLevelBehavior();
        // Titles 19 and 23 have working shortcuts that refuse outside the game scene with a notice
        // and log neither error. The other four have none and log both errors, without the notice.
        const bool levelTitle = title == 19 || title == 23;
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Complete Chapter Hack Not Implemented"), !levelTitle);
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Complete Level Hack Not Implemented"), !levelTitle);
        EXPECT_EQ(log().Contains("Option works only in-game."), levelTitle);
        EXPECT_TRUE(Console().IsDebugPanelVisible()) << "the panel stays open";
    }
}

TEST_F(TitlePagesTest, TheFreeplaySwitchToastsTheTitleForThreeSeconds) {
    Instantiate();
    HackBehavior().SetInfinityMode(true);
    DebugMessageDisplay* toast = DebugMessageDisplay::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->textMessage->text(), "Infinite Freeplay debug button not implemented for Zorbalee");
    // The toast holds for three seconds and then fades. At 3.1 s the object is still active, and
    // by 3.4 s it has been switched off, so the fade ends somewhere between the two.
    RunFor(3.1);
    EXPECT_TRUE(toast->canvasGroup->gameObject().activeSelf()) << "still fading out";
    RunFor(0.3);
    EXPECT_FALSE(toast->canvasGroup->gameObject().activeSelf());
}

TEST_F(TitlePagesTest, TheReligiousResetSwitchesNotificationsOff) {
    App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames(25));
    ASSERT_TRUE(LocalNotificationsPlugin::AllOn());
    Hooks().ResetPlayer();
    EXPECT_FALSE(LocalNotificationsPlugin::AllOn());
    // Switched on again because the first reset left notifications off; without this the last
    // check would fail whatever the main quiz's reset does.
    LocalNotificationsPlugin::EnableNotifications();
    App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames(17));
    Hooks().ResetPlayer();
    EXPECT_TRUE(LocalNotificationsPlugin::AllOn()) << "the main quiz's reset leaves them";
}

// The religious page is the quiz page less what the edition lacks, plus its own rows.
TEST_F(TitlePagesTest, TheReligiousPageDropsAndAddsItsRows) {
    const std::vector<std::string> dropped = {"Don't Exit Question On Time Out", "Low Balance Gift", "New User Rewards",
                                              "Current Mission", "Complete Mission", "Next Mission",
                                              "Only Image Questions (if any)", "Promo Categories Logic HUD"};
    const std::vector<std::string> added = {"Daily Bible Verse", "Use Question Index Hack", "Question ID",
                                            "Piggy Bank Info HUD", "Max out"};
    SROptions_ZBL& quiz = SROptions_ZBL::Instance();
    SROptions_HVS& religious = SROptions_HVS::Instance();
    for (const std::string& c : dropped) {
        EXPECT_TRUE(Has(quiz, c)) << c;
        EXPECT_FALSE(Has(religious, c)) << c;
    }
    for (const std::string& c : added) {
        EXPECT_FALSE(Has(quiz, c)) << c;
        EXPECT_TRUE(Has(religious, c)) << c;
    }
    // Eight rows go and five come, so the religious page must be three rows shorter. The count
    // catches a row that was added or dropped without being named in either list, which the
    // caption checks alone would miss.
    EXPECT_EQ(quiz.Rows().size() - dropped.size() + added.size(), religious.Rows().size());
    // The level pages: the guess-the-answers page has no gift row and four index steps.
    EXPECT_TRUE(Has(SROptions_OMB::Instance(), "Low Balance Gift"));
    EXPECT_FALSE(Has(SROptions_CVN::Instance(), "Low Balance Gift"));
    // One gift row less and five rows more leave this page four rows longer. A new row on just one
    // of the two level pages breaks this sum and has to be counted here.
    EXPECT_EQ(SROptions_OMB::Instance().Rows().size() - 1 + 5, SROptions_CVN::Instance().Rows().size());
}

TEST_F(TitlePagesTest, LinksOpenTheirPagesAndTheVersePageLeadsBack) {
    Instantiate();
    App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames(25));
    // Instantiate ran before the title was changed to 25, so the page already registered is
    // removed first. The page shown next then comes from the new title's hooks.
    Console().RemoveOptionContainer(*Shown());
    MaxaroonSROptionsController::OpenGameSpecificOptionsController();
    ASSERT_EQ(Shown(), &SROptions_HVS::Instance());
    RowOn(SROptions_HVS::Instance(), "DailyBibleVerse").invoke();
    ASSERT_EQ(Shown(), &SROptions_DailyBibleVerse::Instance());
    const Row& back = RowOn(SROptions_DailyBibleVerse::Instance(), "Back");
    EXPECT_EQ(back.category, "<SIZE=25>DAILY BIBLE VERSE</SIZE>");
    back.invoke();
    EXPECT_EQ(Shown(), &SROptions_HVS::Instance());
    RowOn(SROptions_HVS::Instance(), "CategoryHack").invoke();
    ASSERT_EQ(Shown(), &SROptions_ZBLCategoryHack::Instance());
    EXPECT_EQ(RowOn(SROptions_ZBLCategoryHack::Instance(), "Back").category, "<SIZE=25>Resets</SIZE>");
    RowOn(SROptions_ZBLCategoryHack::Instance(), "Back").invoke();
    EXPECT_EQ(Shown(), &SROptions_HVS::Instance());
}

TEST_F(TitlePagesTest, NextLocaleSteps) {
    const std::vector<std::string>& quiz = ZBLDataParser::SupportedLocaleNames();
    const std::vector<std::string>& phrase = OMBDataParser::SupportedLocaleNames();
    const struct {
        // The names go in and come out with dashes and in lower case, while the quiz list itself
        // is written with underscores, such as "es_419". The last entry wraps to the first, so
        // "es-419" gives "en-us" for the quiz. An unknown name counts as the first entry, so "not
        // set" gives the second one: "en-ca" for the quiz and "es-419" for the phrase title.
        const char* from;
        const std::vector<std::string>* list;
        const char* to;
    } cases[] = {
        {"en-au", &quiz, "es-419"},     {"es-419", &quiz, "en-us"},    {"not set", &quiz, "en-ca"},
        {"en_us", &quiz, "en-ca"},      {"en-us", &phrase, "es-419"},  {"es-419", &phrase, "de-de"},
        {"de-de", &phrase, "fr-fr"},    {"fr-fr", &phrase, "en-us"},   {"not set", &phrase, "es-419"},
    };
    for (const auto& c : cases) EXPECT_EQ(title_pages::NextLocale(c.from, *c.list), c.to) << c.from;
    EXPECT_EQ(HVSDataParser::HVSSupportedLocaleNames().back(), "pt_br");
}

// The locale page loads the next category econ and returns to the page that opened it.
TEST_F(TitlePagesTest, TheQuizLocalePageStepsAndReturnsToItsOpener) {
    Instantiate();
    ZBLDataParser& parser = AddParser();
    // Starts on the last quiz locale, so the single step below also covers the wrap to the first.
    parser.QAHACK_setCurrentCategoryEcon("es-419");
    ASSERT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "es-419");
    RowOn(SROptions_ZBL::Instance(), "LocaleSettings").invoke();
    SROptions_Locales_ZBL& locales = SROptions_Locales_ZBL::Instance();
    ASSERT_EQ(Shown(), &locales);
    Console().ShowDebugPanel(false);
    EXPECT_EQ(Drawn("CurrentCategoryEconLocale"), "Current Category Econ Locale: es-419");
    RowOn(locales, "HackNextLocale").invoke();
    EXPECT_EQ(parser.QAHACK_getCurrentCagetoryEconLocale(), "en-us");
    // The panel is not reopened after the step; the drawn caption has to change by itself.
    EXPECT_EQ(Drawn("CurrentCategoryEconLocale"), "Current Category Econ Locale: en-us") << "the row re-read";
    SaveShot("title-pages/locales-quiz");
    // This row shows the names as the list stores them, with underscores, unlike the dashed form
    // in the current-locale row.
    EXPECT_EQ(RowOn(locales, "SupportedLocales").ValueText(),
              "[\n\t\"en_us\",\n\t\"en_ca\",\n\t\"en_gb\",\n\t\"en_in\",\n\t\"en_ph\",\n\t\"en_au\",\n\t\"es_419\"\n]");
    RowOn(locales, "Back").invoke();
    EXPECT_EQ(Shown(), &SROptions_ZBL::Instance());

    // Opened from the religious page, it goes back there and lists that edition's locales.
    Console().RemoveOptionContainer(SROptions_ZBL::Instance());
    // The page is registered by hand here, so the religious page is the opener while the running
    // title is still not the religious one.
    Console().AddOptionContainer(SROptions_HVS::Instance());
    RowOn(SROptions_HVS::Instance(), "LocaleSettings").invoke();
    ASSERT_EQ(Shown(), &locales);
    // The supported list follows the running game, not the page that opened this one, so the game
    // has to be switched before "pt_br" shows up.
    App::SetGame(Kavelin::GameNames(25));
    EXPECT_NE(RowOn(locales, "SupportedLocales").ValueText().find("\"pt_br\""), std::string::npos);
    // Switched back before leaving, which separates the two sources: with title 17 running, Back
    // still returns to the religious page because the opener is remembered.
    App::SetGame(Kavelin::GameNames(17));
    RowOn(locales, "Back").invoke();
    EXPECT_EQ(Shown(), &SROptions_HVS::Instance());
}

TEST_F(TitlePagesTest, WithoutAPhraseParserThePhraseLocaleRowIsEmptyAndTheStepDoesNothing) {
    Instantiate();
    Console().RemoveOptionContainer(*Shown());
    Console().AddOptionContainer(SROptions_CVN::Instance());
    RowOn(SROptions_CVN::Instance(), "LocaleSettings").invoke();
    SROptions_Locales_OMB& locales = SROptions_Locales_OMB::Instance();
    ASSERT_EQ(Shown(), &locales);
    // No parser was created in this test, so the value is an empty text and the step has to cope
    // with the same absence. The device language row below does not depend on a parser and still
    // has a value.
    EXPECT_EQ(RowOn(locales, "CurrentLevelDataLocale").ValueText(), "");
    RowOn(locales, "HackNextLocale").invoke();
    EXPECT_EQ(RowOn(locales, "CurrentLevelDataLocale").ValueText(), "");
    EXPECT_FALSE(RowOn(locales, "DeviceLanguageLocale").ValueText().empty());
    Console().ShowDebugPanel(false);
    SaveShot("title-pages/locales-phrase-without-parser");
    RowOn(locales, "Back").invoke();
    EXPECT_EQ(Shown(), &SROptions_CVN::Instance());
}

TEST_F(TitlePagesTest, AutoAnswerOnlyEverSwitchesFastModeOn) {
    const Row& fast = RowOn(SROptions_ZBL::Instance(), "FastMode");
    const Row& autoAnswer = RowOn(SROptions_ZBL::Instance(), "AutoAnswer");
    const struct {
        bool fastBefore;
        bool set;
        bool fastAfter;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    // Switching auto answer off leaves fast mode as it was: on before and set to false still ends
    // on. Switching it on turns fast mode on in both cases. The answer flag itself follows the
    // written value both ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fastBefore) + " " + std::to_string(c.set));
        // Fast mode is written first because both switches keep their state from the case before.
        fast.writeBool(c.fastBefore);
        autoAnswer.writeBool(c.set);
        EXPECT_EQ(ZBLMainController::QAHACK_CORRECT, c.set);
        EXPECT_EQ(fast.readBool(), c.fastAfter);
    }
}

TEST_F(TitlePagesTest, AnswerPercentRoundsHalvesToEven) {
    // The cases sit on exact halves to fix the rounding: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and
    // gives 38, 5/200 is 2.5 and gives 2, 7/200 is 3.5 and gives 4. Usual half-up rounding would
    // give 13 and 3 for the first and third. With nothing seen the result is 0, so there must be
    // no division by zero.
    const struct {
        int correct, seen;
        const char* text;
    } cases[] = {{1, 8, "1 / 8 = 12"}, {3, 8, "3 / 8 = 38"},     {0, 0, "0 / 0 = 0"},
                 {1, 2, "1 / 2 = 50"}, {5, 200, "5 / 200 = 2"}, {7, 200, "7 / 200 = 4"}, {2, 3, "2 / 3 = 67"}};
    for (const auto& c : cases) EXPECT_EQ(SROptions_ZBL::AnswerPercentText(c.correct, c.seen), c.text);
    // The row reads the save's totals.
    ZBLDataParser& parser = AddParser();
    ASSERT_NE(parser.playerPersistance, nullptr);
    parser.playerPersistance->totalCorrectQuestions = 3;
    parser.playerPersistance->totalSeenQuestions = 8;
    EXPECT_EQ(RowOn(SROptions_ZBL::Instance(), "AnswerPercent").ValueText(), "3 / 8 = 38");
}

TEST_F(TitlePagesTest, TheSwitchesWriteWhatTheQuizReads) {
    SROptions_ZBL& page = SROptions_ZBL::Instance();
    // The readers go to the stored preference or static flag, not back through the row, so a row
    // that wrote to the wrong place would fail. Note that the preference names can differ from the
    // member names, as with "hackAnswer".
    const struct {
        const char* member;
        std::function<bool()> read;
    } cases[] = {
        {"HighlightCorrectAnswer", [] { return CPlayerPrefs::GetBool("hackAnswer"); }},
        {"DisplayCardValue", [] { return CPlayerPrefs::GetBool("DisplayCardValue"); }},
        {"TryForcePictureQuestions", [] { return CPlayerPrefs::GetBool("pictureQuestionForce"); }},
        {"DontExitQuestionOnTimeOut", [] { return ZBLTimerDisplay::QAHACK_NO_TIMER_END; }},
        {"OnlyImageQuestions", [] { return ZBLPromoCategoriesHandler::QAHACK_OnlyShowPicQuestions; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_FALSE(c.read());
        RowOn(page, c.member).writeBool(true);
        EXPECT_TRUE(c.read());
        EXPECT_TRUE(RowOn(page, c.member).readBool());
        // Besides testing the way back, this leaves the static flags off; they outlive the page
        // objects and would otherwise carry over into later tests.
        RowOn(page, c.member).writeBool(false);
        EXPECT_FALSE(c.read());
    }
}

// The forced offer slots: -1 clears, a listed position names it, the rest changes nothing.
TEST_F(TitlePagesTest, SelectionNumbersForceTheOfferSlots) {
    ZBLDataParser& parser = AddParser();
    SROptions_ZBLCategoryHack& page = SROptions_ZBLCategoryHack::Instance();
    // Replaces the page's list with a small known one, so the positions typed below do not depend
    // on the category data. Entertainment is left out on purpose, to have a primary without any
    // list.
    page.availableSubCategories = {{"General", {"Animals", "Food", "Geography"}}, {"Sports", {"Soccer"}}};
    // A reference to the parser's own slots, so every write through the page shows here. General
    // fills the first slot and Sports the second.
    std::vector<std::string>& forced = parser.HackCategories();
    // The steps build on one another, so their order matters. Positions count from 1: General 2 is
    // "Food". 0, -2 and 4 lie outside its three entries and change nothing, as does Sports 2 with
    // a single entry. General 3 replaces "Food" with "Geography", and -1 empties only General's
    // own slot.
    const struct {
        const char* member;
        int n;
        std::vector<std::string> after;
    } steps[] = {
        {"General", 2, {"Food", "", ""}},      {"General", 4, {"Food", "", ""}},
        {"General", -2, {"Food", "", ""}},     {"General", 0, {"Food", "", ""}},
        {"Sports", 1, {"Food", "Soccer", ""}}, {"Sports", 2, {"Food", "Soccer", ""}},
        {"Entertainment", 1, {"Food", "Soccer", ""}}, {"General", 3, {"Geography", "Soccer", ""}},
        {"General", -1, {"", "Soccer", ""}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.member) + " " + std::to_string(s.n));
        RowOn(page, s.member).writeInt(s.n);
        // The number stays in the field even when it was rejected, so the field alone does not
        // tell what is forced.
        EXPECT_EQ(RowOn(page, s.member).readInt(), s.n) << "the field keeps what was typed";
        EXPECT_EQ(forced, s.after);
    }
}

TEST_F(TitlePagesTest, CurrentCategoryDifficultyFollowsTheQuiz) {
    ZBLDataParser& parser = AddParser();
    EXPECT_EQ(SROptions_ZBLCategoryHack::CurrentCategoryDifficulty(), "no current quiz");
    ZBLMainController& controller =
        engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
    // The controller exists but has no current game yet, a separate case from having no controller
    // at all.
    EXPECT_EQ(SROptions_ZBLCategoryHack::CurrentCategoryDifficulty(), "no current progress");
    SROptions_ZBLCategoryHack::NearlyExhaustCategoryDifficulty();  // nothing to exhaust

    auto bank = std::make_shared<ZBLSubCategoryData>();
    bank->subCategory = "Animals";
    // Nine questions at difficulty 1 leave room to see the count move, and the single one at
    // difficulty 2 tests the lower bound.
    bank->questionData[1] = std::vector<QuestionData>(9);
    bank->questionData[2] = std::vector<QuestionData>(1);
    auto quiz = std::make_shared<ZBLQuizProgress>();
    quiz->quizCategory = "Animals";
    quiz->myData = bank;
    quiz->currentQuestionData = std::make_shared<QuestionData>();
    quiz->currentQuestionData->difficulty = 1;
    controller.currentGame = quiz;
    // Progress is kept under the quiz's category name, so this name has to match the one given to
    // the quiz above.
    parser.playerPersistance->GetSubCatProgress("Animals").seenQuestions[1] = 3;
    EXPECT_EQ(SROptions_ZBLCategoryHack::CurrentCategoryDifficulty(), "Animals:1 3/9 Completed");
    // Leaves two questions unseen: 9 - 2 = 7 seen, whatever the count was before.
    RowOn(SROptions_ZBLCategoryHack::Instance(), "NearlyExhaustCategoryDifficulty").invoke();
    EXPECT_EQ(SROptions_ZBLCategoryHack::CurrentCategoryDifficulty(), "Animals:1 7/9 Completed");
    // A difficulty with fewer than two questions is not driven below nothing.
    quiz->currentQuestionData->difficulty = 2;
    // Here 1 - 2 would be -1, so the count has to stop at 0.
    SROptions_ZBLCategoryHack::NearlyExhaustCategoryDifficulty();
    EXPECT_EQ(SROptions_ZBLCategoryHack::CurrentCategoryDifficulty(), "Animals:2 0/1 Completed");
    // Saved, so a restart keeps it.
    ZBLPlayerPersistenceManager reloaded(&parser);
    // A second manager has no share in the first one's memory, so finding 7 here shows that the
    // change reached the save.
    EXPECT_EQ(reloaded.GetSubCatProgress("Animals").SeenQuestionsPerDifficulty(1), 7);
}

TEST_F(TitlePagesTest, TheQuestionIndexStepsWrapTheShownIndexButNotTheProgress) {
    App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames(23));
    CVNDataParser& parser = engine::GameObject::Create("CVNDataParser")->AddComponent<CVNDataParser>();
    Step(1);
    parser.standardLevelList.assign(300, CVNLevelObject());
    App::player->SetLevelProgress(17);
    SROptions_CVN& page = SROptions_CVN::Instance();
    EXPECT_EQ(RowOn(page, "CurrentQuestionIndex").ValueText(), "17/300");
    // The stored progress grows without limit and only the readout wraps at the 300 levels: 17 +
    // 1000 = 1017, and 1017 - 3 * 300 = 117. The steps add up from row to row, so the order of the
    // table matters.
    const struct {
        const char* member;
        int progress;
        const char* shown;
    } steps[] = {{"ModifyLevelIndex1000", 1017, "117/300"}, {"ModifyLevelIndex100", 1117, "217/300"},
                 {"ModifyLevelIndex10", 1127, "227/300"},    {"ModifyLevelIndex1", 1128, "228/300"}};
    for (const auto& s : steps) {
        RowOn(page, s.member).invoke();
        EXPECT_EQ(App::player->level_progress(), s.progress) << s.member;
        EXPECT_EQ(RowOn(page, "CurrentQuestionIndex").ValueText(), s.shown) << s.member;
    }
}

TEST_F(TitlePagesTest, ThePromoLogicRowOpensTheTextWindowAndHidesThePanel) {
    Instantiate();
    ZBLPromoCategoriesHandler::LogLogic("ROLLED PROMO Fossils");
    // Opened first, so that the check for a hidden panel proves the row closed it.
    Console().ShowDebugPanel(false);
    RowOn(SROptions_ZBL::Instance(), "PromoCategoriesLogicHUD").invoke();
    EXPECT_FALSE(Console().IsDebugPanelVisible());
    MXRHUDWindow* hud = MXRHUDWindow::Instance();
    ASSERT_NE(hud, nullptr);
    // The window is read only after two more steps, not right after the row was invoked.
    Step(2);
    EXPECT_TRUE(hud->uiobject->activeSelf());
    EXPECT_EQ(hud->title->text(), "Promo Categories HUD");
    EXPECT_NE(hud->nfo->text().find("ROLLED PROMO Fossils"), std::string::npos) << hud->nfo->text();
}

TEST_F(TitlePagesTest, TheLevelTitlePagesAsShown) {
    Instantiate();
    for (MaxaroonSROptionsParent<>* page :
         {static_cast<MaxaroonSROptionsParent<>*>(&SROptions_OMB::Instance()),
          static_cast<MaxaroonSROptionsParent<>*>(&SROptions_CVN::Instance())}) {
        // On the second pass this takes out the page added by the first. Two registered pages
        // would make Shown() null.
        Console().RemoveOptionContainer(*Shown());
        Console().AddOptionContainer(*page);
        Console().ShowDebugPanel(false);
        const bool phrase = page == &SROptions_OMB::Instance();
        SaveShot(phrase ? "title-pages/phrase-page" : "title-pages/answers-page");
        EXPECT_EQ(Drawn("CurrentLevelInfo"), "Current Level Info");
        if (!phrase) {
            // With no parser the value is empty, but the caption and its separator, including the
            // trailing space, are still drawn.
            EXPECT_EQ(Drawn("CurrentQuestionIndex"), "Current Question Index: ") << "no question file here";
        }
    }
}

TEST_F(TitlePagesTest, TheBannerSwitchIsOneSettingOnEveryPage) {
    // The row's member is called DebugBanner on the level pages and DynamicLogBanner on the root
    // and quiz pages, yet all of them read and write one stored key. Turning it on from one page
    // and off from another shows that no page keeps a copy of its own.
    RowOn(SROptions_OMB::Instance(), "DebugBanner").writeBool(true);
    EXPECT_TRUE(RowOn(MaxaroonSROptionsMain::Instance(), "DynamicLogBanner").readBool());
    EXPECT_TRUE(RowOn(SROptions_CVN::Instance(), "DebugBanner").readBool());
    EXPECT_TRUE(RowOn(SROptions_ZBL::Instance(), "DynamicLogBanner").readBool());
    RowOn(SROptions_HVS::Instance(), "DynamicLogBanner").writeBool(false);
    EXPECT_FALSE(RowOn(MaxaroonSROptionsMain::Instance(), "DynamicLogBanner").readBool());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MaxaroonSROptionsMain::kBannerKey), 0);
}

}  // namespace
}  // namespace debug_panel_test

namespace debug_panel_test {
namespace {

// Adds a running quiz to the page helpers, for checking the full wording of the hooks' texts
// during play.
class TitleHookTextsTest : public TitlePagesTest {
protected:
    // A running quiz of a small "Animals" bank, on question 2 of 5.
    std::shared_ptr<ZBLQuizProgress> RunQuiz() {
        AddParser();
        ZBLMainController& controller =
            engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        auto quiz = std::make_shared<ZBLQuizProgress>();
        quiz->quizCategory = "Animals";
        quiz->quizLength = 5;
        quiz->myArrayIndex = {0, 0, 1, 1, 2};
        // The question number is the count of previous questions plus one, so this one entry makes
        // the text say 2.
        quiz->previousQuestions.emplace_back();
        quiz->previousQuestions.back().pointsGained = 10;
        // The controller and the caller share the same quiz, so what a test changes on the
        // returned pointer afterwards appears in the next text. No current question is set here,
        // which the first check of the quiz text test needs.
        controller.currentGame = quiz;
        return quiz;
    }
    static std::shared_ptr<QuestionData> Question() {
        auto q = std::make_shared<QuestionData>();
        q->questionID = "AN-7";
        q->category = "Animals";
        q->difficulty = 1;
        q->question = "Which bird cannot fly?";
        q->answer = "Penguin";
        return q;
    }
    static std::string Text(int title) {
        std::string text;
        // The hooks come from a temporary behaviour, so two titles can be compared on the same
        // quiz without replacing the running one.
        GameBehavior(static_cast<Kavelin::GameNames>(title)).hackBehavior->AppendGameLevelInfo(text);
        return text;
    }
};

TEST_F(TitleHookTextsTest, TheQuizTextsShortAndLong) {
    auto quiz = RunQuiz();
    const std::string header =
        "CURRENT QUIZ DATA\nCategory : Animals\ncurrent question : 2\ncurrent difficulty array : [0,0,1,1,2]\n"
        "current quiz length 5\n";
    EXPECT_EQ(Text(17), header + "_____\nCURRENT QUESTION DATA\n") << "no question on screen yet";
    EXPECT_EQ(Text(25), Text(17));
    quiz->currentQuestionData = Question();
    // Once there is a question, its answer line goes in before the separator, at the end of the
    // quiz part, and not with the question data.
    const std::string withAnswer = header + "current quiz answer: Penguin\n_____\nCURRENT QUESTION DATA\n";
    EXPECT_EQ(Text(17), withAnswer + "question ID AN-7\ndifficulty 1\n");
    // The religious title adds the main category, the question and the answer to the short form.
    // The two texts are equal only while no question is on screen.
    EXPECT_EQ(Text(25), withAnswer +
                            "question ID AN-7\nmain category Animals\ndifficulty 1\nquestion Which bird cannot fly?\n"
                            "answer Penguin\n");
}

TEST_F(TitleHookTextsTest, TheCategoryListNumbersTheAvailableSubCategories) {
    ZBLDataParser& parser = AddParser();
    App::player->SetLevel(5);
    std::string text;
    GameBehavior(Kavelin::GameNames(17)).hackBehavior->AppendCategoriesInfo(text);
    std::string want = "Current Level: 5\n";
    // The expected text is built from the parser's own lists, so this checks format, order and
    // numbering rather than which categories are available at level 5.
    const auto available = parser.getAvailableSubCategories();
    for (const std::string& primary : parser.categoryNames()) {
        const std::vector<std::string>* subs = ZBLSubCategoryDictionary::Find(*available, primary);
        if (!subs) continue;
        want += "\n" + primary + "\n";
        // The numbering starts at 1, matching the positions that the category page's number fields
        // accept.
        for (size_t i = 0; i < subs->size(); ++i) want += std::to_string(i + 1) + " - " + (*subs)[i] + "\n";
    }
    EXPECT_EQ(text, want);
    // Keeps the comparison above from passing on an empty list: at least one primary must appear
    // with a numbered entry.
    EXPECT_NE(text.find("\nGeneral\n1 - "), std::string::npos) << text;
    EXPECT_EQ(text.find("QOTD"), std::string::npos) << "excluded primaries are not listed";
}

}  // namespace
}  // namespace debug_panel_test
