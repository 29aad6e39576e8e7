// Materials a graphic hands out shared or as its own copy, and the raw image's
// mesh hook.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "UiTestSupport.h"
#include "engine/media/Material.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"

namespace engine::uitest {
namespace {

using render::Quad;

// Builds the draw list directly, without a Step, and returns copies of its quads in drawing order.
// Other kinds of command are dropped, and the copies outlive the local list.
std::vector<Quad> Quads() {
    render::DrawList list;
    UiSystem::BuildDrawList(list);
    std::vector<Quad> out;
    for (const auto& c : list.commands())
        if (auto* q = std::get_if<Quad>(&c)) out.push_back(*q);
    return out;
}

TEST_F(UiTest, MaterialKeepsEachKindOfPropertyAndCopiesAreIndependent) {
    Material m;
    // Reading a property that was never set is allowed and gives a default: zero for a float,
    // white for a colour.
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color::white());
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0, 0));
    m.SetFloat("_Glow", 0.75f);
    m.SetColor("_Tint", Color{1, 0, 0, 0.5f});
    m.SetInt("_Mode", 2);
    m.SetMainTextureOffset({0.25f, -0.5f});
    for (const char* name : {"_Glow", "_Tint", "_Mode"}) EXPECT_TRUE(m.HasProperty(name)) << name;

    Material copy = m;
    copy.SetFloat("_Glow", 0.1f);
    copy.SetColor("_Tint", Color::white());
    copy.SetMainTextureOffset({0, 0});
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.75f);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(m.GetColor("_Tint"), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m.GetInt("_Mode"), 2);
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, -0.5f));
}

TEST_F(UiTest, GraphicHandsOutItsSharedMaterialOrItsOwnCopy) {
    GameObject* canvas = MakeCanvas();
    Templates::Register("Tests/Picture", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Image>();
    });
    auto& a = *Templates::Instantiate("Tests/Picture", &canvas->transform())->GetComponent<Image>();
    auto& b = *Templates::Instantiate("Tests/Picture", &canvas->transform())->GetComponent<Image>();
    auto shared = std::make_shared<Material>();
    shared->SetFloat("_Glow", 1);
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // This must be checked before material() is called, because that call changes what
    // sharedMaterial() returns for this graphic.
    EXPECT_EQ(a.sharedMaterial(), shared);

    // The first call copies the shared material and puts the copy in its place. The write of 0.2
    // below therefore reaches only this graphic, while `shared` stays at 1 and the other image
    // keeps using it.
    Material& own = a.material();
    EXPECT_FLOAT_EQ(own.GetFloat("_Glow"), 1) << "the copy starts as the shared one";
    own.SetFloat("_Glow", 0.2f);
    EXPECT_EQ(&a.material(), &own) << "later calls hand out the same copy";
    EXPECT_EQ(a.sharedMaterial().get(), &own) << "the graphic draws with its copy";
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 1);
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Without a material, one is made on first use and kept.
    auto& c = MakeRect(canvas, "C").gameObject().AddComponent<Image>();
    // Asking for the shared material is enough to create one. Holding the pointer lets the next
    // call be compared with it.
    auto made = c.sharedMaterial();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(c.sharedMaterial(), made);

    // A clone shares what the original shares and copies what it owns.
    Image* cloneA = Instantiate(&a.gameObject(), &canvas->transform())->GetComponent<Image>();
    Image* cloneB = Instantiate(&b.gameObject(), &canvas->transform())->GetComponent<Image>();
    ASSERT_NE(cloneA, nullptr);
    ASSERT_NE(cloneB, nullptr);
    EXPECT_NE(cloneA->sharedMaterial().get(), &own);
    // The clone takes the value the owned copy had when it was cloned, 0.2, and not the 1 still
    // held by `shared`.
    EXPECT_FLOAT_EQ(cloneA->sharedMaterial()->GetFloat("_Glow"), 0.2f);
    cloneA->material().SetFloat("_Glow", 0.9f);
    EXPECT_FLOAT_EQ(own.GetFloat("_Glow"), 0.2f) << "the clone's copy is its own";
    EXPECT_EQ(cloneB->sharedMaterial(), shared);
}

// A raw image whose hook draws the left half of its rect in red.
class HalfRaw : public RawImage {
public:
    // Lets one object be drawn both ways, first through the hook and then as a plain raw image.
    bool hook = true;

protected:
    // Returning true makes the quads added here the whole mesh; returning false leaves the usual
    // textured rect in place.
    bool OnPopulateMesh(VertexHelper& vh) const override {
        if (!hook) return false;
        Rect r = rectTransform()->rect();
        Color red{1, 0, 0, 1};
        // Corners run lower left, lower right, upper right, upper left, in the rect's local space.
        // For a rect of 200 by 80 the right edge is at the centre, x = 100.
        vh.AddQuad({{r.xMin(), r.yMin()}, red, {0, 0}}, {{r.center().x, r.yMin()}, red, {1, 0}},
                   {{r.center().x, r.yMax()}, red, {1, 1}}, {{r.xMin(), r.yMax()}, red, {0, 1}});
        return true;
    }
};

TEST_F(UiTest, RawImageMeshHookReplacesTheTexturedRect) {
    GameObject* canvas = MakeCanvas();
    RectTransform& rt = MakeRect(canvas, "Raw", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 80});
    auto& raw = rt.gameObject().AddComponent<HalfRaw>();
    // Blue differs from the hook's red, so tinting the vertices with the graphic's colour would
    // show up in the check below.
    raw.SetColor(Color{0, 0, 1, 1});
    raw.SetTexture(std::make_shared<render::Texture>(8, 8));
    raw.SetUvRect({0.25f, 0, 0.5f, 1});

    auto quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // The rect spans 100 to 180 with y up, while draw coordinates run down from the top of a
    // canvas 1920 tall, so its top edge is at 1920 - 180 = 1740. Only half of the 200 width is
    // covered.
    EXPECT_TRUE(RectNear(quads[0].rect, {100, 1920 - 180, 100, 80}, 0.01f));
    EXPECT_EQ(quads[0].color, (Color{1, 0, 0, 1})) << "vertex colours as the hook gave them";
    EXPECT_EQ(raw.mesh().quadCount(), 1);

    // This is a plain field that notifies nobody, so the next draw list has to ask the hook again
    // instead of reusing the red mesh.
    raw.hook = false;
    quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(RectNear(quads[0].rect, {100, 1920 - 180, 200, 80}, 0.01f));
    EXPECT_EQ(quads[0].color, (Color{0, 0, 1, 1}));
    // The plain mesh: one quad over the rect with the uv rect's corners.
    const VertexHelper mesh = raw.mesh();
    ASSERT_EQ(mesh.quadCount(), 1);
    EXPECT_EQ(mesh.quads()[0][0].uv, Vector2(0.25f, 0));
    // Index 2 is the upper right corner, where the uv rect ends: 0.25 + 0.5 = 0.75 across and 0 +
    // 1 = 1 up.
    EXPECT_EQ(mesh.quads()[0][2].uv, Vector2(0.75f, 1));
    // The pivot is at the lower left, so local positions start at zero and this corner equals the
    // size.
    EXPECT_EQ(mesh.quads()[0][2].position, Vector2(200, 80));
}

}  // namespace
}  // namespace engine::uitest
