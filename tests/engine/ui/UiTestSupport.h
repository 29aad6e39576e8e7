/*
 * Gives UI tests a fixture and free builder functions that work on the engine the fixture
 * currently holds. SetUp puts the shared log, screen and sorting-layer state into a known
 * condition before it creates the engine, and TearDown destroys the engine before it resets the UI
 * system. A test builds a canvas, hangs rects under it, calls Step so that the frame stages run,
 * and then reads positions back through WorldRect.
 */
#pragma once
// A fresh engine per test with the screen at a known size, and small builders
// for canvases and rects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Capture starts before the engine is made, so messages logged during its construction are
        // recorded too.
        log_ = std::make_unique<LogCapture>();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        SortingLayer::Reset();
        engine_ = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the log capture is still in place for anything logged on
        // the way down.
        engine_.reset();
        UiSystem::Reset();
        log_.reset();
    }

    void Step(int frames = 1) { engine_->RunFrames(frames); }
    LogCapture& log() { return *log_; }

private:
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<Engine> engine_;
};

// A screen-space overlay canvas without a scaler (one unit per pixel).
inline GameObject* MakeCanvas(const std::string& name = "Canvas") {
    GameObject* go = GameObject::Create<RectTransform>(name);
    go->AddComponent<Canvas>();
    return go;
}

inline RectTransform& MakeRect(GameObject* parent, const std::string& name, Vector2 anchorMin = {0.5f, 0.5f},
                               Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f},
                               Vector2 anchoredPosition = {0, 0}, Vector2 sizeDelta = {100, 100}) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto& rt = *go->GetComponent<RectTransform>();
    // The size delta is added to the span between the anchors: with equal anchors it is the size
    // itself, while anchors (0, 0) to (1, 1) and a zero delta fill the parent.
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
}

inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    // Each field is compared on its own. A NaN fails the test, since its comparison with the
    // tolerance is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.width - expected.width) <= tolerance &&
        std::fabs(actual.height - expected.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") != expected (" << expected.x << ", " << expected.y
                                         << ", " << expected.width << ", " << expected.height << ")";
}

// The rect's world corners as a bottom-left-origin rect (world = screen points
// under an overlay canvas).
inline Rect WorldRect(const RectTransform& rt) {
    // Corners 0 and 2 are diagonal opposites, bottom left and top right, which is enough for a
    // rect that is not rotated.
    auto c = rt.GetWorldCorners();
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

}  // namespace engine::uitest
