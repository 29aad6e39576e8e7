/*
 * Paints the built-in icons and panels from geometry instead of image files. A shape name selects
 * a function that describes the shape as a colour for any point; Paint samples that description
 * over the pixel grid, and the resulting texture is wrapped in a sprite. Coordinates are texture
 * pixels with y running downwards. The plain white sprite and the checkerboard placeholder skip
 * the sampling and write their pixels directly.
 */
#include "engine/render/Shapes.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace engine::render {

namespace {

constexpr int kSamples = 4;  // 4x4 samples per pixel for the anti-aliased edges

// What a shape puts at a point: a straight colour, alpha 0 for nothing.
using Shader = std::function<Color(float x, float y)>;

// Averages 16 samples per pixel. Colours are weighted by alpha before summing, so clear samples
// add no colour and edges get no dark or tinted fringe once blended. A pixel with 8 of 16 samples
// white averages 0.5, and 127.5 rounds to 128 in all four channels.
std::shared_ptr<Texture> Paint(int w, int h, const Shader& shade) {
    auto tex = TextureRegistry::Make(w, h);
    const float step = 1.0f / kSamples;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};  // premultiplied sum
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of the sub-cells, at offsets 0.125, 0.375, 0.625
                    // and 0.875, which keeps coverage symmetric about the pixel centre.
                    Color c = shade(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step);
                    acc[0] += c.r * c.a;
                    acc[1] += c.g * c.a;
                    acc[2] += c.b * c.a;
                    acc[3] += c.a;
                }
            uint8_t* p = tex->at(x, y);
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(acc[c] / (kSamples * kSamples)) * 255.0f));
        }
    }
    return tex;
}

bool InRoundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The nearest point of the box shrunk by r on each side. Along straight edges only one axis
    // differs from it, so the distance test passes; only in the corners does it cut a curve. r
    // must be at most half of either side, or the clamp limits would cross. At exactly half the
    // height the ends become semicircles.
    float cx = Mathf::Clamp(x, x0 + r, x1 - r), cy = Mathf::Clamp(y, y0 + r, y1 - r);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

bool InCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Distance from a point to a segment; used for stroked lines with round caps.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay;
    // Projects the point onto the segment, 0 at a and 1 at b. Clamping to that range makes points
    // past an end measure to the end itself, which gives the round caps. The two ends must differ,
    // since the squared length is the divisor.
    float t = Mathf::Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// Even-odd test: each edge crossed by a horizontal ray going right flips the result, so concave
// outlines such as the star work and winding order does not matter.
bool InPolygon(float x, float y, const std::vector<Vector2>& pts) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 &a = pts[i], &b = pts[j];
        // The first condition skips horizontal edges, so the division never sees a zero height.
        // Comparing both ends with the same strict test also counts a corner shared by two edges
        // once when the ray passes through it.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<Vector2> Scaled(std::vector<Vector2> pts, float s) {
    for (auto& p : pts) p = p * s;
    return pts;
}

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Tips and notches alternate every 36 degrees, giving five of each.
        float r = i % 2 == 0 ? outer : inner;
        float a = (-90.0f + i * 36.0f) * Mathf::Deg2Rad;  // first point straight up
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

const Color kWhite = Color::white();

std::shared_ptr<Sprite> Make(std::string name, std::shared_ptr<Texture> tex, Borders border = {}) {
    return Sprite::Whole(std::move(name), std::move(tex), border);
}

std::shared_ptr<Sprite> RoundedPanel(std::string name, int radius) {
    radius = Mathf::Clamp(radius, 1, 256);
    // The 8 extra pixels are the stretchable middle between the fixed corners: radius 24 gives a
    // 56-pixel texture with 24-pixel borders.
    int size = radius * 2 + 8;
    float r = static_cast<float>(radius);
    auto tex = Paint(size, size, [=](float x, float y) {
        return InRoundedBox(x, y, 0, 0, static_cast<float>(size), static_cast<float>(size), r) ? kWhite : Color::clear();
    });
    return Make(std::move(name), tex, {r, r, r, r});
}

