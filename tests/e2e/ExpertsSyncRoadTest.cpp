// The experts reach the back-end and come back: a returning player at level 6
// whose device has no experts yet. The lobby sets up the three default
// experts and posts them before it asks for the collection; a card given on
// the back-end comes down with the game scene's collection and the intro's
// experts button shows its upgrade arrow; after the quiz the device's save
// holds the card. Headless, against the stand-in back-end; the steps are
// photographed under e2e-shots/experts-sync/.
#include <httplib.h>

#include <string>
#include <vector>

#include "core/persistence/CPlayerPrefs.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "tests/e2e/MainRoadFixture.h"
#include "trivia/progression/ZBLExpertsController.h"
#include "trivia/progression/ZBLLevelCompleteV2.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLQuestionButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace e2e {
namespace {

using engine::Json;

class ExpertsSyncRoad : public DeviceTest {
protected:
    void SetUp() override {
        road = "experts-sync";
        DeviceTest::SetUp();
    }

    Json Control(const std::string& method, const std::string& path, const Json* body = nullptr) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = method == "GET" ? client.Get(path)
                                   : client.Put(path, body ? engine::Dump(*body) : "{}", "application/json");
        EXPECT_TRUE(res) << method << " " << path;
        if (!res) return Json();
        EXPECT_EQ(res->status, 200) << res->body;
        return engine::ParseJson(res->body);
    }
    std::vector<Json> ExpertRequests() const {
        std::vector<Json> out;
        const Json journal = Control("GET", "/test/requests");
        for (const Json& r : journal["requests"])
            if (r["path"].get<std::string>().rfind("/api/words/expert_cards", 0) == 0) out.push_back(r);
        return out;
    }
    // The controller of the active scene once its collection has answered.
    static ZBLExpertsController* Settled() {
        ZBLExpertsController* c = ZBLExpertsController::Instance();
        return c && c->initd && !c->awaitingServerResponse ? c : nullptr;
    }

    // Answers right and taps on through the screen after the answer.
    ::testing::AssertionResult AnswerRight(int question) {
        std::string next;
        if (auto answered = AnswerRightUntilNext(next, 15.0); !answered) return answered << " (question " << question << ")";
        return TapLabelled(next);
    }
};

TEST_F(ExpertsSyncRoad, DefaultExpertsReachTheStandInAndTheArrowShows) {
    PreparedPlayer start;
    start.level = 6;
    start.coins = 1000;
    start.device = "an-e2e-experts-sync";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    ASSERT_TRUE(Boot());

    // ---- the lobby sets the defaults up and posts them first ----
    ZBLExpertsController* lobby = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (lobby = Settled()) != nullptr; }, 20.0)) << "the lobby's collection never answered";
    EXPECT_EQ(lobby->getProgress().names(),
              (std::vector<std::string>{"Wren Halloway", "Lulu Marquee", "Benny Fastbreak"}));
    const Json stored = Control("GET", "/test/players/" + playerId + "/experts")["experts"];
    ASSERT_EQ(stored.size(), 3u);
    for (const std::string& name : lobby->getProgress().names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(stored[name], lobby->GetProgressData(name)->SerializeToDictionary());
        EXPECT_TRUE(stored[name]["pf"][0].contains("mp")) << "a full record";
    }
    const std::vector<Json> requests = ExpertRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(engine::ParseJson(requests[0]["body"].get<std::string>())["user_id"], playerId);
    EXPECT_EQ(requests[1]["method"], "GET");
    EXPECT_EQ(requests[1]["query"], "user_id=" + playerId);
    ASSERT_TRUE(CPlayerPrefs::HasKey(ZBLExpertsController::kSaveKey));
    ASSERT_TRUE(CloseNewMissionPopup());
    ASSERT_TRUE(Shot("01-lobby"));

    // ---- a card on the back-end, then a paid entry ----
    Json records = Json::array();
    for (auto it = stored.begin(); it != stored.end(); ++it) records.push_back(it.value());
    records[0]["co"] = 2;
    ASSERT_EQ(records[0]["n"], "Wren Halloway");
    const Json edit{{"experts", records}};
    Control("PUT", "/test/players/" + playerId + "/experts", &edit);

    const engine::Ref<ZBLExpertsController> lobbyRef(lobby);
    const long long coins = Coins();
    ButtonPlayGame* play = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapCentreOf(play->gameObject()));
    ZBLCategorySelection* selection = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (selection = Open<ZBLCategorySelection>()) != nullptr; }, 15.0));
    EXPECT_LT(Coins(), coins) << "the entry was paid";
    ZBLExpertsController* game = nullptr;
    ASSERT_TRUE(RunUntil([&] { return !lobbyRef && (game = Settled()) != nullptr; }, 20.0))
        << "the game scene's collection never answered";
    ASSERT_NE(game->GetProgressData("Wren Halloway"), nullptr);
    EXPECT_EQ(game->GetProgressData("Wren Halloway")->cardsOwned, 2) << "the collection's record was merged";
    ASSERT_FALSE(selection->currentCategories.empty());
    const std::string played = selection->currentCategories.front().categoryName;
    ASSERT_TRUE(RunUntil([&] { return ButtonLabelled(played) != nullptr; }, 10.0)) << VisibleLabels();
    ASSERT_TRUE(TapLabelled(played));
    ZBLQuestionComplete* intro = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (intro = Open<ZBLQuestionComplete>()) && ButtonLabelled("START QUIZ"); }, 10.0))
        << VisibleLabels();
    ASSERT_TRUE(intro->expertsButton);
    EXPECT_TRUE(Tappable(intro->expertsButton->gameObject()));
    ASSERT_TRUE(intro->upgradeArrow);
    EXPECT_TRUE(intro->upgradeArrow->activeInHierarchy()) << "Wren can be upgraded";
    ASSERT_TRUE(Shot("02-intro-arrow"));

    // ---- the quiz to its level complete ----
    ASSERT_TRUE(TapLabelled("START QUIZ"));
    const int length = Quiz()->quizLength;
    for (int q = 1; q <= length; ++q) ASSERT_TRUE(AnswerRight(q));
    ASSERT_TRUE(RunUntil([&] { return Open<ZBLLevelCompleteV2>() != nullptr; }, 15.0))
        << "no level complete; labels: " << VisibleLabels();
    ASSERT_TRUE(Shot("03-level-complete"));
    const Json saved = engine::ParseJson(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey));
    ASSERT_TRUE(saved.contains("Wren Halloway")) << engine::Dump(saved);
    const Json wren = engine::ParseJson(saved["Wren Halloway"].get<std::string>());
    EXPECT_EQ(wren["co"], 2);
    EXPECT_EQ(wren["n"], "Wren Halloway");

    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
    EXPECT_EQ(shots.size(), 3u);
}

}  // namespace
}  // namespace e2e
