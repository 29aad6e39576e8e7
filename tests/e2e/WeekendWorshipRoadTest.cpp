// The religious edition's weekend event on one device against the stand-in
// back-end: a level-12 player meets the scheduled event on the lobby's event
// button, three won quizzes count it to REWARD, the window's COLLECT pays the
// gems once and tells the back-end, and a restart keeps the event hidden. A
// second event whose report fails keeps the payment single and reports again
// at each start until the back-end acknowledges it. Shots under
// screenshots/weekend-worship/.
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engagement/KVReviewPopup.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVFeatureMenu.h"
#include "store/subscriptions/KVSubscriptionPopup.h"
#include "tests/e2e/MainRoadFixture.h"
#include "titles/editions/HVSEventButtons.h"
#include "titles/editions/HVSLevelComplete.h"
#include "titles/editions/HVSQuestionComplete.h"
#include "titles/editions/WeekendWorshipEventHandler.h"
#include "titles/editions/WeekendWorshipEventPopup.h"
#include "trivia/progression/ZBLLevelComplete.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/progression/ZBLPickerGameButton.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/widgets/MultiGraphicButton.h"
#include "HbTestPaths.h"

namespace e2e {
namespace {

using engine::Json;

constexpr int kStartLevel = 12;
constexpr int kStartGems = 50;
constexpr int kReward = 120;
constexpr int kEventId = 7001;
// A second id gives the second event its own path, stored progress, reports and level count, apart
// from the first.
constexpr int kSecondEventId = 7002;

// A schedule with a single event. The times are offsets in seconds, not clock times: it began 60 s
// ago, ends after 2 * 86400 = 172800 s and expires a day later, so it is running throughout the
// test. `levels` is the number of quizzes to win, 3 for the first event and 1 for the second.
Json Schedule(int id, int levels) {
    return Json{{"events",
                 {{{"id", id},
                   {"type", "WeekendWorship"},
                   {"name", "Weekend Worship"},
                   {"start", -60},
                   {"end", 2 * 86400},
                   {"expire", 3 * 86400},
                   {"data", {{"economy", {{"ul", 10}, {"g_rew", kReward}, {"lvls", levels}}}}}}}}};
}

// Reports and the injected fault share this path, so the fault hits exactly the request that the
// reports count.
std::string PutPath(int id) { return "/api/game_events/" + std::to_string(id); }

// The helpers look at the event from separate sides: the lobby's button, the gem balance, and the
// back-end's own record and request journal. A reward counts as paid once when all of them agree.
class WeekendWorship : public DeviceTest {
protected:
    void SetUp() override {
        road = "weekend-worship";
        DeviceTest::SetUp();
        // The title is chosen before Boot; the test confirms it through App::Game() once the app
        // is up.
        UseTitle(Kavelin::GameNames::Halvesta);
    }
    std::filesystem::path ShotFolder() const override {
        return std::filesystem::path(HB_BINARY_DIR) / "screenshots" / "weekend-worship";
    }

    // The back-end's record of the player's progress in the event.
    Json StoredProgress(int eventId) const {
        // Asks the back-end through a client of its own and not through the app, so it tells what
        // was really stored. No answer, a status other than 200, an unreadable body and a body
        // without progress all give a null Json.
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get("/test/game_events/" + std::to_string(eventId) + "/players/" + playerId);
        if (!res || res->status != 200) return Json();
        bool ok = false;
        Json body = engine::ParseJson(res->body, &ok);
        return ok && body.contains("progress") ? body["progress"] : Json();
    }
    ::testing::AssertionResult Fault(const std::string& path, int status) {
        httplib::Client client(backend.Host(), backend.Port());
        // Status 0 selects the DELETE, which takes no path, so Fault("", 0) clears what was
        // injected. Any other status posts a fault: PutPath(7002) with 503 sends the path
        // /api/game_events/7002 and that status.
        auto res = status ? client.Post("/test/faults", engine::Dump(Json{{"path", path}, {"status", status}}),
                                        "application/json")
                          : client.Delete("/test/faults");
        if (!res || res->status != 200) return ::testing::AssertionFailure() << (res ? res->body : "no answer");
        return ::testing::AssertionSuccess();
    }
    // The journal lives in the back-end and survives a restart of the app, so a count that is
    // still 1 afterwards means that the new start sent nothing more.
    std::vector<Json> Reports(int eventId) { return Requests("PUT", PutPath(eventId)); }

