// Renders a small finished-looking screen offscreen and compares it with the
// committed golden picture. HB_UPDATE_GOLDEN=1 rewrites the golden instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextLayout.h"
#include "HbTestPaths.h"

using namespace engine;
using namespace engine::render;

namespace {

// Splits a 0xRRGGBB value into bytes, so 0xF2A93B becomes 242, 169, 59. Opacity is a separate
// argument because bits above the low 24 are masked away.
Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(a);
}

// Leaves the box size unset. The AddText calls below pass a rect along with these settings, while
// the title fills in size itself before it asks for a layout.
TextSettings Label(int size, TextAnchor anchor, FontStyle style = FontStyle::Normal) {
    TextSettings s;
    s.fontSize = size;
    s.alignment = anchor;
    s.style = style;
    return s;
}

// A title, a picture, three pill buttons with labels and a short clipped list on a panel.
DrawList TestScreen() {
    // The order of the calls below is the paint order: what is added later covers what came
    // before, so each shadow or backing shape is added ahead of the thing it sits under.
    SpriteCache& sprites = SpriteCache::Default();
    DrawList dl;
    dl.AddRect({0, 0, 540, 960}, Hex(0x2B4C7E));
    // Soft bands in the background.
    for (int i = 0; i < 6; ++i) dl.AddRect({0, 160.0f * i, 540, 80}, Hex(0x33588F, 0.6f));

    Quad panel;
    panel.rect = {30, 70, 480, 820};
    panel.sprite = sprites.Get("shape/rounded_panel");
    panel.type = ImageType::Sliced;
    panel.color = Hex(0xF4F1EA);
    // Copied after the sprite, slicing and rect are set, so the shadow has the panel's exact
    // outline. Moved 6 down and painted first, it shows just as a thin rim along the lower edge.
    Quad shadow = panel;
    shadow.rect.y += 6;
    shadow.color = Hex(0x000000, 0.25f);
    dl.Add(shadow);
    dl.Add(panel);

    // Header strip with the title.
    // Only the panel's top corners are round: the strip's lower ones are clipped away.
    Quad header = panel;
    header.rect = {30, 70, 480, 140};
    header.color = Hex(0xF2A93B);
    // The strip reaches down to y 210 but the clip ends at 166, above the point where its lower
    // corners start to curve, so the cut is a straight line.
    dl.PushClipRect({30, 70, 480, 96});
    dl.Add(header);
    dl.PopClipRect();
    TextDraw title;
    TextSettings ts = Label(40, TextAnchor::MiddleCenter, FontStyle::Bold);
    // The layout box has the height of the clip, 96, and not of the 140 high strip. With the
    // strip's height the centred title would sit 22 pixels too low.
    ts.size = {480, 96};
    title.layout = MakeTextLayout("Daily Quiz", ts);
    title.origin = {30, 70};
    title.color = Color::white();
    title.effects.push_back({{0, 3}, Hex(0x9A5B0F, 0.8f), false, true});
    dl.Add(title);

    // The picture: a coin on a ring with a gem and a star beside it.
    dl.AddSprite({214, 190, 112, 112}, sprites.Get("shape/circle"), Hex(0xFFFFFF));
    dl.AddSprite({222, 198, 96, 96}, sprites.Get("shape/coin"));
    Quad gem;
    gem.rect = {120, 214, 72, 72};
    gem.sprite = sprites.Get("shape/gem");
    gem.rotation = -12;
    // The pivot is in screen coordinates, not relative to the rect: 120 + 36 and 214 + 36 give the
    // gem's centre. Move the rect and this has to move with it, or the gem swings away from its
    // place.
    gem.pivot = {156, 250};
    dl.Add(gem);
    dl.AddSprite({350, 214, 72, 72}, sprites.Get("shape/star"));
    dl.AddText("Answer <b>10</b> questions and win <color=#D4860B>250 coins</color>!",
               Label(22, TextAnchor::UpperCenter), {60, 318, 420, 60}, Hex(0x333333));

    // Three buttons.
    const char* labels[3] = {"Play", "Leaderboard", "Settings"};
    const uint32_t colours[3] = {0x3DBE6A, 0x4C8DF0, 0x9A6ADB};
    for (int i = 0; i < 3; ++i) {
        // Buttons are 64 high at a step of 84, which leaves gaps of 20. The last one ends at 628,
        // clear of the list at 656.
        Rect r{90, 396 + i * 84.0f, 360, 64};
        Quad b;
        b.rect = r;
        b.sprite = sprites.Get("shape/pill");
        b.type = ImageType::Sliced;
        b.color = Hex(colours[i]);
        Quad under = b;
        under.rect.y += 5;
        under.color = Hex(0x000000, 0.22f);
        dl.Add(under);
        dl.Add(b);
        dl.AddText(labels[i], Label(28, TextAnchor::MiddleCenter, FontStyle::Bold), r, Color::white());
    }

    // A short list inside a clip, the last row cut by it.
    Rect listArea{60, 656, 420, 210};
    dl.AddSprite(listArea, sprites.Get("shape/rounded_panel/12"), Hex(0xE4DED2), ImageType::Sliced);
    dl.PushClipRect({60, 662, 420, 198});
    const char* names[4] = {"1. Åsa", "2. Björn", "3. Chiara", "4. Dmitri"};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 668, 726, 784 and 842. The clip ends at 860, so the fourth row shows 18 of
        // its 50 pixels.
        float y = 668 + i * 58.0f;
        dl.AddSprite({72, y, 396, 50}, sprites.Get("shape/rounded_panel/12"), Hex(i % 2 ? 0xFFFFFF : 0xF7F3EC),
                     ImageType::Sliced);
        dl.AddSprite({82, y + 9, 32, 32}, sprites.Get(i == 0 ? "shape/star" : "shape/circle"),
                     i == 0 ? Color::white() : Hex(0xB8B0A2));
        dl.AddText(names[i], Label(22, TextAnchor::MiddleLeft), {124, y, 220, 50}, Hex(0x2A2A2A));
        dl.AddText(std::to_string(1200 - i * 150), Label(22, TextAnchor::MiddleRight, FontStyle::Bold),
                   {340, y, 116, 50}, Hex(0x6A4C1A));
    }
    dl.PopClipRect();
    return dl;
}

}  // namespace

