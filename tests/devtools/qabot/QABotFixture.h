#pragma once
// The QA bot on a small stage of the main title: an event system, a main
// camera and a portrait canvas drawn through it, on a listed test device
// whose tracking switch is on (or an ordinary device), with every tracked
// event kept with its properties.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "core/util/ScreenCamera.h"
#include "devtools/qabot/AutopilotButton.h"
#include "devtools/qabot/AutopilotManager.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/Button.h"
#include "services/DeviceIdPlugin.h"
#include "services/Tracker.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/support/RecordingTracker.h"

namespace qabot_test {

using harbrook::Autopilot::AutopilotButton;
using harbrook::Autopilot::AutopilotManager;

using DataTracker = hbtest::RecordingTracker;

// A draw source whose uniform draws follow a script (then repeat its last).
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::vector<double> draws) : Random(1), draws_(std::move(draws)) {}

protected:
    int Sample31() override {
        const double d = draws_.empty() ? 0.0 : draws_[std::min(next_, draws_.size() - 1)];
        ++next_;
        return static_cast<int>(d * 2147483647.0);
    }

private:
    std::vector<double> draws_;
    size_t next_ = 0;
};

class QABotTest : public trivia_scene::TriviaSceneTest {
protected:
    virtual bool OnTestDevice() const { return true; }
    // The window queues, for the rules that read the shown window.
    virtual bool WindowQueues() const { return false; }
    void SetUp() override {
        TriviaSceneTest::SetUp();
        // Stamps read the same instant within a frame.
        trivia_scene::FollowFrameClock();
        if (OnTestDevice())
            CompanyDevices::Instance()->deviceIds.emplace_back(DeviceIdPlugin::GetDeviceId(), "qa fixture");
        CompanyDevicesHelper::cached = false;
        CompanyDevices::TrackingAllowed = true;
        TrackerManager::Instance()->addTracker(&events);
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase(WindowQueues());
            camera = &ScreenCamera::CreateMainCamera();
            canvas = trivia_scene::AddPortraitCanvas();
            ScreenCamera::RenderThrough(*canvas->GetComponent<engine::Canvas>(), camera.get());
        });
        Step(2);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&events);
        CompanyDevices::TrackingAllowed = false;
        engine::Random::SetShared(nullptr);
        engine::Time::SetTimeScale(1);
        TriviaSceneTest::TearDown();
    }

    // A manager on its own object, as a run makes it.
    AutopilotManager& Manager() {
        if (!manager) manager = &engine::GameObject::Create("AutopilotManager")->AddComponent<AutopilotManager>();
        return *manager;
    }

    // A full-size child of `parent` with a rectangle, centred at `at` (canvas units).
    static engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 at,
                                   engine::Vector2 size = {300, 120}) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, &parent);
        auto* rect = go->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return *go;
    }
    static engine::Button& AddButton(const std::string& name, engine::GameObject& parent,
                                     engine::Vector2 at = {0, 0}) {
        engine::GameObject& go = Box(name, parent, at);
        auto& image = go.AddComponent<engine::Image>();
        auto& button = go.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        return button;
    }
    // A root canvas drawn through `through` (an overlay with none), on a sorting layer and order.
    static engine::GameObject& AddCanvas(const std::string& name, engine::Camera* through, int order = 0,
                                         const char* layer = nullptr) {
        engine::GameObject* go = trivia_scene::AddPortraitCanvas();
        go->SetName(name);
        auto* c = go->GetComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        if (layer) c->SetSortingLayerName(layer);
        ScreenCamera::RenderThrough(*c, through);
        return *go;
    }
    static engine::Camera& AddCamera(const std::string& name, float depth) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto& c = go->AddComponent<engine::Camera>();
        c.SetDepth(depth);
        c.SetClearFlags(engine::CameraClearFlags::Depth);
        go->AddComponent<ScreenCamera>();
        return c;
    }
    // Lays the canvases out, as a frame does before a tap.
    void Layout() {
        Step(1);
        engine::UiSystem::UpdateLayoutAndOrder();
    }

    int LinesWith(const std::string& part) {
        int n = 0;
        for (const auto& e : log().Entries())
            if (e.message.find(part) != std::string::npos) ++n;
        return n;
    }

    DataTracker events;
    engine::Ref<engine::Camera> camera;
    engine::GameObject* canvas = nullptr;
    engine::Ref<AutopilotManager> manager;
};

}  // namespace qabot_test
