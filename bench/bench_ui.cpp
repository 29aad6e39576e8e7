// A 1080 x 1920 screen of 200 widgets: 50 rows inside one vertical group, each
// row a horizontal group of a panel image, a label and a button (a pill image
// with its own label). One label's text changes every frame.
//
//   BM_UiUpdateAndLayout   one frame without drawing: update, layout of the
//                          dirty tree, draw order (what raycasts use)
//   BM_UiFrameOffscreen540 the same frame drawn offscreen at 540 x 960
//   BM_UiRasterOnly540     just the rasteriser on that frame's draw list
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kRows = 50;

struct Screenful {
    std::vector<Text*> labels;
};

GameObject* Node(const std::string& name, GameObject* parent) { return GameObject::Create<RectTransform>(name, parent); }

Screenful BuildScreen() {
    Screenful s;
    GameObject* canvas = Node("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
    GameObject* list = Node("List", canvas);
    auto& lrt = *list->GetComponent<RectTransform>();
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetSizeDelta({0, 0});
    auto& column = list->AddComponent<VerticalLayoutGroup>();
    column.SetPadding({20, 20, 20, 20});
    column.SetSpacing(4);
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = Node("Row" + std::to_string(i), list);
        auto& line = row->AddComponent<HorizontalLayoutGroup>();
        line.SetSpacing(12);
        line.SetChildAlignment(TextAnchor::MiddleLeft);
        line.SetChildForceExpandWidth(false);

        GameObject* panel = Node("Panel", row);
        auto& img = panel->AddComponent<Image>();
        img.SetSprite("shape/rounded_panel");
        img.SetType(Image::Type::Sliced);
        img.SetColor({0.95f, 0.93f, 0.88f, 1});
        auto& pe = panel->AddComponent<LayoutElement>();
        pe.SetPreferredWidth(120);

        GameObject* label = Node("Label", row);
        auto& text = label->AddComponent<Text>();
        text.SetText("Row " + std::to_string(i));
        text.SetFontSize(28);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetColor({0.2f, 0.2f, 0.2f, 1});
        label->AddComponent<LayoutElement>().SetFlexibleWidth(1);
        s.labels.push_back(&text);

        GameObject* button = Node("Button", row);
        auto& pill = button->AddComponent<Image>();
        pill.SetSprite("shape/pill");
        pill.SetType(Image::Type::Sliced);
        pill.SetColor({0.3f, 0.69f, 0.31f, 1});
        button->AddComponent<LayoutElement>().SetPreferredWidth(220);
        GameObject* caption = Node("Caption", button);
        auto& crt = *caption->GetComponent<RectTransform>();
        crt.SetAnchors({0, 0}, {1, 1});
        crt.SetSizeDelta({0, 0});
        auto& ct = caption->AddComponent<Text>();
        ct.SetText("Play");
        ct.SetFontSize(26);
        ct.SetAlignment(TextAnchor::MiddleCenter);
        ct.SetColor({1, 1, 1, 1});
    }
    return s;
}

std::unique_ptr<Engine> MakeEngine() {
    Log::SetEcho(false);
    EngineOptions options;
    options.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    return std::make_unique<Engine>(std::move(options));
}

void ChangeOneLabel(Screenful& s, long frame) {
    s.labels[static_cast<size_t>(frame % kRows)]->SetText("Score " + std::to_string(frame));
}

void BM_UiUpdateAndLayout(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(1080, 1920);
    UiSystem::SetRenderer(nullptr);
    Screenful s = BuildScreen();
    engine->RunFrames(2);  // first layout of everything, outside the measurement
    long frame = 0;
    long rebuilds = LayoutRebuilder::rebuildCount();
    for (auto _ : state) {
        ChangeOneLabel(s, ++frame);
        engine->Step();
    }
    if (LayoutRebuilder::rebuildCount() - rebuilds < static_cast<long>(state.iterations()))
        state.SkipWithError("the changed label did not cause a layout");
    state.counters["graphics"] = static_cast<double>(UiSystem::graphicsInDrawOrder().size());
}
BENCHMARK(BM_UiUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_UiFrameOffscreen540(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(540, 960);
    render::OffscreenRenderer renderer;
    UiSystem::SetRenderer(&renderer);
    Screenful s = BuildScreen();
    engine->RunFrames(2);
    long frame = 0;
    for (auto _ : state) {
        ChangeOneLabel(s, ++frame);
        engine->Step();
    }
    UiSystem::SetRenderer(nullptr);
    state.counters["quads"] = renderer.rasterizer().stats().quads;
}
BENCHMARK(BM_UiFrameOffscreen540)->Unit(benchmark::kMicrosecond);

void BM_UiRasterOnly540(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(540, 960);
    Screenful s = BuildScreen();
    engine->RunFrames(2);
    render::DrawList list;
    UiSystem::BuildDrawList(list);
    render::OffscreenRenderer renderer;
    for (auto _ : state) {
        renderer.BeginFrame(540, 960, Color::black());
        renderer.Submit(list);
        renderer.EndFrame();
    }
    state.counters["commands"] = static_cast<double>(list.size());
}
BENCHMARK(BM_UiRasterOnly540)->Unit(benchmark::kMicrosecond);

}  // namespace
