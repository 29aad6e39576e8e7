// Window queues: activation timing, request order, topmost queues, closing and
// what the main queue tells the live-event controller.
#include "tests/ui/windows/WindowsFixture.h"

#include "engine/runtime/Time.h"
#include "framework/behaviour/MonolithWindows.h"
#include "social/leagues/LeaguesFlyoutManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "store/screens/GameStoreWindowManager.h"
#include "ui/windows/MXRWindow.h"

namespace windows_test {
namespace {

// Runs the same frame counts at time scale 1 and at 0, so the activation delay has to be counted
// in unscaled time: with scaled time the second pass would never wake the window. The Refs matter
// too, since a Ref turns false once its object is destroyed, which a raw pointer cannot show.
TEST_F(WindowsTest, FirstRequestActivatesAfterTheDelayEvenAtTimeScaleZeroAndTheSecondWaits) {
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        engine::Ref<DarkenWindow> first = Show<DarkenWindow>();
        engine::Ref<PlainWindow> second = Show<PlainWindow>();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(Main().CurrentWindow(), &first->gameObject());
        // The two steps bracket the delay: still asleep after eight frames and awake after nine,
        // so it must be longer than 8/60 s and no longer than 9/60 s.
        Step(8);  // 0.133 s
        EXPECT_FALSE(first->gameObject().activeSelf());
        Step(1);  // 0.15 s
        EXPECT_TRUE(first->gameObject().activeSelf());
        EXPECT_FALSE(second->gameObject().activeSelf());

        MXRWindow::CloseWindow(&first->gameObject());
        // Deactivation is synchronous: the queue has moved on inside the call.
        EXPECT_FALSE(first->gameObject().activeSelf());
        EXPECT_EQ(Main().CurrentWindow(), &second->gameObject());
        ASSERT_TRUE(first) << "destroyed only at the end of the frame";
        EXPECT_TRUE(first->gameObject().markedForDestroy());
        Step(1);
        EXPECT_FALSE(first);
        // The second window gets a full delay of its own, counted from the moment the first one
        // closed and not from its request.
        RunActivation();
        EXPECT_TRUE(second->gameObject().activeSelf());
        MXRWindow::CloseWindow(&second->gameObject());
        Step(1);
        EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 0);
    }
    // The last pass leaves the scale at 0, so it is set back to 1.
    engine::Time::SetTimeScale(1);
}

TEST_F(WindowsTest, ADestroyedWindowIsLoadedAfreshOnTheNextRequest) {
    engine::Ref<PlainWindow> first = Show<PlainWindow>();
    // Kept as a plain number because the object is gone by the time of the comparison. Comparing
    // addresses would prove little, as a new object may be given the old one's memory.
    const int firstId = first->gameObject().GetInstanceID();
    RunActivation();
    first->CloseWindow();
    Step(1);
    ASSERT_FALSE(first);
    PlainWindow* again = Show<PlainWindow>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject().GetInstanceID(), firstId);
    EXPECT_EQ(Main().queue().windows.count(WindowTypeName<PlainWindow>()), 1u) << "cached under the full name";
    EXPECT_EQ(again->gameObject().name(), "PlainWindow") << "the object carries the name without the namespace";
}

struct OrderCase {
    const char* name;
    bool showFirst;  // A is shown with B and C waiting
    bool newType;    // request a type not yet queued (else B again)
    bool showNext;
    // Head first, as Order() returns them.
    std::vector<std::string> expected;
};

