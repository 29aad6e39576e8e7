// A finished-looking test screen built from UI components (a panel with a
// title, a picture, three buttons and a clipped scroll list), drawn headless
// and compared with the committed golden picture. HB_UPDATE_GOLDEN=1 rewrites
// the golden instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "HbTestPaths.h"

namespace engine::uitest {
namespace {

// Builds a full screen from UI components, draws it without a window and checks the picture twice.
// Small helpers create pictures and labels from packed 0xRRGGBB colours and place them by anchors;
// the builder uses them in back-to-front order, because later siblings draw over earlier ones. The
// fixture supplies a half-size screen and the offscreen renderer. The test then saves the frame,
// loads it again, samples a few colours that do not depend on the font, and compares the whole
// with the golden picture.
Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromBytes((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255).WithAlpha(a);
}

// The new object is left where it was created: the caller positions it with Place or leaves that
// to a layout group on the parent.
Image& Picture(GameObject* parent, const std::string& name, const std::string& sprite, Color color) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto& img = go->AddComponent<Image>();
    img.SetSprite(sprite);
    img.SetColor(color);
    return img;
}

Text& Label(GameObject* parent, const std::string& name, const std::string& s, int size, Color color,
            TextAnchor anchor = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto& t = go->AddComponent<Text>();
    t.SetText(s);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(anchor);
    t.SetFontStyle(style);
    return t;
}

// On an axis where the anchors differ, size is added to the parent's span, so a negative value is
// an inset: {-120, -280} on the full canvas gives 960 x 1640. The component's object must have
// been created with a RectTransform, as the lookup is dereferenced directly.
RectTransform& Place(Component& c, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto& rt = *c.GetComponent<RectTransform>();
    rt.SetAnchors(amin, amax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

// Reference resolution 1080 x 1920; drawn on a 540 x 960 screen.
void BuildTestScreen() {
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    // The screen has the same proportions as the reference, so the scale is exactly 0.5 and two
    // units here make one pixel.
    canvas->AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});

    Image& bg = Picture(canvas, "Background", "", Hex(0x2B4C7E));
    Place(bg, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    // Bands 160 high, one every 320 units from the top. The last ends at 1600 + 160 = 1760, which
    // leaves the bottom 160 units plain for the background check.
    for (int i = 0; i < 6; ++i) {
        Image& band = Picture(canvas, "Band", "", Hex(0x33588F, 0.6f));
        Place(band, {0, 1}, {1, 1}, {.5f, 1}, {0, -320.0f * i}, {0, 160});
    }

    Image& panel = Picture(canvas, "Panel", "shape/rounded_panel/48", Hex(0xF4F1EA));
    panel.SetType(Image::Type::Sliced);
    // Leaves margins of 60 at the sides and 140 above and below; on screen the panel covers x 30
    // to 510 and y 70 to 890, counted from the top.
    Place(panel, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-120, -280});
    auto& panelShadow = panel.gameObject().AddComponent<Shadow>();
    panelShadow.SetEffectColor(Hex(0x000000, 0.28f));
    panelShadow.SetEffectDistance({0, -12});
    GameObject* p = &panel.gameObject();

    // Header: an orange strip with the title; its lower corners are clipped square.
    GameObject* headerClip = GameObject::Create<RectTransform>("HeaderClip", p);
    Place(*headerClip->GetComponent<RectTransform>(), {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 190});
    headerClip->AddComponent<RectMask2D>();
    Image& header = Picture(headerClip, "Header", "shape/rounded_panel/48", Hex(0xF2A93B));
    header.SetType(Image::Type::Sliced);
    // The strip is 280 high in a clip of 190, so its lowest 90 units, rounded corners included,
    // fall outside the mask.
    Place(header, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 280});
    Text& title = Label(headerClip, "Title", "Daily Quiz", 80, Color::white(), TextAnchor::MiddleCenter,
                        FontStyle::Bold);
    Place(title, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto& titleShadow = title.gameObject().AddComponent<Shadow>();
    titleShadow.SetEffectColor(Hex(0x9A5B0F, 0.8f));
    titleShadow.SetEffectDistance({0, -6});

    // The picture: a coin on a white disc, a gem and a star beside it.
    Image& disc = Picture(p, "Disc", "shape/circle", Color::white());
    Place(disc, {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -230}, {230, 230});
    Image& coin = Picture(&disc.gameObject(), "Coin", "shape/coin", Color::white());
    Place(coin, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-30, -30});
    Image& gem = Picture(p, "Gem", "shape/gem", Color::white());
    // The disc hangs from its top edge at -230 and is 230 high, so its centre is at -345; the gem
    // and star have centred pivots and use that height directly to line up with it.
    Place(gem, {.5f, 1}, {.5f, 1}, {.5f, .5f}, {-230, -345}, {140, 140});
    gem.rectTransform()->SetLocalEulerAngles({0, 0, 12});
    Image& star = Picture(p, "Star", "shape/star", Color::white());
    Place(star, {.5f, 1}, {.5f, 1}, {.5f, .5f}, {230, -345}, {140, 140});
    Text& blurb = Label(p, "Blurb", "Answer <b>10</b> questions and win <color=#D4860B>250 coins</color>!", 38,
                        Hex(0x333333));
    Place(blurb, {0, 1}, {1, 1}, {.5f, 1}, {0, -490}, {-120, 110});

