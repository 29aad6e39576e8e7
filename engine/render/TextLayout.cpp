/*
 * Turns a string and its settings into positioned glyphs, runs, lines and character cells. Parse
 * strips the tags that pair up and yields plain text plus a style index per character. Flower::Run
 * breaks those characters into lines at a given font size and can be repeated over the same parse,
 * which best fit and the preferred sizes rely on. LayoutText picks a flow, drops overflowing lines
 * when truncating, then aligns the rest and emits the result. Characters, styles and faces are
 * referred to by index, so their vectors must keep their order.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/Font.h"

namespace engine::render {

// Needs i < s.size(), as the lead byte is read unchecked. The lead byte gives the length and the
// top bits, and each continuation byte adds six more: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
// Every failure path advances i by exactly one, so decoding resumes at the very next byte and a
// loop over the text always ends.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static const uint32_t minFor[5] = {0, 0, 0x80, 0x800, 0x10000};
    // minFor holds the smallest value that needs each length. C0 80 decodes to 0, which is below
    // 0x80 for two bytes, so it is rejected.
    if (cp < minFor[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return cp;
}

Vector2 CharQuad::corner(int i) const {
    // The mask makes the index wrap, so corner(4) is corner(0) again and a loop can close the
    // outline.
    switch (i & 3) {
        case 0: return {rect.xMin(), rect.yMin()};
        case 1: return {rect.xMax(), rect.yMin()};
        case 2: return {rect.xMax(), rect.yMax()};
        default: return {rect.xMin(), rect.yMax()};
    }
}

namespace {

struct Style {
    bool bold = false, italic = false;
    int size = 0;  // units; 0 = the text's size
    Color color;
    bool hasColor = false;
    // The colour counts only when it is set. Parse depends on this equality to reuse an existing
    // style instead of adding a duplicate.
    bool operator==(const Style& o) const {
        return bold == o.bold && italic == o.italic && size == o.size && hasColor == o.hasColor &&
               (!hasColor || color == o.color);
    }
};

// One decoded character. The style is an index into Parsed::styles.
struct Char {
    uint32_t cp;
    size_t byte;  // offset in the plain text
    int style;
};

struct Parsed {
    std::string plain;
    std::vector<Char> chars;
    std::vector<Style> styles;
};

enum class TagKind { Bold, Italic, Size, Color };

// A slice of the source text, either literal or a recognised tag. The byte range is kept for tags
// too, because a tag that finds no partner is printed from it.
struct Token {
    size_t begin = 0, end = 0;  // source bytes
    bool tag = false;
    bool closing = false;
    bool active = false;  // a tag that pairs up; the rest is literal text
    TagKind kind = TagKind::Bold;
    int size = 0;
    Color color;
};

// Takes the text between the angle brackets and returns false when it is not a tag known here. It
// may have changed t by then, so the caller must discard t on failure.
bool ParseTag(std::string_view raw, Token& t) {
    // Tag names read regardless of case ("<SIZE=25>"); values keep theirs.
    std::string lowered(raw);
    for (size_t i = 0; i < lowered.size() && lowered[i] != '='; ++i)
        if (lowered[i] >= 'A' && lowered[i] <= 'Z') lowered[i] = static_cast<char>(lowered[i] - 'A' + 'a');
    std::string_view body = lowered;
    t.closing = !body.empty() && body[0] == '/';
    if (t.closing) body.remove_prefix(1);
    if (body == "b") { t.kind = TagKind::Bold; return true; }
    if (body == "i") { t.kind = TagKind::Italic; return true; }
    if (t.closing) {
        if (body == "size") { t.kind = TagKind::Size; return true; }
        if (body == "color") { t.kind = TagKind::Color; return true; }
        return false;
    }
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
        // Requires at least one character after the equals sign, so "size=" yields no value. One
        // pair of surrounding double quotes is removed.
        if (body.size() <= name.size() + 1 || body.substr(0, name.size()) != name || body[name.size()] != '=')
            return std::nullopt;
        std::string_view v = body.substr(name.size() + 1);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    };
    if (auto v = value("size")) {
        int n = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        // The whole value must be a number from 1 to 1000. "25px" fails because parsing stops
        // before the end.
        if (ec != std::errc() || end != v->data() + v->size() || n <= 0 || n > 1000) return false;
        t.kind = TagKind::Size;
        t.size = n;
        return true;
    }
    if (auto v = value("color")) {
        std::string s(*v);
        if (s.empty() || s.size() > 32 || !Color::TryParseHtml(s, t.color)) return false;
        // With a leading hash only six or eight digits are accepted, so a short form such as #F00
        // stays literal text.
        if (s[0] == '#' && s.size() != 7 && s.size() != 9) return false;
        t.kind = TagKind::Color;
        return true;
    }
    return false;
}

// Works in three passes: cut the source into tokens, mark the tags that pair up, then walk the
// tokens while tracking the current style. With rich off the first loop is skipped and the whole
// text becomes one literal token.
Parsed Parse(std::string_view text, bool rich) {
    std::vector<Token> tokens;
    size_t i = 0, literalStart = 0;
    auto flushLiteral = [&](size_t upTo) {
        if (upTo <= literalStart) return;
        Token lit;
        lit.begin = literalStart;
        lit.end = upTo;
        tokens.push_back(lit);
    };
    static constexpr std::string_view kLiteralOpen = "<noparse>";
    static constexpr std::string_view kLiteralClose = "</noparse>";
    while (rich && i < text.size()) {
        if (text[i] != '<') { ++i; continue; }
        // A literal span: its content is text, whatever it holds; the markers go.
        if (text.substr(i, kLiteralOpen.size()) == kLiteralOpen) {
            const size_t start = i + kLiteralOpen.size();
            const size_t end = text.find(kLiteralClose, start);
            flushLiteral(i);
            Token lit;
            lit.begin = start;
            lit.end = end == std::string_view::npos ? text.size() : end;
            tokens.push_back(lit);
            // An unclosed span runs to the end of the text. Moving literalStart along with i keeps
            // the markers out of the next literal.
            i = literalStart = end == std::string_view::npos ? text.size() : end + kLiteralClose.size();
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        Token t;
        t.begin = i;
        t.end = close + 1;
        t.tag = true;
        // The closing bracket must come before any further opening one. In "a < b <i>" the first
        // bracket is therefore passed over as text and the real tag is still found.
        if (close != std::string_view::npos && close < nextOpen && ParseTag(text.substr(i + 1, close - i - 1), t)) {
            flushLiteral(i);
            tokens.push_back(t);
            i = literalStart = close + 1;
        } else {
            ++i;
        }
    }
    flushLiteral(text.size());

    // Pair opens with closes, innermost first; anything unpaired stays literal.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (!t.tag) continue;
        if (!t.closing) { open.push_back(k); continue; }
        // Only the innermost open tag can be closed, and a mismatched close leaves the stack
        // alone. In "<b><i>x</b></i>" the </b> meets i and stays text, then </i> pairs, so the
        // result reads "<b>x</b>" with everything after the first tag italic.
        if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].active = true;
            t.active = true;
            open.pop_back();
        }
    }

    Parsed p;
    int bold = 0, italic = 0;
    std::vector<int> sizes;
    std::vector<Color> colors;
    // Style 0 is the plain one, and Run relies on it to choose the base face.
    p.styles.push_back(Style{});
    int current = 0;
    // Rebuilds the style from the counters and stacks, then finds or appends it. Closing a tag
    // thus leads back to the index in use before it opened.
    auto restyle = [&] {
        Style s;
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.size = sizes.empty() ? 0 : sizes.back();
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        auto it = std::find(p.styles.begin(), p.styles.end(), s);
        current = static_cast<int>(it - p.styles.begin());
        if (it == p.styles.end()) p.styles.push_back(s);
    };
    for (const Token& t : tokens) {
        if (t.tag && t.active) {
            int d = t.closing ? -1 : 1;
            switch (t.kind) {
                case TagKind::Bold: bold += d; break;
                case TagKind::Italic: italic += d; break;
                // Popping needs no empty check, because active tags come in properly nested pairs.
                case TagKind::Size: if (t.closing) sizes.pop_back(); else sizes.push_back(t.size); break;
                case TagKind::Color: if (t.closing) colors.pop_back(); else colors.push_back(t.color); break;
            }
            restyle();
            continue;
        }
        std::string_view lit = text.substr(t.begin, t.end - t.begin);
        for (size_t k = 0; k < lit.size();) {
            size_t start = k;
            uint32_t cp = NextCodepoint(lit, k);
            if (cp == '\r') continue;  // CR LF reads as one break
            // The offset is taken before the character is appended, so it points at its first byte
            // in the plain text, not in the source.
            p.chars.push_back({cp, p.plain.size(), current});
            // An undecodable byte is written as the three-byte form of U+FFFD, which keeps the
            // plain text valid UTF-8. A genuine U+FFFD in the source consumed three bytes, so it
            // goes through the ordinary copy.
            if (cp == 0xFFFD && k - start == 1 && static_cast<unsigned char>(lit[start]) >= 0x80)
                p.plain += "\xEF\xBF\xBD";
            else
                p.plain.append(lit.substr(start, k - start));
        }
    }
    return p;
}

// A character placed on a line. x is in pixels from the line's start, before alignment, and face
// indexes Flow::faces.
struct Item {
    size_t ci;  // index into Parsed::chars
    int face;
    float x;
    int advance;
};

struct Line {
    std::vector<Item> items;
    size_t startCi = 0;  // first character of the line (its line break when empty)
    int ascent = 0, descent = 0, skip = 0;
    float width = 0;
};

// The result of one Run at one size. brokeWord records that a word had to be split, which best fit
// treats as not fitting.
struct Flow {
    std::vector<Line> lines;
    bool brokeWord = false;
    float maxWidth = 0;
    int fontSize = 0;
    std::vector<std::shared_ptr<FontFace>> faces;
};

bool IsBlank(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Breaks parsed text into lines. It keeps references to the parse, the settings and the fonts, so
// all three must outlive it. Run changes no members and can be called for size after size.
class Flower {
public:
    Flower(const Parsed& p, const TextSettings& s, FontLibrary& fonts) : p_(p), s_(s), fonts_(fonts) {}

    Flow Run(int fontSize, float wrapWidth) const {
        Flow f;
        f.fontSize = fontSize;
        std::vector<int> styleFace(p_.styles.size(), -1);
        // Resolves a style to a face on first use and remembers the index. Styles that differ only
        // in colour end up sharing a face.
        auto faceFor = [&](int style) {
            if (styleFace[style] < 0) {
                const Style& st = p_.styles[style];
                bool baseBold = s_.style == FontStyle::Bold || s_.style == FontStyle::BoldItalic;
                bool baseItalic = s_.style == FontStyle::Italic || s_.style == FontStyle::BoldItalic;
                // A size tag overrides the size being tried, so best fit does not shrink or grow
                // tagged text.
                int units = st.size > 0 ? st.size : fontSize;
                // Units become whole pixels here, never below one: 13 units at a scale of 1.5 is
                // 19.5, rounded to 20.
                int px = std::max(1, static_cast<int>(std::lround(units * s_.pixelsPerUnit)));
                auto face = fonts_.Get(s_.font, CombineStyle(baseBold || st.bold, baseItalic || st.italic), px);
                auto it = std::find(f.faces.begin(), f.faces.end(), face);
                styleFace[style] = static_cast<int>(it - f.faces.begin());
                if (it == f.faces.end()) f.faces.push_back(face);
            }
            return styleFace[style];
        };
        // Resolved before any character, so the base face has index 0 and exists even for empty
        // text.
        const int baseFace = faceFor(0);
        const bool wrap = wrapWidth < std::numeric_limits<float>::infinity();
        // The small slack stops rounding error from wrapping a line that fits exactly.
        const float limit = wrapWidth + 0.01f;

        Line line;
        float x = 0;
        uint32_t prevCp = 0;
        int prevFace = -1;
        // `at`: the character that ends the line (a line break, a wrapped one or the end).
        auto finish = [&](size_t at) {
            line.startCi = line.items.empty() ? at : line.items.front().ci;
            Finish(line, f, baseFace);
            f.lines.push_back(std::move(line));
            line = Line{};
            x = 0;
            prevCp = 0;
            prevFace = -1;
        };
        for (size_t ci = 0; ci < p_.chars.size(); ++ci) {
            uint32_t cp = p_.chars[ci].cp;
            if (cp == '\n') { finish(ci); continue; }
            int face = faceFor(p_.chars[ci].style);
            FontFace& ff = *f.faces[face];
            const Glyph& g = ff.GetGlyph(cp);
            int kern = prevFace == face ? ff.Kerning(prevCp, cp) : 0;
            // Blanks never cause a break, so they may hang past the edge. The check for a
            // non-empty line guarantees a character on each line even when the width is zero, so
            // wrapping always progresses.
            if (wrap && !IsBlank(cp) && !line.items.empty() && x + kern + g.advance > limit) {
                // Break after the last blank run, else inside the word.
                size_t wordStart = line.items.size();
                while (wordStart > 0 && !IsBlank(p_.chars[line.items[wordStart - 1].ci].cp)) --wordStart;
                if (wordStart == 0) {
                    f.brokeWord = true;
                    finish(ci);
                } else {
                    // The unfinished word moves to the next line and is shifted back to its start.
                    // With 10-pixel characters and a width of 50, "aaa bbb" overflows at the third
                    // b: the second line starts with the two b's already placed, moved left by 40,
                    // and x becomes 20 minus any part not yet reached.
                    std::vector<Item> rest(line.items.begin() + static_cast<long>(wordStart), line.items.end());
                    line.items.resize(wordStart);
                    finish(ci);
                    if (!rest.empty()) {
                        float shift = rest.front().x;
                        for (Item& it : rest) it.x -= shift;
                        x = rest.back().x + rest.back().advance;
                        prevCp = p_.chars[rest.back().ci].cp;
                        prevFace = rest.back().face;
                        line.items = std::move(rest);
                    }
                }
                // The break changed the preceding character, so the kerning is worked out again.
                // It is zero at the start of an empty line.
                kern = prevFace == face ? ff.Kerning(prevCp, cp) : 0;
            }
            line.items.push_back({ci, face, x + kern, g.advance});
            x += kern + g.advance;
            prevCp = cp;
            prevFace = face;
        }
        // Closes the last line even when it holds nothing, so empty text gives one line and "a\n"
        // gives two.
        finish(p_.chars.size());
        return f;
    }

    // Each counted line adds its spaced line skip, except the last, which adds only ascent plus
    // descent. Three lines with skip 20, ascent 15 and descent 4 at spacing 1 give 20 + 20 + 19 =
    // 59. A count of zero gives 0.
    float Height(const Flow& f, size_t count) const {
        float h = 0;
        for (size_t i = 0; i < count; ++i)
            h += i + 1 < count ? f.lines[i].skip * s_.lineSpacing : f.lines[i].ascent + f.lines[i].descent;
        return h;
    }

private:
    // Trailing blanks are left out of the width, so they do not disturb alignment. Leading ones
    // still count through the x of what follows. The tallest face on a line sets its metrics, and
    // an empty line uses the base face.
    void Finish(Line& line, Flow& f, int baseFace) const {
        line.width = 0;
        for (const Item& it : line.items)
            if (!IsBlank(p_.chars[it.ci].cp)) line.width = std::max(line.width, it.x + it.advance);
        auto metrics = [&](const FontFace& face) {
            line.ascent = std::max(line.ascent, face.ascent());
            line.descent = std::max(line.descent, face.descent());
            line.skip = std::max(line.skip, face.lineSkip());
        };
        if (line.items.empty()) metrics(*f.faces[baseFace]);
        for (const Item& it : line.items) metrics(*f.faces[it.face]);
        f.maxWidth = std::max(f.maxWidth, line.width);
    }

    const Parsed& p_;
    const TextSettings& s_;
    FontLibrary& fonts_;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& settings, FontLibrary& fonts) {
    TextSettings s = settings;
    s.pixelsPerUnit = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    s.fontSize = std::max(1, s.fontSize);
    Parsed parsed = Parse(text, s.richText);
    Flower flower(parsed, s, fonts);

    const float W = std::max(0.0f, s.size.x) * s.pixelsPerUnit, H = std::max(0.0f, s.size.y) * s.pixelsPerUnit;
    const bool wrap = s.horizontalOverflow == HorizontalOverflow::Wrap;
    const float wrapWidth = wrap ? W : kInf;
    const float tolerance = 0.01f;

    // Width is checked only without wrapping, since a wrapped flow signals trouble through extra
    // height or a split word.
    auto fits = [&](const Flow& f) {
        return flower.Height(f, f.lines.size()) <= H + tolerance && (wrap || f.maxWidth <= W + tolerance) &&
               !f.brokeWord;
    };

    Flow flow;
    if (s.bestFit) {
        // The two limits may come in either order.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(1, std::max(s.minSize, s.maxSize));
        // Largest fitting size; the smallest one when none fits.
        flow = flower.Run(lo, wrapWidth);
        while (lo < hi) {
            // Rounding up is what ends the search: with lo 10 and hi 11, mid is 11, whereas
            // rounding down would give 10 and lo could stay there forever. Throughout, flow holds
            // the layout for lo. Bisection takes it that sizes below a fitting one fit too.
            int mid = lo + (hi - lo + 1) / 2;
            Flow trial = flower.Run(mid, wrapWidth);
            if (fits(trial)) {
                lo = mid;
                flow = std::move(trial);
            } else {
                hi = mid - 1;
            }
        }
    } else {
        flow = flower.Run(s.fontSize, wrapWidth);
    }

    TextLayout out;
    out.plainText = parsed.plain;
    out.pixelsPerUnit = s.pixelsPerUnit;
    out.fontSize = flow.fontSize;

    // Preferred sizes are measured at the set size, as a size fitter wants them.
    {
        // The chosen flow can serve as the unwrapped measurement only if it ran without wrapping
        // and at the set size; otherwise another run is needed.
        const Flow* unwrapped = (!wrap && !s.bestFit) ? &flow : nullptr;
        Flow tmp;
        if (!unwrapped) {
            tmp = flower.Run(s.fontSize, kInf);
            unwrapped = &tmp;
        }
        out.preferredWidth = unwrapped->maxWidth / s.pixelsPerUnit;
        if (!wrap) {
            out.preferredHeight = flower.Height(*unwrapped, unwrapped->lines.size()) / s.pixelsPerUnit;
        } else if (!s.bestFit) {
            out.preferredHeight = flower.Height(flow, flow.lines.size()) / s.pixelsPerUnit;
        } else {
            Flow wrapped = flower.Run(s.fontSize, wrapWidth);
            out.preferredHeight = flower.Height(wrapped, wrapped.lines.size()) / s.pixelsPerUnit;
        }
    }

    // Lines that do not fit the height are dropped whole.
    size_t kept = flow.lines.size();
    if (s.verticalOverflow == VerticalOverflow::Truncate) {
        float top = 0;
        for (size_t i = 0; i < flow.lines.size(); ++i) {
            const Line& l = flow.lines[i];
            if (top + l.ascent + l.descent > H + tolerance) {
                kept = i;
                break;
            }
            top += l.skip * s.lineSpacing;
        }
    }
    out.truncated = kept < flow.lines.size();
    out.faces = flow.faces;

    // The alignment value is read as row times three plus column, so 5 means middle row, right
    // column. Reordering that enum would break this.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float blockHeight = flower.Height(flow, kept);
    // Rounded to a whole pixel: height 100, block 59 and the middle row give 20.5, which becomes
    // 21. A block taller than the rect gets a negative start in the middle and bottom rows.
    float y = std::floor((H - blockHeight) * (row * 0.5f) + 0.5f);
    if (row == 0) y = 0;
    float minX = kInf, maxX = -kInf;
    for (size_t li = 0; li < kept; ++li) {
        const Line& l = flow.lines[li];
        TextLine tl;
        tl.top = y;
        tl.height = static_cast<float>(l.ascent + l.descent);
        tl.baseline = y + l.ascent;
        tl.width = l.width;
        tl.x = col == 0 ? 0.0f : std::floor((W - l.width) * (col * 0.5f) + 0.5f);
        tl.firstChar = out.chars.size();
        minX = std::min(minX, tl.x);
        maxX = std::max(maxX, tl.x + tl.width);
        for (const Item& it : l.items) {
            const Char& c = parsed.chars[it.ci];
            const Style& st = parsed.styles[c.style];
            Vector2 pen{tl.x + it.x, tl.baseline};
            CharQuad q;
            q.byteOffset = c.byte;
            q.codepoint = c.cp;
            q.line = static_cast<int>(li);
            q.rect = Rect(pen.x, tl.top, static_cast<float>(it.advance), tl.height);
            out.chars.push_back(q);
            // The next character's offset marks the end of this one's bytes, so multi-byte
            // characters are copied whole into the run.
            size_t next = it.ci + 1 < parsed.chars.size() ? parsed.chars[it.ci + 1].byte : parsed.plain.size();
            // A run ends at a change of line, face or effective colour.
            const bool sameRun = !out.runs.empty() && out.runs.back().line == static_cast<int>(li) &&
                                 out.runs.back().face == it.face && out.runs.back().hasColor == st.hasColor &&
                                 (!st.hasColor || out.runs.back().color == st.color);
            if (!sameRun) {
                TextRun run;
                run.line = static_cast<int>(li);
                run.face = it.face;
                run.fontSize = st.size > 0 ? st.size : flow.fontSize;
                run.bold = st.bold || s.style == FontStyle::Bold || s.style == FontStyle::BoldItalic;
                run.italic = st.italic || s.style == FontStyle::Italic || s.style == FontStyle::BoldItalic;
                run.color = st.color;
                run.hasColor = st.hasColor;
                run.origin = pen;
                out.runs.push_back(run);
            }
            TextRun& run = out.runs.back();
            run.text.append(parsed.plain, c.byte, next - c.byte);
            // Recomputed for every character added. Unlike the line's width it includes trailing
            // blanks.
            run.width = pen.x + it.advance - run.origin.x;
            // Blanks have a cell and belong to a run, but give nothing to draw.
            if (!IsBlank(c.cp))
                out.glyphs.push_back({c.cp, it.face, pen, st.color, st.hasColor});
        }
        tl.charCount = out.chars.size() - tl.firstChar;
        out.lines.push_back(tl);
        y += l.skip * s.lineSpacing;
    }
    // Shown text: everything before the first dropped line, without the break before it.
    size_t shownEnd = out.plainText.size();
    if (kept < flow.lines.size()) {
        // An empty dropped line starts at its own line break, or one past the last character when
        // it ends the text, hence the range check below.
        size_t ci = flow.lines[kept].startCi;
        shownEnd = ci < parsed.chars.size() ? parsed.chars[ci].byte : parsed.plain.size();
        while (shownEnd > 0 && out.plainText[shownEnd - 1] == '\n') --shownEnd;
    }
    out.displayedText = out.plainText.substr(0, shownEnd);
    // With no lines kept, minX and maxX are still infinite, so the bounds stay at their default.
    if (kept > 0)
        out.bounds = Rect(minX, out.lines.front().top, maxX - minX, out.lines.back().top + out.lines.back().height - out.lines.front().top);
    return out;
}

TextLayout LayoutText(std::string_view text, const TextSettings& settings) {
    return LayoutText(text, settings, FontLibrary::Default());
}

std::shared_ptr<const TextLayout> MakeTextLayout(std::string_view text, const TextSettings& settings, FontLibrary& fonts) {
    return std::make_shared<const TextLayout>(LayoutText(text, settings, fonts));
}

std::shared_ptr<const TextLayout> MakeTextLayout(std::string_view text, const TextSettings& settings) {
    return MakeTextLayout(text, settings, FontLibrary::Default());
}

}  // namespace engine::render
