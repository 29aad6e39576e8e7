/*
 * Opens font files through SDL_ttf, measures their characters and keeps a coverage mask for each
 * one drawn. The library maps family, style and pixel size to a shared face, and the face caches
 * metrics first and masks later, so layout can measure text without rendering it. If a file does
 * not open, the face still exists but works from proportions of the pixel size, and its characters
 * come out as boxes. Both caches fill on demand without locking, so all calls belong on one
 * thread.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/render/SdlSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureRegistry.h"

namespace engine::render {

FontStyle CombineStyle(bool bold, bool italic) {
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}

FontFace::FontFace(_TTF_Font* font, int pixelSize, std::string name)
    : font_(font), size_(std::max(1, pixelSize)), name_(std::move(name)) {
    if (font_) {
        TTF_SetFontKerning(font_, 1);
        ascent_ = TTF_FontAscent(font_);
        // SDL_ttf gives the descent as a negative number; the sign is flipped so that height() can
        // simply add the two.
        descent_ = -TTF_FontDescent(font_);
        lineSkip_ = TTF_FontLineSkip(font_);
    } else {
        // Box font: proportions close to the real one so layouts stay similar.
        ascent_ = static_cast<int>(std::lround(size_ * 0.93f));
        // At size 20 the ascent is 19 (18.6 rounded) and the descent 5 (4.8 rounded), so lines are
        // 24 apart.
        descent_ = static_cast<int>(std::lround(size_ * 0.24f));
        lineSkip_ = ascent_ + descent_;
    }
}

FontFace::~FontFace() {
    if (font_) TTF_CloseFont(font_);
}

// Measures a character once and answers from the cache afterwards. A character the font lacks, or
// whose metrics cannot be read, gets an estimated advance instead of an error.
const Glyph& FontFace::GetGlyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.codepoint = cp;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    bool blank = cp == ' ' || cp == '\t' || cp == 0xA0;
    if (font_ && TTF_GlyphIsProvided32(font_, cp) && TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        g.advance = adv;
        if (cp == '\t') g.advance = adv * 4;
    } else {
        // Blanks count as provided even without a font, so that no box is drawn for them.
        g.provided = blank;
        // At size 20 a blank advances 6 pixels and a box 12. A tab is multiplied after rounding,
        // so it is exactly four blanks: 24.
        g.advance = static_cast<int>(std::lround(size_ * (blank ? 0.32f : 0.6f)));
        if (cp == '\t') g.advance *= 4;
    }
    // An unordered_map does not move its elements when it grows, which keeps references handed out
    // earlier valid.
    return glyphs_.emplace(cp, g).first->second;
}

int FontFace::Kerning(uint32_t previous, uint32_t cp) {
    // A previous value of 0 means there is no character before this one.
    if (!font_ || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, cp);
}

const Glyph& FontFace::GetRenderedGlyph(uint32_t cp) {
    // Makes sure the entry exists, so the find below cannot miss.
    GetGlyph(cp);
    Glyph& g = glyphs_.find(cp)->second;
    if (!g.maskReady) {
        // Set before rendering, so a glyph that fails to render is not tried again on each draw;
        // its mask just stays null.
        g.maskReady = true;
        RenderMask(g);
    }
    return g;
}

void FontFace::RenderMask(Glyph& g) {
    uint32_t cp = g.codepoint;
    // These have no ink. Their mask stays null, which text drawing takes as nothing to paint.
    if (cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\n') return;
    if (!g.provided || !font_) {
        // A hollow box, so the missing character is visible but not mistaken for text.
        int w = std::max(3, g.advance - std::max(2, size_ / 8)), h = std::max(4, static_cast<int>(std::lround(ascent_ * 0.75f)));
        // For a box font at size 28 the advance is 17 and the ascent 26, which gives a box 14 wide
        // and 20 high with a stroke of 2.
        int stroke = std::max(1, size_ / 14);
        auto tex = TextureRegistry::Make(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke) {
                    uint8_t* p = tex->at(x, y);
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        g.maskX = std::max(1, size_ / 16);
        // The top row sits h pixels above the baseline, so the box stands on it.
        g.maskY = -h;
        g.mask = std::move(tex);
        return;
    }
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return;
    // A known pixel format lets the code below read alpha as the top byte of a 32-bit word.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!argb) return;
    SDL_LockSurface(argb);
    auto alpha = [&](int x, int y) {
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                     static_cast<size_t>(y) * argb->pitch)[x] >> 24);
    };
    // The bounds start inverted. If no pixel has any alpha they stay that way, and the check after
    // the loop leaves the mask null.
    int l = argb->w, r = -1, t = argb->h, b = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    if (r >= l && b >= t) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &adv);
        // The surface starts at the pen (moved right when the glyph reaches left of
        // it) and its rows start at the ascent line.
        int originX = std::max(0, -minx);
        // A glyph taller than the ascent pushes the baseline down the surface, so it is found from
        // the first inked row instead. With ascent 19, maxy 22 and t 0 the baseline is row 22 and
        // maskY becomes -22.
        int baselineY = maxy > ascent_ ? t + maxy : ascent_;
        auto tex = TextureRegistry::Make(r - l + 1, b - t + 1);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) {
                uint8_t a = alpha(x, y);
                uint8_t* p = tex->at(x - l, y - t);
                // White premultiplied by its coverage has the same value in all four channels,
                // which is what the rasterizer's tinting expects.
                p[0] = p[1] = p[2] = p[3] = a;
            }
        g.maskX = l - originX;
        g.maskY = t - baselineY;
        g.mask = std::move(tex);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
}

FontLibrary::FontLibrary() : dir_("/usr/share/fonts/truetype/dejavu") {
    RegisterFamily(kDefaultFamily, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                   "DejaVuSans-BoldOblique.ttf");
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Default() {
    static FontLibrary* lib = new FontLibrary();  // lives to exit; faces close with the process
    return *lib;
}

void FontLibrary::SetDirectory(std::string dir) {
    dir_ = std::move(dir);
    // Cached faces may come from the old folder. Holders of a shared pointer keep theirs.
    faces_.clear();
}

void FontLibrary::RegisterFamily(const std::string& family, std::string regular, std::string bold, std::string italic,
                                 std::string boldItalic) {
    // A missing variant uses the nearest one that exists.
    if (bold.empty()) bold = regular;
    if (italic.empty()) italic = regular;
    // Runs after the two lines above, when bold may already equal regular. A real bold file is
    // preferred, and the italic is used only when there is none.
    if (boldItalic.empty()) boldItalic = bold != regular ? bold : italic;
    // Get indexes this array with the numeric value of FontStyle, so the order here must match
    // that enum.
    families_[family] = {std::move(regular), std::move(bold), std::move(italic), std::move(boldItalic)};
    // Faces already made for this family would still show the old files, so they are dropped for
    // the next Get to reopen.
    for (auto it = faces_.begin(); it != faces_.end();)
        it = std::get<0>(it->first) == family ? faces_.erase(it) : std::next(it);
}

bool FontLibrary::HasFamily(const std::string& family) const { return families_.count(family) > 0; }

std::string FontLibrary::Resolve(const std::string& file) const {
    // Any slash makes the name a path of its own, used without the font folder.
    if (file.find('/') != std::string::npos) return file;
    return (std::filesystem::path(dir_) / file).string();
}

void FontLibrary::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::Warning(message);
}

std::shared_ptr<FontFace> FontLibrary::Get(const std::string& family, FontStyle style, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and 1 share one face.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    std::string fam = family;
    if (fam.empty()) fam = kDefaultFamily;
    if (!families_.count(fam)) {
        WarnOnce("family:" + fam, "Font '" + fam + "' not found, using " + kDefaultFamily);
        fam = kDefaultFamily;
    }
    // The key holds the name after the fallback, so all unknown families share the default
    // family's faces.
    auto key = std::make_tuple(fam, static_cast<int>(style), pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;

    // The constructor registers the default family and nothing removes families, so the fallback
    // name is found here.
    const std::string& file = families_.at(fam).at(static_cast<size_t>(style));
    std::string path = Resolve(file);
    TTF_Font* font = nullptr;
    if (detail::EnsureTtf()) {
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) WarnOnce("file:" + path, "Cannot open font " + path + ": " + TTF_GetError() + "; drawing boxes");
    }
    // A face without a font is cached too, so a bad file is not reopened on each call; Clear,
    // SetDirectory or registering the family again allows another try.
    auto face = std::make_shared<FontFace>(font, pixelSize, fam);
    faces_.emplace(key, face);
    return face;
}

void FontLibrary::Clear() { faces_.clear(); }

}  // namespace engine::render
