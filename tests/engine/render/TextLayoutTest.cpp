/*
 * Exercises LayoutText, which turns a string and a settings box into lines, characters, style runs
 * and glyphs. The tests compare these views of one result with each other and with the box, so
 * widths and heights are checked as limits, ratios or measured values rather than stored numbers.
 * Box builds the usual settings, and LineText turns a line back into text through the byte offsets
 * of its characters. Tests that count warnings create the log capture before the first layout that
 * names the font, since later layouts are expected to stay silent.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

// Sets just the rectangle and the font size. The tests lean on the defaults for the rest: wrapping
// on, lines that do not fit dropped, rich text on.
TextSettings Box(float w, float h, int size = 20) {
    TextSettings s;
    s.size = {w, h};
    s.fontSize = size;
    return s;
}

// Rebuilds the text of one line from its characters. Trailing blanks and breaks are cut, so
// callers that join lines must put back the space at which a wrapped line was broken.
std::string LineText(const TextLayout& L, size_t line) {
    std::string out;
    const TextLine& l = L.lines[line];
    for (size_t i = l.firstChar; i < l.firstChar + l.charCount; ++i) {
        size_t b = L.chars[i].byteOffset;
        // A character ends where the next one starts, which copies multi-byte characters whole. In
        // "ab cd\nxy" the d starts at byte 4 and the x at byte 6, so the slice is "d\n"; the break
        // has no character of its own and is stripped below.
        size_t e = i + 1 < L.chars.size() ? L.chars[i + 1].byteOffset : L.plainText.size();
        out += L.plainText.substr(b, e - b);
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

}  // namespace

TEST(TextLayout, NineAnchorsPlaceTheBlockInTheRect) {
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 start, 1 middle, 2 end
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0},   {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1},  {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2},   {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextSettings s = Box(300, 200);
        s.alignment = c.anchor;
        TextLayout L = LayoutText("Hello", s);
        ASSERT_EQ(L.lines.size(), 1u);
        const TextLine& line = L.lines[0];
        float left = line.x, right = 300 - (line.x + line.width);
        float top = line.top, bottom = 200 - (line.top + line.height);
        ASSERT_GT(line.width, 20);
        const float startGap[3] = {0, (left + right) / 2, 300 - line.width};
        const float topGap[3] = {0, (top + bottom) / 2, 200 - line.height};
        EXPECT_NEAR(left, startGap[c.col], c.col == 1 ? 1.0f : 0.5f);
        EXPECT_NEAR(top, topGap[c.row], c.row == 1 ? 1.0f : 0.5f);
        // Glyph pens follow the line.
        ASSERT_FALSE(L.glyphs.empty());
        EXPECT_FLOAT_EQ(L.glyphs[0].pen.x, line.x);
        EXPECT_FLOAT_EQ(L.glyphs[0].pen.y, line.baseline);
    }
}

TEST(TextLayout, WrapBreaksAtSpacesAndOverflowKeepsOneLine) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // The height of 1000 leaves room for all the lines, so only the width of 150 shapes the
    // result.
    TextSettings s = Box(150, 1000);
    TextLayout wrapped = LayoutText(text, s);
    ASSERT_GT(wrapped.lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < wrapped.lines.size(); ++i) {
        EXPECT_LE(wrapped.lines[i].width, 150.0f) << "line " << i;
        std::string t = LineText(wrapped, i);
        // front() needs a non-empty string, so this also relies on no wrapped line being blank.
        EXPECT_NE(t.front(), ' ');
        joined += (i ? " " : "") + t;
    }
    EXPECT_EQ(joined, text);  // breaks only at spaces: no word split, nothing lost

    s.horizontalOverflow = HorizontalOverflow::Overflow;
    TextLayout flat = LayoutText(text, s);
    ASSERT_EQ(flat.lines.size(), 1u);
    EXPECT_GT(flat.lines[0].width, 150.0f);
}

TEST(TextLayout, WordLongerThanTheLineIsSplitAndNothingIsLost) {
    // A width of 60 is too narrow for the word, so it has to be cut between letters. The pieces
    // are joined without a space, because none stood at the cuts.
    TextLayout L = LayoutText("Supercalifragilistic", Box(60, 1000));
    ASSERT_GT(L.lines.size(), 1u);
    std::string joined;
    for (size_t i = 0; i < L.lines.size(); ++i) {
        EXPECT_LE(L.lines[i].width, 60.0f);
        joined += LineText(L, i);
    }
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST(TextLayout, ExplicitBreaksAndEmptyLines) {
    // The pair \r\n counts as one break and becomes a single \n in plainText. Byte offsets refer
    // to that converted text, not to the source string.
    TextLayout L = LayoutText("one\n\nthree\r\nfour", Box(400, 1000));
    ASSERT_EQ(L.lines.size(), 4u);
    EXPECT_EQ(LineText(L, 0), "one");
    // An empty line keeps its own entry and its vertical space, as the strictly growing tops below
    // confirm.
    EXPECT_EQ(L.lines[1].charCount, 0u);
    EXPECT_EQ(LineText(L, 2), "three");
    EXPECT_EQ(LineText(L, 3), "four");
    EXPECT_EQ(L.plainText, "one\n\nthree\nfour");
    for (size_t i = 1; i < L.lines.size(); ++i) EXPECT_GT(L.lines[i].top, L.lines[i - 1].top);
}

TEST(TextLayout, TruncateDropsWholeLinesThatDoNotFit) {
    // Heights are measured instead of assumed. Two lines need skip + lineHeight: if skip were 26
    // and lineHeight 24, a box of 50 would show two lines and one of 49 only the first. This
    // counts on the first line starting at top 0.
    TextLayout one = LayoutText("a", Box(400, 1000, 20));
    float lineHeight = one.lines[0].height;
    float skip = LayoutText("a\nb", Box(400, 1000, 20)).lines[1].top;

    struct Case {
        float height;
        size_t lines;
        std::string shown;
    } cases[] = {
        {lineHeight - 1, 0, ""},
        {lineHeight, 1, "first"},
        {skip + lineHeight - 1, 1, "first"},
        {skip + lineHeight, 2, "first\nsecond"},
        {1000, 3, "first\nsecond\nthird"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TextSettings t = Box(400, c.height, 20);
        TextLayout L = LayoutText("first\nsecond\nthird", t);
        EXPECT_EQ(L.lines.size(), c.lines);
        EXPECT_EQ(L.displayedText, c.shown);
        // The flag is set as soon as one of the three lines is dropped, including the case where
        // nothing is shown.
        EXPECT_EQ(L.truncated, c.lines < 3);
        // Overflow keeps everything whatever the height.
        t.verticalOverflow = VerticalOverflow::Overflow;
        EXPECT_EQ(LayoutText("first\nsecond\nthird", t).lines.size(), 3u);
    }
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 size;
        HorizontalOverflow wrap;
    } cases[] = {
        {"Continue", {200, 60}, HorizontalOverflow::Wrap},
        {"Continue", {120, 200}, HorizontalOverflow::Wrap},  // a word is never split to fit
        {"You won three hundred coins today", {220, 90}, HorizontalOverflow::Wrap},
        {"Level 12", {90, 300}, HorizontalOverflow::Overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Box(c.size.x, c.size.y);
        s.horizontalOverflow = c.wrap;
        s.bestFit = true;
        s.minSize = 8;
        s.maxSize = 80;
        TextLayout L = LayoutText(c.text, s);
        // The chosen size must lie strictly between the limits; at 8 or 80 the result could not be
        // told from a clamped one.
        ASSERT_GT(L.fontSize, 8);
        ASSERT_LT(L.fontSize, 80);
        EXPECT_FALSE(L.truncated);
        EXPECT_LE(L.bounds.height, c.size.y);
        EXPECT_LE(L.bounds.width, c.size.x);
        // One size larger does not fit.
        TextSettings bigger = s;
        bigger.bestFit = false;
        bigger.fontSize = L.fontSize + 1;
        // Without this the lines below the box would be dropped, and the bounds could not show
        // that the larger text is too tall.
        bigger.verticalOverflow = VerticalOverflow::Overflow;
        TextLayout B = LayoutText(c.text, bigger);
        std::string joined;
        // Joining with single spaces restores the source when lines break only at spaces. A word
        // cut in two gains a space, as "Continue" would become "Cont inue", and the comparison
        // shows the split.
        for (size_t i = 0; i < B.lines.size(); ++i) joined += (i ? " " : "") + LineText(B, i);
        bool wordSplit = joined != c.text;
        // One reason is enough to prove the larger size unfit: too tall, too wide, or a word that
        // had to be cut.
        EXPECT_TRUE(B.bounds.height > c.size.y || B.bounds.width > c.size.x || wordSplit);
    }
}

TEST(TextLayout, BestFitFallsBackToTheMinimumSize) {
    // A box of 20 by 10 cannot hold this text even at 12. The search stops at minSize instead of
    // going lower or failing.
    TextSettings s = Box(20, 10);
    s.bestFit = true;
    s.minSize = 12;
    s.maxSize = 30;
    s.verticalOverflow = VerticalOverflow::Overflow;
    EXPECT_EQ(LayoutText("Much too long for this", s).fontSize, 12);
}

TEST(TextLayout, RichTextTagsNestAndOthersStayLiteral) {
    struct Case {
        const char* source;
        const char* plain;
    } cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>it</i>", "bold and it"},
        {"<b><i>both</i></b>", "both"},
        {"<color=#FF0000>red</color><color=blue>b</color>", "redb"},
        {"<size=30>big</size>", "big"},
        {"<color=#00FF0080>half</color>", "half"},
        {"<u>under</u>", "<u>under</u>"},                 // unknown tag
        {"<b>never closed", "<b>never closed"},           // unpaired open
        {"stray </i> close", "stray </i> close"},         // unpaired close
        {"<b><i>x</b></i>", "<b>x</b>"},                  // crossed: the inner pair only
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
    };
    // A tag that is unknown or has a value that does not parse stays in the text together with its
    // closing half. In "<<b>x</b>" the first < is literal and the tag starts at the second, which
    // leaves "<x". The box is 2000 wide so that wrapping plays no part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(LayoutText(c.source, Box(2000, 200)).plainText, c.plain);
    }
    TextSettings off = Box(2000, 200);
    off.richText = false;
    EXPECT_EQ(LayoutText("<b>x</b>", off).plainText, "<b>x</b>");
}

TEST(TextLayout, RichTextStylesReachTheRuns) {
    // A run begins at each change of style, so the letters a to e give five runs. Inner runs
    // inherit from the tags around them: d is bold, italic and coloured at once. The alpha digits
    // 80 are hexadecimal for 128.
    TextLayout L = LayoutText("a<b>b<i>c<color=#FF000080>d</color></i></b><size=40>e</size>", Box(2000, 200));
    ASSERT_EQ(L.runs.size(), 5u);
    EXPECT_FALSE(L.runs[0].bold);
    EXPECT_TRUE(L.runs[1].bold);
    EXPECT_FALSE(L.runs[1].italic);
    EXPECT_TRUE(L.runs[2].bold);
    EXPECT_TRUE(L.runs[2].italic);
    EXPECT_TRUE(L.runs[3].hasColor);
    EXPECT_EQ(L.runs[3].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_TRUE(L.runs[3].italic);
    // The colour ended with its closing tag, so it must not leak into the e that follows.
    EXPECT_FALSE(L.runs[4].hasColor);
    EXPECT_EQ(L.runs[4].fontSize, 40);
    EXPECT_EQ(L.runs[0].fontSize, 20);
    // Bold and italic come from their own faces; the big run makes the line taller.
    EXPECT_NE(L.runs[0].face, L.runs[1].face);
    EXPECT_NE(L.runs[1].face, L.runs[2].face);
    EXPECT_GT(L.lines[0].height, LayoutText("abcd", Box(2000, 200)).lines[0].height);
    // Runs sit side by side on one baseline.
    for (size_t i = 1; i < L.runs.size(); ++i) {
        EXPECT_FLOAT_EQ(L.runs[i].origin.y, L.runs[0].origin.y);
        // Each run starts exactly where the previous one ends, with no gap or overlap at a change
        // of style.
        EXPECT_FLOAT_EQ(L.runs[i].origin.x, L.runs[i - 1].origin.x + L.runs[i - 1].width);
    }
}

TEST(TextLayout, PreferredSizeGrowsWithTheText) {
    TextSettings s = Box(100, 30);
    float prevW = 0, prevH = 0;
    std::string text;
    for (int i = 0; i < 6; ++i) {
        text += i ? " word" : "word";
        TextLayout L = LayoutText(text, s);
        // Preferred width must grow with each added word even once the lines wrap at 100, so it
        // measures the text as if unwrapped.
        EXPECT_GT(L.preferredWidth, prevW);
        // Equality is allowed because a word that still fits on the current line adds no height.
        EXPECT_GE(L.preferredHeight, prevH);
        prevW = L.preferredWidth;
        prevH = L.preferredHeight;
    }
    // Wrapped at 100 units, six words need several lines.
    EXPECT_GT(prevH, 2 * LayoutText("word", s).preferredHeight);
    // Preferred sizes are in units whatever the canvas scale.
    TextSettings scaled = s;
    scaled.pixelsPerUnit = 2;
    TextLayout one = LayoutText("word word", s), two = LayoutText("word word", scaled);
    // At scale 2 the line widths are in pixels and double, while preferred sizes are brought back
    // to units. For a width of 90 at scale 1, the preferred width may be off by 7.2 and the
    // doubled line must be 180 within 14.4.
    EXPECT_NEAR(two.preferredWidth, one.preferredWidth, one.preferredWidth * 0.08f);
    EXPECT_NEAR(two.lines[0].width, 2 * one.lines[0].width, one.lines[0].width * 0.16f);
}

TEST(TextLayout, CharacterQuadsCoverEachShownCharacter) {
    TextLayout L = LayoutText("ab cd\nxy", Box(400, 200));
    ASSERT_EQ(L.chars.size(), 7u);  // the break has no quad
    const char expect[] = "ab cdxy";
    for (size_t i = 0; i < L.chars.size(); ++i) {
        const CharQuad& q = L.chars[i];
        // Indexing plainText by one byte works here because the sample is plain ASCII.
        EXPECT_EQ(L.plainText[q.byteOffset], expect[i]);
        EXPECT_GT(q.rect.width, 0);
        // Corners 0 and 2 are opposite each other, at the minimum and maximum of the rectangle.
        EXPECT_EQ(q.corner(0), Vector2(q.rect.xMin(), q.rect.yMin()));
        EXPECT_EQ(q.corner(2), Vector2(q.rect.xMax(), q.rect.yMax()));
        if (i > 0 && q.line == L.chars[i - 1].line) {
            // Neighbours on a line may overlap by up to 2, which leaves room for kerning. The
            // first character of a new line is skipped, since it jumps back to the left.
            EXPECT_GE(q.rect.x, L.chars[i - 1].rect.xMax() - 2);
        }
    }
    // Index 5 is the x: a, b, the space, c and d take 0 to 4.
    EXPECT_EQ(L.chars[5].line, 1);
    EXPECT_GT(L.chars[5].rect.y, L.chars[0].rect.y);
    EXPECT_EQ(L.glyphs.size(), 6u);  // blanks have nothing to draw
}

TEST(TextLayout, Utf8AccentsAndMissingGlyphs) {
    // The accented letters take two bytes each and the rocket four, so the characters start at
    // bytes 0, 2, 4 and 8. The letters are typed literally, so the source must stay UTF-8.
    TextLayout L = LayoutText("Åé\xF0\x9F\x9A\x80z", Box(400, 100));  // rocket: not in the font
    ASSERT_EQ(L.chars.size(), 4u);
    EXPECT_EQ(L.chars[0].codepoint, 0xC5u);
    EXPECT_EQ(L.chars[1].codepoint, 0xE9u);
    EXPECT_EQ(L.chars[2].codepoint, 0x1F680u);
    EXPECT_EQ(L.chars[2].byteOffset, 4u);
    EXPECT_EQ(L.chars[3].byteOffset, 8u);
    const Glyph& rocket = L.faces[0]->GetRenderedGlyph(0x1F680);
    // A glyph can have a mask although the font does not provide it, so a mask alone does not
    // prove that the font has the character.
    EXPECT_FALSE(rocket.provided);
    ASSERT_TRUE(rocket.mask);  // drawn as a box
    EXPECT_TRUE(L.faces[0]->GetGlyph(0xC5).provided);
}

TEST(TextLayout, InvalidUtf8BecomesReplacementCharacters) {
    // The bytes need the literal "\xFF" "b" in two pieces, because a hex escape would take in the
    // b as another digit. ED A0 80 costs one replacement character per byte, three in all.
    struct Case {
        std::string bytes;
        std::vector<uint32_t> cps;
    } cases[] = {
        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},
        {"\xC3", {0xFFFD}},                         // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // surrogate
        {"\xE2\x82\xAC", {0x20AC}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // NextCodepoint moves i forward itself, so the loop ends only because each call consumes
        // at least one byte, even on malformed input.
        for (size_t i = 0; i < c.bytes.size();) got.push_back(NextCodepoint(c.bytes, i));
        EXPECT_EQ(got, c.cps);
        TextLayout L = LayoutText(c.bytes, Box(400, 100));
        EXPECT_EQ(L.chars.size(), c.cps.size());
    }
}

TEST(TextLayout, UnknownFontFallsBackAndLogsOnce) {
    Log::SetEcho(false);
    LogCapture log;
    TextSettings s = Box(400, 100);
    s.font = "NoSuchFontAnywhere";
    TextLayout a = LayoutText("hello", s);
    TextLayout b = LayoutText("hello again", s);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("NoSuchFontAnywhere"));
    ASSERT_FALSE(a.faces.empty());
    // An unknown name is served by a real face. isFallback is true in the other case, where a
    // family is registered but its file cannot be loaded.
    EXPECT_FALSE(a.faces[0]->isFallback());
    EXPECT_GT(a.lines[0].width, 0);
}

TEST(TextLayout, MissingFontFileDrawsBoxesInstead) {
    Log::SetEcho(false);
    LogCapture log;
    // A private library keeps the broken family away from the other tests. Both layouts below
    // share it, and the pair may warn only once.
    FontLibrary fonts;
    fonts.RegisterFamily("Gone", "/nonexistent/Gone.ttf");
    TextSettings s = Box(400, 100);
    s.font = "Gone";
    TextLayout L = LayoutText("abc", s, fonts);
    ASSERT_EQ(L.chars.size(), 3u);
    EXPECT_TRUE(L.faces[0]->isFallback());
    EXPECT_TRUE(L.faces[0]->GetRenderedGlyph('a').mask);
    // The boxes have a width of their own, so text in a font that failed to load still takes up
    // space.
    EXPECT_GT(L.lines[0].width, 0);
    LayoutText("more", s, fonts);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}