std::shared_ptr<Sprite> Pill(std::string name) {
    const float w = 128, h = 64;
    auto tex = Paint(128, 64, [=](float x, float y) { return InRoundedBox(x, y, 0, 0, w, h, h / 2) ? kWhite : Color::clear(); });
    // Borders of 32 use up the whole 64-pixel height and leave a 64-pixel middle across the width,
    // so the round ends keep their shape when the pill is widened.
    return Make(std::move(name), tex, {h / 2, h / 2, h / 2, h / 2});
}

std::shared_ptr<Sprite> Coin(std::string name) {
    const float S = 128, c = S / 2;
    const Color rim = Color::FromBytes(0xC2, 0x82, 0x14), face = Color::FromBytes(0xF7, 0xC8, 0x3A);
    const Color inner = Color::FromBytes(0xE0, 0xA5, 0x22), shine = Color::FromBytes(0xFF, 0xEE, 0xA8);
    const std::vector<Vector2> star = StarPoints(c, c + 2, 26, 11);
    auto tex = Paint(128, 128, [=](float x, float y) {
        // Tests run from the outside in and the first match wins: clear beyond radius 63, rim from
        // there down to 55, then the details of the face.
        if (!InCircle(x, y, c, c, c - 1)) return Color::clear();
        if (!InCircle(x, y, c, c, c - 9)) return rim;
        float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        if (d > c - 22 && d < c - 17) return inner;  // engraved inner ring
        // Shades the face from top to bottom, starting at y 20 and reaching 45 percent of the way
        // to the inner colour at y 108. At y 64 the blend is 22.5 percent.
        Color col = Color::Lerp(face, inner, Mathf::Clamp01((y - 20) / (S - 40)) * 0.45f);
        // A short highlight arc at the upper left.
        float ang = std::atan2(y - c, x - c) * Mathf::Rad2Deg;
        // With y downwards, negative angles lie above the centre, so this range falls in the upper
        // left, between radii 34 and 39.
        if (d > c - 30 && d < c - 25 && ang > -165 && ang < -115) return shine;
        // Raised star in the middle.
        if (InPolygon(x, y, star)) return Color::Lerp(inner, rim, 0.35f);
        return col;
    });
    return Make(std::move(name), tex);
}

std::shared_ptr<Sprite> Gem(std::string name) {
    const float s = 128;
    // Outline: flat table on top, girdle corners, point at the bottom.
    std::vector<Vector2> outline = Scaled({{0.30f, 0.14f}, {0.70f, 0.14f}, {0.93f, 0.38f}, {0.50f, 0.90f}, {0.07f, 0.38f}}, s);
    // Facets repeat corner points of the outline and of their neighbours, so moving a corner means
    // changing it in each list that holds it. The strip above the table, from 0.14 to 0.20 of the
    // height, belongs to no facet and takes the edge colour.
    std::vector<Vector2> table = Scaled({{0.36f, 0.20f}, {0.64f, 0.20f}, {0.72f, 0.38f}, {0.28f, 0.38f}}, s);
    std::vector<Vector2> crownL = Scaled({{0.30f, 0.14f}, {0.36f, 0.20f}, {0.28f, 0.38f}, {0.07f, 0.38f}}, s);
    std::vector<Vector2> crownR = Scaled({{0.70f, 0.14f}, {0.93f, 0.38f}, {0.72f, 0.38f}, {0.64f, 0.20f}}, s);
    std::vector<Vector2> pavL = Scaled({{0.07f, 0.38f}, {0.28f, 0.38f}, {0.50f, 0.90f}}, s);
    std::vector<Vector2> pavR = Scaled({{0.72f, 0.38f}, {0.93f, 0.38f}, {0.50f, 0.90f}}, s);
    std::vector<Vector2> pavM = Scaled({{0.28f, 0.38f}, {0.72f, 0.38f}, {0.50f, 0.90f}}, s);
    const Color edge = Color::FromBytes(0x0E, 0x3A, 0x8C);
    auto tex = Paint(128, 128, [=](float x, float y) {
        if (!InPolygon(x, y, outline)) return Color::clear();
        if (InPolygon(x, y, table)) return Color::FromBytes(0x8F, 0xD3, 0xFF);
        if (InPolygon(x, y, crownL)) return Color::FromBytes(0x4F, 0xA8, 0xF5);
        if (InPolygon(x, y, crownR)) return Color::FromBytes(0x2F, 0x7F, 0xE0);
        if (InPolygon(x, y, pavM)) return Color::FromBytes(0x2A, 0x6E, 0xD8);
        if (InPolygon(x, y, pavL)) return Color::FromBytes(0x1C, 0x58, 0xC0);
        if (InPolygon(x, y, pavR)) return Color::FromBytes(0x14, 0x46, 0xA6);
        return edge;  // the thin gaps between facets
    });
    return Make(std::move(name), tex);
}

