/*
 * Gives the popup tests one common arrangement and the means to drive it: Pass starts a popup pass
 * on the meta behaviour, and the recording behaviour notes each window that really opened, for
 * Opened or a direct comparison to read. SetUp and Restart both end in Arrange, so a test adds its
 * features, scene and level after either of them. Arrange replaces the player, the meta behaviour
 * and the queue, so whatever a test set on the earlier ones is lost and references to them must be
 * taken again.
 */
#pragma once
// A running main-quiz title whose meta behaviour records the windows it
// opens, a popup queue, a player at level 30 and the deferred start done.
#include <memory>
#include <string>
#include <vector>

#include "core/app/SceneDictator.h"
#include "core/app/WordApp.h"
#include "core/persistence/Player.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "framework/popups/PopupPriorityQueue.h"
#include "tests/framework/FrameworkFixture.h"
#include "engine/resources/Templates.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindow.h"

namespace popups_test {

class RecordingQuiz : public ZBLMetaGameBehavior {
public:
    SceneType scene = SceneType::Lobby;
    std::vector<std::string> opened;

    SceneType getActiveSceneType() const override { return scene; }
    // The real behaviour does the opening, and the name is noted only when a window came back, so
    // a missing template leaves no trace in "opened". The names stand in order of opening, with
    // repeats. This override hides the base class's other overloads, and the using-declaration
    // below brings them back for the calls by window type.
    MXRWindow* ShowUGUIMonolith(const std::string& type, bool showNext) override {
        MXRWindow* window = ZBLMetaGameBehavior::ShowUGUIMonolith(type, showNext);
        if (window) opened.push_back(type);
        return window;
    }
    using MetaGameBehavior::ShowUGUIMonolith;
};

class PopupTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Arrange();
    }
    // The player is held in a static pointer, so it is released here, ahead of the framework's own
    // teardown.
    void TearDown() override {
        App::player.reset();
        FrameworkTest::TearDown();
    }
    // A fresh engine with the same arrangement (for tables of whole passes).
    void Restart() {
        App::player.reset();
        FrameworkTest::TearDown();
        FrameworkTest::SetUp();
        Arrange();
    }
    void Arrange() {
        // The title comes before the economy is dropped, so the economy fetched next is not one
        // kept from another title.
        SetTitle(17);
        App::myGameEcon.reset();
        App::getGameEcon()->dbFtuxLevel = 2;
        App::player = std::make_shared<Player>();
        App::Player()->SetLevel(30);
        meta = std::make_shared<RecordingQuiz>();
        App::getBehavior()->metaGameBehavior = meta;
        WordApp::deferredEventHasFired = true;
        SceneDictator::lastOverlayedScene = SceneType::Game;
        engine::DontDestroyOnLoad(engine::Templates::Instantiate(JNXWindowQueueController::kTemplatePath));
        queue = &engine::GameObject::Create("PopupPriorityQueue")->AddComponent<PopupPriorityQueue>();
        Step(1);
    }
    template <class T>
    T& Feature() {
        // Each call makes a new object, so asking twice for the same type adds a second component
        // and does not return the first.
        return engine::GameObject::Create("Feature")->AddComponent<T>();
    }
    void Pass(bool fromMinimize, const std::string& entry) { meta->ShowAvailablePopups(fromMinimize, entry); }
    static int MainQueueCount() { return MXRWindow::GetActiveAndQueuedWindowCountForQueue("queue_main"); }
    // Compares whole type names and ignores order and count; tests that care about those compare
    // "opened" itself.
    bool Opened(const std::string& type) const {
        for (const auto& t : meta->opened)
            if (t == type) return true;
        return false;
    }

    std::shared_ptr<RecordingQuiz> meta;
    PopupPriorityQueue* queue = nullptr;
};

}  // namespace popups_test