// Each case fills the main queue, makes one more request and compares the whole order. With
// DarkenWindow, PlainWindow and VignetteWindow queued, OtherWindow goes to index 1 with showNext
// and to index 3 without it. Activation never runs here, so "shown" means being the head of the
// queue.
TEST_F(WindowsTest, RequestOrderWithAndWithoutShowNext) {
    const OrderCase cases[] = {
        {"showNext goes behind the shown window", true, true, true,
         {"DarkenWindow", "OtherWindow", "PlainWindow", "VignetteWindow"}},
        {"plain request goes to the end", true, true, false,
         {"DarkenWindow", "PlainWindow", "VignetteWindow", "OtherWindow"}},
        {"nothing shown: becomes the head", false, true, true, {"OtherWindow"}},
        {"a waiting type is not added or moved", true, false, true, {"DarkenWindow", "PlainWindow", "VignetteWindow"}},
        {"nor without showNext", true, false, false, {"DarkenWindow", "PlainWindow", "VignetteWindow"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.showFirst) {
            Show<DarkenWindow>();
            Show<PlainWindow>();
            Show<VignetteWindow>();
        }
        // The repeated request is for VignetteWindow, the last of the three. If showNext did move
        // a waiting window, it would land ahead of PlainWindow and the order would differ. The
        // casts give both arms of the conditional one common pointer type.
        MXRWindow* requested = c.newType ? static_cast<MXRWindow*>(Show<OtherWindow>(c.showNext))
                                         : static_cast<MXRWindow*>(Show<VignetteWindow>(c.showNext));
        ASSERT_NE(requested, nullptr);
        EXPECT_EQ(Order(), c.expected);
        if (!c.showFirst) {
            EXPECT_EQ(Main().CurrentWindow(), &requested->gameObject());
        }
        // Empties the queue between cases. The frame after it lets the closed windows be
        // destroyed, so the next case's requests start from nothing.
        Main().CloseAllWindows();
        Step(1);
        EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 0);
    }
}

// Follows two topmost queues from creation to destruction and then opens a third. The index in the
// name and the place in space are counted separately: the index goes back to 0 once no topmost
// queue is left, while depth and offset keep growing.
TEST_F(WindowsTest, TopmostQueuesAreNumberedFromZeroAndEachSitsAboveAllEarlierOnes) {
    Show<PlainWindow>();
    const float mainDepth = Main().CameraDepth();
    const engine::Vector3 mainPos = Main().transform().localPosition();

    engine::Ref<DarkenWindow> a = controller->ShowPopupOnTop<DarkenWindow>();
    engine::Ref<VignetteWindow> b = controller->ShowPopupOnTop<VignetteWindow>();
    ASSERT_TRUE(a && b);
    engine::Ref<JNXWindowManager> q0 = controller->GetWindowManagerForQueue("queue_topmost_0");
    engine::Ref<JNXWindowManager> q1 = controller->GetWindowManagerForQueue("queue_topmost_1");
    ASSERT_TRUE(q0 && q1);
    EXPECT_EQ(q0->gameObject().name(), "JNXWindowManager [queue_topmost_0]");
    EXPECT_FLOAT_EQ(q0->CameraDepth(), mainDepth + 1);
    EXPECT_FLOAT_EQ(q1->CameraDepth(), mainDepth + 2);
    // Each topmost manager sits 6 units further along x than the one before: 6, 12 and, for the
    // one made after both are gone, 18.
    EXPECT_FLOAT_EQ(q0->transform().localPosition().x, mainPos.x + 6);
    EXPECT_FLOAT_EQ(q1->transform().localPosition().x, mainPos.x + 12);
    // Holds the highest index handed out, not a count: two queues give 1, and -1 stands for none.
    EXPECT_EQ(controller->topmostQueue, 1);

    // One wait is enough for both windows, because each is the head of its own queue.
    RunActivation();
    a->CloseWindow();
    Step(1);
    EXPECT_FALSE(q0) << "an emptied topmost queue is destroyed";
    EXPECT_EQ(controller->topmostQueue, 1) << "numbering restarts only when no topmost queue is left";
    b->CloseWindow();
    Step(1);
    EXPECT_FALSE(q1);
    EXPECT_EQ(controller->topmostQueue, -1);

    // The name starts over at queue_topmost_0, but this is the third topmost manager created,
    // hence depth +3 and offset 3 * 6 = 18 below.
    ASSERT_NE(controller->ShowPopupOnTop<DarkenWindow>(), nullptr);
    JNXWindowManager* again = controller->GetWindowManagerForQueue("queue_topmost_0");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->CameraDepth(), mainDepth + 3) << "depths are never reused";
    EXPECT_FLOAT_EQ(again->transform().localPosition().x, mainPos.x + 18);
    EXPECT_NE(controller->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue), nullptr)
        << "the main queue is never destroyed";
}