    // -1 stands for no player, apart from a real balance of 0.
    static int Gems() { return App::Player() ? App::Player()->gems : -1; }
    // The lobby's pair of event buttons.
    static HVSGameEventButtonUIController* LobbyPair() {
        // The first pair that is active and enabled, or null; pairs on hidden screens are passed
        // over.
        for (auto* pair : engine::Object::FindObjectsOfType<HVSGameEventButtonUIController>())
            if (pair->isActiveAndEnabled()) return pair;
        return nullptr;
    }
    static ZBLGameEventButton* ShownButton() {
        // Looks at the first button of the pair alone. No pair, no button and an inactive button
        // all give null, which the test reads as the event being hidden.
        HVSGameEventButtonUIController* pair = LobbyPair();
        if (!pair || !pair->button1 || !pair->button1->gameObject().activeInHierarchy()) return nullptr;
        return pair->button1.get();
    }
    static std::string Caption() {
        // The placeholder matches none of the captions the test waits for, so it can't end a wait
        // by accident, and it reads clearly in a failure message.
        ZBLGameEventButton* button = ShownButton();
        return button && button->eventText ? button->eventText->text() : "<hidden>";
    }
    // Waits for the lobby's first event button to read `caption`.
    ::testing::AssertionResult LobbyReads(const std::string& caption, double wait = 20.0) {
        // Each poll first closes windows that may cover the lobby, then asks for the caption and
        // for a tappable button. The caption alone could already be right behind another window,
        // and the tap that follows would then miss.
        if (RunUntil(
                [&] {
                    CloseOtherPopups();
                    return Caption() == caption && ShownButton() && Tappable(ShownButton()->gameObject());
                },
                wait))
            return ::testing::AssertionSuccess();
        // Taken before the message is built, so the picture shows the lobby in the state that
        // failed.
        EXPECT_TRUE(Shot("failed-lobby", false));
        return ::testing::AssertionFailure() << "the lobby's event button reads " << Caption() << ", not " << caption
                                             << "; labels: " << VisibleLabels();
    }
    // Once the schedule has come, the event shows nowhere in the lobby.
    ::testing::AssertionResult HiddenAfterTheSchedule() {
        // The button is also hidden before the schedule has arrived, so looking at once would
        // prove nothing. The wait ends when the manager is available and no longer syncing.
        if (!RunUntil(
                [] {
                    GameEventsManager* manager = GameEventsManager::Instance();
                    return manager && manager->isAvailable() && !manager->synching;
                },
                20.0))
            return ::testing::AssertionFailure() << "the schedule never came after the start";
        // Two more seconds give the lobby the chance to show the button if it were going to.
        RunWithIo(2.0);
        if (ShownButton()) return ::testing::AssertionFailure() << "the event button shows " << Caption();
        return ::testing::AssertionSuccess();
    }

    // Gems a mission finished during the coming quiz pays, so the balance can count them.
    struct MissionWatch {
        // The defaults describe no mission at all: with no manager the index stays -1 and the gems
        // 0.
        int index = -1;
        int gems = 0;
    };
    static MissionWatch WatchMission() {
        // To be called before the quiz, because finishing a mission moves the index and the reward
        // can then no longer be read from the current mission. A mission that pays something other
        // than gems leaves `gems` at 0.
        MissionWatch w;
        if (ZBLMissionsManager* missions = ZBLMissionsManager::Instance()) {
            w.index = missions->missionIndex;
            if (missions->CurrentMission() && missions->IsGemReward()) w.gems = missions->CurrentMission()->gemReward;
        }
        return w;
    }
    static int MissionGems(const MissionWatch& w) {
        // A changed index means that the watched mission was finished. Watched at index 4 with 10
        // gems, it returns 10 once the index is 5, and 0 while it is still 4. If there was no
        // manager at the watch, the index differs from -1 later but the gems are 0, so the sum is
        // still right.
        ZBLMissionsManager* missions = ZBLMissionsManager::Instance();
        return missions && missions->missionIndex != w.index ? w.gems : 0;
    }

