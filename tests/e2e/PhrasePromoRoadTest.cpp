// A special category of the phrase title on one device against the stand-in
// back-end, through real taps: the lobby's promo button, the promo window, a
// promo level solved on the keyboard, its level-complete window, then the
// tenth solved level's reward collected into gems, the completion reported and
// the button gone. A failed promo fetch leaves the lobby without the button.
// Every step is photographed under the build's screenshots/phrase-promo/.
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HbTestPaths.h"
#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "social/leagues/KVLeaguesBenefitsWindow.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/OMBPlayButton.h"
#include "titles/phrase/modes/OMBPromoCategoriesGameplayController.h"
#include "titles/phrase/modes/OMBPromoCategoriesHandler.h"
#include "titles/phrase/modes/OMBPromoCategoriesPopup.h"
#include "titles/phrase/ui/OMBGameplayUIController.h"
#include "titles/phrase/ui/OMBKeyboard.h"

namespace e2e {
namespace {

using engine::Json;

// Ties the served category to the progress table, where it is the key, and to the completion
// report, which must carry it as special_category_id.
constexpr int kPromoId = 77;
// Goes both into the category's "name" and into the second column of every question row; the lobby
// button shows it in capitals.
constexpr const char* kPromoName = "Garden Sayings";
constexpr int kStartGems = 40;

// Twelve difficulty-0 questions whose right answers are short phrases, and
// two harder ones no level may take.
const std::vector<std::pair<const char*, const char*>> kSayings = {
    {"The first one out at dawn", "Early bird"},
    {"What a slow gardener still gets", "Late blooms"},
    {"Said of a patch left to itself", "Weeds win"},
    {"Never do it once the seeds are in", "Don't look back"},
    {"What a watering can brings", "Fresh rain"},
    {"Where the roots go", "Deep down"},
    {"The gardener's answer to frost", "Cover up"},
    {"What a fence keeps out", "Hungry deer"},
    {"How tomatoes ripen", "Slow and red"},
    {"The bee's job", "Busy work"},
    {"What compost turns into", "Rich soil"},
    {"The end of a long day in the beds", "Muddy boots"},
};

// Builds the questions as one text, a row per line with tabs between the fields: id, category,
// difficulty, question, three wrong answers, the right answer and an empty last field. The order
// of kSayings is kept, and the tests rely on it: row GS-1 is "Early bird" and row GS-10 is "Busy
// work".
std::string QuestionBlock() {
    std::string block;
    int n = 0;
    for (const auto& [question, answer] : kSayings)
        block += "GS-" + std::to_string(++n) + "\t" + kPromoName + "\t0\t" + question + "\tWrong A\tWrong B\tWrong C\t" +
                 answer + "\t\n";
    // The harder rows come last, so the twelve easy ones keep their positions. They are absent
    // from kSayings, so IsSaying answers false if a level ever picks one.
    block += std::string("GS-HARD-1\t") + kPromoName + "\t1\tA slow grower\tA\tB\tC\tOak tree\t\n";
    block += std::string("GS-HARD-2\t") + kPromoName + "\t2\tA fast grower\tA\tB\tC\tBamboo\t\n";
    return block;
}

// The body put on the back-end before Boot. Its reward table differs on purpose from the {10, 100}
// the first test expects, so that check fails if the served table is used as it stands.
Json GardenSayings() {
    return Json{{"special_categories",
                 Json::array({Json{{"id", kPromoId},
                                   {"name", kPromoName},
                                   {"reward_url", ""},
                                   {"end_in", 1209600},
                                   {"questions", QuestionBlock()},
                                   {"difficulty_arrays", Json{{"3", Json::array({0, 0, 0})}}},
                                   {"unlock_levels", Json{{"3", 0}}},
                                   // The phrase title puts its own single table in place of these.
                                   {"rewards", Json{{"2", 20}, {"5", 50}}},
                                   {"campaign_ids", Json::array()}}})}};
}

// The accessors below look their object up anew on each call, because levels and scenes replace
// one another during a test. Each can return null, so a wait checks them before it reads through
// them.
class PhrasePromo : public DeviceTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp because ShotFolder builds its path from it.
        road = "phrase-promo";
        DeviceTest::SetUp();
        UseTitle(Kavelin::GameNames::Ombrisa);
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / road;
    }
    // Plants a fault on the back-end. The ASSERT macros only leave this function, so a caller
    // wraps the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Fault(const Json& fault) {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/test/faults", engine::Dump(fault), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }

