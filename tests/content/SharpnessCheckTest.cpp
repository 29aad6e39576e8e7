// The sharpness check on small templates of its own: what it counts as
// magnified, what it lets pass, and what its findings name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/content/SharpnessCheck.h"
#include "tests/support/EngineFixture.h"

namespace content_test {
namespace {

using content_check::SharpnessCheck;
using engine::GameObject;
using engine::Vector2;
using Pattern = std::function<bool(int x, int y, int w, int h)>;  // true: dark texel

// 4-texel checks all over: detail everywhere.
bool Checks(int x, int y, int, int) { return (x / 4 + y / 4) % 2 == 0; }
// A dark ring 6 texels wide inside 16-texel borders: the middle runs are even.
bool Ring(int x, int y, int w, int h) { return x < 6 || y < 6 || x >= w - 6 || y >= h - 6; }
// A single colour over the whole picture, which the check must let stretch to any size.
bool Flat(int, int, int, int) { return true; }

// Draws a picture from the pattern and registers it under its name, so that images and swaps can
// ask for it by that name.
std::shared_ptr<engine::render::Sprite> Picture(const std::string& name, int w, int h, const Pattern& dark,
                                                engine::render::Borders border = {}) {
    auto texture = std::make_shared<engine::render::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The two greys are 190 apart, far above the step the check accepts as a gradient, so
            // each change of tone counts as an edge. Alpha is the same everywhere and adds
            // nothing.
            const uint8_t v = dark(x, y, w, h) ? 40 : 230;
            uint8_t* p = texture->at(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    auto sprite = engine::render::Sprite::Whole(name, texture, border);
    engine::render::SpriteCache::Default().Add(sprite);
    return sprite;
}

// Adds a child of the given size showing a named sprite. The image is returned by reference so
// that a case can change one more setting in the same expression.
engine::Image& Shown(GameObject& parent, const std::string& name, Vector2 size, const std::string& sprite,
                     engine::Image::Type type = engine::Image::Type::Simple) {
    GameObject* go = GameObject::Create<engine::RectTransform>(name, &parent);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    auto& image = go->AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetType(type);
    return image;
}

class SharpnessCheckTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The same size as the checker's reference resolution, so one canvas unit is one frame
        // pixel and the sizes in the cases can be read as drawn pixels.
        engine::Screen::SetSize(1080, 1920);
        Picture("test/checks64", 64, 64, Checks);
        Picture("test/checks32", 32, 32, Checks);
        Picture("test/wide", 64, 32, Checks);
        Picture("test/flat", 4, 4, Flat);
        // The 6-texel ring lies wholly within the 16-texel borders. Along either stretch the
        // middle, texels 16 to 47, therefore never changes tone.
        Picture("test/ring", 64, 64, Ring, {16, 16, 16, 16});
        // The same borders, but here the checks run through the middle too, so a stretch has edges
        // to smear.
        Picture("test/sliced_checks", 64, 64, Checks, {16, 16, 16, 16});
    }