    // The golden ticket's advertisement at a quiz's start and the review prompt
    // back in the lobby are other roads' windows: they are closed as they come.
    static void CloseOtherPopups() {
        // A button is tapped when it exists, is shown and can be reached. The tap's result is
        // dropped on purpose: callers run this inside polling conditions, so a tap that missed is
        // tried again at the next poll.
        auto closeIfShown = [](const engine::Ref<engine::Button>& close) {
            if (close && close->gameObject().activeInHierarchy() && Tappable(close->gameObject()))
                (void)TapCentreOf(close->gameObject());
        };
        // The same popup has a close button for each of its two promotions; the one on show is
        // tapped and the other is skipped.
        if (auto* ad = Open<KVSubscriptionPopup>()) {
            closeIfShown(ad->goldenTicketPromoCloseButton);
            closeIfShown(ad->silverTicketPromoCloseButton);
        }
        if (auto* review = Open<KVReviewPopup>()) closeIfShown(review->closeButton);
    }

    // Tells that the level complete has come to rest: the window has settled and the next button
    // is enabled, grown to full size (scale above 0.999) and reachable. WinOneQuiz leaves by the
    // home button, but waits for this first so that the card's reveal is over.
    static bool NextReady(HVSLevelComplete& w) {
        return w.settled() && w.postMinigameNextButton && w.postMinigameNextButton->IsInteractable() &&
               w.postMinigameNextButtonParent && w.postMinigameNextButtonParent->localScale().x > 0.999f &&
               Tappable(w.postMinigameNextButton->gameObject());
    }

