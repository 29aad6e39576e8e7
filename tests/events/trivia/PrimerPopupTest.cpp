// The primer's lobby button, window and watch buttons on the lobby stage:
// who sees the button and when its clock starts, the cards' states, the
// locked card's tooltip, the failures of the watch button (offline, no video,
// a skipped video, a failed answer), the portrait and its flyout, the fourth
// card's gems, the window opened before the clock started, and the expired
// primer that closes the window.
#include "tests/events/trivia/PrimerFixture.h"

#include <cmath>

#include "core/app/KVManagerLoader.h"
#include "engine/resources/Templates.h"
#include "framework/popups/PlaceholderWindow.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "engine/media/ParticleSystem.h"
#include "ui/currency/CurrencyParticles.h"

namespace primer_test {
namespace {

// Each case loads the lobby afresh and checks both halves of the rule: who sees the button, and
// that a player who doesn't see it gets no clock. The cases sit on either side of the boundary.
// Level 9 is one short, level 10 is enough, and a single purchase hides the button even at level
// 10.
TEST_F(PrimerTest, LobbyButtonFromTheLevelOnAndItsFirstUpdateStartsTheClock) {
    struct Case {
        const char* name;
        int level;
        int purchases;
        bool shown;
    };
    const Case cases[] = {
        {"non-purchaser at 9", 9, 0, false},
        {"purchaser at 10", 10, 1, false},
        {"non-purchaser at 10", 10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress -1 with an empty start time is the "not started" state. App::player outlives
        // the reload in Open(), so without this reset a case could read the clock an earlier one
        // had started.
        ThePlayer().rvp_progress = -1;
        ThePlayer().rvp_unlock_time.clear();
        Open(c.level, c.purchases);
        ASSERT_NE(LobbyButton(), nullptr) << "the lobby has no primer button";
        EXPECT_EQ(LobbyButtonShown(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(ThePlayer().rvp_progress, -1) << "a hidden button starts no clock";
            EXPECT_TRUE(ThePlayer().rvp_unlock_time.empty());
            continue;
        }
        // The label was written by the button's first update, when the full day was still left.
        // Open() stops before the second update, so the few tenths of a second that have passed
        // don't show yet.
        EXPECT_EQ(LobbyTimer(), "1d0h");
        EXPECT_EQ(ThePlayer().rvp_progress, 0);
        // Stored at the moment of the button's first update: before the frame
        // that made it, nothing was stored.
        const DateTime stored = ZBLRewardedVideoPrimerManager::ParseStartTime(ThePlayer().rvp_unlock_time);
        // The start must fall between the scene's base time and now. The 3 s bound is ample for
        // the 1.3 s that Open() runs, yet it would catch a start time taken from another clock.
        EXPECT_GT(stored, kBase);
        EXPECT_LE(stored, DateTimeCheat::UtcNow());
        EXPECT_LT(DateTimeCheat::UtcNow() - stored, engine::TimeSpan::FromSeconds(3));
    }
}

// Uses Load() instead of Open(), because Open() runs past the first update and would hide the
// moment the clock starts. Frames are then stepped one by one until the progress leaves -1.
TEST_F(PrimerTest, TheClockStartsOnlyAtTheButtonsFirstUpdate) {
    App::player->num_purchase = 0;
    Load(10);
    EXPECT_EQ(ThePlayer().rvp_progress, -1) << "not at the button's start";
    int frames = 0;
    // The cap of 200 frames ends the loop if the clock never starts, so the test fails on the
    // frame count below instead of hanging.
    while (ThePlayer().rvp_progress == -1 && frames < 200) {
        Step(1);
        ++frames;
    }
    // A few frames of slack on both sides, since the count begins after Load() and not at the
    // button's own first frame.
    EXPECT_GE(frames, KVUnlockableUIElement::kEvaluationFrames - 2);
    EXPECT_LE(frames, KVUnlockableUIElement::kEvaluationFrames + 3);
    // An exact match is possible because the loop stops on the very frame that stored the time,
    // and the game clock moves with the frames.
    EXPECT_EQ(ThePlayer().rvp_unlock_time, ZBLRewardedVideoPrimerManager::FormatStartTime(DateTimeCheat::UtcNow()));
    EXPECT_EQ(LobbyTimer(), "1d0h");
}

TEST_F(PrimerTest, WindowShowsTheFourRewardsWithTheFirstOpen) {
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<PlaceholderWindow>(), nullptr) << "still the placeholder";
    // The sizes are asserted, not just expected, because the lines below index up to element 3.
    // Text 2 is left out of the amounts: the third reward is the portrait, checked by its name.
    ASSERT_EQ(popup->rewardButtons.size(), 4u);
    ASSERT_EQ(popup->rewardText.size(), 4u);
    EXPECT_EQ(popup->rewardText[0]->text(), "50");
    EXPECT_EQ(popup->rewardText[1]->text(), "200");
    EXPECT_EQ(popup->rewardText[3]->text(), "100");
    EXPECT_EQ(popup->PortraitName(), "RewardVideoPrimer_Portrait");
    EXPECT_TRUE(Open(Card(*popup, 0)));
    EXPECT_TRUE(Card(*popup, 0).Listening());
    // The cards that are not open must not listen. A video response, as posted in these tests,
    // doesn't say which card it belongs to, so a second listener could react to the same answer.
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Locked(Card(*popup, i)));
        EXPECT_FALSE(Card(*popup, i).Listening());
        EXPECT_EQ(Card(*popup, i).watchText->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    }
    // The window cuts to whole minutes. About a second after the start, some 23 h 59 min 59 s
    // remain, which reads "0d 23h 59m" while the lobby label still says "1d0h".
    EXPECT_EQ(popup->timerText->text(), "0d 23h 59m");
    // The close button closes it.
    ASSERT_TRUE(popup->closeButton);
    // Closing may destroy the window, so the raw pointer must not be read afterwards. The Ref
    // covers both outcomes: gone, or still there but inactive.
    engine::Ref<ZBLRewardVideoPrimerPopup> held(popup);
    EXPECT_TRUE(TappedObject(popup->closeButton->gameObject()));
    RunFor(0.6);
    EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy());
}

// Pins the order of a payout: the gems are credited and the card turns collected first, then the
// gems fly, and the progress moves and the next card opens after the flight has ended.
TEST_F(PrimerTest, FirstVideoPaysFiftyGemsThenUnlocksTheCoinsOnceTheGemsFlewIn) {
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    // Taken before the tap, while card 0 is still open. It serves as the reference colour for card
    // 1, greyed now and the same once unlocked.
    const engine::Color openFace = Card(*popup, 0).rewardButton->image()->color();
    EXPECT_NE(Card(*popup, 1).rewardButton->image()->color(), openFace) << "locked cards are greyed";
    ASSERT_TRUE(TapWatch(Card(*popup, 0)));
    ASSERT_TRUE(RunUntil([] { return App::player->gems == 50; }, 5));
    EXPECT_EQ(PrimerGemAwards(), std::vector<std::string>{"50"});
    EXPECT_TRUE(Collected(Card(*popup, 0)));
    EXPECT_FALSE(Card(*popup, 0).Listening());
    EXPECT_FALSE(popup->timer->activeSelf()) << "the timer makes room for the payout";
    // The coins open only after the gem payout ends.
    ASSERT_TRUE(popup->gemCollector);
    EXPECT_TRUE(popup->gemCollector->IsPlaying());
    // The gems are already on the player while the progress is still 0, so the two don't change
    // together. Progress is the index of the card to watch next: 0 here, 1 once the flight ends.
    EXPECT_EQ(ThePlayer().rvp_progress, 0);
    EXPECT_FALSE(Open(Card(*popup, 1)));
    ASSERT_TRUE(RunUntil([&] { return !popup->gemCollector->IsPlaying(); }, 15));
    ASSERT_TRUE(WaitForNextCard(*popup, 1));
    EXPECT_EQ(ThePlayer().rvp_progress, 1);
    EXPECT_TRUE(popup->timer->activeSelf());
    EXPECT_TRUE(Card(*popup, 1).Listening());
    EXPECT_EQ(Card(*popup, 1).rewardButton->image()->color(), openFace) << "unlocked in the open card's colour";
    EXPECT_EQ(Card(*popup, 1).watchText->color(), engine::Color::white());
    EXPECT_FALSE(Card(*popup, 1).lockIcon->activeSelf());
    EXPECT_TRUE(Locked(Card(*popup, 2)));
    EXPECT_EQ(Mediation().CountCalls("ShowAd"), 1);
    // The video went through the ad road under the primer's entry point.
    const std::vector<engine::Json> displays = tracked.Of("Ad Display");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].value("Entry_Point", ""), "ad_seen_rewarded_video_primer");
}

