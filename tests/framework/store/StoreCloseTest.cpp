// The offer each title makes when the store closes: what it asks of the FOMO
// pack, the appreciation pack and the ads controller, and which free-video
// window it opens with which set-up.
#include "tests/support/AdRoad.h"
#include <gtest/gtest.h>

#include "core/util/DateTimeCheat.h"
#include "core/util/MXRDateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "offers/fomo/FOMOPackEventHandler.h"
#include "offers/appreciation/KVAppreciationPackManager.h"
#include "services/AdEntryTag.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/framework/store/StoreFixture.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/phrase/OMBGameplayController.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
using P = TrackerPurchasePoints;

// With none, no controller exists at all, which is not the same as a round that is still running.
enum class Round { none, finished, running };

// The table fills this by position, and the last three fields are left out where their defaults
// fit. A new field belongs at the end, with a default, so that the existing rows keep their
// meaning.
struct CloseCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    int title;
    SceneType scene;
    P point;
    // Both are handed straight to the store-close logic. They are independent: a player may have
    // bought something and still be out of coins, as in the category unlock case.
    bool purchased, outOfCoins;
    // The balance decides whether the player is short. For the main quiz in the lobby 99 is short
    // and 100 is enough; the phrase game counts 499 as short, and title 23 counts 99.
    int coins;
    // The full list of what must be requested, in order; an empty list means that nothing may
    // open.
    std::vector<std::string> log;
    Round round = Round::none;
    bool videoAds = true;
    // The cap in the test is one video, so true marks that single video as watched.
    bool capReached = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct. It must stay in the same namespace as CloseCase.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class StoreCloseTest : public store_test::StoreTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    // The running round in the title's controller.
    void StartRound(int title, Round round) {
        // Leaving before the object is created keeps the scene without a gameplay controller.
        if (round == Round::none) return;
        const bool finished = round == Round::finished;
        engine::GameObject* go = engine::GameObject::Create("Round");
        // The titles mark the end of a round differently: the phrase game by its collected chest,
        // the quiz family by the completed quiz. Title 0 would take the quiz branch as well, but
        // its cases start no round.
        if (title == 19) {
            auto& phrase = go->AddComponent<OMBGameplayController>();
            phrase.currentGame = std::make_shared<OMBGameplayState>();
            phrase.currentGame->hasCollectedChest = finished;
        } else if (title == 23) {
            // No finished flag is set for this title, so finished and running build the same state
            // here.
            go->AddComponent<CVNGameplayController>().currentGame = std::make_shared<CVNGameplayState>();
        } else {
            auto& quiz = go->AddComponent<ZBLMainController>();
            quiz.currentGame = std::make_shared<ZBLQuizProgress>();
            quiz.currentGame->quizCompleted = finished;
        }
    }
};

// Builds the whole state first, makes the one call, then turns everything that was requested into
// lines of text and compares them with the case. The lines hide nothing about the set-up: tag,
// event name and reward type all appear, so a change to any of them breaks the case.
TEST_P(StoreCloseTest, OffersAfterTheStoreCloses) {
    const CloseCase& c = GetParam();
    store_test::ProbedTitle title = StartTitle(c.title, c.coins);
    title.probe->scene = c.scene;
    // The purchase point is static and is not passed to the call, so it must be set before the
    // logic runs.
    PurchaseProxy::currentPurchasePoint = c.point;

    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<AdsUIController>();
    // Cases with videos off still expect the FOMO request in the quiz family, but no window or
    // flyout.
    hbtest::OpenVideos(c.videoAds);
    // Today's cap of one video, watched or not.
    AdsManager* manager = AdsManager::Instance();
    // With a cap of one, a watched count of 0 leaves a video to offer and a count of 1 uses the
    // day up.
    manager->_rewardedVideoCap = 1;
    manager->_videosWatchedToday = c.capReached ? 1 : 0;
    // The check time is set to the present so that the count above belongs to the current day.
    manager->lastCheckedVideoCap = AdsManager::offsetServerTime();
    services->AddComponent<KVAppreciationPackManager>();
    // A sale within its hour: every store close without a purchase shows it at the head.
    const engine::DateTime now = DateTimeCheat::UtcNow();
    // Start and expiry come from the same UTC moment, 5 minutes back and 55 ahead, so the sale
    // lasts exactly an hour and is running during the call.
    engine::PlayerPrefs::SetString(KVAppreciationPackManager::kTimerStartKey,
                                   MXRDateTime::SerializeInvariant(now.AddMinutes(-5)));
    engine::PlayerPrefs::SetString(KVAppreciationPackManager::kTimerExpireKey,
                                   MXRDateTime::SerializeInvariant(now.AddMinutes(55)));
    // The handler is installed as the shared instance so that the requests the logic sends to it
    // can be read back afterwards.
    FOMOPackEventHandler fomo;
    FOMOPackEventHandler::instance = &fomo;
    StartRound(c.title, c.round);

    title.meta->DoStoreCloseVideoLogic(c.purchased, c.outOfCoins);

    // FOMO requests are always written before the windows and flyouts. The log therefore shows the
    // order inside each group, but not which group came first.
    std::vector<std::string> log;
    // The flag is written as a digit, so a request made with false reads "fomo(0)".
    for (bool flag : fomo.popupRequests) log.push_back("fomo(" + std::to_string(flag) + ")");
    for (const auto& request : title.probe->requests) {
        std::string line = std::string(request.flyout ? "flyout" : "window") + " next=" +
                           std::to_string(request.showNext) + " " + request.type;
        // Only a request that carries a free-video popup has a tag, an event and a reward type to
        // show; the appreciation pack's line ends after its type.
        if (request.popup)
            line += " tag=" + std::to_string(static_cast<int>(request.popup->initTag)) + " " +
                    request.popup->initFreeCointEvent + " " +
                    std::string(CurrencyRewardTypeName(request.popup->curRewType));
        log.push_back(line);
    }
    // Whole lists are compared, so an extra request fails the case just as a missing one does.
    EXPECT_EQ(log, c.log);
}

