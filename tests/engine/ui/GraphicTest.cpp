// Graphics and what they put in the draw list: colours under canvas groups,
// cross-fades, masks, effects, fills, placeholders, texts and mesh graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "UiTestSupport.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

using render::DrawList;
using render::PopClip;
using render::PushClip;
using render::Quad;
using render::TextDraw;

// Builds the draw list for small canvases and checks the commands that come out, with no renderer
// involved. Build collects the commands, Quads picks out the rectangles, and AddImage places test
// images by plain coordinates. Many images get a distinct colour so that a quad can be traced back
// to its image. UI rectangles have y up, while the draw list has y down from the top of a 1920
// pixel high frame, so expected rectangles are written as 1920 minus the upper edge.
DrawList Build() {
    DrawList list;
    UiSystem::BuildDrawList(list);
    return list;
}

// Returns copies, so the result stays valid when the list was a temporary, as in Quads(Build()).
std::vector<Quad> Quads(const DrawList& list) {
    std::vector<Quad> out;
    for (const auto& c : list.commands())
        if (auto* q = std::get_if<Quad>(&c)) out.push_back(*q);
    return out;
}

// Anchors and pivot sit at the lower left corner, so the rectangle is measured from the parent's
// lower left corner. Directly under an unscaled canvas that equals screen pixels; under a panel at
// (100, 100), {-50, 50, 400, 50} starts at (50, 150).
Image& AddImage(GameObject* parent, const std::string& name, Rect worldRect, Color color = Color::white()) {
    RectTransform& rt = MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, worldRect.position(), worldRect.size());
    auto& img = rt.gameObject().AddComponent<Image>();
    img.SetColor(color);
    return img;
}

// ---- canvas groups ----

struct GroupCase {
    const char* name;
    float outer, inner;
    bool innerIgnoresParents, outerEnabled;
    // The product of the groups alone; the image's own alpha of 0.8 comes on top of it in the
    // quad.
    float expected;
};

class CanvasGroupAlphaTest : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupAlphaTest, AlphaMultipliesDownTheTree) {
    const GroupCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform& outer = MakeRect(canvas, "Outer");
    auto& og = outer.gameObject().AddComponent<CanvasGroup>();
    og.SetAlpha(c.outer);
    og.SetEnabled(c.outerEnabled);
    RectTransform& inner = MakeRect(&outer.gameObject(), "Inner");
    auto& ig = inner.gameObject().AddComponent<CanvasGroup>();
    ig.SetAlpha(c.inner);
    ig.SetIgnoreParentGroups(c.innerIgnoresParents);
    Image& img = AddImage(&inner.gameObject(), "Img", {0, 0, 10, 10}, {1, 1, 1, 0.8f});
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(img.gameObject()), c.expected, 1e-5);
    auto quads = Quads(Build());
    // A graphic with zero alpha is left out of the draw list instead of being drawn invisibly.
    if (c.expected * 0.8f > 0) {
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].color.a, 0.8f * c.expected, 1e-5);
    } else {
        EXPECT_TRUE(quads.empty());
    }
}

// Multiplied gives 0.5 * 0.4 = 0.2, so the quad has alpha 0.16. A disabled outer group counts as
// absent, and an inner group that ignores its parents cuts them off; both leave 0.4.
INSTANTIATE_TEST_SUITE_P(Table, CanvasGroupAlphaTest,
                         ::testing::Values(GroupCase{"BothOpaque", 1, 1, false, true, 1},
                                           GroupCase{"Multiplied", 0.5f, 0.4f, false, true, 0.2f},
                                           GroupCase{"IgnoresParents", 0.5f, 0.4f, true, true, 0.4f},
                                           GroupCase{"OuterDisabled", 0.5f, 0.4f, false, false, 0.4f},
                                           GroupCase{"Invisible", 0, 1, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GroupsCombineInteractableAndBlockingUpToAnIgnoringGroup) {
    GameObject* canvas = MakeCanvas();
    RectTransform& outer = MakeRect(canvas, "Outer");
    auto& og = outer.gameObject().AddComponent<CanvasGroup>();
    RectTransform& inner = MakeRect(&outer.gameObject(), "Inner");
    auto& ig = inner.gameObject().AddComponent<CanvasGroup>();
    GameObject& leaf = MakeRect(&inner.gameObject(), "Leaf").gameObject();
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    og.SetInteractable(false);
    og.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(leaf));
    // The walk up the tree stops at the ignoring group, so the outer group's two false settings no
    // longer reach the leaf.
    ig.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(leaf));
    // Ignoring the parents does not switch off the group's own settings.
    ig.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
}

