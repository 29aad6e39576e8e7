// Offscreen rendering cost of a portrait screen at 540x960: about 200 quads
// (panels, pills, icons) and 50 text runs, as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

// Reported as the share of a 16.7 ms frame one iteration takes.
benchmark::Counter FrameShare() {
    // Rate inverted: seconds per iteration divided by the counter's value.
    return benchmark::Counter(1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Quads and texts are kept apart and merged into drawing order by ToList. The label settings stay
// with them so that a benchmark can lay out a text again in the same style.
struct Screen {
    std::vector<Quad> quads;
    std::vector<TextDraw> texts;
    TextSettings labelSettings;
};

// Builds two background quads, then exactly four quads and one text per row: 202 quads and 50
// texts. ToList relies on this pattern, so a quad added to a row or before the rows means changing
// its arithmetic too.
Screen MakeScreen() {
    Log::SetEcho(false);
    SpriteCache& sprites = SpriteCache::Default();
    Screen s;
    auto quad = [&](Rect r, const char* sprite, Color c, ImageType type) {
        Quad q;
        q.rect = r;
        q.sprite = sprites.Get(sprite);
        q.color = c;
        q.type = type;
        s.quads.push_back(q);
    };
    Quad bg;
    bg.rect = {0, 0, 540, 960};
    bg.color = Color(0.17f, 0.3f, 0.5f);
    s.quads.push_back(bg);
    quad({20, 20, 500, 920}, "shape/rounded_panel", Color(0.96f, 0.95f, 0.92f), ImageType::Sliced);
    s.labelSettings.fontSize = 12;
    s.labelSettings.alignment = TextAnchor::MiddleLeft;
    s.labelSettings.size = {200, 16};
    // 50 rows of a row panel, an icon, a button with its shadow.
    for (int i = 0; i < 50; ++i) {
        // Rows are 16 high at a step of 18, leaving a gap of 2. The last one starts at 30 + 49 *
        // 18 = 912 and ends at 928, inside the panel's lower edge at 940.
        float y = 30 + i * 18.0f;
        quad({30, y, 480, 16}, "shape/rounded_panel/6", Color(1, 1, 1, 0.9f), ImageType::Sliced);
        quad({36, y + 1, 14, 14}, i % 3 ? "shape/coin" : "shape/star", Color::white(), ImageType::Simple);
        // The shadow goes in before the button, which then covers it except for the offset of 2 to
        // the right and 1 down.
        quad({442, y + 2, 60, 14}, "shape/pill", Color(0, 0, 0, 0.2f), ImageType::Sliced);
        quad({440, y + 1, 60, 14}, "shape/pill", Color(0.24f, 0.75f, 0.42f), ImageType::Sliced);
        TextDraw t;
        // Every row has a different text, from "Player 1  1000" to "Player 50  657", so no two
        // layouts are the same.
        t.layout = MakeTextLayout("Player " + std::to_string(i + 1) + "  " + std::to_string(1000 - i * 7), s.labelSettings);
        t.origin = {58, y};
        t.color = Color(0.15f, 0.15f, 0.15f);
        s.texts.push_back(t);
    }
    return s;
}

// Puts each row's text straight after the row's fourth quad, so the text lies over its own panel
// and quads and texts alternate as on a real screen.
DrawList ToList(const Screen& s) {
    DrawList dl;
    size_t t = 0;
    for (size_t i = 0; i < s.quads.size(); ++i) {
        dl.Add(s.quads[i]);
        // Quads 5, 9, 13 and so on up to 201 end a row. The i >= 2 test comes first because i is
        // unsigned: at i = 1, i - 2 would wrap to a huge number whose remainder by 4 is also 3,
        // and a text would be drawn too early.
        if (i >= 2 && (i - 2) % 4 == 3 && t < s.texts.size()) dl.Add(s.texts[t++]);
    }
    return dl;
}

void BM_OffscreenFrame(benchmark::State& state) {
    Screen screen = MakeScreen();
    // The list is built once, so the loop times only the renderer.
    DrawList dl = ToList(screen);
    OffscreenRenderer r;
    for (auto _ : state) {
        r.BeginFrame(540, 960, Color::black());
        r.Submit(dl);
        r.EndFrame();
        benchmark::DoNotOptimize(r.lastFrame());
    }
    // An iteration of 5 ms shows as about 0.3, since a 60 Hz frame lasts 16.7 ms.
    state.counters["frame_share"] = FrameShare();
    state.counters["quads"] = static_cast<double>(screen.quads.size());
    state.counters["texts"] = static_cast<double>(screen.texts.size());
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// The same, with one label laid out again each frame (its text changed).
void BM_OffscreenFrameWithChangingLabel(benchmark::State& state) {
    Screen screen = MakeScreen();
    OffscreenRenderer r;
    int frame = 0;
    for (auto _ : state) {
        screen.texts[7].layout = MakeTextLayout("Score " + std::to_string(frame++), screen.labelSettings);
        // Rebuilt after the label changes so that the frame draws the new layout. The timing
        // therefore includes one text layout and the building of the whole list.
        DrawList dl = ToList(screen);
        r.BeginFrame(540, 960, Color::black());
        r.Submit(dl);
        r.EndFrame();
        benchmark::DoNotOptimize(r.lastFrame());
    }
    state.counters["frame_share"] = FrameShare();
}
BENCHMARK(BM_OffscreenFrameWithChangingLabel)->Unit(benchmark::kMillisecond);

void BM_TextLayoutWrapped(benchmark::State& state) {
    TextSettings s;
    s.fontSize = 22;
    s.size = {400, 200};
    // The benchmark argument, 0 or 1, switches best fit; both runs share the same text, box and
    // size limits, so their difference is the cost of fitting.
    s.bestFit = state.range(0) != 0;
    s.minSize = 10;
    s.maxSize = 40;
    // Long enough to wrap in the box, with tags so that parsing the markup is part of the cost.
    const std::string text = "Answer <b>ten</b> questions in a row and win <color=#D4860B>250 coins</color> today!";
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(text, s));
}
BENCHMARK(BM_TextLayoutWrapped)->Arg(0)->Arg(1)->ArgNames({"best_fit"})->Unit(benchmark::kMicrosecond);

void BM_CaptureToPng(benchmark::State& state) {
    Screen screen = MakeScreen();
    OffscreenRenderer r;
    r.BeginFrame(540, 960, Color::black());
    r.Submit(ToList(screen));
    r.EndFrame();
    // The frame is drawn once above; each iteration reads it back and encodes it, so both costs
    // are in the figure.
    for (auto _ : state) benchmark::DoNotOptimize(EncodePng(r.Capture()));
}
BENCHMARK(BM_CaptureToPng)->Unit(benchmark::kMillisecond);

}  // namespace