// Gives three transition elements different exit times and checks that the shortest one decides
// when the window is deactivated. The queue lets go of the window at that moment, although two
// tweens are still running on its children.
TEST_F(WindowsTest, FirstExitToFinishDeactivatesAWindowWithThreeTransitionElements) {
    engine::Ref<TransitionWindow> w = Show<TransitionWindow>();
    RunActivation();
    Step(60);  // entries done
    auto parts = w->gameObject().GetComponentsInChildren<WindowTransitionTween>();
    ASSERT_EQ(parts.size(), 3u);
    // At 60 frames a second 0.1 s is 6 frames and 0.5 s is 30. The checks after frames 5 and 7
    // therefore fall on either side of the first exit, and well before the other two end.
    parts[0]->easeOutDuration = 0.1f;
    parts[1]->easeOutDuration = 0.5f;
    parts[2]->easeOutDuration = 0.5f;
    engine::Ref<WindowTransitionTween> slow(parts[1]);
    // Without this flag the window would be destroyed at the end of the frame that deactivates it,
    // and the checks on it and on its slower part would have nothing to read.
    w->dontDestroyOnDisable = true;  // kept, so it can be looked at afterwards
    w->CloseWindow();
    EXPECT_TRUE(w->gameObject().activeSelf()) << "still playing its exit";
    EXPECT_EQ(Main().CurrentWindow(), &w->gameObject());
    Step(5);
    EXPECT_TRUE(w->gameObject().activeSelf());
    Step(2);  // 0.1 s of exit plus the frame it started in
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->gameObject().activeSelf()) << "the first element's exit closes the window";
    EXPECT_TRUE(engine::Tweens::IsTweening(&slow->transform())) << "the slower exits are still running";
    // Shows that the slow exit was left part way and not jumped to its end.
    EXPECT_GT(slow->transform().localScale().x, 0.1f);
    EXPECT_EQ(Main().CurrentWindow(), nullptr);
}

// Pins the order inside one close: the close action first, then the queue's hook. The action still
// counts the closing window, so it sees 1; it then queues OtherWindow behind it, and the queue
// drops the old head afterwards. In the reverse order the queue would be empty for a moment and
// report false.
TEST_F(WindowsTest, CloseActionRunsBeforeTheQueueHookSoItsWindowIsQueuedFirst) {
    engine::Ref<PlainWindow> a = Show<PlainWindow>();
    RunActivation();
    std::vector<std::string> seen;
    a->Action_OnClose = [&] {
        seen.push_back("close action, queued " + std::to_string(Main().GetActiveAndQueuedWindowCount()));
        Show<OtherWindow>();
    };
    Main().queue().onWindowClosed.Add([&] { seen.push_back("queue hook"); });
    a->CloseWindow();
    EXPECT_EQ(seen, (std::vector<std::string>{"close action, queued 1", "queue hook"}));
    EXPECT_EQ(Order(), (std::vector<std::string>{"OtherWindow"}));
    EXPECT_EQ(events->states, (std::vector<bool>{true})) << "the queue never went empty";
}

// Keeps a window in two ways, by the arguments of the close call and by a flag set during the
// close action. The second case works only if the flag is read after the action has run, so that
// order must hold.
TEST_F(WindowsTest, KeptWindowsSurviveClosingAndAreReused) {
    struct Case {
        const char* name;
        bool keepByClose;   // CloseWindow(obj, true, true)
        bool keepByAction;  // the close action sets dontDestroyOnDisable
    };
    const Case cases[] = {{"kept by the close call", true, false}, {"kept by the close action", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<PlainWindow> w = Show<PlainWindow>();
        RunActivation();
        int actions = 0;
        w->Action_OnClose = [&] {
            ++actions;
            if (c.keepByAction) w->dontDestroyOnDisable = true;
        };
        if (c.keepByClose)
            MXRWindow::CloseWindow(&w->gameObject(), true, true);
        else
            w->CloseWindow();
        // Destruction takes effect at the end of a frame, so a window that was not kept would be
        // gone by now.
        Step(2);
        ASSERT_TRUE(w) << "not destroyed";
        EXPECT_FALSE(w->gameObject().activeSelf());
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 0) << "the queue's hook ran";
        // Pointer equality proves reuse: a freshly loaded window would be another object, since
        // the first one still exists.
        EXPECT_EQ(Show<PlainWindow>(), w.get()) << "the next request reuses it";
        RunActivation();
        EXPECT_TRUE(w->gameObject().activeSelf());
        // The last argument is false this time, so the window is let go and the next case begins
        // with a fresh one.
        MXRWindow::CloseWindow(&w->gameObject(), true, false);
        Step(1);
        EXPECT_FALSE(w);
    }
}