TEST(Golden, TestScreenMatchesTheGoldenPicture) {
    Log::SetEcho(false);
    OffscreenRenderer r;
    r.BeginFrame(540, 960, Color::black());
    r.Submit(TestScreen());
    r.EndFrame();
    Image frame = r.Capture();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);

    const std::string golden = std::string(HB_SOURCE_DIR) + "/tests/engine/render/golden/test_screen.png";
    const char* update = std::getenv("HB_UPDATE_GOLDEN");
    // Just the exact value 1 rewrites the picture; 0 or true still compares. getenv returns null
    // for an unset variable, so the pointer is tested before a string is built from it.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(SavePng(frame, golden));
        GTEST_SKIP() << "golden rewritten: " << golden;
    }
    auto expected = LoadImageFile(golden);
    ASSERT_TRUE(expected) << "missing golden " << golden << " (run with HB_UPDATE_GOLDEN=1)";
    ImageDiff diff = Compare(frame, *expected, 8);
    // The frame has 518400 pixels, so 103 differing ones pass and 104 fail. A pixel counts as
    // differing when it is off by more than the 8 given to Compare.
    if (diff.differingShare > 0.0002) {  // about a hundred pixels
        std::string actual = std::string(HB_BINARY_DIR) + "/test_screen_actual.png";
        SavePng(frame, actual);
        ADD_FAILURE() << "differs from the golden in " << diff.differing << " pixels (max delta " << diff.maxDelta
                      << "); actual frame written to " << actual;
    }
    // Compare reports a share of 1.0 for pictures of unequal size, so the branch above has already
    // failed by then; this line adds the cause to the output.
    EXPECT_TRUE(diff.sameSize);
}
