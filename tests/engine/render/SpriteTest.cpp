/*
 * Checks the shape sprites that are drawn in code and the cache that hands out sprites by name.
 * The shape tests read a texture back as pixels and judge it by tallies, mean colours and a few
 * probe points, so details of the art may change without breaking them. The cache tests ask for
 * one name repeatedly and compare the returned pointers, which shows what is kept and what is
 * replaced. Warnings are observed through a LogCapture, which is created before the lookup that is
 * expected to warn.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteCache.h"

using namespace engine;
using namespace engine::render;

namespace {

// Pixel tally of one texture; the three counts add up to width times height. If no pixel is
// visible the means stay 0 and grey stays true.
struct Census {
    int opaque = 0, partial = 0, clear = 0;
    bool grey = true;  // every visible pixel has r == g == b
    double r = 0, g = 0, b = 0;  // mean of visible pixels, straight
};

Census Count(const Sprite& s) {
    Census c;
    Image img = s.texture->ToImage();
    int visible = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            if (p[3] == 0) { ++c.clear; continue; }
            (p[3] == 255 ? c.opaque : c.partial)++;
            // A difference of 1 between neighbouring channels is tolerated. Red and blue are not
            // compared directly, so 200, 201, 202 still counts as grey.
            if (std::abs(p[0] - p[1]) > 1 || std::abs(p[1] - p[2]) > 1) c.grey = false;
            c.r += p[0]; c.g += p[1]; c.b += p[2];
            ++visible;
        }
    if (visible) { c.r /= visible; c.g /= visible; c.b /= visible; }
    return c;
}

}  // namespace

TEST(Shapes, EveryNamedShapeIsDrawnAntiAliased) {
    const std::set<std::string> coloured = {"shape/coin", "shape/gem", "shape/star"};
    for (const std::string& name : ShapeNames()) {
        SCOPED_TRACE(name);
        auto s = MakeShapeSprite(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name, name);
        EXPECT_FALSE(s->placeholder);
        Census c = Count(*s);
        EXPECT_GT(c.opaque, 0);
        if (name != "shape/white") {
            EXPECT_GT(c.partial, 0) << "no soft edge";
            EXPECT_GT(c.clear, 0);
        }
        // count gives 0 or 1, so grey is expected just for names outside the set. A new coloured
        // shape must be added to the set or this fails.
        EXPECT_EQ(c.grey, !coloured.count(name)) << "tintable shapes are white, the others coloured";
    }
    Census coin = Count(*MakeShapeSprite("shape/coin")), gem = Count(*MakeShapeSprite("shape/gem")),
           star = Count(*MakeShapeSprite("shape/star"));
    EXPECT_GT(coin.r, coin.g);
    EXPECT_GT(coin.g, coin.b);  // gold
    EXPECT_GT(gem.b, gem.r);    // blue
    EXPECT_GT(star.r, star.b + 100);
    EXPECT_GT(star.g, star.b + 60);  // yellow
}

TEST(Shapes, RoundedPanelsAreSlicedAtTheirRadius) {
    struct Case {
        const char* name;
        float radius;
    } cases[] = {{"shape/rounded_panel", 24}, {"shape/rounded_panel/8", 8}, {"shape/rounded_panel/40", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = MakeShapeSprite(c.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->border, (Borders{c.radius, c.radius, c.radius, c.radius}));
        // With radius 24 the sprite must be wider than 48, so a strip that can stretch remains
        // between the left and right borders.
        EXPECT_GT(s->rect.width, 2 * c.radius);
        // Corner clear, middle of each edge solid.
        const Texture& t = *s->texture;
        EXPECT_EQ(t.at(0, 0)[3], 0);
        EXPECT_EQ(t.at(t.width() / 2, 0)[3], 255);
        EXPECT_EQ(t.at(0, t.height() / 2)[3], 255);
    }
    // A missing radius, zero, trailing characters, a huge radius and an unknown name give a null
    // sprite, not a placeholder; placeholders come from SpriteCache::Get.
    for (const char* bad : {"shape/rounded_panel/", "shape/rounded_panel/0", "shape/rounded_panel/9x",
                            "shape/rounded_panel/100000", "shape/nothing"})
        EXPECT_FALSE(MakeShapeSprite(bad)) << bad;
    auto pill = MakeShapeSprite("shape/pill");
    // A border of half the height keeps the round cap out of the part that stretches.
    EXPECT_EQ(pill->border.left, pill->rect.height / 2);
}

TEST(SpriteCache, MissingSpriteIsAPlaceholderLoggedOnce) {
    Log::SetEcho(false);
    LogCapture log;
    SpriteCache cache;
    auto a = cache.Get("ui/not_there");
    auto b = cache.Get("ui/not_there");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->placeholder);
    EXPECT_TRUE(cache.IsMissing("ui/not_there"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("ui/not_there"));
    Image img = a->texture->ToImage();
    EXPECT_EQ(img.GetPixel(0, 0), Color(1, 0, 1, 1));  // magenta
    // Find gives null here although Get has already returned a placeholder for the name.
    EXPECT_FALSE(cache.Find("ui/not_there"));
    // Adding the real one later replaces the placeholder.
    cache.Add(Sprite::Whole("ui/not_there", std::make_shared<Texture>(2, 2)));
    EXPECT_FALSE(cache.Get("ui/not_there")->placeholder);
    EXPECT_FALSE(cache.IsMissing("ui/not_there"));
}

TEST(SpriteCache, ShapesAreMadeOnceAndLookupFeedsPictures) {
    Log::SetEcho(false);
    SpriteCache cache;
    auto c1 = cache.Get("shape/circle");
    EXPECT_EQ(c1, cache.Get("shape/circle"));
    EXPECT_FALSE(c1->placeholder);

    int calls = 0;
    Image pic(3, 2, Color::green());
    // The lookup captures calls and pic by reference, so both must outlive the cache lookups
    // below. Its three outcomes are valid PNG bytes, bytes that do not decode, and no picture; the
    // last two end as placeholders.
    cache.SetLookup([&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        ++calls;
        if (name == "icons/ok") return EncodePng(pic);
        if (name == "icons/broken") return std::vector<uint8_t>{1, 2, 3};
        return std::nullopt;
    });
    auto ok = cache.Get("icons/ok");
    EXPECT_FALSE(ok->placeholder);
    EXPECT_EQ(ok->nativeSize(), Vector2(3, 2));
    EXPECT_EQ(cache.Get("icons/ok"), ok);
    // Two Gets but one call: the second was answered from the cache.
    EXPECT_EQ(calls, 1);
    LogCapture log;
    EXPECT_TRUE(cache.Get("icons/broken")->placeholder);
    EXPECT_TRUE(log.Contains("icons/broken"));
    EXPECT_TRUE(cache.Get("icons/none")->placeholder);
}

TEST(SpriteCache, LoadsBytesAndFilesWithBorders) {
    Log::SetEcho(false);
    SpriteCache cache;
    auto s = cache.LoadBytes("panel", EncodePng(Image(20, 10, Color::white())), {4, 3, 4, 3});
    ASSERT_TRUE(s);
    EXPECT_EQ(cache.Get("panel"), s);
    EXPECT_EQ(s->border, (Borders{4, 3, 4, 3}));
    // Failed loads return null and add no entry, hence the size of 1 below.
    EXPECT_FALSE(cache.LoadBytes("junk", {0, 1, 2}));
    EXPECT_FALSE(cache.LoadFile("nofile", "/nonexistent/x.png"));
    EXPECT_EQ(cache.size(), 1u);
}
