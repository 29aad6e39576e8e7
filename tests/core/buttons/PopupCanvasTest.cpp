// The toggle and the back-key rule against the real main window queue: the
// show-next window comes right after the closing one, and the back rule waits
// while a window is open.
#include <gtest/gtest.h>

#include "core/util/BackButtonSceneController.h"
#include "core/util/ButtonWindowToggle.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MonolithWindows.h"
#include "tests/core/buttons/ButtonsFixture.h"
#include "ui/windows/JNXWindowQueueController.h"

namespace {

using buttons_test::ButtonsTest;
using engine::GameObject;

// A full-screen window; with `withHelpButton`, a help toggle that closes it.
void RegisterWindow(const std::string& type, bool withHelpButton) {
    // The builder runs later, when a window of this type is instantiated, so withHelpButton is
    // captured by value and not by reference.
    engine::Templates::Register(std::string(monolith::kWindowFolder) + type, [withHelpButton](GameObject& root) {
        auto& rect = root.GetOrAddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        root.AddComponent<MXRWindow>();
        if (!withHelpButton) return;
        GameObject* help = GameObject::Create<engine::RectTransform>("Help", &root);
        help->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
        auto& face = help->AddComponent<engine::Image>();
        help->AddComponent<engine::Button>().SetTargetGraphic(&face);
        auto& toggle = help->AddComponent<ButtonWindowToggle>();
        toggle.toggleWindow = KVWindowPool::HELP;
        toggle.closeSelf = true;
        // closeSelf needs a window to act on. Without selfWindow the toggle would ask with
        // show-next false and leave this window open.
        toggle.selfWindow = &root;
    });
}

class PopupCanvasTest : public ButtonsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it starts the engine and loads Stage, the scene in
        // which the queues are then built.
        ButtonsTest::SetUp();
        RegisterWindow("HolderPopup", true);
        RegisterWindow("OtherPopup", false);
        RegisterWindow("KVHelpMenuPopup", false);
        JNXWindowQueueController::BuildSceneContent();
        Step(1);
    }
    // A new head activates after 0.15 s.
    void Activate() { Step(10); }
    static std::string Shown() {
        MXRWindow* current = monolith::Current();
        // With no current window the name is empty, so a failed expectation prints a mismatch
        // instead of dereferencing null.
        return current ? current->gameObject().name() : "";
    }
    // Counts the window on show together with those waiting behind it.
    static int MainCount() { return MXRWindow::GetActiveAndQueuedWindowCountForQueue("queue_main"); }
};

TEST_F(PopupCanvasTest, HelpOpensRightAfterTheWindowThatAskedAndCloses) {
    App::myBehavior->metaGameBehavior.reset();  // the shared window opening
    // This local hides the fixture's recorder of the same name, which returns null for each
    // request and so could not open real windows.
    MetaGameBehavior& meta = MetaGameBehavior::Current();
    ASSERT_NE(meta.ShowUGUIMonolith("HolderPopup", false), nullptr);
    ASSERT_NE(meta.ShowUGUIMonolith("OtherPopup", false), nullptr);
    Activate();
    EXPECT_EQ(Shown(), "HolderPopup");
    EXPECT_EQ(MainCount(), 2);
    EXPECT_EQ(MXRWindow::GetActiveAndQueuedWindowCountForQueue("queue_flyout"), 0);

    // The queue starts as Holder, Other. The show-next request puts Help second, giving Holder,
    // Help, Other, and closing Holder leaves Help, Other. The count is therefore 2 before and
    // after the tap, and Help is current without another step.
    ASSERT_TRUE(Tapped(monolith::Current()->transform().GetPath() + "/Help"));
    EXPECT_EQ(Shown(), "KVHelpMenuPopup");  // ahead of the one that was waiting
    EXPECT_EQ(MainCount(), 2);
    EXPECT_FALSE(LogCount("without CloseWindow"));

    // The new head gets its activation time before it is closed, as a player would see it.
    Activate();
    monolith::Current()->CloseWindow();
    EXPECT_EQ(Shown(), "OtherPopup");
    Activate();
    monolith::Current()->CloseWindow();
    EXPECT_EQ(MainCount(), 0);
}

TEST_F(PopupCanvasTest, BackRuleWaitsWhileAWindowIsOpen) {
    GameObject* go = GameObject::Create("BackKey");
    auto& rule = go->AddComponent<BackButtonSceneController>();
    Step(1);
    meta->activeType = SceneType::Lobby;
    ASSERT_NE(monolith::Show("OtherPopup", false), nullptr);
    // Called before the window has had time to activate, so a window still on its way in already
    // holds the rule back.
    rule.HandleBackAction();
    EXPECT_FALSE(engine::Application::quitRequested());
    Activate();
    monolith::Current()->CloseWindow();
    // The same call now quits with no step in between, so the open window was the one thing
    // stopping it.
    rule.HandleBackAction();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