// Switches the object off directly instead of closing it. The close work hangs on the deactivation
// itself, so the action still runs, exactly once, the queue moves on and the object is destroyed;
// the warning is the one difference checked.
TEST_F(WindowsTest, DeactivationWithoutCloseWindowWarnsAndStillClosesCompletely) {
    engine::Ref<PlainWindow> w = Show<PlainWindow>();
    Show<OtherWindow>();
    RunActivation();
    int actions = 0;
    w->Action_OnClose = [&] { ++actions; };
    w->gameObject().SetActive(false);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "MXRWindow: PlainWindow was deactivated without CloseWindow"));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"OtherWindow"}));
    Step(1);
    EXPECT_FALSE(w);
}

TEST_F(WindowsTest, MainQueueTellsTheLiveEventControllerOnlyWhenItStartsAndEmpties) {
    engine::Ref<PlainWindow> a = Show<PlainWindow>();
    Show<OtherWindow>();
    // Checked before any activation has run: the report comes with the first request, and the
    // second request adds none.
    EXPECT_EQ(events->states, (std::vector<bool>{true}));
    EXPECT_EQ(controller->GetActiveAndQueuedWindowCountForQueue("queue_main"), 2) << "the shown window counts";
    EXPECT_EQ(monolith::Count(), 2);
    RunActivation();
    a->CloseWindow();
    EXPECT_EQ(events->states, (std::vector<bool>{true})) << "the next window follows without a report";
    RunActivation();
    // Closes the last window by queue name, without a pointer to it. The queue is now empty, which
    // brings the single false.
    controller->CloseCurrentWindowForQueue("queue_main");
    EXPECT_EQ(events->states, (std::vector<bool>{true, false}));

    // Flyouts never report.
    engine::Ref<DarkenWindow> flyout(MetaGameBehavior::Current().ShowUGUIFlyOut<DarkenWindow>(false));
    ASSERT_TRUE(flyout);
    EXPECT_EQ(flyout->MyQueueName(), "queue_flyout");
    RunActivation();
    flyout->CloseWindow();
    EXPECT_EQ(events->states, (std::vector<bool>{true, false}));
    // An unknown name counts as 0 and creates no queue, as the lookup after it still finds
    // nothing.
    EXPECT_EQ(controller->GetActiveAndQueuedWindowCountForQueue("no_such_queue"), 0);
    EXPECT_EQ(controller->GetWindowManagerForQueue("no_such_queue"), nullptr);
}

// Drops a window while its activation is still pending, once by closing it and once by clearing
// the queue. If the timer were left running it would later wake a window that no queue holds any
// more.
TEST_F(WindowsTest, CancelledActivationNeverWakesADroppedWindow) {
    struct Case {
        const char* name;
        bool closeAll;
    };
    for (const Case& c : {Case{"closed early", false}, Case{"CloseAllWindows", true}}) {
        SCOPED_TRACE(c.name);
        engine::Ref<PlainWindow> kept = Show<PlainWindow>();
        // Keeping the window alive is what makes a late wake-up visible; a destroyed one could not
        // be checked.
        kept->dontDestroyOnDisable = true;
        // Three frames are 0.05 s, well short of the nine that activation takes.
        Step(3);  // the activation is pending
        ASSERT_TRUE(Main().queue().ActivationPending());
        if (c.closeAll)
            Main().CloseAllWindows();
        else
            kept->CloseWindow();
        EXPECT_FALSE(Main().queue().ActivationPending());
        EXPECT_EQ(Main().CurrentWindow(), nullptr) << "a kept window is not held as the current one";
        EXPECT_EQ(Main().GetCurrentWindowSetting(), nullptr);
        // Lets the time pass at which the cancelled activation would have fired.
        RunActivation();
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->gameObject().activeSelf()) << "the dropped window stays asleep";
        EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 0);
        MXRWindow::CloseWindow(&kept->gameObject(), true, false);
        // Removes the kept window, which is already asleep, so that the next case's request cannot
        // reuse it.
        engine::Destroy(&kept->gameObject());
        Step(1);
    }
}