    static OMBGameplayController* Game() { return OMBGameplayController::Instance(); }
    static OMBGameplayUIController* Screen() { return OMBGameplayUIController::Instance(); }
    static OMBGameplayState* State() { return Game() ? Game()->currentGame.get() : nullptr; }
    static OMBPromoCategoriesGameplayState* Promo() { return OMBPromoCategoriesGameplayController::PromoState(Game()); }
    // Finds the button even while it is invisible, as long as its component is active and enabled.
    // Whether the player can see it is a separate question, put to Shown().
    static OMBPromoCategoriesLobbyButton* LobbyButton() {
        for (auto* b : engine::Object::FindObjectsOfType<OMBPromoCategoriesLobbyButton>())
            if (b->isActiveAndEnabled()) return b;
        return nullptr;
    }
    // The instance is held under its base type; the cast gives null if there is none or if it
    // belongs to another kind of handler, which the tests rule out before using it.
    static OMBPromoCategoriesHandler* Handler() {
        return dynamic_cast<OMBPromoCategoriesHandler*>(ZBLPromoCategoriesHandler::Instance());
    }

    // The lobby once its play button takes taps; the daily bonus and the
    // leagues' introduction, which the lobby may open first, are closed.
    bool AwaitLobby() {
        // Polled by RunUntil and not a pure test: a poll may tap one or both windows away, then
        // returns false so that the next poll looks at the screen again.
        const auto ready = [&] {
            if (dynamic_cast<OMBPlayButton*>(PlayButtonOnScreen())) return true;
            // CONTINUE is not unique to the window to be closed. Without the two exclusions this
            // could press the play button or the promo window's own entry and start a level
            // instead of settling the lobby.
            if (engine::Button* close = ButtonLabelled("CONTINUE");
                close && !close->gameObject().GetComponent<OMBPlayButton>() && !Open<OMBPromoCategoriesPopup>()) {
                EXPECT_TRUE(TapCentreOf(close->gameObject()));
            }
            if (KVLeaguesBenefitsWindow* leagues = Open<KVLeaguesBenefitsWindow>();
                leagues && leagues->closeButton && Tappable(leagues->closeButton->gameObject())) {
                EXPECT_TRUE(TapCentreOf(leagues->closeButton->gameObject()));
            }
            return false;
        };
        if (RunUntil(ready, 15.0)) return true;
        ADD_FAILURE() << "no phrase lobby; labels: " << VisibleLabels();
        return false;
    }
    ::testing::AssertionResult PromoLevelOpen() {
        // The order of the conditions matters: each pointer is checked before the next one is read
        // through it, and the solve button must take taps before the level counts as open.
        if (!RunUntil(
                [&] {
                    return ActiveScene() == "Game" && Promo() && State()->levelData && Screen() && Screen()->keyBoard &&
                           Screen()->buttonSolve && Tappable(Screen()->buttonSolve->gameObject());
                },
                15.0))
            return ::testing::AssertionFailure() << "no promo level opened; labels: " << VisibleLabels();
        RunWithIo(1.0);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TapKey(char32_t c) {
        // An absent key becomes a failure naming the letter, rather than a null dereference in the
        // wait below.
        OMBKeyButton* key = Screen() && Screen()->keyBoard ? Screen()->keyBoard->Key(c) : nullptr;
        if (!key) return ::testing::AssertionFailure() << "no key " << engine::Utf32ToUtf8(std::u32string(1, c));
        if (!RunUntil([&] { return Tappable(key->gameObject()); }, 5.0))
            return ::testing::AssertionFailure() << "a key never took taps";
        // The result is kept while the game runs on briefly, so the tap is handled before the
        // caller looks at the next slot.
        auto tapped = TapCentreOf(key->gameObject());
        RunWithIo(0.15);
        return tapped;
    }
    // SOLVE, the right letter of every blank on the keys, SOLVE.
    ::testing::AssertionResult SolveOnTheKeyboard(const std::string& typedShot) {
        // The same button is pressed twice: first to begin typing, and at the end to hand in the
        // phrase.
        if (auto t = TapButton(Screen()->buttonSolve); !t) return t;
        RunWithIo(0.3);
        // Copied once before typing, while the slot states are read afresh for each index. Both
        // are indexed alike, so the letter for slot i is right[i], and slots that are not Blank
        // are passed over.
        const std::u32string right = State()->phraseSlotCorrectValueNormalized();
        for (size_t i = 0; i < State()->phraseSlotState.size(); ++i)
            if (State()->phraseSlotState[i] == OMBLetterSlotState::Blank)
                if (auto t = TapKey(right[i]); !t) return t;
        // An empty name means no photograph, as for the tenth level.
        if (!typedShot.empty()) {
            EXPECT_TRUE(Shot(typedShot));
        }
        return TapButton(Screen()->buttonSolve);
    }
    // Level phrases are in capitals, so the answer is raised first: "Early bird" matches "EARLY
    // BIRD".
    static bool IsSaying(const std::string& phrase) {
        for (const auto& [q, a] : kSayings)
            if (engine::ToUpperInvariant(a) == phrase) return true;
        return false;
    }
    std::vector<Json> CompletionPuts() {
        std::vector<Json> out;
        // Held in a named local so that it outlives the loop over its "requests"; before C++23 a
        // range-for over part of a temporary would read a destroyed object. The journal is fetched
        // on every call, which lets a wait poll this method. Paths are matched by prefix, since
        // the player's id follows.
        const Json journal = Control("GET", "/test/requests");
        for (const Json& r : journal["requests"])
            if (r.value("method", "") == "PUT" &&
                r.value("path", "").rfind(ZBLPromoCategoriesHandler::kApiPath, 0) == 0)
                out.push_back(r);
        return out;
    }
};

// Solves the first level for real, moves the stored count from 1 to 9, then solves the tenth for
// real, so both the ordinary and the paying level-complete windows are met without playing the
// eight between.
TEST_F(PhrasePromo, PlaysPromoLevelsToTheirGemReward) {
    PreparedPlayer start;
    start.level = 5;
    start.coins = 1000;
    start.gems = kStartGems;
    start.device = "an-e2e-phrase-promo";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    Control("PUT", "/test/special_categories", GardenSayings());
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Ombrisa);
    // Comes before AwaitLobby, which closes only the bonus and leagues windows.
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(AwaitLobby());

