/*
 * Sets up, for each test, a running scene in which windows can be requested by type and watched
 * frame by frame. SetUp registers a builder for each window type before it loads the scene, then
 * steps one frame and fetches the queue controller and the event recorder through their instances.
 * Type names tie it together: a window's template path is derived from its class, so a
 * registration and a later request meet without a shared table. Tests ask through Show, move time
 * with Step or RunActivation, and read the outcome from Order, Main and events.
 */
#pragma once
// A scene with the window queue controller and the window manager, the small
// test windows registered where the queues look for templates, and a recording
// live-event controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/WordApp.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "tests/support/GameFixture.h"
#include "ui/windows/JNXWindowManager.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/KVWindow.h"
#include "ui/windows/KVWindowBackgroundHandler.h"
#include "ui/windows/MXRWindowSetting.h"
#include "ui/windows/WindowTransitionTween.h"

namespace windows_test {

using BgType = KVWindowBackgroundHandler::KVWindowBackgroundType;

// The flags the main queue reports.
class RecordingEvents : public KavelinEventsController {
public:
    std::vector<bool> states;
    // Replaces the base handling and does not call it, so a report is noted and nothing else
    // happens. Each call adds one entry, so a repeated report would show up as well.
    void OnWindowStateChanged(bool any) override { states.push_back(any); }
};

// The four test windows, plus a blurred one and a plain second window.
struct DarkenWindow : KVWindow {};
struct VignetteWindow : KVWindow {};
struct TransitionWindow : KVWindow {};
struct PlainWindow : KVWindow {};
struct OtherWindow : KVWindow {};
struct BlurWindow : KVWindow {};

// Creates the panel as a child of the window's root and returns it, so the caller can hang the
// title and the transition parts on it.
inline engine::GameObject& Panel(engine::GameObject& root, const char* name, engine::Color colour) {
    engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>(name, &root);
    auto* rect = panel->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({760, 900});
    auto& image = panel->AddComponent<engine::Image>();
    image.SetSprite("shape/rounded_panel/36");
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(colour);
    return *panel;
}

inline void Root(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a size delta of zero make the window exactly as large as
    // its parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
}

// Stores a builder under the window's path; the objects are made when the template is used. The
// arguments are captured by value because the builder outlives this call. The background type has
// an effect only when withSetting is true, since it is written to the setting component.
template <class W>
void RegisterWindow(bool withSetting, BgType type, int transitions) {
    // PlainWindow, for example, ends up as "Prefabs/Windows/PlainWindow": the object name drops
    // the namespace.
    engine::Templates::Register("Prefabs/Windows/" + WindowObjectName(WindowTypeName<W>()),
                                [withSetting, type, transitions](engine::GameObject& root) {
                                    Root(root);
                                    root.AddComponent<W>();
                                    if (withSetting) root.AddComponent<MXRWindowSetting>().backgroundType = type;
                                    engine::GameObject& panel = Panel(root, "Panel", engine::Color(0.96f, 0.93f, 0.85f, 1));
                                    engine::GameObject* title =
                                        engine::GameObject::Create<engine::RectTransform>("Title", &panel);
                                    title->GetComponent<engine::RectTransform>()->SetSizeDelta({700, 160});
                                    auto& text = title->AddComponent<engine::Text>();
                                    text.SetText(WindowObjectName(WindowTypeName<W>()));
                                    text.SetFontSize(64);
                                    text.SetAlignment(engine::TextAnchor::MiddleCenter);
                                    text.SetColor(engine::Color(0.2f, 0.16f, 0.3f, 1));
                                    // Each part carries its own transition, named Part0, Part1 and
                                    // so on. With 0 the window has no transition elements;
                                    // TransitionWindow asks for 3.
                                    for (int i = 0; i < transitions; ++i) {
                                        engine::GameObject* part = engine::GameObject::Create<engine::RectTransform>(
                                            "Part" + std::to_string(i), &panel);
                                        part->AddComponent<WindowTransitionTween>();
                                    }
                                });
}

class WindowsTest : public hbtest::GameTest {
protected:
    // The templates and the scene must be registered before LoadScene, whose builder creates the
    // controller and the recorder that are fetched afterwards.
    void SetUp() override {
        GameTest::SetUp();
        RegisterWindow<DarkenWindow>(true, BgType::DARKEN, 0);
        RegisterWindow<VignetteWindow>(true, BgType::VIGNETTE, 0);
        RegisterWindow<TransitionWindow>(false, BgType::DARKEN, 3);
        RegisterWindow<PlainWindow>(false, BgType::DARKEN, 0);
        RegisterWindow<OtherWindow>(false, BgType::DARKEN, 0);
        RegisterWindow<BlurWindow>(true, BgType::BLUR_EXCLUSIVE, 0);
        engine::SceneManager::RegisterScene("Stage", [](engine::Scene&) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            JNXWindowQueueController::BuildSceneContent();
            engine::GameObject::Create("Events")->AddComponent<RecordingEvents>();
        });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
        controller = JNXWindowQueueController::Instance();
        ASSERT_NE(controller, nullptr);
        // The cast gives null if some other controller is the current instance, so setup fails
        // here and not later in a test that reads states.
        events = dynamic_cast<RecordingEvents*>(KavelinEventsController::Instance());
        ASSERT_NE(events, nullptr);
    }
    // Clears the App statics before the engine is torn down, so the next test does not start with
    // this one's behaviour and configuration. The platform is uninstalled last.
    void TearDown() override {
        App::myBehavior.reset();
        App::config.reset();
        App::created = false;
        EngineTest::TearDown();
        platform::Platform::Uninstall();
    }

    // Goes through the same entry point as the game, so routing applies and the window may land
    // outside the main queue. The result is null when nothing can show it. The raw pointer does
    // not follow destruction; hold it in an engine::Ref to check for that.
    template <class W>
    W* Show(bool showNext = false) {
        return MetaGameBehavior::Current().ShowUGUIMonolith<W>(showNext);
    }
    // Dereferences without a check, so it may be called only while the controller and its main
    // queue exist.
    JNXWindowManager& Main() { return *controller->GetWindowManagerForQueue(JNXWindowQueueController::kMainQueue); }
    KVWindowBackgroundHandler& Background() { return *Main().queue().backgroundHandler; }
    // Names of the main queue's windows, head first.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        // A destroyed window still in the queue is listed as "<gone>", so a stale entry shows up
        // in the comparison instead of being dereferenced.
        for (const auto& w : Main().queue().uguiWindowQueue) names.push_back(w ? w->name() : "<gone>");
        return names;
    }
    // Frames of unscaled time until an activation scheduled now has fired.
    void RunActivation() { Step(10); }

    // Both point to objects owned by the scene and are valid only as long as those live; a test
    // that destroys the controller must not use Main() or Order() afterwards.
    JNXWindowQueueController* controller = nullptr;
    RecordingEvents* events = nullptr;
};

}  // namespace windows_test