TEST_F(PrimerTest, TappingALockedCardExplainsAndPlaysNothing) {
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    // A baseline count, so that the later check measures this tap alone.
    const int shows = Mediation().CountCalls("ShowAd");
    // TapWatch() also requires that the tap was clicked, so a locked card has to stay clickable to
    // be able to explain itself.
    ASSERT_TRUE(TapWatch(Card(*popup, 2)));
    DynamicToolTip* tip = Showing<DynamicToolTip>();
    ASSERT_NE(tip, nullptr) << "no tooltip";
    bool found = false;
    for (engine::Text* t : tip->GetComponentsInChildren<engine::Text>(true))
        found = found || t->text() == "Watch unlocked videos first!";
    EXPECT_TRUE(found);
    // Leaves time for a wrongly started video to be counted before the checks.
    RunFor(1);
    EXPECT_EQ(Mediation().CountCalls("ShowAd"), shows);
    EXPECT_EQ(ThePlayer().rvp_progress, 0);
    EXPECT_EQ(Showing<KVMessagePopup>(), nullptr);
    // With the second already run this makes 5 s, comfortably past the tooltip's 3.5 s.
    RunFor(4);
    EXPECT_EQ(Showing<DynamicToolTip>(), nullptr) << "gone after its 3.5 s";
}