// ---- raycasts ----

TEST_F(UiTest, RaycastsRespectGroupsAndMasks) {
    GameObject* canvas = MakeCanvas();
    Image& panel = AddImage(canvas, "Panel", {100, 100, 200, 200});
    Image& wide = AddImage(&panel.gameObject(), "Wide", {-50, 50, 400, 50});  // sticks out of the panel
    // In screen pixels the panel covers 100 to 300 both ways, and wide covers x 50 to 450 and y
    // 150 to 200. The third point is inside the panel but above wide.
    EXPECT_TRUE(wide.Raycast({120, 170}, nullptr));
    EXPECT_TRUE(wide.Raycast({80, 170}, nullptr));  // outside the panel, no mask yet
    EXPECT_FALSE(wide.Raycast({120, 230}, nullptr));

    auto& mask = panel.gameObject().AddComponent<Mask>();
    EXPECT_TRUE(wide.Raycast({120, 170}, nullptr));
    EXPECT_FALSE(wide.Raycast({80, 170}, nullptr));
    // The clipping check alone says no, so the miss comes from the mask and not from the rectangle
    // of wide.
    EXPECT_FALSE(UiClipping::IsRaycastLocationValid(wide.gameObject(), {80, 170}, nullptr));
    mask.SetEnabled(false);
    EXPECT_TRUE(wide.Raycast({80, 170}, nullptr));

    auto& rm = panel.gameObject().AddComponent<RectMask2D>();
    rm.SetPadding({30, 0, 0, 0});  // the left 30 units are clipped too
    // The padding moves the left clip edge from 100 to 130, which puts 120 outside and 140 inside.
    EXPECT_FALSE(wide.Raycast({120, 170}, nullptr));
    EXPECT_TRUE(wide.Raycast({140, 170}, nullptr));

    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    // A group that does not block raycasts takes out its own object as well as everything below
    // it.
    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(wide.Raycast({140, 170}, nullptr));
    EXPECT_FALSE(panel.Raycast({140, 170}, nullptr));
    // A nested canvas that sorts itself is not clipped or blocked from above.
    auto& own = wide.gameObject().AddComponent<Canvas>();
    own.SetOverrideSorting(true);
    // This point is still outside the panel's clip and under the non-blocking group, so a hit
    // proves that the walk upwards stops at the nested canvas.
    EXPECT_TRUE(wide.Raycast({80, 170}, nullptr));
}

// ---- masks in the draw list ----

TEST_F(UiTest, MasksClipTheirChildrenAndCullWhatLiesOutside) {
    GameObject* canvas = MakeCanvas();
    Image& viewport = AddImage(canvas, "Viewport", {100, 100, 200, 300}, {0.5f, 0, 0, 1});
    viewport.gameObject().AddComponent<RectMask2D>();
    AddImage(&viewport.gameObject(), "Inside", {10, 10, 50, 50}, {0.6f, 0, 0, 1});
    AddImage(&viewport.gameObject(), "Below", {10, -500, 50, 50}, {0.7f, 0, 0, 1});  // scrolled away
    AddImage(canvas, "After", {0, 0, 10, 10}, {0.8f, 0, 0, 1});
    DrawList list = Build();
    const auto& cmds = list.commands();
    // Viewport, clip on, Inside, clip off, After. The viewport's own image comes before the clip,
    // and Below, at y -400 to -350, misses the clip area of 100 to 400 and gets no command.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_NEAR(std::get<Quad>(cmds[0]).color.r, 0.5f, 1e-5);
    // Frame pixels: y down from the top of the 1920 tall screen.
    EXPECT_TRUE(RectNear(std::get<PushClip>(cmds[1]).rect, {100, 1920 - 400, 200, 300}));
    EXPECT_NEAR(std::get<Quad>(cmds[2]).color.r, 0.6f, 1e-5);
    EXPECT_TRUE(std::holds_alternative<PopClip>(cmds[3]));
    EXPECT_NEAR(std::get<Quad>(cmds[4]).color.r, 0.8f, 1e-5);

    // A Mask can hide its own graphic and still clip.
    auto* rm = viewport.GetComponent<RectMask2D>();
    // The old mask has to go first, or it would do the clipping in place of the new one.
    Object::DestroyImmediate(rm);
    viewport.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    auto quads = Quads(Build());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].color.r, 0.6f, 1e-5);
    EXPECT_NEAR(quads[1].color.r, 0.8f, 1e-5);
}

