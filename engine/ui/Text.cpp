/*
 * Turns a string and its settings into a text layout and hands that to the draw list. A changed
 * setting goes through Changed, which invalidates both caches, and the next query or draw rebuilds
 * what it needs in LayoutAt. Queries use the layout at the canvas scale; Draw shares it unless the
 * text is drawn at another scale, which has its own cache. Layouts are shared and const, so Draw
 * tints a copy when a gradient applies.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/detail/DrawHelpers.h"

namespace engine {

namespace {
// Rises on cache misses only, so a test can check that a repeated query did not lay the text out
// again.
long g_layouts = 0;
}

Text::Text() : font_(render::kDefaultFontFamily) {}
Text::~Text() = default;

long Text::layoutCount() { return g_layouts; }

// Both flags must be cleared here, because LayoutAt compares only size and scale and would
// otherwise return a layout of the old text or settings.
void Text::Changed() {
    cache_.valid = false;
    draw_.valid = false;
    SetAllDirty();
}

// Empty so that a vertices-only change, such as a colour, keeps the cached layouts: settings()
// holds no colour, and Draw reads it afresh.
void Text::OnVerticesDirty() {}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string family) {
    // Done before the comparison, so that an empty name on a text already using the default font
    // costs no new layout.
    if (family.empty()) family = render::kDefaultFontFamily;
    if (family == font_) return;
    font_ = std::move(family);
    Changed();
}

void Text::SetFontSize(int size) {
    // 0 leaves the size to best fit; the layout draws at least 1.
    size = std::max(0, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

// Each setter returns early on an equal value, which keeps the caches. Values are stored as given,
// without range checks.
#define HB_TEXT_SETTER(Name, type, field) \
    void Text::Name(type v) {              \
        if (field == v) return;            \
        field = v;                         \
        Changed();                         \
    }
HB_TEXT_SETTER(SetFontStyle, FontStyle, fontStyle_)
HB_TEXT_SETTER(SetAlignment, TextAnchor, alignment_)
HB_TEXT_SETTER(SetResizeTextForBestFit, bool, bestFit_)
HB_TEXT_SETTER(SetResizeTextMinSize, int, minSize_)
HB_TEXT_SETTER(SetResizeTextMaxSize, int, maxSize_)
HB_TEXT_SETTER(SetHorizontalOverflow, HorizontalWrapMode, hOverflow_)
HB_TEXT_SETTER(SetVerticalOverflow, VerticalWrapMode, vOverflow_)
HB_TEXT_SETTER(SetLineSpacing, float, lineSpacing_)
HB_TEXT_SETTER(SetSupportRichText, bool, richText_)
#undef HB_TEXT_SETTER

float Text::pixelsPerUnit() const {
    const RectTransform* rt = rectTransform();
    Canvas* c = rt ? rt->GetCanvas() : nullptr;
    return c ? c->scaleFactor() : 1.0f;
}

// Size and scale are filled in from the current rect and canvas for outside callers; LayoutAt
// overwrites both with the values it caches under.
render::TextSettings Text::settings() const {
    render::TextSettings s;
    s.font = font_;
    s.fontSize = fontSize_;
    s.style = fontStyle_;
    s.alignment = alignment_;
    s.horizontalOverflow = hOverflow_;
    s.verticalOverflow = vOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    const RectTransform* rt = rectTransform();
    s.size = rt ? rt->size() : Vector2{0, 0};
    s.pixelsPerUnit = pixelsPerUnit();
    return s;
}

// Returns the cached layout only on an exact match of size and scale. A miss replaces the pointer
// and leaves the old layout untouched, so whoever still holds it can go on reading it.
std::shared_ptr<const render::TextLayout> Text::LayoutAt(Vector2 size, float ppu, Cache& cache) const {
    if (cache.valid && cache.size == size && cache.ppu == ppu) return cache.layout;
    render::TextSettings s = settings();
    s.size = size;
    s.pixelsPerUnit = ppu;
    cache.layout = render::MakeTextLayout(text_, s);
    cache.size = size;
    cache.ppu = ppu;
    cache.valid = true;
    ++g_layouts;
    return cache.layout;
}

std::shared_ptr<const render::TextLayout> Text::sharedLayout() const {
    const RectTransform* rt = rectTransform();
    return LayoutAt(rt ? rt->size() : Vector2{0, 0}, pixelsPerUnit(), cache_);
}

// The reference stays good only while cache_ keeps this layout. A later rebuild may free it, so
// hold sharedLayout() to use it across changes.
const render::TextLayout& Text::layout() const { return *sharedLayout(); }
const std::string& Text::displayedText() const { return layout().displayedText; }
int Text::fontSizeUsedForBestFit() const { return layout().fontSize; }

float Text::preferredWidth() const {
    // The unwrapped width does not depend on the rect: any layout at this scale will do.
    float ppu = pixelsPerUnit();
    if (cache_.valid && cache_.ppu == ppu) return cache_.layout->preferredWidth;
    return sharedLayout()->preferredWidth;
}

float Text::preferredHeight() const {
    // Depends on the wrap width only, so a layout of another height still answers.
    const RectTransform* rt = rectTransform();
    float ppu = pixelsPerUnit();
    float width = rt ? rt->size().x : 0;
    if (cache_.valid && cache_.ppu == ppu && cache_.size.x == width) return cache_.layout->preferredHeight;
    return sharedLayout()->preferredHeight;
}

int Text::characterCount() const { return static_cast<int>(layout().chars.size()); }
int Text::lineCount() const { return static_cast<int>(layout().lines.size()); }

std::vector<Text::CharacterQuad> Text::GetCharacterQuads() const {
    std::vector<CharacterQuad> out;
    const RectTransform* rt = rectTransform();
    if (!rt) return out;
    auto L = sharedLayout();
    Rect r = rt->rect();
    float ppu = L->pixelsPerUnit > 0 ? L->pixelsPerUnit : 1.0f;
    // Goes from pixels, y down from the rect's top-left, to local units, y up. With xMin -100,
    // yMax 50 and scale 2, pixel (20, 10) becomes (-90, 45).
    auto toLocal = [&](Vector2 px) { return Vector2{r.xMin() + px.x / ppu, r.yMax() - px.y / ppu}; };
    out.reserve(L->chars.size());
    for (const auto& c : L->chars) {
        CharacterQuad q;
        q.byteOffset = c.byteOffset;
        q.codepoint = c.codepoint;
        q.line = c.line;
        // Layout corners: top-left, top-right, bottom-right, bottom-left.
        q.corners[0] = toLocal(c.corner(3));
        q.corners[1] = toLocal(c.corner(0));
        q.corners[2] = toLocal(c.corner(1));
        q.corners[3] = toLocal(c.corner(2));
        out.push_back(q);
    }
    return out;
}

void Text::Draw(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    Color c = FinalColor(ctx.alpha);
    if (c.a <= 0) return;
    Rect local = rt->rect();
    // Laid out at the pixels it covers, so scaled texts stay crisp.
    float ppu = ctx.toFrame.scaleY();
    // The negated test stops zero, negative and NaN scales, and isfinite stops infinity, so a
    // collapsed object never asks for a layout.
    if (!(ppu > 0) || !std::isfinite(ppu)) return;
    std::shared_ptr<const render::TextLayout> L;
    // The tolerance absorbs rounding in the transform: at canvas scale 2, a drawn scale of 2.00003
    // shares the query layout, while an object enlarged to 3 uses draw_. Two caches keep queries
    // and draws from evicting each other's layout every frame.
    if (std::fabs(ppu - pixelsPerUnit()) < 1e-4f)
        L = sharedLayout();
    else
        L = LayoutAt(rt->size(), ppu, draw_);
    if (L->glyphs.empty()) return;

    render::TextDraw t;
    Rect frame;
    // MapRect fills the frame rect, rotation and pivot together, so the origin is read from the
    // rect only afterwards.
    ctx.toFrame.MapRect(local, frame, t.rotation, t.pivot);
    t.origin = frame.position();
    t.color = c;
    auto fx = detail::GatherEffects(gameObject());
    float effectAlpha = rendererAlpha() * ctx.alpha;
    for (const Shadow* s : fx.shadows) {
        render::TextEffect e;
        e.outline = dynamic_cast<const Outline*>(s) != nullptr;
        e.distance = detail::FrameOffset(ctx.toFrame, s->effectDistance());
        e.color = s->effectColor();
        e.useGraphicAlpha = s->useGraphicAlpha();
        // An effect that ignores the text's own alpha must still fade with its renderer and
        // groups: a shadow alpha of 0.5 under a combined alpha of 0.5 becomes 0.25.
        if (!e.useGraphicAlpha) e.color.a *= effectAlpha;
        t.effects.push_back(e);
    }
    // L may be the cached layout. Tinting it in place would multiply the gradient in again on each
    // draw and leak the colours into queries, hence the copy.
    if (fx.gradient) {
        // Every glyph takes the gradient at its place (its own colour tag, else
        // the text's colour, times the gradient).
        auto tinted = std::make_shared<render::TextLayout>(*L);
        float lppu = tinted->pixelsPerUnit > 0 ? tinted->pixelsPerUnit : 1.0f;
        Rect r = local;
        for (auto& g : tinted->glyphs) {
            Vector2 at{r.xMin() + g.pen.x / lppu, r.yMax() - g.pen.y / lppu};
            // Alpha is 1 for untagged glyphs because t.color already carries the text's alpha.
            Color base = g.hasColor ? g.color : Color(c.r, c.g, c.b, 1);
            Color gc = fx.gradient->Evaluate(at, r);
            g.color = base * gc;
            g.hasColor = true;
        }
        t.layout = std::move(tinted);
    } else {
        t.layout = std::move(L);
    }
    ctx.list->Add(std::move(t));
}

// Fields are assigned directly, bypassing the setters, so the caches must be invalidated by hand.
// They are not copied, and this text lays itself out for its own rect. An original that is not a
// Text passes on only its Graphic state.
void Text::CopyStateFrom(const Component& original) {
    Graphic::CopyStateFrom(original);
    if (auto* t = dynamic_cast<const Text*>(&original)) {
        text_ = t->text_;
        font_ = t->font_;
        fontSize_ = t->fontSize_;
        fontStyle_ = t->fontStyle_;
        alignment_ = t->alignment_;
        bestFit_ = t->bestFit_;
        minSize_ = t->minSize_;
        maxSize_ = t->maxSize_;
        hOverflow_ = t->hOverflow_;
        vOverflow_ = t->vOverflow_;
        lineSpacing_ = t->lineSpacing_;
        richText_ = t->richText_;
        cache_.valid = false;
        draw_.valid = false;
    }
}

}  // namespace engine