// The failures that tell the player: a flyout with one OK, and nothing moves on.
TEST_F(PrimerTest, OfflineOrNoVideoShowsAMessageAndNothingAdvances) {
    struct Case {
        const char* name;
        bool online;
        bool fill;
        const char* title;
        const char* message;
    };
    // No fill first: a video loaded for an earlier case would still be ready.
    const Case cases[] = {
        {"no video ready", true, false, "NO VIDEO AVAILABLE", "No Rewarded Video Available."},
        {"offline", false, true, "INTERNET REQUIRED",
         "Sorry, internet connection required.\n\nPlease make sure you are connected to the internet and try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThePlayer().rvp_progress = -1;
        ThePlayer().rvp_unlock_time.clear();
        // Must come before Open(), which runs past the wrapper's first video load at 1 s. Refusing
        // the fill after that would leave a loaded video ready to play.
        Mediation().SetFill(platform::AdKind::Rewarded, c.fill);
        Open(10);
        ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
        ASSERT_NE(popup, nullptr);
        // Switched after the window is open, so that it is the check made by the tap that meets
        // the refused connection.
        Online(c.online);
        const int shows = Mediation().CountCalls("ShowAd");
        ASSERT_TRUE(TapWatch(Card(*popup, 0)));
        RunFor(0.5);
        KVMessagePopup* message = Showing<KVMessagePopup>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->title->text(), c.title);
        EXPECT_EQ(message->message->text(), c.message);
        EXPECT_TRUE(message->response_buttons[0]->gameObject().activeSelf());
        EXPECT_EQ(message->response_buttons_text[0]->text(), "OK");
        EXPECT_FALSE(message->response_buttons[1]->gameObject().activeSelf());
        EXPECT_FALSE(message->close_button->gameObject().activeSelf());
        EXPECT_EQ(Mediation().CountCalls("ShowAd"), shows);
        EXPECT_EQ(ThePlayer().rvp_progress, 0);
        EXPECT_EQ(ThePlayer().gems, 0);
        // The failed try must leave the card as it was, still open and listening, so the player
        // can tap it again after closing the message.
        EXPECT_TRUE(Card(*popup, 0).Listening());
        EXPECT_TRUE(Open(Card(*popup, 0)));
        engine::Ref<KVMessagePopup> held(message);
        EXPECT_TRUE(TappedObject(message->response_buttons[0]->gameObject()));
        RunFor(0.6);
        EXPECT_TRUE(!held || !held->gameObject().activeInHierarchy());
        // Restores the connection and the fill, since the next case opens its lobby with them and
        // sets only what it needs.
        Online(true);
        Mediation().SetFill(platform::AdKind::Rewarded, true);
    }
}