    // Three buttons in a column.
    GameObject* buttons = GameObject::Create<RectTransform>("Buttons", p);
    // The height is exactly three buttons of 120 and two gaps of 28, 416 in all. Adding a button
    // or changing the spacing means changing this sum.
    Place(*buttons->GetComponent<RectTransform>(), {0, 1}, {1, 1}, {.5f, 1}, {0, -630}, {-160, 3 * 120 + 2 * 28});
    auto& column = buttons->AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(28);
    column.SetChildForceExpandHeight(false);
    struct ButtonSpec {
        const char* name;
        const char* label;
        uint32_t colour;
    };
    const ButtonSpec specs[] = {{"Play", "Play", 0x4CAF50}, {"Shop", "Shop", 0x3D7DD8}, {"Settings", "Settings", 0x8A8F98}};
    for (const auto& s : specs) {
        Image& b = Picture(buttons, s.name, "shape/pill", Hex(s.colour));
        b.SetType(Image::Type::Sliced);
        // The 120 is the preferred height set on the next line; the two have to change together or
        // the ends lose their shape.
        b.SetPixelsPerUnitMultiplier(64.0f / 120.0f);  // ends fully round at this height
        b.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(120);
        auto& sh = b.gameObject().AddComponent<Shadow>();
        sh.SetEffectColor(Hex(0x000000, 0.22f));
        sh.SetEffectDistance({0, -8});
        Text& t = Label(&b.gameObject(), "Label", s.label, 52, Color::white(), TextAnchor::MiddleCenter,
                        FontStyle::Bold);
        Place(t, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    }

    // A scroll list: a framed viewport clipping a longer column of rows.
    Image& frame = Picture(p, "ListFrame", "shape/rounded_panel/24", Hex(0xE3DED3));
    frame.SetType(Image::Type::Sliced);
    Place(frame, {0, 0}, {1, 0}, {.5f, 0}, {0, 50}, {-100, 460});
    GameObject* viewport = GameObject::Create<RectTransform>("Viewport", &frame.gameObject());
    // Insets the clip by 14 on each side, so a strip of the frame stays visible around the rows.
    Place(*viewport->GetComponent<RectTransform>(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-28, -28});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create<RectTransform>("Content", viewport);
    // Moved up by 70, as if scrolled, so the first row is cut at the top. The height of 0 is only
    // a start: the fitter below sets it from the rows.
    Place(*content->GetComponent<RectTransform>(), {0, 1}, {1, 1}, {.5f, 1}, {0, 70}, {0, 0});
    auto& rows = content->AddComponent<VerticalLayoutGroup>();
    rows.SetSpacing(14);
    rows.SetChildForceExpandHeight(false);
    // Six rows of 110 and five gaps of 14 make 730, against a viewport of 432. With 70 cut at the
    // top, 228 run on below, so the mask has work to do at both ends.
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const char* packs[] = {"Geography", "History", "Science", "Music", "Sports", "Movies"};
    int i = 0;
    for (const char* name : packs) {
        Image& row = Picture(content, std::string("Row") + name, "shape/rounded_panel/24",
                             i % 2 ? Hex(0xFFFFFF) : Hex(0xFBF7EE));
        row.SetType(Image::Type::Sliced);
        row.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(110);
        auto& line = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        // The 15 above and below leave 110 - 30 = 80, just the icon's preferred height.
        line.SetPadding({24, 24, 15, 15});
        line.SetSpacing(20);
        line.SetChildAlignment(TextAnchor::MiddleLeft);
        line.SetChildForceExpandWidth(false);
        // The icons repeat every three rows; only the heart is tinted, the other two are drawn
        // with white.
        Image& icon = Picture(&row.gameObject(), "Icon", i % 3 == 0 ? "shape/star" : (i % 3 == 1 ? "shape/gem" : "shape/heart"),
                              i % 3 == 2 ? Hex(0xE0475B) : Color::white());
        auto& ie = icon.gameObject().AddComponent<LayoutElement>();
        ie.SetPreferredWidth(80);
        ie.SetPreferredHeight(80);
        Text& t = Label(&row.gameObject(), "Name", std::string(name) + " pack", 44, Hex(0x3A3A3A),
                        TextAnchor::MiddleLeft);
        // The name alone takes the spare width, which pushes the fixed-width count to the right
        // end of the row.
        t.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1);
        Text& n = Label(&row.gameObject(), "Count", std::to_string(12 + i * 7) + " / 50", 38, Hex(0x8A7F6E),
                        TextAnchor::MiddleRight);
        n.gameObject().AddComponent<LayoutElement>().SetPreferredWidth(170);
        ++i;
    }
}

