#pragma once
// A text graphic over the renderer's text layout: font family, size, style,
// nine-way alignment, wrapping and truncation, best fit between a min and max
// size, line spacing and the rich-text subset (<b>, <i>, <size=N>,
// <color=#hex|name>). The layout is cached until the text, a setting, the rect
// size or the canvas scale changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace render {
struct TextLayout;
}

using FontStyle = render::FontStyle;
using HorizontalWrapMode = render::HorizontalOverflow;  // Wrap, Overflow
using VerticalWrapMode = render::VerticalOverflow;      // Truncate, Overflow

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Font family name (FontLibrary); unknown ones fall back to the default.
    const std::string& font() const { return font_; }
    void SetFont(std::string family);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);  // at least 0: 0 leaves the size to best fit
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int v);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int v);
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v);

    // The layout at the current rect and canvas scale (pixels, rect top-left
    // origin, y down; see TextLayout.h).
    const render::TextLayout& layout() const;
    std::shared_ptr<const render::TextLayout> sharedLayout() const;
    // The plain text that is shown (tags removed; truncation applied).
    const std::string& displayedText() const;
    // The size chosen by best fit (the font size without it).
    int fontSizeUsedForBestFit() const;
    // Shown characters, with corners in this object's local space (units, y up).
    struct CharacterQuad {
        size_t byteOffset = 0;
        uint32_t codepoint = 0;
        int line = 0;
        // bottom-left, top-left, top-right, bottom-right.
        Vector2 corners[4];
        Vector2 center() const { return (corners[0] + corners[2]) * 0.5f; }
    };
    std::vector<CharacterQuad> GetCharacterQuads() const;
    int characterCount() const;
    int lineCount() const;
    // Screen pixels per unit used for layout (the canvas's scale factor).
    float pixelsPerUnit() const;

    // Preferred sizes: unwrapped width; height wrapped at the rect's width.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    render::TextSettings settings() const;

    void Draw(UiDrawContext& ctx) const override;
    void CopyStateFrom(const Component& original) override;

    // How many layouts were computed (tests and benchmarks).
    static long layoutCount();

protected:
    void OnVerticesDirty() override;

private:
    void Changed();  // content or settings changed

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;

    struct Cache {
        std::shared_ptr<const render::TextLayout> layout;
        Vector2 size{-1, -1};
        float ppu = 0;
        bool valid = false;
    };
    std::shared_ptr<const render::TextLayout> LayoutAt(Vector2 size, float ppu, Cache& cache) const;
    mutable Cache cache_;  // at the rect's size and the canvas scale
    mutable Cache draw_;   // at the rect's size and the drawn scale, when that differs
};

}  // namespace engine
