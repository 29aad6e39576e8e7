/*
 * Gives control tests a clean engine and short builders for the objects they poke at. Screen size,
 * sorting layers, UI and input are static state, so they are reset around each test while the
 * engine and log capture are owned by the fixture. Builders stack up: a button is made from a
 * panel, and a panel from a placed rect. Input is only queued, so a test steps frames before it
 * looks at the outcome.
 */
#pragma once
// A fresh engine per test with a 1080x1920 screen, an event system, and
// builders for overlay canvases, panels and buttons (one unit per pixel, so
// screen points are canvas units).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/UiControls.h"

namespace engine::controlstest {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Started before the engine, so that messages from its construction are captured too.
        log_ = std::make_unique<LogCapture>();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        SortingLayer::Reset();
        // Must exist before the event system object below, and before any canvas a test builds.
        engine_ = std::make_unique<Engine>();
        // As the app does: lists clone their rows by type name.
        UiSystem::RegisterTypes();
        UiControls::RegisterTypes();
        InputSystem::RegisterTypes();
        GameObject* es = GameObject::Create("EventSystem");
        events_ = &es->AddComponent<EventSystem>();
    }
    void TearDown() override {
        // The engine goes first, while the log capture is still there to take messages from its
        // shutdown and before the UI and input statics are reset.
        engine_.reset();
        UiSystem::Reset();
        InputSystem::Reset();
        log_.reset();
    }

    void Step(int frames = 1) { engine_->RunFrames(frames); }
    void RunFor(double seconds) { engine_->RunFor(seconds); }
    LogCapture& log() { return *log_; }
    EventSystem& events() { return *events_; }

    static GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create<RectTransform>(name);
        go->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }

    // A rect centred at `center` (canvas units from the bottom-left).
    static RectTransform& MakeRect(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto& rt = *go->GetComponent<RectTransform>();
        // Both anchors on the bottom-left corner make the size delta the full size and the
        // position an offset from that corner. With centre (540, 960) and size (200, 100), the
        // rect covers x 440 to 640 and y 910 to 1010.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        return rt;
    }
    // The same, relative to the parent's centre (for nested rects).
    static RectTransform& MakeChildRect(GameObject* parent, const std::string& name, Vector2 offset, Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto& rt = *go->GetComponent<RectTransform>();
        // Anchors and pivot are left at the defaults of a new rect, which is what makes the offset
        // count from the parent's centre.
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(offset);
        return rt;
    }

    static Image& MakePanel(GameObject* parent, const std::string& name, Vector2 center, Vector2 size) {
        return MakeRect(parent, name, center, size).gameObject().AddComponent<Image>();
    }

    // An image with a button that counts its clicks.
    struct CountingButton {
        Button* button = nullptr;
        Image* image = nullptr;
        // Shared with the click listener, so the count stays valid when this struct is returned,
        // copied or dropped before the button.
        std::shared_ptr<int> clicks = std::make_shared<int>(0);
    };
    static CountingButton MakeButton(GameObject* parent, const std::string& name, Vector2 center,
                                     Vector2 size = {200, 100}) {
        CountingButton b;
        b.image = &MakePanel(parent, name, center, size);
        b.button = &b.image->gameObject().AddComponent<Button>();
        // The pointer is copied for the capture because b is a local; capturing it by reference
        // would dangle after the return.
        auto clicks = b.clicks;
        b.button->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Nothing is handled until frames run, and a press without a matching release stays held for
    // that pointer id.
    static void QueuePointer(InputAction::Kind kind, Vector2 at, int pointer = 0) {
        InputSystem::Queue({kind, at, pointer});
    }

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
    // Not owned by the fixture; set in SetUp and to be used only while the engine is alive.
    EventSystem* events_ = nullptr;
};

// Compares channel by channel, alpha included, and a difference equal to the tolerance still
// passes. At the default, 0.505 matches 0.5 and 0.52 does not; on failure both colours are
// printed.
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 0.01f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") != expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

}  // namespace engine::controlstest
