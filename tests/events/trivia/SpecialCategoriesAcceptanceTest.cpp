// The special categories against the stand-in back-end on the trivia game
// scene: a synced player's fetch, the list filling over frames, the campaign
// filter, the roll into the offer, the promo's window and quiz, both reward
// thresholds, the completion report and the back-end leaving the promo out.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Screen.h"
#include "events/framework/KavelinEventsController.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/EventClock.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/progression/ZBLOutOfQuestionsPopup.h"
#include "trivia/quiz/ZBLCategoryButton.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/Text.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

using engine::Json;

// Plays one promo category from fetch to completion against a back-end process that serves sample
// promos. The fixture points the game's requester and clock at that process; syncing must give the
// player an id before the stage is built, because the handler asks for promos as soon as it starts
// and the id is part of the request path. From then on the test reads both the handler's own state
// and the back-end's journal, so each step is checked from both ends. It is one long sequence:
// gems, quiz progress and used-up questions carry over from step to step, so reordering steps
// changes the expected numbers.
hbtest::BackendProcess::Options WithSamplePromos() {
    hbtest::BackendProcess::Options options;
    options.samplePromos = true;
    return options;
}

class SpecialCategories : public trivia_scene::TriviaSceneTest {
protected:
    // The base fixture goes first, since the scene record and App::player are used below. The
    // back-end is a member and therefore already exists when the clock takes its address and the
    // requester its URL.
    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::Log::SetEcho(false);
        hbtest::EventClock::Options options;
        options.backend = &backend;
        clock.emplace(options);
        engine::Screen::SetSize(540, 960);
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Lobby;
        meta->noAds = false;
        // The callback captures nothing and looks the requester up through App when it runs,
        // because the object it needs is still being constructed on this line.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend.BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, true);
        player = App::player.get();
        // A single space stands for a player without an id; Sync waits for it to be replaced.
        player->id = " ";
        player->uuid = "a-special-categories-device";
        player->playerBucket = "B";
        player->SetLevel(20);
    }
    // Takes things down in the reverse order of SetUp. The back-end itself goes last, with the
    // fixture's members, so the requester and the clock are gone before it.
    void TearDown() override {
        App::networkManager.reset();
        clock.reset();
        TriviaSceneTest::TearDown();
    }

    // Gives the player its server id. The ASSERT inside leaves just this function, so the caller
    // wraps the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Sync() {
        ServerHandler* sync = ServerHandler::Instance();
        engine::DontDestroyOnLoad(&sync->gameObject());
        sync->RequestDataFlush(false, false);
        // An answer alone is not enough: the id must also have changed from the single space and
        // not be empty, as later request paths are built from it.
        ASSERT_TRUE(StepUntil([&] { return sync->AnsweredOnce() && player->id != " " && !player->id.empty(); }))
            << backend.ReadLog();
    }

    // The game scene: window queues, the canvas with the question screen, the
    // trivia save, the quiz controller, the live-event controller and then the
    // promo handler from their manager templates.
    void BuildStage() {
        trivia_scene::AddSceneBase();
        trivia_scene::AddSilentAudio({"Show Answer Option", "Counting Down", "Time Up"});
        canvas = trivia_scene::AddPortraitCanvas();
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        engine::Templates::Instantiate(ZBLGameplayUI::kTemplatePath, &canvas->transform());
        // The entry type is static and WinPromoQuiz switches it to promoCategory, so it is set
        // explicitly here instead of relying on what an earlier run left.
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        engine::Templates::Instantiate("Managers/KavelinEventsController", nullptr);
        // The handler comes last because it starts its request unprompted, and by then the parser
        // and controller it works beside are in place.
        engine::GameObject* made = engine::Templates::Instantiate(ZBLPromoCategoriesHandler::kTemplatePath, nullptr);
        ASSERT_NE(made, nullptr);
        handler = made->GetComponent<ZBLPromoCategoriesHandler>();
        ASSERT_NE(handler, nullptr);
    }

    // Asks the back-end directly with its own client, past the game's requester and its queue.
    // When no answer comes, the result is a default Json rather than a test failure.
    Json Get(const std::string& path) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get(path);
        return res ? engine::ParseJson(res->body) : Json();
    }
    // Filters the back-end's request journal down to one method on this player's promo path. The
    // journal keeps the query apart from the path, so an exact comparison works even though the
    // GET carries parameters. The id is read at the time of the call.
    std::vector<Json> PromoRequests(const std::string& method) const {
        std::vector<Json> out;
        const Json journal = Get("/test/requests");
        for (const Json& r : journal["requests"])
            if (r["method"] == method && r["path"] == "/api/special_categories/" + player->id) out.push_back(r);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& p : handler->currentPromos) out.push_back(p->subCategoryName);
        return out;
    }
    // Runs frames until the next parse has completed.
    ::testing::AssertionResult AwaitParse() {
        // A finished parse is recognised by its changed time stamp. Call this right after the
        // request: if the parse had already ended, the snapshot would hold the new stamp and the
        // wait would time out.
        const engine::DateTime before = handler->lastSuccessfulResponse;
        if (!StepUntil([&] { return handler->lastSuccessfulResponse != before; }))
            return ::testing::AssertionFailure() << "no parse completed\n" << backend.ReadLog();
        return ::testing::AssertionSuccess();
    }

    // A copy of what was asked, since the quiz's current question changes as the loop moves on.
    struct Asked {
        std::string id;
        int difficulty;
    };
    // Starts the promo quiz as the window's continue button does and wins it
    // through the controller's operations; the questions asked.
    std::vector<Asked> WinPromoQuiz() {
        // The entry type has to be set before the quiz is initialised, so that the controller
        // starts as it would from the promo window.
        ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
        controller->InitSpecialCategories(ZBLCategorySelectionInfo("Dinosaurs"), "Dinosaurs");
        std::vector<Asked> asked;
        // This raw pointer is used through the whole loop, which relies on the controller keeping
        // the same quiz object until the end.
        ZBLQuizProgress* quiz = controller->currentGame.get();
        if (!quiz) {
            ADD_FAILURE() << "no quiz";
            return asked;
        }
        // Cleared on each run, so a caller can tell a quiz that ran out of questions from a won
        // one; both return a list, the former a shorter one.
        outOfQuestions = false;
        for (int i = 0; i < quiz->quizLength; ++i) {
            // Moves on from the question answered in the previous round. The first round has none,
            // and this step can be what opens the out-of-questions window, hence the check right
            // after it.
            if (i > 0) controller->ConcludeQuestionComplete();
            // Every question of the bank seen: the quiz ends in the
            // out-of-questions window, as it does for any category.
            auto ended = engine::Object::FindObjectsOfType<ZBLOutOfQuestionsPopup>(true);
            if (!ended.empty()) {
                outOfQuestions = true;
                // Removed at once, otherwise the next quiz would find this old window and stop at
                // its first slot.
                for (ZBLOutOfQuestionsPopup* w : ended) engine::DestroyImmediate(&w->gameObject());
                return asked;
            }
            controller->StartQuiz();
            if (!quiz->currentQuestionData) {
                ADD_FAILURE() << "no question at slot " << i;
                return asked;
            }
            asked.push_back({quiz->currentQuestionData->questionID, quiz->currentQuestionData->difficulty});
            controller->OnAnswerClicked(quiz->currentQuestionData->answer);
            // Lets the answer's result play out, with 0.2 s to spare, before the next round
            // concludes the question.
            RunFor(ZBLMainController::AnswerResultWait() + 0.2);
        }
        return asked;
    }
    // Describes the latest WinPromoQuiz run that got a quiz to play.
    bool outOfQuestions = false;
    // The promo window opened last, while it is shown.
    ZBLPromoCategoriesPopup* ShownPopup() const {
        ZBLPromoCategoriesPopup* found = nullptr;
        for (ZBLPromoCategoriesPopup* p : engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>(true))
            if (!p->gameObject().markedForDestroy()) found = p;
        return found;
    }
    // Destroys immediately, so that a later ShownPopup cannot return a window from an earlier step
    // and pass a check by mistake.
    void ClosePopups() {
        for (ZBLPromoCategoriesPopup* p : engine::Object::FindObjectsOfType<ZBLPromoCategoriesPopup>(true))
            engine::DestroyImmediate(&p->gameObject());
    }

    // Declared before the clock, which receives its address, so it is constructed earlier and
    // destroyed later.
    hbtest::BackendProcess backend{WithSamplePromos()};
    std::optional<hbtest::EventClock> clock;
    std::shared_ptr<trivia_scene::StageMeta> meta;
    // The pointers from here on are borrowed: the player belongs to App, the others to the scene
    // that BuildStage fills.
    Player* player = nullptr;
    engine::GameObject* canvas = nullptr;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
    ZBLPromoCategoriesHandler* handler = nullptr;
};

