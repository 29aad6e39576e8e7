#pragma once
// Fonts by family name, style and pixel size, with per-glyph metrics and
// coverage masks cached per size. Main thread only (SDL_ttf is not thread-safe).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/TextTypes.h"

struct _TTF_Font;

namespace engine::render {

class Texture;

FontStyle CombineStyle(bool bold, bool italic);

struct Glyph {
    uint32_t codepoint = 0;
    int advance = 0;        // pixels
    bool provided = true;   // false: the font lacks it and a box is drawn instead
    // Where the mask goes, relative to the pen on the baseline (y down).
    int maskX = 0, maskY = 0;
    std::shared_ptr<const Texture> mask;  // white coverage; null for blanks
    bool maskReady = false;
};

// One font file at one pixel size.
class FontFace {
public:
    FontFace(_TTF_Font* font, int pixelSize, std::string name);  // takes ownership; null = box font
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& name() const { return name_; }
    int pixelSize() const { return size_; }
    int ascent() const { return ascent_; }    // above the baseline, positive
    int descent() const { return descent_; }  // below the baseline, positive
    int height() const { return ascent_ + descent_; }
    int lineSkip() const { return lineSkip_; }
    bool isFallback() const { return font_ == nullptr; }

    // Metrics only; the reference stays valid for the face's lifetime.
    const Glyph& GetGlyph(uint32_t codepoint);
    int Kerning(uint32_t previous, uint32_t codepoint);
    // Renders the glyph's mask on first use.
    const Glyph& GetRenderedGlyph(uint32_t codepoint);

private:
    void RenderMask(Glyph& g);

    _TTF_Font* font_;
    int size_;
    std::string name_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    // The library the UI uses unless it makes its own.
    static FontLibrary& Default();

    static constexpr const char* kDefaultFamily = kDefaultFontFamily;

    // Folder searched for bare file names (default: the system DejaVu folder).
    void SetDirectory(std::string dir);
    const std::string& directory() const { return dir_; }
    // Files may be bare names (looked up in the directory) or paths.
    void RegisterFamily(const std::string& family, std::string regular, std::string bold = "",
                        std::string italic = "", std::string boldItalic = "");
    bool HasFamily(const std::string& family) const;

    // Never null: an unknown family falls back to the default one, a file that
    // cannot be opened to a box font; each problem is logged once.
    std::shared_ptr<FontFace> Get(const std::string& family, FontStyle style, int pixelSize);

    void Clear();  // drops cached faces (layouts keep theirs alive)

private:
    std::string Resolve(const std::string& file) const;
    void WarnOnce(const std::string& key, const std::string& message);

    std::string dir_;
    std::map<std::string, std::array<std::string, 4>> families_;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<FontFace>> faces_;
    std::set<std::string> warned_;
};

}  // namespace engine::render