// ---- cross-fades ----

TEST_F(UiTest, CrossFadeRunsOnScaledOrUnscaledTime) {
    GameObject* canvas = MakeCanvas();
    Image& a = AddImage(canvas, "A", {0, 0, 10, 10});
    Image& b = AddImage(canvas, "B", {0, 0, 10, 10});
    Step();
    Time::SetTimeScale(0);
    // The last argument selects unscaled time. With the time scale at 0, a reaches half of its 0.3
    // s after 9 frames while b stands still.
    a.CrossFadeAlpha(0, 0.3f, true);
    b.CrossFadeAlpha(0, 0.3f, false);
    Step(9);  // 0.15 s of unscaled time
    EXPECT_NEAR(a.rendererAlpha(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(b.rendererAlpha(), 1);
    Step(9);
    EXPECT_FLOAT_EQ(a.rendererAlpha(), 0);
    EXPECT_FALSE(a.isFading());
    // The fade never touched the graphic's own colour.
    EXPECT_FLOAT_EQ(a.color().a, 1);
    EXPECT_TRUE(Quads(Build()).size() == 1);  // a is invisible now

    // Colour fades move only the asked channels; a new fade replaces the old.
    Time::SetTimeScale(1);
    // The last two flags choose alpha and colour channels. Alpha is off, so the target's 0.2 must
    // not show up in the result.
    b.CrossFadeColor({0, 0, 1, 0.2f}, 0.1f, false, false, true);
    b.CrossFadeColor({1, 0, 0, 0.2f}, 0.1f, false, false, true);
    // 6 frames are the full 0.1 s. Red without any blue shows that the second fade replaced the
    // first, and an alpha of 1 shows that the frozen alpha fade on b was dropped too.
    Step(6);
    EXPECT_EQ(b.rendererColor(), (Color{1, 0, 0, 1}));
    // Inactive graphics jump to the target.
    b.gameObject().SetActive(false);
    b.CrossFadeAlpha(0.25f, 1, false);
    EXPECT_FLOAT_EQ(b.rendererAlpha(), 0.25f);
}

// ---- images ----

TEST_F(UiTest, ImageForwardsSpriteTypeAndFill) {
    GameObject* canvas = MakeCanvas();
    Image& img = AddImage(canvas, "Fill", {10, 20, 100, 50}, {1, 0.5f, 0, 1});
    img.SetSprite("shape/circle");
    img.SetType(Image::Type::Filled);
    img.SetFillMethod(Image::FillMethod::Horizontal);
    img.SetFillOrigin(Image::Right);
    img.SetFillAmount(0.25f);
    // The quad keeps the full rectangle and carries the fill settings along. The upper edge of the
    // image is at 20 + 50 = 70, hence 1920 - 70.
    auto quads = Quads(Build());
    ASSERT_EQ(quads.size(), 1u);
    const Quad& q = quads[0];
    ASSERT_TRUE(q.sprite);
    EXPECT_EQ(q.sprite->name, "shape/circle");
    EXPECT_EQ(q.type, render::ImageType::Filled);
    EXPECT_EQ(q.fillOrigin, 1);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.25f);
    EXPECT_TRUE(RectNear(q.rect, {10, 1920 - 70, 100, 50}));
    // Nothing of the image is left to show, so no quad is made.
    img.SetFillAmount(0);
    EXPECT_TRUE(Quads(Build()).empty());

    // Native size is the sprite's pixel size.
    img.SetSprite("shape/star");
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform()->size(), img.sprite()->nativeSize());
    EXPECT_FLOAT_EQ(img.preferredWidth(), img.sprite()->nativeSize().x);
}