std::shared_ptr<Sprite> Star(std::string name) {
    const float c = 64;
    // The centre is 4 pixels low because the lower tips reach less far than the top one: the star
    // spans roughly y 6 to 118.
    auto outer = StarPoints(c, c + 4, 62, 27);
    auto inner = StarPoints(c, c + 4, 50, 21.5f);
    const Color rim = Color::FromBytes(0xE8, 0x92, 0x0C), body = Color::FromBytes(0xFF, 0xD0, 0x33);
    auto tex = Paint(128, 128, [=](float x, float y) {
        if (!InPolygon(x, y, outer)) return Color::clear();
        return InPolygon(x, y, inner) ? body : rim;
    });
    return Make(std::move(name), tex);
}

std::shared_ptr<Sprite> Heart(std::string name) {
    auto tex = Paint(128, 128, [](float x, float y) {
        // (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0, v up.
        float u = (x - 64) / 52.0f, v = -(y - 60) / 52.0f;
        float q = u * u + v * v - 1;
        // The expression is negative inside the heart. One unit is 52 pixels around (64, 60), so
        // the bottom tip, u 0 and v -1, lands at y 112.
        return q * q * q - u * u * v * v * v <= 0 ? kWhite : Color::clear();
    });
    return Make(std::move(name), tex);
}

// Segment ends are fractions of the texture size, while the width is in pixels. A point within
// half the width of any segment is white, so overlapping strokes merge without a seam.
std::shared_ptr<Sprite> Strokes(std::string name, std::vector<std::pair<Vector2, Vector2>> segments, float width) {
    auto tex = Paint(128, 128, [=](float x, float y) {
        for (const auto& [a, b] : segments)
            if (SegmentDistance(x, y, a.x * 128, a.y * 128, b.x * 128, b.y * 128) <= width / 2) return kWhite;
        return Color::clear();
    });
    return Make(std::move(name), tex);
}

std::shared_ptr<Sprite> Arrow(std::string name) {
    std::vector<Vector2> head = Scaled({{0.52f, 0.16f}, {0.90f, 0.50f}, {0.52f, 0.84f}}, 128);
    auto tex = Paint(128, 128, [=](float x, float y) {
        // The shaft runs on to 0.6, past the back of the head at 0.52, so the two overlap and no
        // gap shows at the join.
        bool shaft = x >= 0.12f * 128 && x <= 0.6f * 128 && y >= 0.39f * 128 && y <= 0.61f * 128;
        return shaft || InPolygon(x, y, head) ? kWhite : Color::clear();
    });
    return Make(std::move(name), tex);
}

std::shared_ptr<Sprite> Lock(std::string name) {
    auto tex = Paint(128, 128, [](float x, float y) {
        bool keyhole = InCircle(x, y, 64, 76, 8) || (x >= 60 && x <= 68 && y >= 76 && y <= 96);
        bool body = InRoundedBox(x, y, 24, 54, 104, 116, 10) && !keyhole;
        float d = std::sqrt((x - 64) * (x - 64) + (y - 48) * (y - 48));
        // Above y 48 the shackle is a half ring between radii 18 and 30. Below, two straight legs
        // cover the same 18 to 30 pixels from the middle and run to y 58, overlapping the body
        // that starts at 54.
        bool shackle = (y <= 48 && d >= 18 && d <= 30) || (y > 48 && y <= 58 && std::fabs(std::fabs(x - 64) - 24) <= 6);
        return body || shackle ? kWhite : Color::clear();
    });
    return Make(std::move(name), tex);
}

}  // namespace

