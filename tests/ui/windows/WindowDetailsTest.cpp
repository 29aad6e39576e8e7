// Debug texts of the queues on test devices, templates without a window
// component, and the small presentation parts of windows.
#include "tests/ui/windows/WindowsFixture.h"

#include "core/app/CompanyDevices.h"
#include "engine/ui/controls/Button.h"
#include "ui/windows/AnimatedTransitionUIElement.h"
#include "ui/windows/FadeToBGTag.h"
#include "ui/windows/MXRWindow.h"

namespace windows_test {
namespace {

// The history header is there on every device, but entries are added just on test devices. Entries
// differ in colour by kind: enqueueing, showing, activating and closing.
TEST_F(WindowsTest, OperationsAreLoggedOnlyOnTestDevices) {
    for (bool testDevice : {false, true}) {
        SCOPED_TRACE(testDevice);
        CompanyDevices::Instance()->ReturnType(testDevice);
        Show<PlainWindow>();
        Show<OtherWindow>();
        JNXWindowManager& main = Main();
        const std::string ops = main.DebugOperations();
        // A result of 0 from rfind with start 0 means that the text begins with the header.
        EXPECT_EQ(ops.rfind("\n-= operations history =-<size=9>", 0), 0u);
        // The header opens a size tag but has no colour tag, so a closing colour tag proves that
        // an entry was written.
        const bool logged = ops.find("</color>") != std::string::npos;
        EXPECT_EQ(logged, testDevice);
        if (testDevice) {
            EXPECT_NE(ops.find("\n<color=#23D5F5>"), std::string::npos);
            EXPECT_NE(ops.find(": enqueueing PlainWindow</color>"), std::string::npos);
            EXPECT_NE(ops.find(": enqueueing OtherWindow</color>"), std::string::npos);
            EXPECT_NE(ops.find("<color=#E973EE>"), std::string::npos);
            EXPECT_NE(ops.find(": show window...</color>"), std::string::npos);
            EXPECT_NE(ops.find("<color=#E9991D>"), std::string::npos);
            EXPECT_NE(ops.find(": activating PlainWindow</color>"), std::string::npos);
            // Lists the windows in queue order, the current one first.
            const std::string queued = main.DebugQueuedWindows();
            EXPECT_NE(queued.find("<color=#F37CBE>Current Screen Id: "), std::string::npos);
            EXPECT_NE(queued.find(" MXRWindowManager Queued Windows:<color=#B5DB11>\nPlainWindow\nOtherWindow\n</color>"),
                      std::string::npos);
            EXPECT_NE(queued.find("\n\n\n</size>{end of log}\n\n\n"), std::string::npos);
            // Lets the shown window become active before it is closed, so the close is logged
            // under PlainWindow.
            RunActivation();
            main.CloseCurrentWindow();
            EXPECT_NE(main.DebugOperations().find("<color=#D7F377>"), std::string::npos);
            EXPECT_NE(main.DebugOperations().find(": window closed PlainWindow</color>"), std::string::npos);
            // With windows in the main queue alone, the controller's text for all queues is
            // exactly that queue's text.
            EXPECT_EQ(controller->DebugWindowQueues(), main.DebugQueuedWindows());
        }
        // Drops the entries but keeps the header, so the next pass starts with an empty history.
        main.ClearOps();
        EXPECT_EQ(main.DebugOperations(), "\n-= operations history =-<size=9>");
        main.CloseAllWindows();
        Step(1);
    }
}

// The template builds a bare root, so the MXRWindow has to be added when it is shown. Such a
// window is known by its template name: a second request returns the same object, and the count
// stays at 1 instead of rising to 2.
TEST_F(WindowsTest, ATemplateWithoutAWindowGetsOneAndIsReusedFromTheContainer) {
    engine::Templates::Register("Prefabs/Windows/BareWindow", [](engine::GameObject& root) { Root(root); });
    MXRWindow* window = MetaGameBehavior::Current().ShowUGUIMonolith("BareWindow", false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().name(), "BareWindow");
    EXPECT_EQ(window->MyQueueName(), "queue_main");
    EXPECT_TRUE(window->backButtonCanClose) << "no setting: the back key may close it";
    EXPECT_EQ(MetaGameBehavior::Current().ShowUGUIMonolith("BareWindow", false), window);
    EXPECT_EQ(Main().GetActiveAndQueuedWindowCount(), 1);
    EXPECT_EQ(Main().IsWindowInQueue("BareWindow"), window);
    EXPECT_TRUE(Main().ShowingWindow("BareWindow"));
    EXPECT_FALSE(Main().ShowingWindow(WindowTypeName<PlainWindow>()));
}

TEST_F(WindowsTest, BackgroundTagCopiesTheScenesPictureAfterALoad) {
    // The callback builds the scene's content during the load, so the tagged backdrop does not
    // exist when the copy is created.
    engine::SceneManager::RegisterScene("Pictured", [](engine::Scene&) {
        engine::GameObject* bg = engine::GameObject::Create<engine::RectTransform>("Backdrop");
        bg->SetTag(FadeToBGTag::kBackgroundTag);
        bg->AddComponent<engine::Image>().SetSprite("shape/star");
    });
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Copy");
    // Without this the load would destroy the copy together with the old scene.
    engine::DontDestroyOnLoad(go);
    auto& image = go->AddComponent<engine::Image>();
    go->AddComponent<FadeToBGTag>();
    EXPECT_FALSE(image.hasSprite());
    engine::SceneManager::LoadScene("Pictured");
    Step(2);
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->name, "shape/star");
}

TEST_F(WindowsTest, AnimatedElementFadesAndTiesItsButtonToTheTarget) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Element");
    go->AddComponent<engine::Image>();
    auto& button = go->AddComponent<engine::Button>();
    auto& element = go->AddComponent<AnimatedTransitionUIElement>();
    // No step has passed since the component was added, so both must be set up during
    // AddComponent.
    ASSERT_TRUE(element.canvasGroup);
    ASSERT_TRUE(element.actionToExecute) << "chosen when created";
    // Fades over 0.2 s from alpha 1 to 0. The button follows the target alpha at once, not the
    // running value, so it stops reacting at the start of a fade out and reacts again at the start
    // of a fade in.
    element.FadeTo(0.2f, 1, 0, false);
    EXPECT_FALSE(button.interactable());
    // 0.25 s, just past the fade.
    Step(15);
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha(), 0);
    element.FadeTo(0.2f, 0, 1, false);
    EXPECT_TRUE(button.interactable());
    Step(15);
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha(), 1);
    element.outDelay = 0.5f;
    // The delay of 0.5 s is 30 steps. After 20 steps the alpha is still 1; after 50, or 0.83 s,
    // the delay and the fade are both over.
    element.actionToExecute();  // the level-complete fade waits for outDelay
    Step(20);
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha(), 1);
    Step(30);
    EXPECT_FLOAT_EQ(element.canvasGroup->alpha(), 0);
    element.OnWordRegionLevelComplete();
    EXPECT_FALSE(button.interactable());
}

}  // namespace
}  // namespace windows_test