TEST_F(SpecialCategories, FetchesRollsPlaysAndReportsAPromoAgainstTheBackend) {
    ASSERT_NO_FATAL_FAILURE(Sync());
    ASSERT_NO_FATAL_FAILURE(BuildStage());
    ASSERT_NE(handler->genericIcon, nullptr) << "the template draws the generic icon";

    // The handler asks at its start; the list fills over frames.
    ASSERT_TRUE(StepUntil([&] { return handler->isRequesting; }));
    // The flag is false before the request as well as after it, so the wait for true has to come
    // first; without it this line could pass before anything was sent.
    ASSERT_TRUE(StepUntil([&] { return !handler->isRequesting; })) << backend.ReadLog();
    std::vector<size_t> sizes;
    // The request flag drops while the parse is still running. The stamp taken here is therefore
    // the old one, and its change ends the loop below.
    const engine::DateTime before = handler->lastSuccessfulResponse;
    for (int frame = 0; frame < 200 && handler->lastSuccessfulResponse == before; ++frame) {
        // The size is taken before the frame runs, so the last entry is the list as it stood one
        // frame before the parse ended.
        sizes.push_back(handler->currentPromos.size());
        Step(1);
    }
    ASSERT_NE(handler->lastSuccessfulResponse, before) << "the parse did not end";
    ASSERT_GE(sizes.size(), 5u) << "one frame per item, not all at once";
    EXPECT_EQ(sizes.front(), 0u);
    EXPECT_EQ(sizes.back(), 1u) << "Dinosaurs is listed while Ocean Life is still being read";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dinosaurs"})) << "Ocean Life's campaign keeps it out";

    const auto gets = PromoRequests("GET");
    ASSERT_EQ(gets.size(), 1u);
    const std::string query = gets[0]["query"].get<std::string>();
    EXPECT_NE(query.find("platform=android"), std::string::npos) << query;
    // With an empty bucket the next check would look for a bare "bucket=" and match whatever
    // followed it.
    EXPECT_FALSE(player->playerBucket.empty());
    EXPECT_NE(query.find("bucket=" + player->playerBucket), std::string::npos) << query;

    const ZBLPromoCategory& dinos = *handler->currentPromos.front();
    EXPECT_EQ(dinos.promoId, 12);
    EXPECT_EQ(dinos.expertCategoryName, "Science");
    EXPECT_EQ(dinos.buttonStyle, "green");
    EXPECT_TRUE(dinos.is_dark_question_bg);
    // 14 days are 1,209,600 s; the 120 s of tolerance cover the time between the back-end's start
    // and this line.
    const double endsIn = (dinos.timeEnd.ToUniversalTime() - clock->UtcNow()).TotalSeconds();
    EXPECT_NEAR(endsIn, 14 * 86400.0, 120) << "14 days after the back-end started";

    // The next offer ends with the promo.
    meta->activeScene = SceneType::Game;
    // Emptied so that the offer read below is the one rolled by this Init.
    ZBLDataParser::Instance()->playerPersistance->setCurrentAvailableCategories({});
    controller->Init(std::nullopt, false, false);
    Step(30);
    const auto offer = parser->playerPersistance->getCurrentAvailableCategories();
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(offer.back(), "Dinosaurs");

    // Choosing it in the category choice opens its window, paid, returning to
    // the choice and continuing.
    ZBLCategorySelection* selection = nullptr;
    for (ZBLCategorySelection* s : engine::Object::FindObjectsOfType<ZBLCategorySelection>(true))
        if (!s->gameObject().markedForDestroy()) selection = s;
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->catButtons.size(), 3u);
    RunFor(4);  // the reels stop on the offer
    ASSERT_TRUE(selection->catButtons[2]->categoryName);
    // The button shows the name in capitals, while the offer and the promo keep "Dinosaurs", which
    // is the form to use for lookups.
    EXPECT_EQ(selection->catButtons[2]->categoryName->text(), "DINOSAURS");
    SaveShot("special_category_offer");
    ASSERT_NE(selection->catButtons[2]->MyButton(), nullptr);
    selection->catButtons[2]->MyButton()->Press();
    Step(40);
    ZBLPromoCategoriesPopup* popup = ShownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentPromo->subCategoryName, "Dinosaurs");
    EXPECT_TRUE(popup->paidForEntryAlready);
    EXPECT_TRUE(popup->returnToCategorySelectOnClose);
    EXPECT_TRUE(popup->initNextLevelOnContinue);
    EXPECT_FALSE(popup->failedLevel);
    // The shared pointer to the shown promo must be the very object the window holds, not an equal
    // copy.
    EXPECT_EQ(ZBLPromoCategoriesHandler::CurrentlyShownPromo, popup->currentPromo);
    SaveShot("special_category_popup");
    ClosePopups();

    // Its continue call: a 3-question quiz of the promo's own questions.
    const int gemsBefore = player->gems;
    const std::vector<Asked> first = WinPromoQuiz();
    // The finished quiz is still the current game, so its type and length can be checked after the
    // fact.
    auto* quiz = dynamic_cast<ZBLPromoCategoriesQuiz*>(controller->currentGame.get());
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->quizLength, 3);
    ASSERT_EQ(first.size(), 3u);
    std::vector<int> difficulties;
    for (const Asked& a : first) {
        difficulties.push_back(a.difficulty);
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test.
        EXPECT_EQ(a.id.rfind("DINO-", 0), 0u) << a.id;
    }
    EXPECT_EQ(difficulties, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(first[0].id, "DINO-0001");
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), 1);

    // The second win reaches the first threshold: 20 gems.
    ClosePopups();
    // Progress is 1 here, so this quiz again has 3 questions; 6 of the 15 are used afterwards.
    WinPromoQuiz();
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), 2);
    ASSERT_NE(ShownPopup(), nullptr) << "the threshold's window opens at the end of the quiz";
    EXPECT_FALSE(ShownPopup()->initNextLevelOnContinue);
    EXPECT_TRUE(handler->ShouldShowReward());
    handler->CollectReward("Dinosaurs");
    EXPECT_EQ(player->gems, gemsBefore + 20);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dinosaurs"}));

    // Three more wins: the length grows with the progress, the last threshold
    // pays 50 and completes the promo. The 15 questions run out during the
    // fourth quiz, which ends in the out-of-questions window; the next one
    // starts the promo's questions over.
    int wins = 0, outOfQuestionsEndings = 0;
    // Six questions are used and 9 are left. Attempt 0 wins with 5, leaving 4; attempt 1 asks
    // those 4 and runs out at its fifth slot; attempts 2 and 3 win on the restarted questions.
    // Progress goes 2, 3, 3, 4, 5, so four attempts are enough and the limit of 5 just stops a
    // loop that never wins.
    for (int attempt = 0; attempt < 5 && wins < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ClosePopups();
        const int progress = ZBLPromoCategoriesHandler::GetPromoProgress(12);
        const std::vector<Asked> asked = WinPromoQuiz();
        if (outOfQuestions) {
            ++outOfQuestionsEndings;
            EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), progress) << "a quiz not won does not count";
            continue;
        }
        ++wins;
        EXPECT_EQ(asked.size(), 5u) << "from two completed quizzes on, 5 questions";
        EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), progress + 1);
        // The rewards sit at progress 2 and 5, so nothing may be due at 3 and 4. The third win is
        // left out here because it reaches 5.
        if (wins < 3) { EXPECT_FALSE(handler->ShouldShowReward()); }
    }
    EXPECT_EQ(wins, 3);
    EXPECT_EQ(outOfQuestionsEndings, 1);
    EXPECT_EQ(ZBLPromoCategoriesHandler::GetPromoProgress(12), 5);
    EXPECT_TRUE(handler->ShouldShowReward());
    handler->CollectReward("Dinosaurs");
    EXPECT_EQ(player->gems, gemsBefore + 70);
    // The promo leaves the local list with the collect itself, before the back-end is known to
    // have the completion.
    EXPECT_TRUE(handler->currentPromos.empty());
    // The report travels over the requester while frames run, so the back-end's own state is
    // polled until it appears.
    ASSERT_TRUE(StepUntil([&] { return !Get("/test/special_categories/" + player->id)["completions"].empty(); }))
        << backend.ReadLog();
    const Json completions = Get("/test/special_categories/" + player->id)["completions"];
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0]["special_category_id"], 12);
    EXPECT_EQ(completions[0]["platform"], "android");
    EXPECT_EQ(completions[0]["bucket"], player->playerBucket);
    // The completions above show what the back-end stored; the journal shows what the game sent,
    // and that it sent it once.
    const auto puts = PromoRequests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const Json body = engine::ParseJson(puts[0]["body"].get<std::string>());
    // The whole body is compared, so an extra field fails as well as a missing or wrong one.
    EXPECT_EQ(body, (Json{{"special_category_id", 12}, {"rewarded", true}, {"platform", "android"},
                          {"bucket", player->playerBucket}}));

    // Past the request spacing the next fetch no longer lists Dinosaurs.
    // The last quiz's level-complete request comes 2 s after it; within the
    // spacing it sends nothing.
    RunFor(3);
    const size_t getsBefore = PromoRequests("GET").size();
    EXPECT_EQ(getsBefore, 1u) << "every earlier request fell within 300 s of the first parse";
    // One second more than the 300 s spacing; without the jump the request below would send
    // nothing and AwaitParse would time out.
    clock->Advance(301);
    handler->RequestPromos();
    ASSERT_TRUE(AwaitParse());
    EXPECT_EQ(PromoRequests("GET").size(), getsBefore + 1);
    EXPECT_TRUE(handler->currentPromos.empty());
    EXPECT_FALSE(ZBLPromoCategoriesHandler::IsSpecialCategory("Dinosaurs"));
}

}  // namespace