    // One won quiz from the lobby's play button back to the lobby: the level
    // rises by one. `missionGems` gets what a finished mission paid.
    // With `before` set, the level complete's event row reads it first and
    // counts up to `after` once the card is revealed.
    ::testing::AssertionResult WinOneQuiz(int& missionGems, const std::string& shotPrefix,
                                          const std::string& before = "", const std::string& after = "") {
        // A new-mission window would cover the play button, so it goes first. Here and below, a
        // failed step is returned as it is, which keeps its own message.
        if (auto r = CloseNewMissionPopup(); !r) return r;
        ButtonPlayGame* play = nullptr;
        // The condition stores the button it finds, so the one tapped below is the one that ended
        // the wait.
        if (!RunUntil([&] { return (play = PlayButtonOnScreen()) != nullptr; }, 10.0))
            return ::testing::AssertionFailure() << "no play button; labels: " << VisibleLabels();
        // Mission and level are noted before the quiz starts, since the win changes both.
        const MissionWatch mission = WatchMission();
        const int level = App::Player()->level();
        if (auto r = TapCentreOf(play->gameObject()); !r) return r;
        if (!RunUntil([&] { return ActiveScene() == "Game"; }, 10.0))
            return ::testing::AssertionFailure() << "the game scene never came";
        if (!RunUntil(
                [&] {
                    CloseOtherPopups();
                    return Open<HVSQuestionComplete>() && ButtonLabelled("START QUIZ");
                },
                20.0))
            return ::testing::AssertionFailure() << "no START QUIZ; labels: " << VisibleLabels();
        if (!shotPrefix.empty()) EXPECT_TRUE(Shot(shotPrefix + "-intro"));
        if (auto r = TapLabelled("START QUIZ"); !r) return r;
        if (!shotPrefix.empty()) {
            // The picture waits for the right answer's button, or it could show the question
            // before its answers are there.
            EXPECT_TRUE(RunUntil([] { return RightAnswerButton() != nullptr; }, 15.0));
            EXPECT_TRUE(Shot(shotPrefix + "-question"));
        }
        // `next` receives the label of the button that leads on, and CONTINUE marks the last
        // question. The limit of ten keeps a quiz that never offers CONTINUE from looping forever;
        // the wait for the level complete then reports it.
        for (int q = 0; q < 10; ++q) {
            std::string next;
            if (auto r = AnswerRightUntilNext(next, 15.0); !r) return r;
            if (!shotPrefix.empty() && next == "CONTINUE") EXPECT_TRUE(Shot(shotPrefix + "-last-answer"));
            if (auto r = TapLabelled(next); !r) return r;
            if (next == "CONTINUE") break;
        }
        HVSLevelComplete* w = nullptr;
        if (!RunUntil([&] { return (w = Open<HVSLevelComplete>()) && Tappable(w->pregameOpenButton->gameObject()); },
                      15.0))
            return ::testing::AssertionFailure() << "no level complete; labels: " << VisibleLabels();
        // The level has already risen when this window opens, before a card is chosen.
        if (App::Player()->level() != level + 1)
            return ::testing::AssertionFailure() << "the level went from " << level << " to " << App::Player()->level();
        // Reads the row anew at each call, so the same lambda serves the caption before the reveal
        // and the one it counts up to.
        auto rowCaption = [w] {
            ZBLGameEventButton* b = w->levelCompleteEventDisplay ? w->levelCompleteEventDisplay->buttonDisplay1.get() : nullptr;
            return b && b->eventText && b->gameObject().activeInHierarchy() ? b->eventText->text() : "<hidden>";
        };
        if (!before.empty()) {
            // The cast fails for a null display as well as for one of another class, so both end
            // with this message.
            if (!dynamic_cast<HVSLevelCompleteEventDisplay*>(w->levelCompleteEventDisplay.get()))
                return ::testing::AssertionFailure() << "the level complete has the main quiz's event row";
            // Read before a card is tapped, while the row still has the old count, for example 0/3
            // on the way to 1/3.
            if (rowCaption() != before)
                return ::testing::AssertionFailure() << "the event row reads " << rowCaption() << ", not " << before;
        }
        if (!shotPrefix.empty()) EXPECT_TRUE(Shot(shotPrefix + "-level-complete"));
        if (auto r = TapCentreOf(w->pregameOpenButton->gameObject()); !r) return r;
        if (!RunUntil([&] { return w->gameButtons.size() == 3; }, 5.0))
            return ::testing::AssertionFailure() << "no cards; labels: " << VisibleLabels();
        // The three cards exist at this point; the pause gives them time to take their places
        // before one is tapped.
        RunWithIo(0.4);
        ZBLPickerGameButton* card = w->gameButtons.front().first.get();
        if (!card) return ::testing::AssertionFailure() << "no card";
        if (auto r = TapCentreOf(card->gameObject()); !r) return r;
        if (!RunUntil([&] { return NextReady(*w); }, 20.0))
            return ::testing::AssertionFailure() << "no next button; labels: " << VisibleLabels();
        // The count runs up after the reveal, so it is polled and not compared once.
        if (!after.empty() && !RunUntil([&] { return rowCaption() == after; }, 5.0))
            return ::testing::AssertionFailure() << "the event row reads " << rowCaption() << ", not " << after;
        if (!shotPrefix.empty()) EXPECT_TRUE(Shot(shotPrefix + "-next-quiz"));
        // Going home takes two steps: this button opens the feature menu, and the menu's own home
        // button leaves for the lobby.
        if (auto r = TapButton(w->homeButton); !r) return r;
        KVFeatureMenu* menu = nullptr;
        if (!RunUntil(
                [&] {
                    menu = Open<KVFeatureMenu>();
                    return menu && menu->homeButton && Tappable(menu->homeButton->gameObject());
                },
                5.0))
            return ::testing::AssertionFailure() << "no menu; labels: " << VisibleLabels();
        RunWithIo(0.5);
        if (auto r = TapCentreOf(menu->homeButton->gameObject()); !r) return r;
        if (!RunUntil(
                [&] {
                    CloseOtherPopups();
                    // Both conditions are needed: the scene can be active before its play button
                    // is on screen, and the next quiz starts from that button.
                    return ActiveScene() == "LaunchScene" && PlayButtonOnScreen();
                },
                15.0))
            return ::testing::AssertionFailure() << "not back in the lobby; labels: " << VisibleLabels();
        // Added to the caller's sum, not assigned, so the gems of several quizzes accumulate. The
        // index is compared back in the lobby, after the quiz has fully ended.
        missionGems += MissionGems(mission);
        return ::testing::AssertionSuccess();
    }