// Adds the managers one at a time and watches which count goes up. Windows go to the leagues
// manager if there is one, then to a store manager that still accepts windows, then to the main
// queue; flyouts go to the leagues flyout manager when it exists.
TEST_F(WindowsTest, RoutingPrefersTheLeaguesAndStoreManagersAndReportsAMissingController) {
    using MXR::Social::Leagues::LeaguesFlyoutManager;
    using MXR::Social::Leagues::LeaguesWindowManager;
    EXPECT_NE(monolith::Show(WindowTypeName<PlainWindow>(), false), nullptr);
    EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 1);

    auto* store = &engine::GameObject::Create("Store")->AddComponent<GameStoreWindowManager>();
    EXPECT_TRUE(store->CanShowWindows);
    ASSERT_NE(Show<OtherWindow>(), nullptr);
    EXPECT_EQ(store->GetActiveAndQueuedWindowCount(), 1) << "the store scene's manager takes it";
    EXPECT_TRUE(store->ShowingWindow<OtherWindow>());
    // The store object is still there, so the flag alone sends the next window back to the main
    // queue, which already holds PlainWindow: 1 + 1 = 2.
    store->CanShowWindows = false;
    ASSERT_NE(Show<DarkenWindow>(), nullptr);
    EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 2) << "a store that closed shows nothing more";

    auto* leagues = &engine::GameObject::Create("Leagues")->AddComponent<LeaguesWindowManager>();
    // The store is opened again so that both managers could take the window; otherwise the check
    // would not show which one has priority.
    store->CanShowWindows = true;
    ASSERT_NE(Show<VignetteWindow>(), nullptr);
    EXPECT_EQ(leagues->GetActiveAndQueuedWindowCount(), 1) << "the leagues manager comes first";
    auto* flyouts = &engine::GameObject::Create("Flyouts")->AddComponent<LeaguesFlyoutManager>();
    ASSERT_NE(MetaGameBehavior::Current().ShowUGUIFlyOut<PlainWindow>(false), nullptr);
    EXPECT_EQ(flyouts->GetActiveAndQueuedWindowCount(), 1);
    // The flyout queue was not even created, so the request never reached the queue controller.
    EXPECT_EQ(controller->GetWindowManagerForQueue("queue_flyout"), nullptr);
    EXPECT_TRUE(events->states == std::vector<bool>{true}) << "stand-alone managers report nothing";
    // With all four gone there is nowhere left to route a request. The explicit list type is
    // needed because the pointers have different classes.
    for (engine::Behaviour* b : std::initializer_list<engine::Behaviour*>{leagues, flyouts, store, controller})
        engine::Destroy(&b->gameObject());
    Step(1);
    EXPECT_EQ(Show<OtherWindow>(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no monolith controller?"));
}

// Asks by string, because the template form needs a real type. The failed load and the failed show
// each log an error, and since nothing enters the queue the live-event controller hears nothing.
TEST_F(WindowsTest, UnknownTypeLogsBothErrorsAndOpensNothing) {
    EXPECT_EQ(MetaGameBehavior::Current().ShowUGUIMonolith("NoSuchWindow", false), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "MXRWindowManager: Could Not GetWindow for type NoSuchWindow!!"));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "MXRWindowManager: Could Not ShowUGUIMonolith for type NoSuchWindow!!"));
    EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 0);
    EXPECT_TRUE(events->states.empty());
}

}  // namespace
}  // namespace windows_test
