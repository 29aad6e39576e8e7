/*
 * Paints draw lists in software into a frame of premultiplied RGBA8 pixels. Quads and glyphs are
 * both reduced to a Job, and one routine turns a job into pixels: it finds the coverage of each
 * pixel inside the current clip, samples and tints the texture, and blends the result over the
 * frame. Upright jobs prepare their columns once and run row by row, while rotated jobs map each
 * pixel back into the rect. Begin sizes and clears the frame, after which several lists can be
 * drawn on top of each other; the clip stack starts afresh with each list.
 */
#include "engine/render/Rasterizer.h"

#include <cmath>
#include <cstring>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine::render {

namespace detail {
// Where a texel coordinate falls between two texels.
struct Tap {
    // The two texel indices are equal where there is no second texel to blend with.
    int i0, i1;
    uint32_t w;  // weight of i1, 0..256
};
}  // namespace detail

namespace {

using detail::Tap;

// Pixels are handled as packed 32-bit words (R in the low byte, A in the high
// one, premultiplied), two channels per multiply.
inline uint32_t Load(const uint8_t* p) {
    // Copying instead of casting the pointer avoids alignment and aliasing trouble.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Every channel times k / 255, rounded; k in 0..255.
inline uint32_t Scale(uint32_t c, uint32_t k) {
    // Two channels sit 16 bits apart, so each product has room below its neighbour. The added 0x80
    // per channel and the second shift turn division by 256 into a rounded division by 255: 200 at
    // k 128 gives 100.
    uint32_t rb = (c & 0xFF00FFu) * k + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t ag = ((c >> 8) & 0xFF00FFu) * k + 0x800080u;
    ag = ((ag + ((ag >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

inline uint32_t Mul255(uint32_t a, uint32_t b) {  // a * b / 255, rounded
    // Exact at the top end: 255 * 255 gives 255, so full coverage does not dim a pixel.
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// a towards b by w / 256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    // The weights add up to 256, so equal inputs come back unchanged, and the largest sum, 255 *
    // 256, still fits its 16-bit lane.
    uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    uint32_t ag = ((((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

// Each channel times its own factor / 255.
inline uint32_t Modulate(uint32_t c, const uint32_t k[4]) {
    // The factors must be premultiplied like the pixel, or the colour could exceed the alpha and
    // break the addition in Over.
    return Mul255(c & 0xFFu, k[0]) | (Mul255((c >> 8) & 0xFFu, k[1]) << 8) | (Mul255((c >> 16) & 0xFFu, k[2]) << 16) |
           (Mul255(c >> 24, k[3]) << 24);
}

// Premultiplied source over premultiplied destination.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (src == 0) return dst;
    // The plain addition cannot carry into the next channel, since premultiplied source channels
    // are at most sa and the scaled destination at most 255 - sa. Half-covered white (128) over
    // white gives 128 + 127 = 255.
    return src + Scale(dst, 255 - sa);
}

// Overlap of the pixel whose centre is at l with [a, b], both local coordinates.
inline float Cover(float l, float a, float b) {
    // A centre at 0.25 in the span 0 to 10 overlaps by 0.75.
    return Mathf::Clamp01(std::min(l + 0.5f, b) - std::max(l - 0.5f, a));
}


// Turns a texel position into two neighbours and a weight, kept between lo and hi. Texel centres
// lie at .5, hence the shift: position 3.0 gives f 2.5, so texels 2 and 3 are mixed with weight
// 128.
inline Tap MakeTap(float s, float lo, float hi) {
    hi = std::max(lo, hi);
    float f = s - 0.5f;
    if (!(f >= lo)) f = lo;  // also catches NaN
    if (f > hi) f = hi;
    int i0 = static_cast<int>(std::floor(f));
    uint32_t w = static_cast<uint32_t>((f - i0) * 256.0f + 0.5f);
    int i1 = std::min(i0 + 1, static_cast<int>(std::floor(hi)));
    // Rounding can bring the weight up to 256, which is the same as the next texel with weight 0.
    if (w >= 256) { ++i0; w = 0; }
    if (i1 < i0) i1 = i0;
    return {i0, i1, w};
}

// Bilinear sample; `uniform` tells whether all four texels are equal, so that
// any weights between the same two columns give the same result.
[[gnu::always_inline]] inline uint32_t Sample(const uint8_t* row0, const uint8_t* row1, uint32_t wy, const Tap& x,
                                              bool& uniform) {
    const bool twoCols = x.i1 != x.i0;
    uint32_t a = Load(row0 + x.i0 * 4), b = twoCols ? Load(row0 + x.i1 * 4) : a;
    // Equal neighbours need no blending; stretched flat areas are common.
    uint32_t top = x.w && b != a ? Lerp(a, b, x.w) : a;
    // With no vertical weight the second row is not read, so only the two texels of the first row
    // decide uniformity.
    if (wy == 0) {
        uniform = a == b;
        return top;
    }
    uint32_t c = Load(row1 + x.i0 * 4), d = twoCols ? Load(row1 + x.i1 * 4) : c;
    uint32_t bot = x.w && d != c ? Lerp(c, d, x.w) : c;
    // Weights do not matter only if all four texels match; two rows that are flat but differ still
    // depend on wy, yet are reported as not uniform.
    uniform = a == b && c == d && a == c;
    return bot == top ? top : Lerp(top, bot, wy);
}

[[gnu::always_inline]] inline uint32_t Sample(const uint8_t* row0, const uint8_t* row1, uint32_t wy, const Tap& x) {
    bool uniform;
    return Sample(row0, row1, wy, x, uniform);
}

// One row of an upright quad; the flags pick the work each pixel needs.
template <bool Textured, bool Tinted>
void Span(uint8_t* row, int x0, int x1, const uint32_t* colCover, uint32_t rowCover, const Tap* colTap,
          const uint8_t* src0, const uint8_t* src1, uint32_t wy, const uint32_t tint[4], uint32_t flat) {
    // Starts false so that the first visible pixel is sampled and the other cached values are not
    // used before they are set.
    bool lastUniform = false;
    int lastI0 = -1, lastI1 = -1;
    uint32_t lastPx = 0;
    for (int x = x0; x < x1; ++x) {
        const size_t i = static_cast<size_t>(x - x0);
        // Row and column coverage multiply to the covered area of an upright pixel; fully covered
        // rows skip the multiplication.
        uint32_t cover = rowCover == 255 ? colCover[i] : Mul255(colCover[i], rowCover);
        if (cover == 0) continue;
        uint32_t px = flat;
        if constexpr (Textured) {
            // Neighbouring columns reading the same flat texels share one result.
            const Tap& t = colTap[i];
            if (!(lastUniform && t.i0 == lastI0 && t.i1 == lastI1)) {
                lastPx = Sample(src0, src1, wy, t, lastUniform);
                // Tinted before it is remembered, so columns that reuse the result skip this step
                // as well.
                if constexpr (Tinted) lastPx = Modulate(lastPx, tint);
                lastI0 = t.i0;
                lastI1 = t.i1;
            }
            px = lastPx;
        }
        if (cover < 255) px = Scale(px, cover);
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        // Opaque pixels replace the destination without reading it, and fully empty ones leave it
        // untouched.
        if ((px >> 24) == 255) Store(p, px);
        else if (px) Store(p, Over(Load(p), px));
    }
}

// One axis of a sliced sprite: local position in [0, size] to a texel offset in [0, srcSize].
struct SliceAxis {
    float size, srcSize;
    float dA = 0, dB = 0, sA = 0, sB = 0;  // border sizes on screen / in the sprite
    bool sliced = false;

    // Borders map at their own scale and the middle stretches between them. With size 100, source
    // 30 and borders of 10 at both ends, 5 maps to 5, 50 to 10 + 40 / 80 * 10 = 15, and 95 to 25.
    // The checks for zero widths prevent division by zero.
    float Map(float l) const {
        if (!sliced) return size > 0 ? l / size * srcSize : 0;
        if (l < dA) return dA > 0 ? l / dA * sA : 0;
        if (l > size - dB) return dB > 0 ? srcSize - (size - l) / dB * sB : srcSize;
        float mid = size - dA - dB, srcMid = srcSize - sA - sB;
        return mid > 0 ? sA + (l - dA) / mid * srcMid : sA;
    }
};

SliceAxis MakeAxis(float size, float srcSize, bool sliced, float borderA, float borderB, float scale) {
    SliceAxis a{size, srcSize};
    if (!sliced) return a;
    a.sliced = true;
    a.sA = std::clamp(borderA, 0.0f, srcSize);
    // The second border gets at most what the first leaves over, so the two cannot overlap in the
    // sprite.
    a.sB = std::clamp(borderB, 0.0f, srcSize - a.sA);
    a.dA = a.sA * scale;
    a.dB = a.sB * scale;
    // Borders bigger than the rect shrink together, so small pills stay round.
    if (a.dA + a.dB > size && a.dA + a.dB > 0) {
        // Two borders of 16 on a rect 20 wide give k 0.625 and end up 10 wide each, leaving no
        // middle.
        float k = size / (a.dA + a.dB);
        a.dA *= k;
        a.dB *= k;
    }
    return a;
}

// Float to int, clamped first so huge or odd values cannot overflow.
inline int ClampInt(float v, int lo, int hi) {
    // The comparisons are written negated so that NaN, which fails every comparison, returns lo.
    if (!(v > lo)) return lo;
    if (!(v < hi)) return hi;
    return static_cast<int>(v);
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

constexpr float kTwoPi = 2.0f * Mathf::PI;

float WrapAngle(float a) {
    a = std::fmod(a, kTwoPi);
    // fmod keeps the sign of its input, so a negative angle needs one full turn added: -90 degrees
    // becomes 270.
    return a < 0 ? a + kTwoPi : a;
}

}  // namespace

// Everything the pixel loop needs for one textured or flat quad.
struct Rasterizer::Job {
    // Borrowed for the length of the call; null means a flat fill with the tint.
    const Texture* texture = nullptr;
    Rect src;  // texels
    Rect dst;  // screen, before rotation
    float rotation = 0;
    Vector2 pivot;
    // Straight alpha; Rasterize premultiplies it.
    Color tint;
    bool sliced = false;
    Borders border;
    float borderScale = 1;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
};

// An empty texture instead of null lets the size and snapshot calls work before the first Begin.
Rasterizer::Rasterizer() : frame_(std::make_unique<Texture>(0, 0)) {}
Rasterizer::~Rasterizer() = default;

int Rasterizer::width() const { return frame_->width(); }
int Rasterizer::height() const { return frame_->height(); }

void Rasterizer::Begin(int width, int height, Color clear) {
    width = std::max(0, width);
    height = std::max(0, height);
    // The texture is reused while the size stays the same; every pixel is overwritten below in
    // either case.
    if (frame_->width() != width || frame_->height() != height) frame_ = std::make_unique<Texture>(width, height);
    float a = Mathf::Clamp01(clear.a);
    // The frame holds premultiplied colours, so half-transparent red is stored as 128, 0, 0, 128.
    uint8_t px[4] = {static_cast<uint8_t>(std::lround(Mathf::Clamp01(clear.r) * a * 255)),
                     static_cast<uint8_t>(std::lround(Mathf::Clamp01(clear.g) * a * 255)),
                     static_cast<uint8_t>(std::lround(Mathf::Clamp01(clear.b) * a * 255)),
                     static_cast<uint8_t>(std::lround(a * 255))};
    uint8_t* d = frame_->data();
    size_t n = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < n; ++i) std::memcpy(d + i * 4, px, 4);
    stats_ = {};
}

Image Rasterizer::Snapshot() const { return frame_->ToImage(); }

// Exchanges frame buffers without copying pixels. Afterwards the rasterizer holds whatever size
// and contents the other texture had, so the next picture needs a Begin. A null argument is filled
// first, which keeps frame_ non-null.
void Rasterizer::SwapFrame(std::unique_ptr<Texture>& other) {
    if (!other) other = std::make_unique<Texture>(0, 0);
    frame_.swap(other);
}

void Rasterizer::Draw(const DrawList& list) {
    ++stats_.lists;
    // The bottom entry is the whole frame. Starting over here keeps a push without a pop from
    // affecting the next list.
    clips_.assign(1, Bounds{0, 0, frame_->width(), frame_->height()});
    for (const DrawCommand& cmd : list.commands()) {
        if (const auto* q = std::get_if<Quad>(&cmd)) {
            DrawQuad(*q);
        } else if (const auto* t = std::get_if<TextDraw>(&cmd)) {
            DrawText(*t);
        } else if (const auto* c = std::get_if<PushClip>(&cmd)) {
            // Pixels whose centres lie inside the rect.
            const Bounds& top = clips_.back();
            // A rect from 10.5 to 20.4 covers pixels 10 to 19: centre 10.5 is in, 20.5 is out.
            // Clamping to the enclosing bounds makes the intersection, and a rect entirely outside
            // collapses to an empty one.
            Bounds b{ClampInt(std::ceil(c->rect.xMin() - 0.5f), top.x0, top.x1),
                     ClampInt(std::ceil(c->rect.yMin() - 0.5f), top.y0, top.y1),
                     ClampInt(std::ceil(c->rect.xMax() - 0.5f), top.x0, top.x1),
                     ClampInt(std::ceil(c->rect.yMax() - 0.5f), top.y0, top.y1)};
            // Pushed only once b is complete, because growing the vector may invalidate the
            // reference top.
            clips_.push_back(b);
        } else if (std::holds_alternative<PopClip>(cmd)) {
            if (clips_.size() > 1) clips_.pop_back();  // an unmatched pop never lifts the screen bounds
        }
    }
}

void Rasterizer::DrawQuad(const Quad& q) {
    Job job;
    job.dst = q.rect;
    job.rotation = q.rotation;
    job.pivot = q.pivot;
    job.tint = q.color;
    const Texture* tex = nullptr;
    Rect src;
    // A sprite whose texture is missing or has no width falls through to the plain texture, and
    // without that to a flat colour.
    if (q.sprite && q.sprite->texture && q.sprite->texture->width() > 0) {
        tex = q.sprite->texture.get();
        src = q.sprite->rect;
        job.border = q.sprite->border;
    } else if (q.texture && q.texture->width() > 0) {
        tex = q.texture.get();
        src = Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    }
    // A sliced quad without borders is stretched like a simple one.
    job.sliced = q.type == ImageType::Sliced && tex && job.border.any();
    // The uv rect selects a part of the source: a sprite at x 64, 32 wide, with uv x 0.5 and width
    // 0.5 reads from 80, 16 wide. Sliced quads use the whole sprite and ignore uv.
    if (tex && !job.sliced)
        src = Rect(src.x + q.uv.x * src.width, src.y + q.uv.y * src.height, q.uv.width * src.width, q.uv.height * src.height);
    job.texture = tex;
    job.src = src;
    job.borderScale = q.borderScale;
    if (q.preserveAspect && tex && q.type != ImageType::Sliced && src.width > 0 && src.height > 0 && job.dst.height > 0) {
        // Shrinks the longer direction and centres the rest. A square sprite in a 200x100 rect
        // becomes 100x100, moved right by 50. The absolute value allows for uv rects that mirror
        // the picture.
        float aspect = std::fabs(src.width / src.height);
        Rect d = job.dst;
        if (d.width / d.height > aspect) {
            float w = d.height * aspect;
            job.dst = Rect(d.x + (d.width - w) / 2, d.y, w, d.height);
        } else {
            float h = d.width / aspect;
            job.dst = Rect(d.x, d.y + (d.height - h) / 2, d.width, h);
        }
    }
    if (q.type == ImageType::Filled) {
        if (q.fillAmount <= 0) return;
        // A full fill is an ordinary quad, so it skips the fill arithmetic later.
        job.filled = q.fillAmount < 1;
        job.fillMethod = q.fillMethod;
        job.fillOrigin = q.fillOrigin;
        job.fillAmount = Mathf::Clamp01(q.fillAmount);
        job.fillClockwise = q.fillClockwise;
    }
    // Counts quads handed on, including those that the clip then hides completely.
    ++stats_.quads;
    Rasterize(job);
}

void Rasterizer::DrawText(const TextDraw& t) {
    if (!t.layout) return;
    const TextLayout& L = *t.layout;
    // The remainder makes whole turns such as 360 or -720 count as upright too.
    bool upright = std::fabs(std::remainder(t.rotation, 360.0f)) < 0.01f;
    // Whole pixels keep unrotated glyphs crisp.
    Vector2 origin = upright ? Vector2(std::round(t.origin.x), std::round(t.origin.y)) : t.origin;
    // Paints all glyphs once at an offset, either in their own colours or in the colour of an
    // effect.
    auto drawGlyphs = [&](Vector2 offset, const Color* effectColor, bool useGraphicAlpha) {
        for (const PlacedGlyph& g : L.glyphs) {
            if (g.face < 0 || static_cast<size_t>(g.face) >= L.faces.size()) continue;
            // The mask is rendered here the first time the character is drawn at this size.
            const Glyph& glyph = L.faces[static_cast<size_t>(g.face)]->GetRenderedGlyph(g.codepoint);
            if (!glyph.mask) continue;
            // A glyph with its own colour keeps it, but the text's alpha still fades it.
            Color c = g.hasColor ? g.color.WithAlpha(g.color.a * t.color.a) : t.color;
            // An effect with alpha 0.5 on text with alpha 0.5 is drawn at 0.25 when it follows the
            // text, otherwise at 0.5.
            if (effectColor) c = effectColor->WithAlpha(effectColor->a * (useGraphicAlpha ? c.a : 1.0f));
            Job job;
            job.texture = glyph.mask.get();
            job.src = Rect(0, 0, static_cast<float>(glyph.mask->width()), static_cast<float>(glyph.mask->height()));
            job.dst = Rect(origin.x + offset.x + g.pen.x + glyph.maskX, origin.y + offset.y + g.pen.y + glyph.maskY,
                           job.src.width, job.src.height);
            job.rotation = t.rotation;
            job.pivot = t.pivot;
            job.tint = c;
            ++stats_.glyphs;
            Rasterize(job);
        }
    };
    // Effects go first, in list order, because later drawing covers earlier drawing.
    for (const TextEffect& e : t.effects) {
        if (e.outline) {
            const Vector2 offsets[4] = {{e.distance.x, e.distance.y}, {e.distance.x, -e.distance.y},
                                        {-e.distance.x, e.distance.y}, {-e.distance.x, -e.distance.y}};
            for (Vector2 o : offsets) drawGlyphs(o, &e.color, e.useGraphicAlpha);
        } else {
            drawGlyphs(e.distance, &e.color, e.useGraphicAlpha);
        }
    }
    drawGlyphs({0, 0}, nullptr, true);
}

// Draws one job into the frame. Everything is computed in coordinates local to the destination
// rect, and the same coverage, sampling and tinting steps serve both the upright and the rotated
// path.
void Rasterizer::Rasterize(const Job& j) {
    const Rect& d = j.dst;
    // The negated tests also reject NaN sizes, which would pass a plain check for zero or less.
    if (!(d.width > 0) || !(d.height > 0) || !Finite(d) || clips_.empty()) return;
    const Bounds& clip = clips_.back();
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;

    float ta = Mathf::Clamp01(j.tint.a);
    // The tint is premultiplied once here so that Modulate keeps premultiplied texels
    // premultiplied.
    const uint32_t tint[4] = {static_cast<uint32_t>(std::lround(Mathf::Clamp01(j.tint.r) * ta * 255)),
                              static_cast<uint32_t>(std::lround(Mathf::Clamp01(j.tint.g) * ta * 255)),
                              static_cast<uint32_t>(std::lround(Mathf::Clamp01(j.tint.b) * ta * 255)),
                              static_cast<uint32_t>(std::lround(ta * 255))};
    if (tint[3] == 0) return;

    const Texture* tex = j.texture;
    SliceAxis ax = MakeAxis(d.width, j.src.width, j.sliced, j.border.left, j.border.right, j.borderScale);
    SliceAxis ay = MakeAxis(d.height, j.src.height, j.sliced, j.border.top, j.border.bottom, j.borderScale);
    // Taps stay inside the sprite's area (no bleeding from atlas neighbours) and the texture.
    float sxLo = 0, sxHi = 0, syLo = 0, syHi = 0;
    if (tex) {
        float tw = static_cast<float>(tex->width() - 1), th = static_cast<float>(tex->height() - 1);
        sxLo = Mathf::Clamp(std::min(j.src.xMin(), j.src.xMax()), 0.0f, tw);
        // One less than the edge because these are texel indices: a sprite at 64 with width 32
        // uses 64 to 95. Taking min and max of the edges also covers a source rect with negative
        // width.
        sxHi = Mathf::Clamp(std::max(j.src.xMin(), j.src.xMax()) - 1, sxLo, tw);
        syLo = Mathf::Clamp(std::min(j.src.yMin(), j.src.yMax()), 0.0f, th);
        syHi = Mathf::Clamp(std::max(j.src.yMin(), j.src.yMax()) - 1, syLo, th);
    }
    // Pixels only partly inside the rect have centres beyond its edge; clamping gives them the
    // edge texel.
    auto tapX = [&](float lx) { return MakeTap(j.src.x + ax.Map(Mathf::Clamp(lx, 0.0f, d.width)), sxLo, sxHi); };
    auto tapY = [&](float ly) { return MakeTap(j.src.y + ay.Map(Mathf::Clamp(ly, 0.0f, d.height)), syLo, syHi); };

    // Linear fills: the visible interval of the rect along one axis.
    float fillX0 = 0, fillX1 = d.width, fillY0 = 0, fillY1 = d.height;
    bool radial = j.filled && j.fillMethod == FillMethod::Radial360;
    if (j.filled && j.fillMethod == FillMethod::Horizontal) {
        // At amount 0.25 a rect 200 wide shows 150 to 200 from the right, or 0 to 50 from the
        // left.
        if (j.fillOrigin == 1) fillX0 = d.width * (1 - j.fillAmount);
        else fillX1 = d.width * j.fillAmount;
    } else if (j.filled && j.fillMethod == FillMethod::Vertical) {
        if (j.fillOrigin == 1) fillY1 = d.height * j.fillAmount;  // from the top
        else fillY0 = d.height * (1 - j.fillAmount);              // from the bottom
    }
    // Radial fill: sweep from the origin direction, clockwise on screen or not.
    const Vector2 dirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const Vector2 od = dirs[std::clamp(j.fillOrigin, 0, 3)];
    // With y pointing down, angles from atan2 grow clockwise on screen, so the clockwise case
    // needs no change and the other one is mirrored below.
    const float startAngle = std::atan2(od.y, od.x), sweep = j.fillAmount * kTwoPi;
    auto radialCover = [&](float lx, float ly) {
        float dx = lx - d.width / 2, dy = ly - d.height / 2;
        float r = std::sqrt(dx * dx + dy * dy);
        float a = WrapAngle(std::atan2(dy, dx) - startAngle);
        if (!j.fillClockwise) a = WrapAngle(-a);
        // Distance in pixels from the point to one edge of the sweep. From a quarter turn on, the
        // nearest point of that edge is the centre itself, so the radius is used.
        auto edgeDist = [r](float angle) { return angle < Mathf::PI / 2 ? r * std::sin(angle) : r; };
        // Softens the sweep's edges over one pixel: on the edge coverage is 0.5, a quarter pixel
        // inside 0.75, and a quarter pixel outside 0.25.
        if (a <= sweep) return Mathf::Clamp01(0.5f + std::min(edgeDist(a), edgeDist(sweep - a)));
        return Mathf::Clamp01(0.5f - std::min(edgeDist(a - sweep), edgeDist(kTwoPi - a)));
    };

    uint8_t* frame = frame_->data();
    const size_t stride = static_cast<size_t>(frame_->width()) * 4;
    const bool tinted = !(tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255);
    // Packed in the same byte order as the frame, so a flat fill needs no conversion per pixel.
    const uint32_t flat = tint[0] | (tint[1] << 8) | (tint[2] << 16) | (tint[3] << 24);

    // A rotation that is not finite is drawn as no rotation.
    float rot = std::isfinite(j.rotation) ? std::remainder(j.rotation, 360.0f) : 0.0f;
    if (std::fabs(rot) < 0.01f) {
        // Rounding outwards includes pixels that are only partly covered; their share is worked
        // out below.
        int x0 = ClampInt(std::floor(d.xMin()), clip.x0, clip.x1), x1 = ClampInt(std::ceil(d.xMax()), clip.x0, clip.x1);
        int y0 = ClampInt(std::floor(d.yMin()), clip.y0, clip.y1), y1 = ClampInt(std::ceil(d.yMax()), clip.y0, clip.y1);
        if (x1 <= x0 || y1 <= y0) return;
        // Rows and columns are independent here: work them out once.
        const size_t cols = static_cast<size_t>(x1 - x0);
        // Member buffers keep their capacity between jobs, which saves an allocation per glyph.
        colCover_.resize(cols);
        colTap_.resize(tex ? cols : 0);
        for (int x = x0; x < x1; ++x) {
            // Screen-space overlap: exact even for rects far larger than the screen.
            float cov = Mathf::Clamp01(std::min(x + 1.0f, d.x + fillX1) - std::max(static_cast<float>(x), d.x + fillX0));
            // For a rect from 10.25 to 14.25, column 10 gets 191, columns 11 to 13 get 255 and
            // column 14 gets 64.
            colCover_[static_cast<size_t>(x - x0)] = static_cast<uint32_t>(cov * 255 + 0.5f);
            if (tex) colTap_[static_cast<size_t>(x - x0)] = tapX(x + 0.5f - d.x);
        }
        const uint32_t* colCover = colCover_.data();
        const Tap* colTap = colTap_.data();
        for (int y = y0; y < y1; ++y) {
            float rowCov = Mathf::Clamp01(std::min(y + 1.0f, d.y + fillY1) - std::max(static_cast<float>(y), d.y + fillY0));
            uint32_t rc = static_cast<uint32_t>(rowCov * 255 + 0.5f);
            if (rc == 0) continue;
            uint8_t* row = frame + static_cast<size_t>(y) * stride;
            const uint8_t *src0 = nullptr, *src1 = nullptr;
            uint32_t wy = 0;
            if (tex) {
                // An upright row reads the same two source rows for all its columns, so one
                // vertical tap is enough.
                Tap ty = tapY(y + 0.5f - d.y);
                src0 = tex->at(0, ty.i0);
                src1 = tex->at(0, ty.i1);
                wy = ty.w;
            }
            if (!radial) {
                // The choice is made once per row so that the inner loop has no tests for texture
                // or tint.
                if (!tex) Span<false, false>(row, x0, x1, colCover, rc, colTap, src0, src1, wy, tint, flat);
                else if (tinted) Span<true, true>(row, x0, x1, colCover, rc, colTap, src0, src1, wy, tint, flat);
                else Span<true, false>(row, x0, x1, colCover, rc, colTap, src0, src1, wy, tint, flat);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(x - x0);
                uint32_t cover = rc == 255 ? colCover[i] : Mul255(colCover[i], rc);
                // Radial coverage depends on both coordinates, so this case cannot use the
                // prepared spans and is worked out pixel by pixel.
                if (cover) cover = static_cast<uint32_t>(std::lround(cover * radialCover(x + 0.5f - d.x, y + 0.5f - d.y)));
                if (cover == 0) continue;
                uint32_t px = flat;
                if (tex) {
                    px = Sample(src0, src1, wy, colTap[i]);
                    if (tinted) px = Modulate(px, tint);
                }
                if (cover < 255) px = Scale(px, cover);
                uint8_t* p = row + static_cast<size_t>(x) * 4;
                Store(p, Over(Load(p), px));
            }
        }
        return;
    }

    // Rotated: walk the bounding box and map each pixel back into the rect.
    float rad = rot * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Rotates counter-clockwise as seen on screen: at 90 degrees a point one pixel right of the
    // pivot moves to one pixel above it, which is negative y.
    auto forward = [&](float x, float y) {
        float cx = x - j.pivot.x, cy = y - j.pivot.y;
        return Vector2(j.pivot.x + cx * cs + cy * sn, j.pivot.y - cx * sn + cy * cs);
    };
    Vector2 c[4] = {forward(d.xMin(), d.yMin()), forward(d.xMax(), d.yMin()), forward(d.xMax(), d.yMax()),
                    forward(d.xMin(), d.yMax())};
    float bx0 = c[0].x, bx1 = c[0].x, by0 = c[0].y, by1 = c[0].y;
    for (const Vector2& p : c) {
        bx0 = std::min(bx0, p.x);
        bx1 = std::max(bx1, p.x);
        by0 = std::min(by0, p.y);
        by1 = std::max(by1, p.y);
    }
    if (!std::isfinite(j.pivot.x) || !std::isfinite(j.pivot.y)) return;
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the rect in local coordinates.
    int x0 = ClampInt(std::floor(bx0) - 1, clip.x0, clip.x1), x1 = ClampInt(std::ceil(bx1) + 1, clip.x0, clip.x1);
    int y0 = ClampInt(std::floor(by0) - 1, clip.y0, clip.y1), y1 = ClampInt(std::ceil(by1) + 1, clip.y0, clip.y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float cx = x + 0.5f - j.pivot.x, cy = y + 0.5f - j.pivot.y;
            // The inverse of forward, then shifted to the rect's corner. The point one pixel above
            // the pivot from the 90 degree example comes back to one pixel right of it.
            float lx = cx * cs - cy * sn + j.pivot.x - d.x;
            float ly = cx * sn + cy * cs + j.pivot.y - d.y;
            // Measures the pixel as a unit square aligned with the rect, so slanted edges fade
            // smoothly.
            float cov = Cover(lx, fillX0, fillX1) * Cover(ly, fillY0, fillY1);
            if (cov <= 0) continue;
            if (radial) cov *= radialCover(lx, ly);
            uint32_t cover = static_cast<uint32_t>(std::lround(cov * 255));
            if (cover == 0) continue;
            uint32_t px = flat;
            if (tex) {
                // Both source coordinates change along a rotated row, so neither tap can be
                // carried over from the last pixel.
                Tap tx = tapX(lx), ty = tapY(ly);
                px = Sample(tex->at(0, ty.i0), tex->at(0, ty.i1), ty.w, tx);
                if (tinted) px = Modulate(px, tint);
            }
            if (cover < 255) px = Scale(px, cover);
            uint8_t* p = frame + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
            Store(p, Over(Load(p), px));
        }
    }
}

}  // namespace engine::render