    // Taps the lobby's event button and waits for the window with COLLECT.
    WeekendWorshipEventPopup* OpenReadyWindow() {
        // Null means that the event has no button. The checks are EXPECT because ASSERT can't be
        // used in a function that returns a value; a window whose COLLECT never became tappable is
        // therefore still returned, with the failure recorded.
        ZBLGameEventButton* button = ShownButton();
        if (!button) return nullptr;
        EXPECT_TRUE(TapCentreOf(button->gameObject()));
        WeekendWorshipEventPopup* popup = nullptr;
        EXPECT_TRUE(RunUntil(
            [&] {
                popup = Open<WeekendWorshipEventPopup>();
                return popup && popup->collectButton && Tappable(popup->collectButton->gameObject());
            },
            5.0))
            << "no window with COLLECT; labels: " << VisibleLabels();
        return popup;
    }
};

TEST_F(WeekendWorship, CountsLevelsAndPaysTheRewardOnce) {
    PreparedPlayer start;
    start.level = kStartLevel;
    start.coins = 5000;
    start.gems = kStartGems;
    start.device = "an-e2e-weekend-worship";
    ASSERT_NO_FATAL_FAILURE(Prepare(start));
    // The chapter gift of level 13 counts as collected: its window is another road's.
    engine::PlayerPrefs::SetInt(ZBLLevelComplete::lastChapterCollectedKey, kStartLevel + 1);
    // Saved before Boot, so the app finds the value in the preferences when it starts.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The event is scheduled before the first start, so the first schedule the app fetches already
    // holds it.
    ASSERT_TRUE(ScheduleEvents(Schedule(kEventId, 3)));
    ASSERT_TRUE(Boot());
    ASSERT_EQ(App::Game(), Kavelin::GameNames::Halvesta);

    // ---- the lobby meets the event ----
    ASSERT_TRUE(LobbyReads("WEEKEND WORSHIP"));
    ASSERT_TRUE(Shot("01-lobby-button"));

    // ---- three won quizzes count it up ----
    int missionGems = 0;
    const char* captions[] = {"1/3", "2/3", "REWARD"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("quiz " + std::to_string(i + 1));
        // The caption expected before the reveal is the one the previous quiz ended on: 0/3 to
        // 1/3, then 1/3 to 2/3, then 2/3 to REWARD. The lobby itself reads the event's name, not
        // 0/3, until a level has been counted.
        const std::string counted = i == 0 ? "0/3" : captions[i - 1];
        ASSERT_TRUE(WinOneQuiz(missionGems, i == 0 ? "02-quiz" : "", counted, captions[i]));
        ASSERT_TRUE(LobbyReads(captions[i]));
        // The pictures continue the numbering: 03-lobby-1, 04-lobby-2 and 05-lobby-3, with the
        // window following as 06.
        ASSERT_TRUE(Shot("0" + std::to_string(3 + i) + "-lobby-" + std::to_string(i + 1)));
    }
    EXPECT_EQ(App::Player()->level(), kStartLevel + 3);

    // ---- the window: the running form first, as a second player would see it, then COLLECT ----
    WeekendWorshipEventPopup* popup = OpenReadyWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->progressText), "3/3 Levels");
    EXPECT_EQ(TextOf(popup->gemText), std::to_string(kReward));
    // With the reward ready there is no close button, so the player leaves the window by
    // collecting.
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    ASSERT_TRUE(Shot("06-window-collect"));
    const int gemsBefore = Gems();
    // Finished missions may have paid gems during the three quizzes. With them counted, a
    // difference here would mean that the event had paid before COLLECT.
    ASSERT_EQ(gemsBefore, kStartGems + missionGems);
    ASSERT_TRUE(TapCentreOf(popup->collectButton->gameObject()));
    // The balance rises with the tap itself, before the gems have flown, and the button is
    // disabled at once so that a second tap can't collect again.
    EXPECT_EQ(Gems(), gemsBefore + kReward);
    EXPECT_FALSE(popup->collectButton->interactable()) << "COLLECT stays enabled";
    ASSERT_TRUE(RunUntil([&] { return Open<WeekendWorshipEventPopup>() == nullptr; }, 10.0))
        << "the window stayed after the gems flew";
    // The report travels apart from the payment, so the back-end's record is polled; a closed
    // window doesn't prove that it arrived.
    ASSERT_TRUE(RunUntil([&] { return StoredProgress(kEventId).value("rewarded", false); }, 10.0))
        << "the back-end never heard of the reward: " << engine::Dump(StoredProgress(kEventId));
    const std::vector<Json> reports = Reports(kEventId);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(engine::ParseJson(reports[0].value("body", "{}")).value("rewarded", false), true)
        << engine::Dump(reports[0]);
    EXPECT_FALSE(ShownButton()) << "the collected event still shows";
    ASSERT_TRUE(Shot("07-lobby-after-collect"));