// The failures that say nothing: the card stays ready to try again.
TEST_F(PrimerTest, SkippedVideoAndFailedAnswerShowNothingAndKeepListening) {
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    const int heard = responses->count;

    // Held keeps the video on screen until EndShow() is called, which lets the test choose how it
    // ends. Immediate, set again further down, needs no such call.
    Mediation().SetShowCompletion(platform::Completion::Held);
    ASSERT_TRUE(TapWatch(Card(*popup, 0)));
    RunFor(0.2);
    ASSERT_TRUE(Mediation().Showing());
    ASSERT_TRUE(Mediation().EndShow(platform::ShowEnd::Skipped));
    RunFor(1);
    EXPECT_EQ(responses->count, heard) << "a video closed early answers nothing";

    // Posts a failed answer by hand while the card is listening. The card does hear it, so paying
    // nothing has to come from reading "success", not from the notification's absence.
    NotificationCenter::DefaultCenter()->PostNotification(
        nullptr, "OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", false}}));
    RunFor(0.5);
    EXPECT_EQ(Showing<KVMessagePopup>(), nullptr);
    EXPECT_EQ(ThePlayer().gems, 0);
    EXPECT_EQ(ThePlayer().rvp_progress, 0);
    EXPECT_TRUE(Card(*popup, 0).Listening());
    EXPECT_TRUE(Open(Card(*popup, 0)));

    // And the next try pays.
    Mediation().SetShowCompletion(platform::Completion::Immediate);
    RunFor(1);  // the wrapper loads the next video once the skipped one closed
    ASSERT_TRUE(TapWatch(Card(*popup, 0)));
    // Exactly 50 also shows that neither of the two failed tries paid anything.
    EXPECT_TRUE(RunUntil([] { return App::player->gems == 50; }, 5));
}

