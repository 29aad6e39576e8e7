// The window mask, objects destroyed on disable and the inert back key.
#include <gtest/gtest.h>

#include "core/util/BackButtonSceneController.h"
#include "core/util/DestroyOnDisable.h"
#include "core/util/DeviceKeypressManager.h"
#include "core/util/UGUIClickableMask.h"
#include "engine/input/TestInput.h"
#include "engine/runtime/Application.h"
#include "tests/core/buttons/ButtonsFixture.h"

namespace {

using buttons_test::ButtonsTest;
using engine::GameObject;

// Taps a mask inside a window, disables a self-destroying object, and exercises back handling both
// by a simulated key press and by direct calls. The press must leave scene loads, the quit flag
// and BackStack untouched, while HandleBackAction called directly reacts to meta->activeType.
// Objects expected to vanish are held through engine::Ref, which tests false once they are
// destroyed. A close hides its object at once and destroys it later, so the tests check activeSelf
// first and the Ref after a Step.
class MaskTest : public ButtonsTest {
protected:
    UGUIClickableMask& MaskIn(GameObject* window) {
        // A null window makes Place fall back to the canvas, which is how a test gets a mask with
        // no window above it.
        GameObject* go = Place(UGUIClickableMask::kTemplatePath, window);
        Step(1);
        return *go->GetComponent<UGUIClickableMask>();
    }
};

TEST_F(MaskTest, WithoutAnActionATapNeitherActsNorCloses) {
    engine::Ref<GameObject> window = MakeWindow("Popup");
    MaskIn(window.get());
    ASSERT_TRUE(Tapped("Canvas/Popup/ClickableMask"));
    // The step gives a delayed destroy time to happen, so a mask that closed its window by mistake
    // would show up in the checks below.
    Step(1);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(MaskTest, ActionRunsThenTheMasksWindowCloses) {
    engine::Ref<GameObject> window = MakeWindow("Popup");
    auto& mask = MaskIn(window.get());
    std::vector<std::string> order;
    // The entry depends on the window's state when the action runs, so one comparison proves both
    // the order and that the window was still open.
    mask.OnClickAction = [&] { order.push_back(window->activeSelf() ? "action while open" : "action after close"); };
    window->GetComponent<MXRWindow>()->Action_OnClose = [&] { order.push_back("closed"); };
    ASSERT_TRUE(Tapped("Canvas/Popup/ClickableMask"));
    EXPECT_EQ(order, (std::vector<std::string>{"action while open", "closed"}));
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(LogCount("without CloseWindow"));
    Step(1);
    EXPECT_FALSE(window);
}

TEST_F(MaskTest, AMaskOutsideAnyWindowClosesItself) {
    auto& mask = MaskIn(nullptr);
    // The Ref is taken before Close, since the mask hides its own object when it finds no window
    // to close.
    engine::Ref<GameObject> go = &mask.gameObject();
    mask.Close();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(LogCount("has no MXRWindow"), 1);
}

TEST_F(ButtonsTest, DestroyOnDisableDestroysItsObjectWhenDisabled) {
    engine::Ref<GameObject> go = GameObject::Create("Temporary");
    go->AddComponent<DestroyOnDisable>();
    Step(1);
    // Surviving a frame while enabled shows that the later loss comes from SetActive(false) and
    // not from merely having the component.
    ASSERT_TRUE(go);
    go->SetActive(false);
    Step(1);
    EXPECT_FALSE(go);
}

// The back key: windows and the scene controller register, nothing runs.
class BackKeyTest : public ButtonsTest {
protected:
    // On a kept object, so it outlives the scene loads it causes.
    void AddSceneController() {
        GameObject* go = GameObject::Create("BackKey");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<BackButtonSceneController>();
        Step(1);
    }
    std::vector<std::string> loaded;
    void WatchLoads() {
        // Added after SetUp has loaded Stage, so that name does not appear in the list.
        engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    }
};

TEST_F(BackKeyTest, PressingTheBackKeyChangesNothing) {
    const SceneType screens[] = {SceneType::Lobby, SceneType::Game, SceneType::Leagues};
    AddSceneController();
    engine::Ref<GameObject> window = MakeWindow("Popup");
    // Setup with a null setting leaves backButtonCanClose true, so the window does not stay open
    // merely because it opted out.
    window->GetComponent<MXRWindow>()->Setup(nullptr, "queue_main");
    WatchLoads();
    for (SceneType screen : screens) {
        meta->activeType = screen;
        engine::testing::PressBack();
        Step(3);
        EXPECT_TRUE(loaded.empty());
        EXPECT_FALSE(engine::Application::quitRequested());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->activeSelf());
        EXPECT_TRUE(DeviceKeypressManager::BackStack.empty());
    }
}

TEST_F(BackKeyTest, SceneRuleQuitsTheLobbyAndLeavesTheGame) {
    AddSceneController();
    // The pointer is used again after LaunchScene has loaded. It stays valid because the
    // controller sits on an object kept across loads.
    auto* rule = engine::Object::FindObjectOfType<BackButtonSceneController>();
    ASSERT_NE(rule, nullptr);
    WatchLoads();

    meta->activeType = SceneType::Leagues;
    rule->HandleBackAction();
    Step(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(engine::Application::quitRequested());

    meta->activeType = SceneType::Game;
    rule->HandleBackAction();
    Step(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"LaunchScene"});
    EXPECT_FALSE(engine::Application::quitRequested());

    // The lobby comes last because the cases before it check that quitRequested is still false.
    meta->activeType = SceneType::Lobby;
    rule->HandleBackAction();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ButtonsTest, FirstValidBackActionRunsFromTheEnd) {
    std::vector<std::string> ran;
    // Traced from the end: the first call drops Gone, whose action is null, then runs and removes
    // Popup, leaving one entry. The second runs Lobby and empties the stack, and the third finds
    // nothing and does nothing.
    DeviceKeypressManager::BackStack = {
        {"Lobby", "HandleBackAction", [&] { ran.push_back("lobby"); }},
        {"Popup", "HandleBackButtonClose", [&] { ran.push_back("popup"); }},
        {"Gone", "Nothing", nullptr},
    };
    EXPECT_EQ(DeviceKeypressManager::FormatAction(DeviceKeypressManager::BackStack[1]), "Popup.HandleBackButtonClose");
    DeviceKeypressManager::DoFirstValidBackAction();
    EXPECT_EQ(ran, std::vector<std::string>{"popup"});
    EXPECT_EQ(DeviceKeypressManager::BackStack.size(), 1u);
    DeviceKeypressManager::DoFirstValidBackAction();
    DeviceKeypressManager::DoFirstValidBackAction();
    EXPECT_EQ(ran, (std::vector<std::string>{"popup", "lobby"}));
    EXPECT_TRUE(DeviceKeypressManager::BackStack.empty());
}

}  // namespace