// Expected only for title 0, without a purchase, and ahead of the video offer.
const char* const kPackWindow = "window next=1 KVAppreciationPackPopup";
// The quiz family's ordinary offer when the player is not short of coins and the purchase point
// has no window of its own.
const char* const kWindow35 = "window next=0 KVFreeHintPopup tag=35 OOG Gems";
// The prompt video the ad gating opens for a purchase point it does not list.
const char* const kPromptWindow = "window next=1 KVFreeHintPopup tag=5 ad_seen_rewarded_video_ooc Coins";
// The same prompt as a flyout, which does not ask for the next popup. It is expected for a
// collected chest in the phrase game and for title 23's completed level, both when short of coins.
const char* const kPromptFlyout = "flyout next=0 KVFreeHintPopup tag=5 ad_seen_rewarded_video_ooc Coins";

// Neighbouring rows often differ in one value, and that value is the rule. After a purchase titles
// 17 and 24 still open a window, while 25 opens nothing. With 50 coins a finished quiz round gives
// the prompt and a running one the ordinary window. In the phrase game the hint purchase point
// wins over a collected chest: with 499 coins it gives tag 47 and not the prompt. In the leagues
// no title asks for the FOMO pack, and the club point opens its flyout even after a purchase.
INSTANTIATE_TEST_SUITE_P(
    Titles, StoreCloseTest,
    ::testing::Values(
        // The main quiz family.
        CloseCase{"quiz_purchase_opens_window", 17, SceneType::Game, P::Game_Store, true, false, 5000, {kWindow35}},
        CloseCase{"religious_purchase_opens_nothing", 25, SceneType::Game, P::Game_Store, true, false, 5000, {}},
        CloseCase{"religious_without_purchase", 25, SceneType::Game, P::Game_Store, false, false, 5000,
                  {"fomo(0)", kWindow35}},
        CloseCase{"premium_purchase_opens_window", 24, SceneType::Game, P::Game_Store, true, false, 5000, {kWindow35}},
        CloseCase{"quiz_lobby_short_of_entry", 17, SceneType::Lobby, P::Lobby_Store, false, false, 99,
                  {"fomo(0)", kPromptWindow}},
        CloseCase{"quiz_lobby_enough_for_entry", 17, SceneType::Lobby, P::Lobby_Store, false, false, 100,
                  {"fomo(0)", kWindow35}},
        CloseCase{"quiz_finished_round_short", 17, SceneType::Game, P::Post_Question_Store, false, false, 50,
                  {"fomo(0)", kPromptWindow}, Round::finished},
        CloseCase{"quiz_running_round_short", 17, SceneType::Game, P::Post_Question_Store, false, false, 50,
                  {"fomo(0)", kWindow35}, Round::running},
        CloseCase{"you_betcha_flyout", 17, SceneType::Game, P::zbl_you_betcha_bet_popup, false, true, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=39 OOC Coins"}},
        CloseCase{"you_betcha_without_video", 26, SceneType::Game, P::zbl_you_betcha_bet_popup, false, true, 5000, {},
                  Round::none, false},
        CloseCase{"loss_aversion_out_of_coins", 17, SceneType::Game, P::zbl_loss_aversion, false, true, 5000,
                  {"fomo(0)", "window next=0 KVFreeHintPopup tag=32 OOG Gems"}},
        CloseCase{"last_category", 17, SceneType::Game, P::Last_Category_OOG, false, false, 5000,
                  {"window next=0 KVFreeHintPopup tag=33 OOG Gems"}},
        CloseCase{"category_unlock_after_purchase", 26, SceneType::Game, P::CategoryUnlockOOG, true, true, 5000,
                  {"window next=0 KVFreeHintPopup tag=37 OOG Gems"}},
        CloseCase{"other_point_out_of_coins", 17, SceneType::Game, P::Unknown, false, true, 5000,
                  {"fomo(0)", "window next=0 KVFreeHintPopup tag=34 OOG Gems"}},
        CloseCase{"quiz_without_video", 17, SceneType::Game, P::Game_Store, false, false, 5000, {"fomo(0)"},
                  Round::none, false},
        // The leagues branch of every title.
        CloseCase{"leagues_quiz", 17, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_premium", 24, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_religious", 25, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_sports", 26, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_quiz_after_purchase", 17, SceneType::Leagues, P::Unknown, true, false, 5000, {}},
        CloseCase{"leagues_phrase", 19, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_phrase_club", 19, SceneType::Leagues, P::Club_Contribute_OOG, true, false, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=41 OOG Gems"}},
        CloseCase{"leagues_answers", 23, SceneType::Leagues, P::Unknown, false, false, 5000, {kPromptWindow}},
        CloseCase{"leagues_answers_club", 23, SceneType::Leagues, P::Club_Contribute_OOG, false, false, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=41 OOG Gems"}},
        // The phrase game.
        CloseCase{"phrase_flyout_after_purchase", 19, SceneType::Game, P::Gameplay_Hint_OOG, true, true, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=47 OOG Gems"}},
        CloseCase{"phrase_daily_hint", 19, SceneType::Game, P::Daily_Phrase_Hint_OOG, false, false, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=48 OOG Gems"}},
        CloseCase{"phrase_other_out_of_coins", 19, SceneType::Game, P::Unknown, false, true, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=5 OOG Gems"}},
        CloseCase{"phrase_other", 19, SceneType::Game, P::Unknown, false, false, 5000, {"flyout next=0 KVFreeHintPopup tag=35 OOG Gems"}},
        CloseCase{"phrase_lobby_short", 19, SceneType::Lobby, P::Lobby_Store, false, false, 499, {kPromptWindow}},
        CloseCase{"phrase_chest_collected_short", 19, SceneType::Game, P::Game_Store, false, false, 499,
                  {kPromptFlyout}, Round::finished},
        CloseCase{"phrase_chest_collected_short_at_hint", 19, SceneType::Game, P::Gameplay_Hint_OOG, false, false, 499,
                  {"flyout next=0 KVFreeHintPopup tag=47 OOG Gems"}, Round::finished},
        // Guess-the-answers.
        CloseCase{"answers_cap_reached", 23, SceneType::Game, P::Unknown, false, true, 5000, {}, Round::none, true, true},
        CloseCase{"answers_without_video", 23, SceneType::Lobby, P::Lobby_Store, false, true, 50, {}, Round::none, false},
        CloseCase{"answers_lobby_short", 23, SceneType::Lobby, P::Lobby_Store, false, false, 99, {kPromptWindow}},
        CloseCase{"answers_level_complete_short", 23, SceneType::Game, P::level_complete_ooc, false, true, 99,
                  {kPromptFlyout}, Round::running},
        CloseCase{"answers_other_point_short", 23, SceneType::Game, P::Game_Store, false, true, 99,
                  {"flyout next=0 KVFreeHintPopup tag=5 OOG Gems"}, Round::running},
        CloseCase{"answers_remove_xs", 23, SceneType::Game, P::AD_Seen_Rewarded_Video_Last_Remove_xs_OOG, true, false,
                  5000, {"flyout next=0 KVFreeHintPopup tag=50 OOG Gems"}},
        CloseCase{"answers_rewarded_video", 23, SceneType::Game, P::AD_Seen_Rewarded_Video_OOG, false, false, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=34 OOG Gems"}},
        CloseCase{"answers_hint", 23, SceneType::Game, P::Gameplay_Hint_OOG, false, false, 5000,
                  {"flyout next=0 KVFreeHintPopup tag=47 OOG Gems"}},
        // The base.
        CloseCase{"base_purchase", 0, SceneType::Game, P::Unknown, true, false, 5000, {}},
        CloseCase{"base_offers_video", 0, SceneType::Game, P::Game_Store, false, true, 5000, {kPackWindow, kPromptWindow}},
        CloseCase{"base_love_stories", 0, SceneType::Game, P::Love_Stories_OOC, false, true, 5000,
                  {kPackWindow, "flyout next=1 KVFreeHintPopup tag=49 ad_seen_rewarded_love_stories_ooc Coins"}}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