TEST_F(PrimerTest, PortraitIsSavedAndItsFlyoutsCloseUnlocksTheFourthCard) {
    // Resumes a primer halfway. With progress 2, cards 0 and 1 are collected, card 2 is open and
    // card 3 locked. The start time goes with it, and kBase leaves nearly the whole day to run.
    ThePlayer().rvp_progress = 2;
    ThePlayer().rvp_unlock_time = ZBLRewardedVideoPrimerManager::FormatStartTime(kBase);
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Collected(Card(*popup, 0)));
    EXPECT_TRUE(Collected(Card(*popup, 1)));
    ASSERT_TRUE(Open(Card(*popup, 2)));
    // Read before the tap, because the portrait is moved during its jump and must later be found
    // back at this height.
    const engine::Vector3 rest = popup->portraitReward->localPosition();
    ASSERT_TRUE(TapWatch(Card(*popup, 2)));
    // Short enough to land in the middle of the jump. The portrait already counts as collected at
    // this point, before its animation and flyout are through.
    RunFor(0.3);
    EXPECT_TRUE(KVPortraitDataController::IsPortraitCollected("Special Rewards", "RewardVideoPrimer_Portrait"));
    EXPECT_NE(popup->portraitReward->localPosition().y, rest.y) << "the portrait jumps";
    EXPECT_EQ(Showing<PortraitCollectionPorgressPopup>(), nullptr) << "the flyout waits for the jump";
    ASSERT_TRUE(RunUntil([] { return Showing<PortraitCollectionPorgressPopup>() != nullptr; }, 3));
    EXPECT_NEAR(popup->portraitReward->localPosition().y, rest.y, 0.01f) << "back in place";
    PortraitCollectionPorgressPopup* flyout = Showing<PortraitCollectionPorgressPopup>();
    EXPECT_EQ(flyout->unlockedPortrait, "RewardVideoPrimer_Portrait");
    EXPECT_FALSE(flyout->isCollection);
    EXPECT_EQ(flyout->titleText->text(), "NEW PORTRAIT!");
    EXPECT_EQ(flyout->portraitImage->spriteName(), ZBLRewardVideoPrimerPopup::kPortraitSprite);
    // Lets the flyout finish its entry so that the tap reaches its close button, and shows that
    // waiting alone unlocks nothing.
    RunFor(0.6);
    EXPECT_EQ(ThePlayer().rvp_progress, 2) << "nothing moves on before the flyout closes";
    EXPECT_FALSE(Open(Card(*popup, 3)));
    EXPECT_TRUE(TappedObject(flyout->closeButton->gameObject()));
    ASSERT_TRUE(WaitForNextCard(*popup, 3));
    EXPECT_EQ(ThePlayer().rvp_progress, 3);
    EXPECT_EQ(ThePlayer().gems, 0) << "the portrait pays no currency";
}

TEST_F(PrimerTest, FourthGemsStartAtTheFourthCardAndTheLastCloseEverything) {
    ThePlayer().rvp_progress = 3;
    ThePlayer().rvp_unlock_time = ZBLRewardedVideoPrimerManager::FormatStartTime(kBase);
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    engine::Ref<ZBLRewardVideoPrimerPopup> held(popup);
    ASSERT_TRUE(TapWatch(Card(*popup, 3)));
    ASSERT_TRUE(RunUntil([] { return App::player->gems == 100; }, 5));
    // Cards 0 and 3 pay through the same gem collector, so the fourth payout has to move the
    // origin. It is read from the trail particles right after the gems arrive.
    CurrencyParticles* particles = popup->gemCollector->GetParticles();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(particles->trailParticles);
    const engine::Vector3 from = particles->trailParticles->transform().position();
    const engine::Vector3 fourth = popup->gemReward4StartPos->transform().position();
    const engine::Vector3 first = popup->gemCollector->particlesStartPos->position();
    EXPECT_NEAR(from.x, fourth.x, 1.0f);
    EXPECT_NEAR(from.y, fourth.y, 1.0f);
    // Guards the two checks above: if both origins lay close together, gems starting at the first
    // card would pass them as well.
    EXPECT_GT(std::abs(fourth.x - first.x), 100.0f) << "not the default origin at the first card";
    // There is no fifth card to unlock, so the window closes itself after the payout, with the
    // progress at 4.
    ASSERT_TRUE(RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15));
    EXPECT_EQ(ThePlayer().rvp_progress, 4);
    EXPECT_TRUE(manager->collectedAll);
    // Gives the lobby button time for another update, in which it hides.
    RunFor(1.2);
    EXPECT_FALSE(LobbyButtonShown());
    EXPECT_FALSE(manager->TryShowRewardedVidPrimerPopup());
}