    // The check over one template built by `build` under a root named "Root".
    SharpnessCheck Run(const std::function<void(GameObject& root)>& build,
                       std::vector<SharpnessCheck::Swap> swaps = {}) {
        // The builder is captured by value, so the registered template does not refer to an
        // argument of a finished call. Each run uses the same path again, so the cases of one test
        // rely on the newest registration being the one instantiated.
        engine::Templates::Register("Tests/Root", [build](GameObject& root) {
            // With a RectTransform on its root, the template stays on the checker's reference
            // canvas; without one, Template would detach it.
            root.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
            build(root);
        });
        SharpnessCheck check;
        // Must come before Template, which reads the swaps while it checks.
        check.AddSwaps(std::move(swaps));
        check.Template("Tests/Root");
        return check;
    }
};

TEST_F(SharpnessCheckTest, FactorsOfSimpleFilledAndSlicedPictures) {
    using Type = engine::Image::Type;
    struct Case {
        const char* what;
        std::function<void(GameObject&)> build;
        float factor;  // 0: passes
        // Tells a picture that was measured and passed from one that was left out: the flat one
        // expects 1, the engine shape 0.
        int checked = 1;  // images the check looked at
    };
    // The limits are met exactly: 80 / 64 is 1.25 and passes, and so does the 64 x 32 picture
    // fitted to 80 x 40 in its 400 x 40 rect. The sliced checks, 600 wide, keep 32 pixels for the
    // borders and spread 32 texels over the other 568, which gives 17.75; down the height the
    // middle stays at 1.
    const Case cases[] = {
        {"at its own size", [](GameObject& r) { Shown(r, "Pic", {64, 64}, "test/checks64"); }, 0},
        {"at the limit", [](GameObject& r) { Shown(r, "Pic", {80, 80}, "test/checks64"); }, 0},
        {"magnified", [](GameObject& r) { Shown(r, "Pic", {96, 96}, "test/checks64"); }, 1.5f},
        {"stretched on one axis", [](GameObject& r) { Shown(r, "Pic", {64, 128}, "test/checks64"); }, 2},
        {"fitted by its aspect",
         [](GameObject& r) { Shown(r, "Pic", {400, 40}, "test/wide").SetPreserveAspect(true); }, 0},
        {"fitted by its aspect, still too big",
         [](GameObject& r) { Shown(r, "Pic", {400, 80}, "test/wide").SetPreserveAspect(true); }, 2.5f},
        {"scaled up by its parent",
         [](GameObject& r) {
             GameObject* holder = GameObject::Create<engine::RectTransform>("Holder", &r);
             // The picture's own size stays 64 units; only the parent's scale makes it 128 pixels,
             // so the factor of 2 shows that the check measures on screen.
             holder->transform().SetLocalScale({2, 2, 1});
             Shown(*holder, "Pic", {64, 64}, "test/checks64");
         },
         2},
        {"inactive",
         [](GameObject& r) { Shown(r, "Pic", {128, 128}, "test/checks64").gameObject().SetActive(false); }, 2},
        {"filled", [](GameObject& r) { Shown(r, "Pic", {128, 128}, "test/checks64", Type::Filled); }, 2},
        {"one flat colour", [](GameObject& r) { Shown(r, "Pic", {1000, 1000}, "test/flat"); }, 0},
        {"an engine shape", [](GameObject& r) { Shown(r, "Pic", {400, 400}, "shape/circle"); }, 0, 0},
        {"sliced, even middle stretched",
         [](GameObject& r) { Shown(r, "Pic", {600, 900}, "test/ring", Type::Sliced); }, 0},
        {"sliced, borders shrunk into a small rect",
         [](GameObject& r) { Shown(r, "Pic", {20, 20}, "test/ring", Type::Sliced); }, 0},
        {"sliced, borders doubled",
         [](GameObject& r) {
             // Halving the multiplier doubles the border scale to 2. The borders are judged before
             // the middle, so the finding carries 2 and not the stretch of the middle.
             Shown(r, "Pic", {600, 600}, "test/ring", Type::Sliced).SetPixelsPerUnitMultiplier(0.5f);
         },
         2},
        {"sliced, detail in the stretched middle",
         [](GameObject& r) { Shown(r, "Pic", {600, 64}, "test/sliced_checks", Type::Sliced); }, (600 - 32) / 32.0f},
        {"sliced picture drawn simple",
         [](GameObject& r) { Shown(r, "Pic", {600, 600}, "test/ring"); }, 600 / 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SharpnessCheck check = Run(c.build);
        EXPECT_EQ(check.imagesChecked(), c.checked);
        // Zero marks a case that must pass; it leaves the loop body here because there is no
        // finding to index below.
        if (c.factor == 0) {
            EXPECT_TRUE(check.blurs().empty()) << check.Report();
            continue;
        }
        // Exactly one finding, even where both axes are too large. The check is fatal because the
        // next line reads the first element.
        ASSERT_EQ(check.blurs().size(), 1u) << check.Report();
        EXPECT_NEAR(check.blurs()[0].factor, c.factor, 0.01f);
    }
}

TEST_F(SharpnessCheckTest, FindingsNameTheTemplateTheObjectAndThePicture) {
    const SharpnessCheck check = Run([](GameObject& r) {
        GameObject* panel = GameObject::Create<engine::RectTransform>("Panel", &r);
        Shown(*panel, "Icon", {96, 96}, "test/checks64");
    });
    ASSERT_EQ(check.blurs().size(), 1u);
    const std::string line = check.blurs()[0].ToString();
    // 96 / 64 gives the 1.50x. No label is passed, so the finding names the template by its
    // registered path.
    for (const char* part : {"Tests/Root", "Root/Panel/Icon", "test/checks64", "1.50x", "96.00 x 96.00", "64 x 64"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

TEST_F(SharpnessCheckTest, PicturesSwappedInAtRunTimeAreCheckedWhereTheyShow) {
    const auto build = [](GameObject& r) { Shown(r, "Pic", {64, 64}, "test/checks64"); };
    // The picture's own sprite fits exactly at 64 / 64, so the one finding can only come from the
    // swap, whose 32 texels are drawn over 64 pixels.
    SharpnessCheck check = Run(build, {{"Tests/Root", "Root/Pic", {"test/checks32"}}});
    ASSERT_EQ(check.blurs().size(), 1u) << check.Report();
    EXPECT_EQ(check.blurs()[0].picture, "test/checks32");
    EXPECT_NEAR(check.blurs()[0].factor, 2, 0.01f);

    // A swap for another object or another template does not apply.
    check = Run(build, {{"Tests/Root", "Root/Other", {"test/checks32"}}, {"Tests/Else", "Root/Pic", {"test/checks32"}}});
    // Each of the two swaps is wrong in one part only, the object or the template, and would read
    // 2x if it applied. An empty list therefore shows that both parts must match.
    EXPECT_TRUE(check.blurs().empty()) << check.Report();
}

TEST_F(SharpnessCheckTest, RawImagesCompareTheirTexture) {
    const SharpnessCheck check = Run([](GameObject& r) {
        GameObject* go = GameObject::Create<engine::RectTransform>("Raw", &r);
        go->GetComponent<engine::RectTransform>()->SetSizeDelta({128, 64});
        auto& raw = go->AddComponent<engine::RawImage>();
        // A raw image takes a texture and not a sprite name, so the one behind the cached sprite
        // is used.
        raw.SetTexture(engine::render::SpriteCache::Default().Get("test/checks64")->texture);
        raw.SetUvRect({0, 0, 0.5f, 1});  // half the texture: 32 x 64 drawn at 128 x 64
    });
    ASSERT_EQ(check.blurs().size(), 1u) << check.Report();
    // Across, 128 / 32 is 4; down, 64 / 64 is 1, and the larger is reported. Were the uv rect
    // ignored, the factor would be 2.
    EXPECT_NEAR(check.blurs()[0].factor, 4, 0.01f);
}

}  // namespace
}  // namespace content_test
