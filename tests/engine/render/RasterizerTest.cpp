/*
 * Draws tiny scenes through the offscreen renderer and checks the captured pixels, singly or by
 * counting them. Render runs one complete frame on a renderer of its own, so draws made through it
 * share no clip or picture with one another. Shapes that fall on whole pixels are compared
 * exactly, while soft edges, blends and interpolated colours get a tolerance. Coordinates start at
 * the top left and y grows downwards. Most scenes are white on opaque black, which lets the red
 * byte be read directly as coverage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

// The default canvas has 40 * 40 = 1600 pixels, the total that many counts below are measured
// against.
Image Render(const DrawList& dl, int w = 40, int h = 40, Color clear = Color::black()) {
    OffscreenRenderer r;
    r.BeginFrame(w, h, clear);
    r.Submit(dl);
    r.EndFrame();
    return r.Capture();
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything. Each true
// result adds one.
int CountWhere(const Image& img, bool (*pred)(const uint8_t*)) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += pred(img.at(x, y));
    return n;
}

// Ignores alpha, which is 255 everywhere on an opaque background. A faintly covered edge pixel
// counts as lit; comparing this count with that of Full reveals soft edges.
bool Lit(const uint8_t* p) { return p[0] > 0 || p[1] > 0 || p[2] > 0; }
bool Full(const uint8_t* p) { return p[0] == 255; }

// Builds a texture one texel high with a texel per colour, so its width and aspect ratio follow
// from the length of the list.
std::shared_ptr<Texture> Strip(std::vector<Color> colours) {
    Image img(static_cast<int>(colours.size()), 1);
    for (size_t i = 0; i < colours.size(); ++i) img.SetPixel(static_cast<int>(i), 0, colours[i]);
    return Texture::FromImage(img);
}

}  // namespace

TEST(Rasterizer, RectsCoverTheirPixelsWithSoftFractionalEdges) {
    DrawList dl;
    dl.AddRect({5, 5, 10, 4}, Color::white());
    Image img = Render(dl);
    EXPECT_EQ(CountWhere(img, Lit), 40);
    // Both counts are 10 * 4, so no pixel of the rect is partly covered and none outside it is
    // touched.
    EXPECT_EQ(CountWhere(img, Full), 40);
    EXPECT_EQ(img.at(5, 5)[0], 255);
    EXPECT_EQ(img.at(4, 5)[0], 0);
    EXPECT_EQ(img.at(15, 5)[0], 0);

    DrawList half;
    // Spans 5.5 to 15.5: columns 5 and 15 are half covered and come out near 128, columns 6 to 14
    // are full, and 16 is untouched.
    half.AddRect({5.5f, 5, 10, 4}, Color::white());
    Image h = Render(half);
    EXPECT_NEAR(h.at(5, 6)[0], 128, 2);
    EXPECT_EQ(h.at(6, 6)[0], 255);
    EXPECT_NEAR(h.at(15, 6)[0], 128, 2);
    EXPECT_EQ(h.at(16, 6)[0], 0);
}

TEST(Rasterizer, AlphaBlendsOverAndCaptureIsStraightAlpha) {
    DrawList dl;
    dl.AddRect({0, 0, 10, 10}, Color(1, 1, 1, 0.5f));
    dl.AddRect({10, 0, 10, 10}, Color(1, 0, 0, 0.5f));
    // Red over black first gives 128. Blue at half opacity then halves that to 64 and adds 128 of
    // its own, so the order of these two rects matters.
    dl.AddRect({10, 0, 10, 10}, Color(0, 0, 1, 0.5f));
    Image img = Render(dl, 20, 10);
    EXPECT_NEAR(img.at(2, 2)[0], 128, 1);
    EXPECT_EQ(img.at(2, 2)[3], 255);
    EXPECT_NEAR(img.at(12, 2)[0], 64, 1);   // red under blue
    EXPECT_NEAR(img.at(12, 2)[2], 128, 1);

    DrawList onClear;
    onClear.AddRect({0, 0, 4, 4}, Color(1, 0, 0, 0.5f));
    Image c = Render(onClear, 4, 4, Color::clear());
    // Blending onto a clear background leaves red scaled by its alpha. The capture has to divide
    // that out again: full red at half alpha, not half red at half alpha.
    EXPECT_EQ(c.at(1, 1)[0], 255);
    EXPECT_NEAR(c.at(1, 1)[3], 128, 1);
}

TEST(Rasterizer, ClipRectsNestByIntersectionAndPopBack) {
    // A pushed clip narrows the current one. In the nested case x runs from 15 to 20 and y from 10
    // to 13, so 5 * 3 = 15 pixels stay lit, and one pop brings back the first clip's 100. An empty
    // intersection must draw nothing, not lift the clip, and pops beyond the last push are
    // ignored.
    struct Case {
        const char* what;
        std::vector<Rect> pushes;
        int pops;
        int expect;  // lit pixels of a full-screen rect drawn afterwards
    } cases[] = {
        {"none", {}, 0, 1600},
        {"one", {{10, 10, 10, 5}}, 0, 50},
        {"nested", {{10, 10, 10, 10}, {15, 5, 20, 8}}, 0, 15},
        {"popped", {{10, 10, 10, 10}, {15, 5, 20, 8}}, 1, 100},
        {"disjoint", {{0, 0, 5, 5}, {20, 20, 5, 5}}, 0, 0},
        {"extra pops", {{0, 0, 5, 5}}, 3, 1600},
        {"outside", {{-50, -50, 10, 10}}, 0, 0},
        {"larger than screen", {{-50, -50, 500, 500}}, 0, 1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList dl;
        for (const Rect& r : c.pushes) dl.PushClipRect(r);
        for (int i = 0; i < c.pops; ++i) dl.PopClipRect();
        // Reaches past all four sides of the canvas, so the number of lit pixels depends on the
        // clip and the screen alone.
        dl.AddRect({-5, -5, 60, 60}, Color::white());
        EXPECT_EQ(CountWhere(Render(dl), Lit), c.expect);
    }
    // Clips left open do not leak into the next list.
    OffscreenRenderer r;
    r.BeginFrame(40, 40, Color::black());
    DrawList open;
    open.PushClipRect({0, 0, 1, 1});
    r.Submit(open);
    DrawList full;
    full.AddRect({0, 0, 40, 40}, Color::white());
    r.Submit(full);
    r.EndFrame();
    EXPECT_EQ(CountWhere(r.Capture(), Lit), 1600);
}

TEST(Rasterizer, SlicedSpritesKeepCornersAndStretchTheMiddle) {
    auto panel = MakeShapeSprite("shape/rounded_panel");  // radius 24
    auto draw = [&](Rect r) {
        DrawList dl;
        dl.AddSprite(r, panel, Color::white(), ImageType::Sliced);
        return Render(dl, 300, 200);
    };
    // With corners of 24, the bottom right one starts at 80 - 24 = 56 and 60 - 24 = 36 in the
    // small panel, and at 236 and 156 in the big one.
    Image small = draw({0, 0, 80, 60}), big = draw({0, 0, 260, 180});
    ASSERT_EQ(Crop(small, 0, 0, 24, 24).pixels, Crop(big, 0, 0, 24, 24).pixels);  // top-left corner
    EXPECT_EQ(Crop(small, 56, 36, 24, 24).pixels, Crop(big, 236, 156, 24, 24).pixels);  // bottom-right
    // Corners are drawn one texel per pixel: white over black shows the sprite's alpha.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(big.at(x, y)[0], panel->texture->at(x, y)[3]) << x << "," << y;
    EXPECT_EQ(big.at(130, 90)[0], 255);
    EXPECT_EQ(big.at(130, 0)[0], 255);  // straight edge, not rounded

    // Smaller than its borders: they shrink together, so a small pill is still round.
    auto pill = MakeShapeSprite("shape/pill");
    DrawList dl;
    dl.AddSprite({0, 0, 40, 16}, pill, Color::white(), ImageType::Sliced);
    Image tiny = Render(dl);
    // The corner pixel lies outside the rounded end and stays nearly dark, while the middle of the
    // left side touches the curve and is clearly lit.
    EXPECT_LT(tiny.at(0, 0)[0], 40);
    EXPECT_EQ(tiny.at(20, 8)[0], 255);
    EXPECT_GT(tiny.at(0, 8)[0], 100);

    // Simple drawing of the same sprite scales its corners with it.
    DrawList simple;
    simple.AddSprite({0, 0, 260, 180}, panel, Color::white(), ImageType::Simple);
    // In the sliced panel this point is about 16 from the corner's centre at 24, 24 and so inside
    // the radius. Stretched with the whole sprite, the corner grows until the point falls outside
    // it.
    EXPECT_LT(Render(simple, 300, 200).at(12, 12)[0], 128);
}

TEST(Rasterizer, FilledImagesShowTheirShare) {
    // Between lit and dark a strip is left unchecked where the fill edge runs and pixels may be
    // partly covered. Origin 0 means left, bottom or six o'clock depending on the method; 1 is
    // right or top, and 2 is twelve o'clock for the radial fill. The full case has an empty dark
    // area, so nothing is checked against it.
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Rect lit;    // fully lit area
        Rect dark;   // area left alone
    } cases[] = {
        {"left quarter", FillMethod::Horizontal, 0, 0.25f, true, {0, 0, 10, 40}, {11, 0, 29, 40}},
        {"right quarter", FillMethod::Horizontal, 1, 0.25f, true, {30, 0, 10, 40}, {0, 0, 29, 40}},
        {"bottom half", FillMethod::Vertical, 0, 0.5f, true, {0, 20, 40, 20}, {0, 0, 40, 19}},
        {"top half", FillMethod::Vertical, 1, 0.5f, true, {0, 0, 40, 20}, {0, 21, 40, 19}},
        // From six o'clock clockwise on screen: towards nine o'clock.
        {"radial cw", FillMethod::Radial360, 0, 0.25f, true, {2, 22, 16, 16}, {22, 2, 16, 36}},
        {"radial ccw", FillMethod::Radial360, 0, 0.25f, false, {22, 22, 16, 16}, {2, 2, 16, 36}},
        {"radial from top, half", FillMethod::Radial360, 2, 0.5f, true, {22, 2, 16, 36}, {2, 2, 16, 36}},
        {"full", FillMethod::Radial360, 0, 1.0f, true, {0, 0, 40, 40}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quad q;
        q.rect = {0, 0, 40, 40};
        q.type = ImageType::Filled;
        q.fillMethod = c.method;
        q.fillOrigin = c.origin;
        q.fillAmount = c.amount;
        q.fillClockwise = c.clockwise;
        DrawList dl;
        dl.Add(q);
        Image img = Render(dl);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Tests the pixel's centre, which never falls on the whole-number borders of these
                // areas.
                if (c.lit.Contains({x + 0.5f, y + 0.5f})) {
                    ASSERT_EQ(img.at(x, y)[0], 255) << x << "," << y;
                }
                if (c.dark.Contains({x + 0.5f, y + 0.5f})) {
                    ASSERT_EQ(img.at(x, y)[0], 0) << x << "," << y;
                }
            }
        int lit = CountWhere(img, Lit);
        // Lit also counts partly covered pixels along the fill edge. The slack of 40 is one full
        // row or column of the canvas.
        EXPECT_NEAR(lit, 1600 * c.amount, 40);
    }
    Quad none;
    none.rect = {0, 0, 40, 40};
    none.type = ImageType::Filled;
    // A zero amount has to leave the canvas untouched, without even a faint line at the origin.
    none.fillAmount = 0;
    DrawList dl;
    dl.Add(none);
    EXPECT_EQ(CountWhere(Render(dl), Lit), 0);
}

TEST(Rasterizer, RotationIsCounterClockwiseAboutThePivot) {
    Quad bar;
    bar.rect = {20, 18, 16, 4};  // to the right of the pivot
    bar.pivot = {20, 20};
    // The bar covers x 20 to 36 and y 18 to 22. A quarter turn to the left about its left end
    // moves it to x 18 to 22 and y 4 to 20. A turn the wrong way would light 20, 28, and no turn
    // at all would light 28, 20.
    bar.rotation = 90;
    bar.color = Color::white();
    DrawList dl;
    dl.Add(bar);
    Image img = Render(dl);
    // Now above the pivot, pointing up.
    EXPECT_EQ(img.at(20, 10)[0], 255);
    EXPECT_EQ(img.at(19, 6)[0], 255);
    EXPECT_EQ(img.at(20, 28)[0], 0);
    EXPECT_EQ(img.at(28, 20)[0], 0);
    // The area stays 16 * 4 = 64; the slack allows for extra pixels brushed by the edges.
    EXPECT_NEAR(CountWhere(img, Lit), 64, 12);

    bar.rotation = 45;
    DrawList diag;
    diag.Add(bar);
    Image d = Render(diag);
    // This pixel's centre is 4.5 right of and 4.5 above the pivot, about 6.4 along the axis of the
    // 16 long bar. The next check looks at its mirror image below.
    EXPECT_GT(d.at(24, 15)[0], 200);  // up and to the right
    EXPECT_EQ(d.at(24, 25)[0], 0);
    int partial = CountWhere(d, [](const uint8_t* p) { return p[0] > 0 && p[0] < 255; });
    EXPECT_GT(partial, 4);  // soft diagonal edges
}

TEST(Rasterizer, SpritesAreSampledBilinearlyAndTinted) {
    auto strip = Strip({Color::black(), Color::white()});
    Quad q;
    // Two texels stretched over 20 pixels have their centres at 5 and 15. Colour is constant
    // outside those and ramps between them.
    q.rect = {0, 0, 20, 1};
    q.texture = strip;
    DrawList dl;
    dl.Add(q);
    Image img = Render(dl, 20, 1);
    EXPECT_EQ(img.at(0, 0)[0], 0);
    EXPECT_EQ(img.at(19, 0)[0], 255);
    for (int x = 1; x < 20; ++x) EXPECT_GE(img.at(x, 0)[0], img.at(x - 1, 0)[0]);
    // The pixel's centre is 10.5, so it is (10.5 - 5) / 10 of the way to white: 0.55 * 255 is
    // about 140.
    EXPECT_NEAR(img.at(10, 0)[0], 140, 20);

    // The uv rect picks the right half; the tint multiplies.
    Quad right;
    right.rect = {0, 0, 8, 8};
    right.texture = Strip({Color::red(), Color::white()});
    // The uv rect starts exactly on the border between the two texels, where plain bilinear
    // sampling would mix in half of the red one. Sampling has to be held inside the rect. Red has
    // no green in it, so a leak would lower the green value at the left edge.
    right.uv = {0.5f, 0, 0.5f, 1};
    right.color = Color(0, 1, 0, 1);
    DrawList t;
    t.Add(right);
    Image g = Render(t, 8, 8);
    EXPECT_EQ(g.at(4, 4)[0], 0);
    EXPECT_EQ(g.at(4, 4)[1], 255);
    EXPECT_EQ(g.at(0, 0)[1], 255);  // no red bleeding in from the left half
}

TEST(Rasterizer, PreserveAspectFitsTheSpriteCentred) {
    Quad q;
    q.rect = {0, 0, 40, 40};
    q.texture = Strip({Color::white(), Color::white()});  // 2:1
    // A 2:1 picture in a 40 by 40 rect becomes 40 by 20 and is centred, which puts it on rows 10
    // to 29.
    q.preserveAspect = true;
    DrawList dl;
    dl.Add(q);
    Image img = Render(dl);
    EXPECT_EQ(CountWhere(img, Lit), 40 * 20);
    EXPECT_EQ(img.at(20, 5)[0], 0);
    EXPECT_EQ(img.at(20, 15)[0], 255);
    EXPECT_EQ(img.at(20, 35)[0], 0);
}

TEST(Rasterizer, TextUsesItsColoursEffectsAndStaysInItsRect) {
    TextSettings s;
    s.fontSize = 24;
    s.size = {200, 40};
    DrawList dl;
    TextDraw t;
    t.layout = MakeTextLayout("Hi <color=#00FF00>go</color>", s);
    t.origin = {10, 10};
    t.color = Color::red();
    dl.Add(t);
    Image img = Render(dl, 220, 60);
    int red = 0, green = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            if (!Lit(p)) continue;
            // The layout's bounds are relative to the origin, hence the added 10. Two spare pixels
            // are allowed on the right side alone.
            EXPECT_TRUE(x >= 10 && y >= 10 && x < 10 + t.layout->bounds.xMax() + 2 && y < 10 + t.layout->bounds.yMax());
            EXPECT_EQ(p[2], 0);
            // On black, soft glyph edges darken the colour without changing its hue, so each lit
            // pixel belongs to one run. A pixel holding both red and green would count for
            // neither.
            red += p[0] > 0 && p[1] == 0;
            green += p[1] > 0 && p[0] == 0;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(green, 40);

    // A shadow adds ink below and right; the text's alpha scales tagged runs too.
    TextDraw shadowed = t;
    shadowed.color = Color(1, 0, 0, 0.5f);
    shadowed.effects.push_back({{3, 3}, Color::white(), false, true});
    DrawList sd;
    sd.Add(shadowed);
    Image s2 = Render(sd, 220, 60);
    EXPECT_GT(CountWhere(s2, Lit), CountWhere(img, Lit));
    // Pixels with no red belong to the green run and are untouched by the white shadow, which
    // would add red. At half alpha their green can reach 255 / 2, about 128, so a tagged colour
    // that ignored the text's alpha would go past the limit of 130.
    int maxGreen = 0;
    for (int y = 0; y < s2.height; ++y)
        for (int x = 0; x < s2.width; ++x)
            if (s2.at(x, y)[0] == 0) maxGreen = std::max<int>(maxGreen, s2.at(x, y)[1]);
    EXPECT_LE(maxGreen, 130);
}

TEST(Rasterizer, OddInputNeverCrashes) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Rect rects[] = {{nan, 0, 10, 10}, {0, 0, inf, 10}, {-inf, -inf, inf, inf}, {0, 0, -5, 10},
                    {-1e30f, -1e30f, 2e30f, 2e30f}, {1e9f, 1e9f, 10, 10}};
    auto strip = Strip({Color::red(), Color::blue()});
    // These combinations have no meaningful picture, so nothing is checked about the pixels. The
    // loop passes when each frame completes.
    for (const Rect& r : rects) {
        for (float rot : {0.0f, 33.0f, nan}) {
            DrawList dl;
            Quad q;
            q.rect = r;
            q.rotation = rot;
            q.pivot = {nan, 3};
            q.texture = strip;
            q.uv = {-3, 5, 40, -2};
            dl.Add(q);
            // A clip made of NaN is pushed and popped between two draws, so it must neither crash
            // the rasterizer nor unbalance the clip stack.
            dl.PushClipRect({nan, nan, nan, nan});
            dl.AddRect(r, Color::white());
            dl.PopClipRect();
            Render(dl, 8, 8);
        }
    }
    DrawList huge;
    huge.AddRect({-1e30f, -1e30f, 2e30f, 2e30f}, Color::white());
    // An enormous but finite rect is valid input: it has to be cut to the canvas and fill all 64
    // pixels, not be thrown out with the odd ones.
    EXPECT_EQ(CountWhere(Render(huge, 8, 8), Full), 64);
    TextDraw empty;  // no layout
    DrawList dl;
    dl.Add(empty);
    Render(dl, 8, 8);
}

TEST(Rasterizer, MissingSpriteShowsTheCheckerPlaceholder) {
    Log::SetEcho(false);
    DrawList dl;
    dl.AddSprite({0, 0, 32, 32}, MakePlaceholderSprite("x"));
    Image img = Render(dl, 32, 32);
    // The two sample points, 8 pixels apart, lie in squares of different colour. Magenta has no
    // green, so a green value of 128 in the second tells the grey square apart.
    EXPECT_EQ(img.GetPixel(2, 2), Color(1, 0, 1, 1));
    EXPECT_EQ(img.at(10, 2)[0], 128);
    EXPECT_EQ(img.at(10, 2)[1], 128);
}