TEST_F(PrimerTest, WindowOpenedBeforeTheClockShowsAllLockedAndStartsIt) {
    // Opened at once, before the lobby button's first update.
    App::player->num_purchase = 0;
    // Load() without the extra run keeps the progress at -1. The 0.3 s limit below likewise gets
    // the window open before the button's first update at 1 s.
    Load(10);
    ASSERT_EQ(ThePlayer().rvp_progress, -1);
    ASSERT_TRUE(manager->TryShowRewardedVidPrimerPopup());
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 0.3));
    Step(1);
    ZBLRewardVideoPrimerPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // A card opens when the progress equals its index. At -1 no index matches, so even the first
    // card is locked and doesn't listen.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Locked(Card(*popup, i))) << i;
    EXPECT_FALSE(Card(*popup, 0).Listening());
    ASSERT_TRUE(RunUntil([] { return App::player->rvp_progress == 0; }, 2)) << "the timer's update starts it";
    EXPECT_FALSE(ThePlayer().rvp_unlock_time.empty());
    // The cards took their state when the window opened. The progress going from -1 to 0
    // underneath doesn't refresh them; the window has to be opened again, as below.
    EXPECT_TRUE(Locked(Card(*popup, 0))) << "this window keeps its cards";
    popup->ClosePopup();
    RunFor(0.6);
    ZBLRewardVideoPrimerPopup* again = TapLobbyButton();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Open(Card(*again, 0)));
    EXPECT_TRUE(Locked(Card(*again, 1)));
}

TEST_F(PrimerTest, AnExpiredPrimerClosesTheWindowAtTheNextUnlockStep) {
    Open(10);
    ZBLRewardVideoPrimerPopup* popup = TapLobbyButton();
    ASSERT_NE(popup, nullptr);
    engine::Ref<ZBLRewardVideoPrimerPopup> held(popup);
    // The time runs out while the first card's gems fly.
    ThePlayer().rvp_unlock_time = ZBLRewardedVideoPrimerManager::FormatStartTime(kBase.AddHours(-30));
    // The start now lies 30 h before the base time, beyond the one-day run, yet the open window
    // still accepts the tap. Expiry is noticed later, when the next card would be unlocked.
    ASSERT_TRUE(TapWatch(Card(*popup, 0)));
    ASSERT_TRUE(RunUntil([&] { return !held || !held->gameObject().activeInHierarchy(); }, 15));
    EXPECT_EQ(ThePlayer().gems, 50) << "the watched video still pays";
    // The progress still moves from 0 to 1 before the window closes, so the watched card stays
    // recorded as collected.
    EXPECT_EQ(ThePlayer().rvp_progress, 1);
    RunFor(1.2);
    EXPECT_FALSE(LobbyButtonShown());
}

}  // namespace
}  // namespace primer_test

namespace primer_test {
namespace {

// The automatic popup queue's primer slot: it asks the manager (made from its
// template for the main title) once the interface is ready.
TEST_F(PrimerTest, PopupQueueOpensTheWindowThroughTheManager) {
    const std::string path = ZBLRewardedVideoPrimerManager::kTemplatePath;
    ASSERT_TRUE(engine::Templates::Exists(path));
    // The count is asserted before the lookup by key, so a missing entry is reported as such.
    ASSERT_EQ(KVManagerLoader::titleManagers.count(path), 1u);
    EXPECT_EQ(KVManagerLoader::titleManagers[path], std::vector<Kavelin::GameNames>{Kavelin::GameNames::Zorbalee});
    engine::GameObject* made = engine::Templates::Instantiate(path, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<ZBLRewardedVideoPrimerManager>(), nullptr);
    // Removed at once, before Open() builds the stage with a manager of its own, so that two
    // managers don't exist side by side.
    engine::DestroyImmediate(made);

    Open(10);
    // The primer is otherwise due here, as the same call with true succeeds just below. The
    // refusal therefore comes from the flag alone.
    EXPECT_FALSE(PopupPriorityQueue::rewardedVidPrimer(false)) << "not before the interface is ready";
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(PopupPriorityQueue::rewardedVidPrimer(true));
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }, 1));
    Popup()->ClosePopup();
    RunFor(0.6);
    // Finishes the primer without the cards: the player's record is set to 4 directly, and the
    // OnServerSync post announces the change as a sync would.
    ThePlayer().rvp_progress = 4;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnServerSync");
    EXPECT_FALSE(PopupPriorityQueue::rewardedVidPrimer(true)) << "a finished primer never shows again";
    RunFor(0.5);
    EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
}  // namespace primer_test