    // ---- the lobby: the promo's button ----
    ASSERT_TRUE(RunUntil([] { return LobbyButton() && LobbyButton()->Shown(); }, 20.0))
        << "the promo button never showed; labels: " << VisibleLabels();
    OMBPromoCategoriesLobbyButton* button = LobbyButton();
    EXPECT_EQ(TextOf(button->promoText), "SPECIAL CATEGORY\nGARDEN SAYINGS");
    ASSERT_NE(Handler(), nullptr);
    ZBLPromoCategoriesHandler::PromoPtr promo = Handler()->GetPromoCategory(kPromoName);
    ASSERT_NE(promo, nullptr);
    // Must stop the test if unset, as the next line dereferences it.
    ASSERT_TRUE(promo->rewards);
    EXPECT_EQ(*promo->rewards, (ZBLPromoCategory::OrderedTable<int>{{10, 100}})) << "the title's single table";
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- its window, then CONTINUE into a free promo level ----
    ASSERT_TRUE(TapButton(button->playButton));
    OMBPromoCategoriesPopup* popup = Await<OMBPromoCategoriesPopup>("02-promo-window");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->nextLevelText), "Complete 10 levels\nto earn 100 Gems!");
    EXPECT_EQ(TextOf(popup->progressBarText), "0 / 10");
    const long long coins = Coins();
    ASSERT_TRUE(TapButton(popup->entryButton));
    ASSERT_TRUE(PromoLevelOpen());
    EXPECT_EQ(Coins(), coins) << "a promo level is free";
    EXPECT_EQ(Promo()->currentCategory, kPromoName);
    EXPECT_TRUE(IsSaying(State()->levelData->phrase)) << State()->levelData->phrase;
    EXPECT_EQ(State()->levelData->phrase, "EARLY BIRD") << "the first difficulty-0 question";
    EXPECT_EQ(State()->levelData->clue, "THE FIRST ONE OUT AT DAWN");
    ASSERT_TRUE(Shot("03-promo-level"));

    // ---- solved on the keyboard: the window's level-complete text ----
    ASSERT_TRUE(SolveOnTheKeyboard("04-typed"));
    popup = Await<OMBPromoCategoriesPopup>("05-level-complete");
    ASSERT_NE(popup, nullptr);
    // The table's 10 levels less the 1 just solved leaves 9.
    EXPECT_EQ(TextOf(popup->nextLevelText), "Level complete!\nFinish 9 more levels\n to earn your reward!");
    EXPECT_EQ(TextOf(popup->progressBarText), "1 / 10");
    EXPECT_EQ(App::Player()->level(), 5) << "a promo level raises no level";
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(kPromoId), 1);

    // ---- nine solved: the tenth pays ----
    ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[kPromoId] = 9;
    // The line above edits the table directly, so it is saved here explicitly. Both must precede
    // the entry tap, because the solved count picks the question: 0 gave the first, 9 gives the
    // tenth.
    ZBLPromoCategoriesHandler::SaveProgress();
    ASSERT_TRUE(TapButton(popup->entryButton));
    // The level just solved could still satisfy PromoLevelOpen, so the tap gets time to take
    // effect first.
    RunWithIo(0.5);
    ASSERT_TRUE(PromoLevelOpen());
    EXPECT_EQ(State()->levelData->phrase, "BUSY WORK") << "the tenth difficulty-0 question at 9 solved levels";
    ASSERT_TRUE(SolveOnTheKeyboard(""));
    popup = Await<OMBPromoCategoriesPopup>("06-reward");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardButtonText), "+100");
    // With a reward due, neither going on nor closing is offered; collecting is the only way out.
    EXPECT_FALSE(popup->entryButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup->closeButton->gameObject().activeInHierarchy());
    // Read just before the tap, so the checks measure the reward alone and not the starting
    // balance.
    const int gems = App::Player()->gems;
    ASSERT_TRUE(TapButton(popup->rewardButton));
    EXPECT_EQ(App::Player()->gems, gems + 100);
    RunWithIo(0.4);
    ASSERT_TRUE(Shot("07-gems", false));

    // ---- the completion reported once, normal play again ----
    ASSERT_TRUE(RunUntil([&] { return !CompletionPuts().empty(); }, 10.0)) << "no completion PUT";
    const std::vector<Json> puts = CompletionPuts();
    // A second report would fail here, and an empty list must not reach puts[0].
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].value("path", ""), std::string(ZBLPromoCategoriesHandler::kApiPath) + playerId);
    // The journal keeps the body as text, hence the second parse. A missing body reads as an empty
    // object, whose defaults of 0 and false fail both checks.
    const Json body = engine::ParseJson(puts[0].value("body", std::string("{}")));
    EXPECT_EQ(body.value("special_category_id", 0), kPromoId);
    EXPECT_EQ(body.value("rewarded", false), true);
    ASSERT_TRUE(RunUntil(
        [] {
            return OMBGameplayController::currentGameplayMode == OMBGameplayMode::normal && State() && !Promo() &&
                   State()->levelData && Screen() && Screen()->buttonSolve &&
                   Tappable(Screen()->buttonSolve->gameObject());
        },
        20.0))
        << "no normal level after the reward; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("08-normal-level"));
    EXPECT_TRUE(Handler()->currentPromos.empty());

    // ---- the lobby without the promo's button ----
    MetaGameBehavior::Current().LoadScene(SceneType::Lobby, false);
    ASSERT_TRUE(AwaitLobby());
    // An absence cannot be waited for, so the lobby gets a fixed time in which a wrongly kept
    // button could appear.
    RunWithIo(2.0);
    // The button's object stays in the lobby; it is hidden by its group's alpha, not removed.
    ASSERT_NE(LobbyButton(), nullptr);
    EXPECT_FALSE(LobbyButton()->Shown());
    EXPECT_EQ(LobbyButton()->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    ASSERT_TRUE(Shot("09-lobby-after"));
    EXPECT_EQ(App::Player()->gems, gems + 100) << "the reward is paid once";

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

// The category is served as in the first test, so the planted failure is what keeps the button
// away.
TEST_F(PhrasePromo, AFailedPromoFetchShowsNoButton) {
    PreparedPlayer start;
    start.device = "an-e2e-phrase-promo-fault";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    Control("PUT", "/test/special_categories", GardenSayings());
    // The trailing star covers the player's id at the end of the path. Planted before Boot, so the
    // first fetch of the run already meets it.
    ASSERT_NO_FATAL_FAILURE(Fault(Json{{"path", std::string(ZBLPromoCategoriesHandler::kApiPath) + "*"}, {"status", 500}}));
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(AwaitLobby());
    RunWithIo(5.0);
    ASSERT_NE(Handler(), nullptr);
    EXPECT_TRUE(Handler()->currentPromos.empty());
    ASSERT_NE(LobbyButton(), nullptr);
    EXPECT_FALSE(LobbyButton()->Shown());
    EXPECT_EQ(LobbyButton()->GetComponent<engine::CanvasGroup>()->alpha(), 0);
    // Being invisible is not enough: a group that blocks raycasts could still swallow taps meant
    // for what lies beneath.
    EXPECT_FALSE(LobbyButton()->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
    ASSERT_TRUE(Shot("fault-lobby"));
}

}  // namespace
}  // namespace e2e