TEST_F(UiTest, MissingSpriteDrawsAPlaceholderAndLogsOnce) {
    GameObject* canvas = MakeCanvas();
    Image& a = AddImage(canvas, "A", {0, 0, 50, 50});
    Image& b = AddImage(canvas, "B", {60, 0, 50, 50});
    a.SetSprite("sprites/not_there");
    b.SetSprite("sprites/not_there");
    // Two images in three builds ask for the missing sprite again and again; the single warning
    // counted below means that the failure is remembered by name and not per image.
    for (int i = 0; i < 3; ++i) {
        auto quads = Quads(Build());
        ASSERT_EQ(quads.size(), 2u);
        for (const auto& q : quads) {
            ASSERT_TRUE(q.sprite);
            EXPECT_TRUE(q.sprite->placeholder);
        }
    }
    int warnings = 0;
    for (const auto& e : log().Entries())
        if (e.message.find("not_there") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(UiTest, OutlineShadowAndGradientOnAnImage) {
    GameObject* canvas = MakeCanvas();
    Image& img = AddImage(canvas, "Img", {100, 100, 240, 60}, {1, 1, 1, 0.5f});
    auto& outline = img.gameObject().AddComponent<Outline>();
    outline.SetEffectColor({0, 0, 0, 1});
    outline.SetEffectDistance({2, 3});
    auto quads = Quads(Build());
    // Four outline copies, one per diagonal, and the image itself last so that it lies on top.
    ASSERT_EQ(quads.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[i].color.a, 0.5f, 1e-5);  // the graphic's alpha carries over
        EXPECT_NEAR(std::fabs(quads[i].rect.x - quads[4].rect.x), 2, 1e-4);
        EXPECT_NEAR(std::fabs(quads[i].rect.y - quads[4].rect.y), 3, 1e-4);
    }
    // Without this the outline's copies would mix with the gradient's bands in the counts below.
    Object::DestroyImmediate(&outline);

    auto& gradient = img.gameObject().AddComponent<Gradient>();
    gradient.SetColors({{1, 0, 0, 1}, {0, 0, 1, 1}});
    DrawList list = Build();
    quads = Quads(list);
    ASSERT_GT(quads.size(), 8u);
    // Left to right: red fades into blue, each band clipped to its slice.
    EXPECT_GT(quads.front().color.r, 0.9f);
    EXPECT_GT(quads.back().color.b, 0.9f);
    // Red may only fall from band to band; the small tolerance absorbs float noise between
    // neighbours.
    for (size_t i = 1; i < quads.size(); ++i) EXPECT_LE(quads[i].color.r, quads[i - 1].color.r + 1e-6f);
    int clips = 0;
    for (const auto& c : list.commands()) clips += std::holds_alternative<PushClip>(c);
    EXPECT_EQ(clips, static_cast<int>(quads.size()));
    // 90 degrees runs bottom to top.
    gradient.SetAngle(90);
    // The rectangle is 240 x 60 with its origin at the lower left, so the two points are the
    // middle of the bottom and top edges.
    EXPECT_NEAR(gradient.Evaluate({120, 0}, img.rectTransform()->rect()).r, 1, 1e-5);
    EXPECT_NEAR(gradient.Evaluate({120, 60}, img.rectTransform()->rect()).b, 1, 1e-5);
}

TEST_F(UiTest, RawImageDrawsItsTextureWithTheUvRect) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Raw", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto& raw = rt.gameObject().AddComponent<RawImage>();
    auto tex = std::make_shared<render::Texture>(64, 32);
    raw.SetTexture(tex);
    raw.SetUvRect({0.5f, 0, 0.5f, 0.5f});
    // The native size covers the shown part only: half of 64 x 32 each way is 32 x 16.
    raw.SetNativeSize();
    EXPECT_EQ(rt.size(), Vector2(32, 16));
    auto quads = Quads(Build());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, tex);
    // The lower half of the texture in UI terms is its bottom rows on screen.
    EXPECT_TRUE(RectNear(quads[0].uv, {0.5f, 0.5f, 0.5f, 0.5f}));
}

// ---- texts ----

