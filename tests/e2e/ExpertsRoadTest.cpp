// An expert upgraded as a player does it: a returning player at level 6 with
// 1,000 coins holds the three default experts, Wren Halloway with the 2 cards
// her next step takes, on the device and on the stand-in back-end. The lobby's
// experts button shows its arrow; from the quiz intro the collection opens
// with Wren in the upgrade row; her profile upgrades her for 100 coins; the
// change reaches the back-end when the profile closes; home brings the intro
// back and the quiz starts. Headless; the steps are photographed under
// e2e-shots/experts/.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLExpertDisplay.h"
#include "trivia/progression/ZBLExpertsCollectionPopup.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace e2e {
namespace {

using engine::Json;

// Builds one expert in the saved form. The card count is a number, but the values inside "pf" are
// strings, so later checks compare with "2" and not 2. Both entries start at "1", and an upgrade
// raises one of them.
Json Record(const char* name, int cards, const char* first, const char* second) {
    return Json{{"n", name},
                {"ul", true},
                {"co", cards},
                {"lh", "01/01/0001 00:00:00"},
                {"pf", Json::array({{{"c", "1"}, {"sc", first}, {"mp", "3"}}, {{"c", "1"}, {"sc", second}, {"mp", "3"}}})}};
}

// Adds two readers to the device fixture: one for labels on screen, one for the back-end's copy of
// the experts.
class ExpertsRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "experts";
        DeviceTest::SetUp();
    }
    // An unset label reads as empty text, so the comparison fails with a message instead of a null
    // access.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); }
    // Asks the back-end and not the device, so a change shows here only after it was sent. No
    // reply gives a null Json.
    Json StoredExperts() const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/players/" + playerId + "/experts");
        return res ? engine::ParseJson(res->body)["experts"] : Json();
    }
};

