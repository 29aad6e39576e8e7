// The window close the buttons rely on: close actions before the queue's hook,
// one-shot callbacks, kept and destroyed windows, warnings, tap to close.
#include <gtest/gtest.h>

#include "engine/input/TestInput.h"
#include "engine/ui/Image.h"
#include "tests/core/buttons/ButtonsFixture.h"
#include "ui/windows/MXRWindowSetting.h"

namespace {

using buttons_test::ButtonsTest;
using engine::GameObject;

// Follows a window from close to destruction, with both hooks writing to one shared list so that
// their order can be compared. A close deactivates the object at once, runs Action_OnClose, then
// OnWindowClosed, and the object is gone after a step unless the window is kept. A plain
// SetActive(false) takes the same path but logs a warning.
class WindowCloseTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        go = MakeWindow("Popup");
        window = go->GetComponent<MXRWindow>();
        Step(1);
        window->Action_OnClose = [this] { calls.push_back("close action"); };
        // The hook is handed the closing window, and a different one would leave a telltale entry
        // in the list.
        window->OnWindowClosed = [this](MXRWindow* w) { calls.push_back(w == window.get() ? "queue hook" : "wrong window"); };
    }
    engine::Ref<GameObject> go;
    engine::Ref<MXRWindow> window;
    std::vector<std::string> calls;
};

TEST_F(WindowCloseTest, CloseDeactivatesAtOnceThenDestroys) {
    MXRWindow::CloseWindow(go.get());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"close action", "queue hook"}));
    EXPECT_FALSE(LogCount("without CloseWindow"));
    Step(1);
    EXPECT_FALSE(go);
}

TEST_F(WindowCloseTest, KeptWindowHidesAndFiresItsHooksOnce) {
    // With both flags set the object survives the step that destroys it in the test above.
    MXRWindow::CloseWindow(go.get(), true, true);
    Step(1);
    ASSERT_TRUE(go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(calls.size(), 2u);
    // Shown again and deactivated again: the hooks were one-shot.
    go->SetActive(true);
    // Showing the window clears the mark left by the first close, so the next deactivation is
    // judged afresh.
    EXPECT_FALSE(window->closeWindowCalledBeforeDisable);
    window->CloseWindow();
    Step(1);
    // The second close passes no flags, yet the window survives, so the choice to keep it lasts
    // beyond the call that made it.
    ASSERT_TRUE(go);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(WindowCloseTest, CloseActionMayKeepTheWindow) {
    // Keeping is decided after this action has run. Reading the setting any earlier would destroy
    // the window here.
    window->Action_OnClose = [this] { window->SetDontDestroyOnDisable(true); };
    window->CloseWindow();
    Step(1);
    ASSERT_TRUE(go);
    EXPECT_TRUE(window->DontDestroyOnDisable());
}

TEST_F(WindowCloseTest, DeactivatingWithoutCloseWarnsAndStillCloses) {
    go->SetActive(false);
    EXPECT_EQ(LogCount("Popup was deactivated without CloseWindow"), 1);
    // Both hooks still run, so whoever waits on the queue hook hears of the close even when
    // CloseWindow was skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"close action", "queue hook"}));
    Step(1);
    EXPECT_FALSE(go);
}

TEST_F(WindowCloseTest, ClosingAnObjectWithoutAWindowWarnsAndHidesIt) {
    engine::Ref<GameObject> plain = GameObject::Create("Plain");
    MXRWindow::CloseWindow(plain.get());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_EQ(LogCount("Plain has no MXRWindow"), 1);
    // Null is accepted and merely logged.
    MXRWindow::CloseWindow(nullptr);
    EXPECT_EQ(LogCount("no window object"), 1);
}

TEST_F(WindowCloseTest, SetupTakesTheSettingAndTheQueueName) {
    window->Setup(nullptr, "queue_main");
    EXPECT_TRUE(window->backButtonCanClose);
    EXPECT_EQ(window->MyQueueName(), "queue_main");
    auto& setting = go->AddComponent<MXRWindowSetting>();
    setting.backButtonCanClose = false;
    // A second Setup replaces both the back-button choice and the queue name from the first.
    window->Setup(&setting, "queue_flyout");
    EXPECT_FALSE(window->backButtonCanClose);
    EXPECT_EQ(window->MyQueueName(), "queue_flyout");
    // Setup stores a queue name but does not put the window in that queue, so the count stays 0.
    EXPECT_EQ(MXRWindow::GetActiveAndQueuedWindowCountForQueue("queue_main"), 0);
}

TEST_F(ButtonsTest, TapToCloseWindowClosesOnATapAnywhere) {
    engine::Templates::Register("TapWindow", [](GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        root.AddComponent<MXRWindow>().tapToCloseOnAwake = true;
    });
    engine::Ref<GameObject> window = Place("TapWindow");
    Step(1);
    auto* image = window->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // The template adds no image, so the window made this one itself. It is fully transparent but
    // still receives taps.
    EXPECT_EQ(image->color().a, 0.0f);
    // A point near a corner of the 540 by 960 screen, inside the window because its anchors
    // stretch over the whole canvas.
    auto tap = engine::testing::TapAt({30, 30});
    EXPECT_EQ(tap.clicked, window);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(LogCount("without CloseWindow"));
}

}  // namespace
