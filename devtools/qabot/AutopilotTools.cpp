/*
 * Stateless helpers that tell the bot how to name a control, which camera shows it and whether a
 * tap would reach it. The button test picks candidate graphics and hands the centre of each to the
 * position test, which projects it through the camera and walks the event system's hits in order.
 * The log helpers put a common prefix on their lines, by which the error feed knows the bot's own
 * output.
 */
#include "devtools/qabot/AutopilotTools.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RgbPng.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiSystem.h"

namespace harbrook::Autopilot {

// Recurses up to the missing parent of a top-level object, which gives the empty start of the
// route. Siblings of the same name share one route.
std::string AutopilotTools::GetRoute(const engine::Transform* transform) {
    if (!transform) return {};
    return GetRoute(transform->parent()) + "/" + transform->gameObject().name();
}

engine::Camera* AutopilotTools::GetCamera(const engine::Transform* transform) {
    for (const engine::GameObject* go = transform ? &transform->gameObject() : nullptr; go;) {
        engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>(true);
        if (!canvas) return nullptr;
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera())
            return canvas->worldCamera();
        // The search goes on from the canvas's parent, as starting from the canvas itself would
        // find it again. A top-level canvas has no parent, which ends the loop.
        go = canvas->gameObject().parent();
    }
    return nullptr;
}

namespace {

// The mean of the corners does not depend on the pivot, unlike the transform's position. Corners
// at x 0, 0, 200 and 200 sum to 400 and give 100, even with the pivot on the left edge.
engine::Vector3 CentreOf(const engine::GameObject& go) {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        engine::Vector3 sum{0, 0, 0};
        for (const auto& c : corners) sum = sum + c;
        return sum * 0.25f;
    }
    return go.transform().position();
}

bool IsCanvasRoot(const engine::GameObject* go) {
    const engine::Canvas* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->isRootCanvas();
}

}  // namespace

bool AutopilotTools::RaycastOnButton(engine::GameObject& control, engine::Camera* camera, engine::Vector3* center) {
    std::vector<engine::Graphic*> targets = control.GetComponents<engine::Graphic>();
    // Children count only when the control has no graphic of its own. The first one reached
    // decides, and `center` stays untouched when none is.
    if (targets.empty()) {
        for (engine::Graphic* g : control.GetComponentsInChildren<engine::Graphic>())
            if (&g->gameObject() != &control) targets.push_back(g);
    }
    for (engine::Graphic* target : targets) {
        const engine::Vector3 position = CentreOf(target->gameObject());
        if (!RaycastOnPosition(target->gameObject(), position, camera)) continue;
        if (center) *center = position;
        return true;
    }
    return false;
}

bool AutopilotTools::RaycastOnPosition(const engine::GameObject& target, engine::Vector3 position,
                                       engine::Camera* camera) {
    // Without a camera the position is taken as screen coordinates already.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(position) : position;
    std::vector<engine::RaycastResult> results;
    engine::EventSystem::RaycastAll({screen.x, screen.y}, results);
    if (results.empty()) return false;
    const engine::RaycastResult& top = results.front();
    for (const engine::RaycastResult& result : results) {
        // Hits in the first hit's layer and order may lie before the target: a label followed by
        // its button passes. A popup of order 5 followed by a button of order 0 fails here, as the
        // popup covers it.
        if (result.sortingLayer != top.sortingLayer || result.sortingOrder != top.sortingOrder) return false;
        // Tested before the canvas root check, so a target that is itself a root canvas can still
        // match.
        if (result.gameObject.get() == &target) return true;
        if (IsCanvasRoot(result.gameObject.get())) return false;
    }
    return false;
}

bool AutopilotTools::TakeScreenshot(const std::string& path) { return engine::UiSystem::SaveScreenshot(path); }

std::vector<uint8_t> AutopilotTools::TakeScreenshot() {
    // Without a renderer nothing was drawn; the engine's read would be black.
    if (!engine::UiSystem::renderer()) return {};
    return engine::render::EncodePngRgb(engine::ScreenCapture::ReadScreenPixels());
}

void AutopilotTools::Log(std::string_view message) { engine::Log::Info(std::string(kLogPrefix) + std::string(message)); }

void AutopilotTools::LogError(std::string_view message) {
    engine::Log::Error(std::string(kLogPrefix) + std::string(message));
}

void AutopilotTools::WriteFormatted(bool error, const std::string& message) {
    // This prefix lacks the space that ends kLogPrefix. The error feed compares only
    // "[AUTOPILOT]", so it matches both forms, and a change to that part must be made in all three
    // places.
    const std::string line = "[AUTOPILOT]:" + message;
    if (error) engine::Log::Error(line);
    else engine::Log::Info(line);
}

}  // namespace harbrook::Autopilot