// Each name here needs a matching branch in MakeShapeSprite. Panels with an explicit radius are
// accepted there but not listed.
const std::vector<std::string>& ShapeNames() {
    static const std::vector<std::string> names = {
        "shape/white", "shape/rounded_panel", "shape/pill",  "shape/circle", "shape/ring",
        "shape/coin",  "shape/gem",           "shape/star",  "shape/heart",  "shape/check",
        "shape/cross", "shape/arrow",         "shape/lock"};
    return names;
}

// Returns null for a name it does not know. Every successful call paints the shape again, as no
// result is kept here.
std::shared_ptr<Sprite> MakeShapeSprite(std::string_view name) {
    std::string n(name);
    if (name == "shape/white") {
        auto tex = TextureRegistry::Make(4, 4);
        for (int i = 0; i < 16; ++i)
            for (int c = 0; c < 4; ++c) tex->data()[i * 4 + c] = 255;
        return Make(n, tex);
    }
    constexpr std::string_view panel = "shape/rounded_panel";
    if (name == panel) return RoundedPanel(n, 24);
    // Requires at least one character after the slash, so a bare trailing slash falls through to
    // null.
    if (name.size() > panel.size() + 1 && name.substr(0, panel.size() + 1) == "shape/rounded_panel/") {
        std::string_view digits = name.substr(panel.size() + 1);
        int radius = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), radius);
        // Parsing stops at the first non-digit, so the end check rejects text such as "12px";
        // overflow is reported through ec. The range equals the clamp in RoundedPanel, so a sprite
        // never carries a radius in its name that differs from the one drawn.
        if (ec != std::errc() || end != digits.data() + digits.size() || radius < 1 || radius > 256) return nullptr;
        return RoundedPanel(n, radius);
    }
    if (name == "shape/pill") return Pill(n);
    if (name == "shape/circle")
        return Make(n, Paint(128, 128, [](float x, float y) { return InCircle(x, y, 64, 64, 63) ? kWhite : Color::clear(); }));
    if (name == "shape/ring")
        return Make(n, Paint(128, 128, [](float x, float y) {
                        return InCircle(x, y, 64, 64, 63) && !InCircle(x, y, 64, 64, 49) ? kWhite : Color::clear();
                    }));
    if (name == "shape/coin") return Coin(n);
    if (name == "shape/gem") return Gem(n);
    if (name == "shape/star") return Star(n);
    if (name == "shape/heart") return Heart(n);
    // Both strokes share the point (0.41, 0.75), where their round caps form a smooth elbow.
    if (name == "shape/check") return Strokes(n, {{{0.18f, 0.52f}, {0.41f, 0.75f}}, {{0.41f, 0.75f}, {0.82f, 0.28f}}}, 18);
    if (name == "shape/cross") return Strokes(n, {{{0.22f, 0.22f}, {0.78f, 0.78f}}, {{0.78f, 0.22f}, {0.22f, 0.78f}}}, 18);
    if (name == "shape/arrow") return Arrow(n);
    if (name == "shape/lock") return Lock(n);
    return nullptr;
}

std::shared_ptr<Sprite> MakePlaceholderSprite(std::string name) {
    auto tex = TextureRegistry::Make(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Squares of 8 pixels alternate magenta and grey: x 0 to 7 in the top row is magenta,
            // x 8 to 15 grey.
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = tex->at(x, y);
            p[0] = magenta ? 255 : 128;
            p[1] = magenta ? 0 : 128;
            p[2] = magenta ? 255 : 128;
            p[3] = 255;
        }
    auto s = Sprite::Whole(std::move(name), tex);
    // Lets code holding the sprite tell it from a real picture.
    s->placeholder = true;
    return s;
}

}  // namespace engine::render