    // ---- a restart keeps it hidden and paid once ----
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(HiddenAfterTheSchedule());
    EXPECT_EQ(Gems(), kStartGems + missionGems + kReward);
    EXPECT_EQ(Reports(kEventId).size(), 1u) << "the server's flag needs no second report";

    // ---- a second event whose report fails ----
    ASSERT_TRUE(ScheduleEvents(Schedule(kSecondEventId, 1)));
    // Schedule and fault are both in place before the restart, so the app meets the new event with
    // its report path already failing.
    ASSERT_TRUE(Fault(PutPath(kSecondEventId), 503));
    ASSERT_TRUE(Restart());
    // The player is now at level 15 and this event asks for one level. Counted from the old start
    // at 12 it would read REWARD straight away; the plain name shows that the count began at 15.
    ASSERT_TRUE(LobbyReads("WEEKEND WORSHIP")) << "a new event id counts from the level the player has now";
    ASSERT_TRUE(WinOneQuiz(missionGems, ""));
    // One win meets the single level asked for, so the caption goes directly to REWARD.
    ASSERT_TRUE(LobbyReads("REWARD"));
    popup = OpenReadyWindow();
    ASSERT_NE(popup, nullptr);
    const int gemsBeforeSecond = Gems();
    ASSERT_TRUE(TapCentreOf(popup->collectButton->gameObject()));
    EXPECT_EQ(Gems(), gemsBeforeSecond + kReward);
    ASSERT_TRUE(RunUntil([&] { return Open<WeekendWorshipEventPopup>() == nullptr; }, 10.0));
    // Leaves time for the report to go out and be refused, so the checks below don't pass merely
    // because nothing has been sent yet.
    RunWithIo(2.0);
    // The stand-in answered the report with the injected fault (its journal
    // keeps only the requests its routes answered).
    EXPECT_TRUE(Reports(kSecondEventId).empty());
    EXPECT_FALSE(StoredProgress(kSecondEventId).value("rewarded", false)) << "the fault let the report through";
    // The balance after both rewards; the remaining restarts must leave it exactly here.
    const int paid = Gems();

    // The failed report: hidden after a restart, nothing to collect, reported again at the start.
    ASSERT_TRUE(Restart());
    // The back-end has no reward on record for this event, so what hides it after the restart has
    // to come from the device's own data.
    ASSERT_TRUE(HiddenAfterTheSchedule()) << "a lost report made the reward ready again";
    EXPECT_EQ(Gems(), paid);
    // The journal can't show a report answered by the fault, so the handler's own note of the
    // event it reported again is checked instead.
    EXPECT_EQ(WeekendWorshipEventHandler::resentForEvent, kSecondEventId) << "the start sent no report";
    EXPECT_FALSE(StoredProgress(kSecondEventId).value("rewarded", false));
    ASSERT_TRUE(Shot("08-lobby-report-pending"));

    // The back-end answers again: the next start's report is acknowledged, once.
    ASSERT_TRUE(Fault("", 0));
    // The fault is cleared before the restart because the pending report is sent again at the
    // start.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(HiddenAfterTheSchedule());
    ASSERT_TRUE(RunUntil([&] { return StoredProgress(kSecondEventId).value("rewarded", false); }, 10.0))
        << "the report was never acknowledged";
    // A second report sent after the acknowledgement would reach the journal within these 2 s.
    RunWithIo(2.0);
    ASSERT_EQ(Reports(kSecondEventId).size(), 1u) << "one report a start";
    EXPECT_EQ(engine::ParseJson(Reports(kSecondEventId)[0].value("body", "{}")).value("rewarded", false), true);
    EXPECT_EQ(Gems(), paid);

    // Acknowledged: the server's flag comes back with the schedule and the next start sends nothing more.
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(HiddenAfterTheSchedule());
    RunWithIo(2.0);
    // The value was 7002 when the report was repeated; 0 shows that this start found nothing left
    // to send.
    EXPECT_EQ(WeekendWorshipEventHandler::resentForEvent, 0);
    EXPECT_EQ(Reports(kSecondEventId).size(), 1u);
    EXPECT_EQ(Gems(), paid);

    // Goes through the names recorded during the run, so a picture added to a step above is
    // covered without a change here.
    for (const std::string& step : shots) EXPECT_TRUE(ShotIsThere(step)) << step;
}

}  // namespace
}  // namespace e2e