TEST_F(UiTest, TextBestFitsAndReportsItsCharacters) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 60});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.SetText("Fits");
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(10);
    text.SetResizeTextMaxSize(80);
    // The fitted size depends on the text and the 300 x 60 box and must stay between the minimum
    // and maximum. The longer text needs a smaller size in the same box.
    int big = text.fontSizeUsedForBestFit();
    EXPECT_GT(big, 30);
    EXPECT_LE(big, 80);
    text.SetText("Fits, but only when it gets a lot smaller");
    int small = text.fontSizeUsedForBestFit();
    EXPECT_LT(small, big);
    EXPECT_GE(small, 10);
    EXPECT_EQ(text.displayedText(), text.text());

    // Characters in order, left to right on one line, inside the rect.
    text.SetResizeTextForBestFit(false);
    text.SetFontSize(20);
    // The tags are markup, not characters, so just a, b and c are reported.
    text.SetText("a<b>b</b>c");
    auto chars = text.GetCharacterQuads();
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1].codepoint, static_cast<uint32_t>('b'));
    EXPECT_LT(chars[0].center().x, chars[1].center().x);
    EXPECT_LT(chars[1].center().x, chars[2].center().x);
    Rect r = rt.rect();
    for (const auto& c : chars) {
        EXPECT_GE(c.corners[0].x, r.xMin() - 0.01f);
        EXPECT_LE(c.corners[1].y, r.yMax() + 0.01f);  // top-left below the top edge
        EXPECT_GT(c.corners[1].y, c.corners[0].y);    // y is up
    }

    // Truncation: the lines that do not fit are not displayed.
    text.SetText("one\ntwo\nthree\nfour\nfive");
    EXPECT_LT(text.displayedText().size(), text.text().size());
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text.displayedText(), text.text());
}

TEST_F(UiTest, TextDrawCarriesColourEffectsAndScale) {
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<Canvas>()->SetScaleFactor(0.5f);
    RectTransform& rt = MakeRect(canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 80});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.SetText("Hello");
    text.SetFontSize(40);
    text.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& shadow = rt.gameObject().AddComponent<Shadow>();
    shadow.SetEffectDistance({4, -4});
    Step();
    DrawList list = Build();
    const TextDraw* draw = nullptr;
    for (const auto& c : list.commands())
        if (auto* t = std::get_if<TextDraw>(&c)) draw = t;
    ASSERT_NE(draw, nullptr);
    // Laid out at the canvas scale: 40 units are 20 pixels.
    EXPECT_FLOAT_EQ(draw->layout->pixelsPerUnit, 0.5f);
    // The font size stays in canvas units; the scale is kept apart in pixelsPerUnit.
    EXPECT_EQ(draw->layout->fontSize, 40);
    // The origin is the upper left corner: x is 100 * 0.5 = 50, and the upper edge is (100 + 80) *
    // 0.5 = 90 pixels above the bottom.
    EXPECT_TRUE(RectNear({draw->origin.x, draw->origin.y, 0, 0}, {50, 1920 - 90, 0, 0}));
    EXPECT_EQ(draw->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    ASSERT_EQ(draw->effects.size(), 1u);
    EXPECT_FALSE(draw->effects[0].outline);
    // The shadow travels inside the text command. Its distance (4, -4) is halved by the canvas
    // scale, and y changes sign because frame y points down.
    EXPECT_TRUE(RectNear({draw->effects[0].distance.x, draw->effects[0].distance.y, 0, 0}, {2, 2, 0, 0}));

    // A scaled-up text is laid out at the pixels it covers.
    rt.SetLocalScale({2, 2, 1});
    // The pointer found above refers into the old list, so the text is looked up again after the
    // rebuild. The local scale of 2 and the canvas scale of 0.5 make 1 pixel per unit.
    list = Build();
    for (const auto& c : list.commands())
        if (auto* t = std::get_if<TextDraw>(&c)) draw = t;
    EXPECT_FLOAT_EQ(draw->layout->pixelsPerUnit, 1.0f);
}