// One continuous run: each screen is reached from the one before, and the coin and card counts
// carry through to the end.
TEST_F(ExpertsRoad, UpgradesAnExpertFromTheIntro) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 1000;
    start.device = "an-e2e-experts-road";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // Only Wren has cards, so she alone can be upgraded and the upgrade row should hold one card.
    const Json records = Json::array({Record("Wren Halloway", 2, "Animals", "Birds"),
                                      Record("Lulu Marquee", 0, "Pop Culture", "Celebrities"),
                                      Record("Benny Fastbreak", 0, "Basketball", "Football")});
    Json saved = Json::object();
    // Each value is the record dumped to text, and the whole object is dumped again below: the
    // save is JSON strings inside JSON, keyed by name.
    for (const Json& r : records) saved[r["n"].get<std::string>()] = engine::Dump(r);
    engine::PlayerPrefs::SetString(ZBLExpertsController::kSaveKey, engine::Dump(saved));
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    {
        httplib::Client client(backend.Host(), backend.Port());
        // The back-end takes the same records as a plain array. Both copies must agree before the
        // boot, or the collection's reply could change what the device shows.
        auto put = client.Put("/test/players/" + playerId + "/experts", engine::Dump(Json{{"experts", records}}),
                              "application/json");
        ASSERT_TRUE(put);
        ASSERT_EQ(put->status, 200) << put->body;
    }
    ASSERT_TRUE(Boot());
    // The popup is closed before the lobby's buttons are looked for.
    ASSERT_TRUE(CloseNewMissionPopup());

    // ---- the lobby's entry button ----
    ZBLExpertEntryButton* entry = nullptr;
    // The lambda assigns the pointer on each poll, and && tests for null before the button is
    // used.
    ASSERT_TRUE(RunUntil([&] { return (entry = Open<ZBLExpertEntryButton>()) && Tappable(entry->gameObject()); }, 10.0))
        << "no experts button in the lobby; labels: " << VisibleLabels();
    EXPECT_TRUE(entry->upgradeArrow->gameObject().activeInHierarchy());
    ASSERT_TRUE(Shot("01-lobby-arrow"));

    // ---- a paid entry to the intro ----
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 15.0));
    // Waits until the controller is set up and has no request running, so a late reply cannot
    // alter the experts while the screens are checked.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Fetched again on each poll, since the scene has just changed and there may be no
            // controller yet.
            ZBLExpertsController* c = ZBLExpertsController::Instance();
            return c && c->initd && !c->HasRequestsUnderWay();
        },
        20.0));
    // The category is read from the selection rather than fixed, so the test does not depend on
    // which ones are offered.
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled(played));
    ZBLQuestionComplete* intro = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (intro = Open<ZBLQuestionComplete>()) && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    // Taken after the entry was paid, so the difference measured later is the upgrade's cost
    // alone.
    const long long coins = Coins();

    // ---- the collection ----
    ASSERT_TRUE(RunUntil([&] { return Tappable(intro->expertsButton->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(intro->expertsButton->gameObject()));
    ZBLExpertsCollectionPopup* collection = nullptr;
    // The popup can be open before its upgrade row exists, so both are awaited.
    ASSERT_TRUE(RunUntil([&] { return (collection = Open<ZBLExpertsCollectionPopup>()) && collection->upgradeDisplay; },
                         10.0))
        << "the collection did not open; labels: " << VisibleLabels();
    EXPECT_EQ(TextOf(collection->upgradeDisplay->titleText), "UPGRADE READY!");
    ASSERT_EQ(collection->upgradeDisplay->Cards().size(), 1u);
    ZBLExpertDisplay* wrenCard = collection->upgradeDisplay->Cards()[0];
    EXPECT_EQ(TextOf(wrenCard->expertName), "WREN HALLOWAY");
    std::vector<std::string> rows;
    for (const auto& row : collection->catDisplays) rows.push_back(TextOf(row->titleText));
    // The rows are compared in display order. The first must be GENERAL, because the search for
    // Wren's card near the end uses row 0.
    EXPECT_EQ(rows, (std::vector<std::string>{"GENERAL", "ENTERTAINMENT", "SPORTS"}));
    EXPECT_EQ(TextOf(collection->progressText), "3/12");
    ASSERT_TRUE(Shot("02-collection"));

    // ---- the profile and the upgrade ----
    ASSERT_TRUE(RunUntil([&] { return Tappable(wrenCard->gameObject()); }, 5.0));
    ASSERT_TRUE(TapCentreOf(wrenCard->gameObject()));
    ZBLExpertsProfilePopup* profile = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (profile = Open<ZBLExpertsProfilePopup>()) && Tappable(profile->upgradeButton->gameObject()); },
                         10.0))
        << VisibleLabels();
    EXPECT_EQ(TextOf(profile->upgradeCostText), "100");
    // Cards held over cards needed; the upgrade uses both, which leaves 2 - 2 = 0 below.
    EXPECT_EQ(TextOf(profile->upgradeCardText), "2/2");
    ASSERT_TRUE(Shot("03-profile"));
    ASSERT_TRUE(TapCentreOf(profile->upgradeButton->gameObject()));
    ZBLExpertsController* experts = ZBLExpertsController::Instance();
    ASSERT_NE(experts, nullptr);
    const ZBLExpertProgressData* wren = experts->GetProgressData("Wren Halloway");
    // The device applies the upgrade itself: level, cards and coins are checked before the profile
    // closes, which is when the change is sent.
    EXPECT_EQ(wren->level(), 3);
    EXPECT_EQ(wren->cardsOwned, 0);
    EXPECT_EQ(Coins(), coins - 100);
    EXPECT_EQ(tracker.Count("Cards Spent"), 1);
    std::string raised;
    // The test does not assume which of the two proficiencies goes up; it finds the one now at 2
    // and looks for the same one in the back-end's copy.
    for (const auto& p : wren->proficiencies)
        if (p.currentPotential == 2) raised = p.subCat;
    ASSERT_FALSE(raised.empty());

    ASSERT_TRUE(TapCentreOf(profile->closeButton->gameObject()));
    // Waits for the requests as well as the popup, or the back-end could be read before the change
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLExpertsProfilePopup>() == nullptr && !experts->HasRequestsUnderWay(); }, 10.0));
    // The records went in as an array but come back keyed by name.
    const Json stored = StoredExperts()["Wren Halloway"];
    EXPECT_EQ(stored["co"], 0);
    bool found = false;
    for (const Json& p : stored["pf"])
        if (p["sc"] == raised) found = p["c"] == "2";
    EXPECT_TRUE(found) << engine::Dump(stored);
    EXPECT_FALSE(collection->upgradeDisplay->gameObject().activeSelf()) << "the upgrade row is gone";
    ZBLExpertDisplay* general = nullptr;
    // The upgrade row is hidden now, so Wren's card is looked up again in the GENERAL row.
    for (ZBLExpertDisplay* card : collection->catDisplays[0]->Cards())
        if (TextOf(card->expertName) == "WREN HALLOWAY") general = card;
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(TextOf(general->expertLevel), "3");
    // No cards are left, and the next step takes 4 where the last took 2.
    EXPECT_EQ(TextOf(general->expertCards), "0/4");
    ASSERT_TRUE(Shot("04-upgraded"));

    // ---- home, the intro again, the quiz ----
    ASSERT_TRUE(TapCentreOf(collection->homeButton->gameObject()));
    // Both conditions are needed: the collection gone and the intro's button back on screen.
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLExpertsCollectionPopup>() == nullptr && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    // Looked up again rather than trusting the pointer from before the collection opened.
    intro = Open<ZBLQuestionComplete>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->HasSeenAnimation) << "the intro came back without replaying";
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    // A right-answer button on screen is the sign that a question is up and the quiz has begun.
    ASSERT_TRUE(RunUntil([&] { return RightAnswerButton() != nullptr; }, 15.0)) << "the quiz did not start";
    ASSERT_TRUE(Shot("05-quiz"));

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    // One photograph for each numbered step; a skipped step fails here even if the files that were
    // written are fine.
    EXPECT_EQ(shots.size(), 5u);
}

}  // namespace
}  // namespace e2e