class ScreenshotTest : public UiTest {
protected:
    // The base set-up runs first so that the screen size and renderer chosen here are the ones in
    // force for the test.
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(540, 960);
        UiSystem::SetRenderer(&renderer_);
    }
    // UiSystem is handed the address of this renderer, so it is a member and outlives the test
    // body.
    render::OffscreenRenderer renderer_;
};

TEST_F(ScreenshotTest, TestScreenMatchesTheGolden) {
    BuildTestScreen();
    Step(2);
    // One draw for each step; a skipped or doubled frame stops the test before a picture is taken.
    ASSERT_EQ(renderer_.frameCount(), 2);
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side from overwriting each other's file.
    fs::path out = fs::temp_directory_path() / ("ui_screen_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(UiSystem::SaveScreenshot(out.string()));
    auto shot = render::LoadImageFile(out.string());
    // Removed before the checks on the picture, so a failure in them leaves no file behind.
    fs::remove(out);
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);

    // Spot checks that hold whatever the font rendering: background, panel,
    // header, a button's fill, and the list clipped inside its frame.
    auto near = [](Color a, uint32_t rgb) {
        Color b = Hex(rgb);
        return std::fabs(a.r - b.r) < 0.06f && std::fabs(a.g - b.g) < 0.06f && std::fabs(a.b - b.b) < 0.06f;
    };
    // Pixel rows count from the top here, so y = 950 is near the bottom, below the last band and
    // outside the panel.
    EXPECT_TRUE(near(shot->GetPixel(5, 950), 0x2B4C7E));
    // Between the panel's left edge at 30 and the buttons, which start at 70.
    EXPECT_TRUE(near(shot->GetPixel(60, 400), 0xF4F1EA));
    EXPECT_TRUE(near(shot->GetPixel(60, 120), 0xF2A93B));
    // Play covers y 385 to 445, so 415 is its middle; Shop is 148 units, or 74 pixels, further
    // down. x = 120 keeps clear of the centred captions.
    EXPECT_TRUE(near(shot->GetPixel(120, 415), 0x4CAF50));
    EXPECT_TRUE(near(shot->GetPixel(120, 489), 0x3D7DD8));
    // The viewport ends at y 858 and the frame at 865. A row colour at 862 would mean that the
    // list is not being clipped.
    EXPECT_TRUE(near(shot->GetPixel(270, 862), 0xE3DED3));  // frame edge below the clipped rows

    fs::path golden = fs::path(HB_SOURCE_DIR) / "tests/engine/ui/golden/ui_test_screen.png";
    // Only the value 1 rewrites the golden. The run is then reported as skipped, because nothing
    // was compared.
    if (const char* update = std::getenv("HB_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(render::SavePng(*shot, golden.string()));
        GTEST_SKIP() << "golden rewritten: " << golden;
    }
    auto expected = render::LoadImageFile(golden.string());
    ASSERT_TRUE(expected.has_value()) << "missing golden " << golden;
    render::ImageDiff diff = render::Compare(*shot, *expected, 12);
    EXPECT_TRUE(diff.sameSize);
    // The limit is a share of 540 x 960 = 518400 pixels, so at most 2073 may differ.
    EXPECT_LT(diff.differingShare, 0.004) << diff.differing << " pixels differ, max delta " << diff.maxDelta;
}

}  // namespace
}  // namespace engine::uitest