TEST_F(UiTest, UnknownFontFallsBackAndLogsOnce) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 60});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.SetFont("NoSuchFamily");
    text.SetText("Still readable");
    // Each build must still give one text command with glyphs, and the three builds together one
    // warning.
    for (int i = 0; i < 3; ++i) {
        DrawList list = Build();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FALSE(std::get<TextDraw>(list.commands()[0]).layout->glyphs.empty());
    }
    int warnings = 0;
    for (const auto& e : log().Entries())
        if (e.message.find("NoSuchFamily") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// ---- mesh graphics ----

class Ray : public MeshGraphic {
public:
    // A plain field that does not mark the mesh as changed, so the tests call SetVerticesDirty
    // after setting it.
    bool trapezoid = true;

protected:
    // Corners run lower left, lower right, upper right, upper left. As a trapezoid the bottom is
    // drawn in by a quarter of the width on each side, 80 units down to 40, and alpha falls from 1
    // to 0.2 towards the top. Otherwise the shape is a rectangle in one colour, which can be drawn
    // as a single quad.
    void OnPopulateMesh(VertexHelper& vh) const override {
        Rect r = rectTransform()->rect();
        float narrow = trapezoid ? r.width * 0.25f : 0;
        Color inner{1, 1, 0, 1}, outer{1, 1, 0, 0.2f};
        if (!trapezoid) outer = inner;
        vh.AddQuad({{r.xMin() + narrow, r.yMin()}, inner, {0, 0}}, {{r.xMax() - narrow, r.yMin()}, inner, {1, 0}},
                   {{r.xMax(), r.yMax()}, outer, {1, 1}}, {{r.xMin(), r.yMax()}, outer, {0, 1}});
    }
};

TEST_F(UiTest, MeshGraphicDrawsRectanglesExactlyAndRampsAsStrips) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Ray", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {80, 200});
    auto& ray = rt.gameObject().AddComponent<Ray>();
    ray.trapezoid = false;
    ray.SetVerticesDirty();
    auto quads = Quads(Build());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(RectNear(quads[0].rect, {100, 1920 - 300, 80, 200}, 0.01f));
    // A full turn counts as no rotation, because remainder brings 360 back to 0.
    EXPECT_NEAR(std::remainder(quads[0].rotation, 360.0f), 0, 1e-3);

    ray.trapezoid = true;
    ray.SetVerticesDirty();
    quads = Quads(Build());
    // A slanted, fading shape does not fit into one rectangle, so it is split into strips, ordered
    // from the bottom up.
    ASSERT_GT(quads.size(), 4u);
    // Narrow and opaque at the source (bottom), full width and faint at the end.
    EXPECT_LT(quads.front().rect.width, quads.back().rect.width);
    EXPECT_GT(quads.front().color.a, quads.back().color.a);
    EXPECT_GT(quads.front().rect.y, quads.back().rect.y);  // frame y grows downwards
}

TEST_F(UiTest, LineGraphicDrawsOneThickSegmentBetweenItsPoints) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Line", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {300, 100});
    auto& line = rt.gameObject().AddComponent<LineGraphic>();
    line.SetThickness(6);
    struct Case {
        Vector3 from, to;
        float length;
        int quads;
    };
    // A level line, a slanted one with sides 30 and 40 and so length 50, and two equal points,
    // which have no direction and must give no quad. Lengths are measured in x and y, so the
    // shared z of -1 changes nothing.
    for (const Case c : {Case{{-40, 0, -1}, {40, 0, -1}, 80, 1}, Case{{0, 0, 0}, {30, 40, 0}, 50, 1},
                         Case{{10, 10, 0}, {10, 10, 0}, 0, 0}}) {
        SCOPED_TRACE(c.length);
        line.SetPositions(c.from, c.to);
        const VertexHelper& mesh = line.mesh();
        ASSERT_EQ(mesh.quadCount(), c.quads);
        EXPECT_EQ(static_cast<int>(Quads(Build()).size()), c.quads);
        // The zero length case has no first quad to look at.
        if (!c.quads) continue;
        const auto& q = mesh.quads()[0];
        // Both long edges run from one point to the other, 3 units to each side.
        const Vector2 a{c.from.x, c.from.y}, b{c.to.x, c.to.y};
        auto dist = [](Vector2 p, Vector2 r) { return std::hypot(p.x - r.x, p.y - r.y); };
        // Corners 0 and 3 sit at the start and 1 and 2 at the end, half the thickness of 6 away
        // from their point.
        EXPECT_NEAR(dist(q[0].position, a), 3, 1e-4);
        EXPECT_NEAR(dist(q[3].position, a), 3, 1e-4);
        EXPECT_NEAR(dist(q[1].position, b), 3, 1e-4);
        EXPECT_NEAR(dist(q[2].position, b), 3, 1e-4);
        EXPECT_NEAR(dist(q[0].position, q[1].position), c.length, 1e-4);
        EXPECT_NEAR(dist(q[0].position, q[3].position), 6, 1e-4);
    }
    line.SetPositions({-40, 0, 0}, {40, 0, 0});
    line.SetThickness(0);
    EXPECT_EQ(line.mesh().quadCount(), 0) << "no thickness, nothing drawn";
}

}  // namespace
}  // namespace engine::uitest
