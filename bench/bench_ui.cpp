// A 1080 x 1920 screen of 200 widgets: 50 rows inside one vertical group, each
// row a horizontal group of a panel image, a label and a button (a pill image
// with its own label). One label's text changes every frame.
//
//   BM_UiUpdateAndLayout   one frame without drawing: update, layout of the
//                          dirty tree, draw order (what raycasts use)
//   BM_UiFrameOffscreen540 the same frame drawn offscreen at 540 x 960
//   BM_UiRasterOnly540     just the rasteriser on that frame's draw list
//
// And a long list: 500 rows in a masked scroll view whose recycling list makes
// only the rows in view, scrolled by 7 units every frame.
//
//   BM_UiScrollLongList    one frame of that scroll, without drawing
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
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/controls/RecyclingListView.h"
#include "engine/ui/controls/ScrollRect.h"

namespace {

using namespace engine;

constexpr int kRows = 50;

// Holds the one label per row that the benchmarks change, in row order; the button captions are
// left out. The pointers do not own anything and are valid only while the engine's objects live.
struct Screenful {
    std::vector<Text*> labels;
};

// Every node gets a RectTransform in place of a plain transform, which the callers fetch and use
// unchecked. A null parent makes a root.
GameObject* Node(const std::string& name, GameObject* parent) { return GameObject::Create<RectTransform>(name, parent); }

Screenful BuildScreen() {
    Screenful s;
    GameObject* canvas = Node("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    // The reference size stays 1080 x 1920 in each benchmark. Those that set the screen to 540 x
    // 960 thus use the same tree at half the size.
    canvas->AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
    GameObject* list = Node("List", canvas);
    auto& lrt = *list->GetComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the list fill the canvas.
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
        // Spare width is not shared out among all children but goes to the label, the one child
        // with a flexible width. From 1080 units, 40 of padding, 24 of spacing and the fixed 120
        // and 220 leave 676 for it.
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
        // The button has no layout group, so the caption is stretched over it by its anchors.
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

// The simulated clock advances 1/60 s per step however long the step really takes, so every run
// sees the same frame times. The benchmarks call this before creating any object.
std::unique_ptr<Engine> MakeEngine() {
    Log::SetEcho(false);
    EngineOptions options;
    options.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    return std::make_unique<Engine>(std::move(options));
}

// Walks through the rows in turn: frame 49 changes the last label, frame 50 the first again. The
// frame number in the text makes it differ from what the label showed before, so there is a real
// change to lay out. The frame must not be negative, as it becomes an index.
void ChangeOneLabel(Screenful& s, long frame) {
    s.labels[static_cast<size_t>(frame % kRows)]->SetText("Score " + std::to_string(frame));
}

void BM_UiUpdateAndLayout(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(1080, 1920);
    // With no renderer set, a step does the update and layout but draws nothing.
    UiSystem::SetRenderer(nullptr);
    Screenful s = BuildScreen();
    engine->RunFrames(2);  // first layout of everything, outside the measurement
    long frame = 0;
    // Read after the warm-up frames, so the first layouts do not count towards the check below.
    long rebuilds = LayoutRebuilder::rebuildCount();
    for (auto _ : state) {
        ChangeOneLabel(s, ++frame);
        engine->Step();
    }
    // Requires at least one rebuild per iteration on average. Without this the benchmark could
    // report a very fast time for frames in which nothing was laid out.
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
    // Lets the first layout and drawing of the whole screen happen before timing starts.
    engine->RunFrames(2);
    long frame = 0;
    for (auto _ : state) {
        ChangeOneLabel(s, ++frame);
        engine->Step();
    }
    // The UI system was given the address of a local renderer, which is destroyed before the
    // engine because it was declared later. Detaching it here keeps that address from being used
    // afterwards.
    UiSystem::SetRenderer(nullptr);
    state.counters["quads"] = renderer.rasterizer().stats().quads;
}
BENCHMARK(BM_UiFrameOffscreen540)->Unit(benchmark::kMicrosecond);

void BM_UiRasterOnly540(benchmark::State& state) {
    auto engine = MakeEngine();
    Screen::SetSize(540, 960);
    Screenful s = BuildScreen();
    // The draw list is taken from laid-out widgets, so the frames must run before it is built.
    engine->RunFrames(2);
    render::DrawList list;
    // Captured once and submitted unchanged in every iteration, which leaves update, layout and
    // list building out of the timing.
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

// ---- the long list ----

constexpr int kListRows = 500;
// Together with the spacing of 8 set below, a row takes 128 units. The view is 1720 high, so about
// 13 to 15 rows are at least partly in view out of 500.
constexpr float kRowHeight = 120;
// Small against the 128 units per row: a new row comes into view only about every 18 frames, so
// most frames just move rows already made.
constexpr float kScrollStep = 7;

// Fills a row: its rank, a name and a score, as a leaderboard would.
class Board : public IRecyclingListDataSource {
public:
    int GetItemCount() override { return kListRows; }
    // Finds the texts by child position, so it depends on RowPrototype adding rank, name and score
    // in that order. Index 2 gives "3", "Player 74" and "99654". The score stays positive to the
    // last row: 100000 - 499 * 173 = 13673.
    void SetCell(GameObject& cell, int index) override {
        Transform& t = cell.transform();
        t.GetChild(0)->gameObject().GetComponent<Text>()->SetText(std::to_string(index + 1));
        t.GetChild(1)->gameObject().GetComponent<Text>()->SetText("Player " + std::to_string(index * 37 % 1000));
        t.GetChild(2)->gameObject().GetComponent<Text>()->SetText(std::to_string(100000 - index * 173));
        ++filled;
    }
    // Counts the SetCell calls, from which the benchmark works out how many rows are refilled per
    // frame.
    long filled = 0;
};

// Makes the row that the list copies for its cells. It carries no content, since Board::SetCell
// writes the texts, and the order of its three children is what SetCell relies on.
GameObject* RowPrototype(GameObject* parent) {
    GameObject* row = Node("RowPrototype", parent);
    auto& panel = row->AddComponent<Image>();
    panel.SetSprite("shape/rounded_panel");
    panel.SetType(Image::Type::Sliced);
    panel.SetColor({0.95f, 0.93f, 0.88f, 1});
    auto& line = row->AddComponent<HorizontalLayoutGroup>();
    line.SetPadding({24, 24, 10, 10});
    line.SetSpacing(16);
    line.SetChildAlignment(TextAnchor::MiddleLeft);
    line.SetChildForceExpandWidth(false);
    const char* names[] = {"Rank", "Name", "Score"};
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = Node(names[i], row);
        auto& text = cell->AddComponent<Text>();
        text.SetFontSize(32);
        text.SetAlignment(i == 2 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
        text.SetColor({0.2f, 0.2f, 0.2f, 1});
        auto& e = cell->AddComponent<LayoutElement>();
        // The name takes the width left over between the fixed rank and score columns, so the
        // columns line up from row to row whatever the texts are.
        if (i == 1)
            e.SetFlexibleWidth(1);
        else
            e.SetPreferredWidth(i == 0 ? 90 : 200);
    }
    // The prototype sits under the canvas beside the view, so it is switched off to keep it from
    // showing as a row of its own.
    row->SetActive(false);
    return row;
}

void BM_UiScrollLongList(benchmark::State& state) {
    auto engine = MakeEngine();
    UiSystem::RegisterTypes();  // cells are clones of the prototype
    Screen::SetSize(1080, 1920);
    UiSystem::SetRenderer(nullptr);
    GameObject* canvas = Node("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
    GameObject* view = Node("View", canvas);
    auto& vrt = *view->GetComponent<RectTransform>();
    vrt.SetAnchors({0, 0}, {1, 1});
    // Added to the stretched size, this makes the view 1040 x 1720 on the 1080 x 1920 canvas.
    vrt.SetSizeDelta({-40, -200});
    view->AddComponent<Image>().SetColor({1, 1, 1, 1});
    view->AddComponent<RectMask2D>();
    auto& scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Node("Content", view);
    auto& crt = *content->GetComponent<RectTransform>();
    // The content hangs from the view's top edge by its own top edge. At y = 0 the first row
    // shows, a growing y moves the content up, and extra height extends downwards.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    scroll.SetContent(&crt);
    scroll.SetHorizontal(false);
    // Clamping and no inertia keep the scroll view from adding motion of its own, so the position
    // is the one the loop sets.
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    Board board;
    auto& list = view->AddComponent<RecyclingListView>();
    list.SetCellPrototype(RowPrototype(canvas));
    list.SetCellHeight(kRowHeight);
    list.SetSpacing(8);
    list.SetDataSource(&board);
    // Comes after the prototype, sizes and data source are set, since the rows are made from all
    // of them.
    list.ReloadData();
    engine->RunFrames(2);
    // The largest useful offset, at which the content's bottom meets the view's. It is read after
    // two frames so that both sizes have been laid out.
    const float end = crt.size().y - vrt.size().y;
    // Leaves the rows filled during set-up out of the average.
    const long filledBefore = board.filled;
    float y = 0;
    for (auto _ : state) {
        y += kScrollStep;
        if (y > end) y = 0;  // back to the top: a jump refills every row once
        // Moves the content directly instead of simulating a drag, so no input handling is timed.
        crt.SetAnchoredPosition({0, y});
        engine->Step();
    }
    // Guards against timing an empty list, which would look fast.
    if (list.visibleCellCount() == 0) state.SkipWithError("the list shows no rows");
    state.counters["rows_shown"] = list.visibleCellCount();
    // The counter is divided by the number of iterations: 55 fills in 1000 frames show as 0.055.
    state.counters["fills_per_frame"] =
        benchmark::Counter(static_cast<double>(board.filled - filledBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiScrollLongList)->Unit(benchmark::kMicrosecond);

}  // namespace
