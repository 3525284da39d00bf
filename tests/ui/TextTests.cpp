/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding, colour markup, wrapping and alignment,
 * and the atlas that stores glyph pictures. The layout tests share a fixture with the default font
 * and derive their box widths from its glyph advances, so they rely on rules and tolerances more
 * than on exact positions. Coordinates grow upwards, so later lines have smaller y values. Spaces
 * take up width but give no glyph, which matters wherever glyphs are counted or compared.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Utf8.h"

namespace eng {
namespace {

TEST(Utf8, DecodesMixedScriptsAndReplacesBrokenBytes) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Bad input never stops decoding. A sequence cut short costs one U+FFFD per byte, while a
    // complete but forbidden one, overlong or surrogate, costs a single U+FFFD. The literal with
    // \xFF is split in two because the b after it would otherwise be read as a further hex digit.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"中文 ok", U"中文 ok"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFF" "b", U"a\uFFFDb"},              // not a lead byte
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short at the end
        {"\xC0\xAF", U"\uFFFD"},                  // overlong "/" is one bad character
        {"\xED\xA0\x80", U"\uFFFD"},              // a surrogate half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    }
    EXPECT_EQ(EncodeUtf8(U"中文 ok\U0001F600"), "中文 ok\xF0\x9F\x98\x80");
}

TEST(RichText, ColourTagsColourTheirCharactersOnly) {
    const auto chars = ParseRichText("a<color=yellow>b</color><color=#ff0000>c<color=#00ff0080>d</color>e</color>f");
    // Only a to f count, tags take no entry. The indexing below needs this size, so a mismatch has
    // to end the test.
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_FALSE(chars[0].color.has_value());
    ASSERT_TRUE(chars[1].color.has_value());
    EXPECT_EQ(*chars[1].color, Color::Yellow());
    EXPECT_EQ(*chars[2].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(chars[3].color->g, 1.0f);
    // The last two of eight hex digits are alpha: 80 is 128 of 255. With six digits alpha is 1.
    EXPECT_NEAR(chars[3].color->a, 128.0f / 255.0f, 1e-4);
    EXPECT_EQ(*chars[4].color, Color(1, 0, 0, 1));  // back to the outer colour
    EXPECT_FALSE(chars[5].color.has_value());
}

TEST(RichText, MarkupThatIsNotATagStaysAsText) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // A colour tag is removed only if its colour is known, and a closing tag only if it has an
    // accepted opening tag to match, so both tags around notacolour stay. Bold, italic and size
    // tags are dropped from the text, and a colour that is never closed still loses its tag.
    const Case cases[] = {
        {"<color=green>Config File Setup:</color> /tmp/Data/x.cfg", "Config File Setup: /tmp/Data/x.cfg"},
        {"a < b > c", "a < b > c"},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
        {"x</color>", "x</color>"},
        {"<b>bold</b> <i>it</i> <size=20>big</size>", "bold it big"},
        {"open <color=red>never closed", "open never closed"},
        {"<unclosed", "<unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.shown) << c.in;
    const auto plain = ParseRichText("<color=red>x</color>", false);
    // With markup off all characters count: 11 for the opening tag, 1 for x and 8 for the closing
    // tag.
    EXPECT_EQ(plain.size(), 20u);
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { font_ = Font::Default(); }
    std::shared_ptr<Font> font_;
};

TEST_F(TextLayoutTest, DefaultFontCoversChineseAndLatin) {
    // Ends the test here if no font was loaded, as the glyph checks would then say nothing about
    // coverage.
    ASSERT_TRUE(font_->HasFaces());
    EXPECT_TRUE(font_->Covers(U'中'));
    EXPECT_TRUE(font_->Covers(U'A'));
    const GlyphInfo& g = font_->Glyph(U'中', 32);
    EXPECT_GT(g.width, 10);
    EXPECT_GT(g.advance, 20.0f);
}

TEST_F(TextLayoutTest, MixedStringWrapsBetweenChineseCharactersAndAtSpaces) {
    TextSettings s;
    s.fontSize = 20;
    // Wide enough for a few characters only.
    const float width = font_->Glyph(U'中', 20).advance * 4.5f;
    const auto r = LayoutText(*font_, "开始游戏 Start the game 中文字符测试", s, {0, 0}, {width, 500});
    ASSERT_GE(r.lineCount, 3);
    for (float w : r.lineWidths) EXPECT_LE(w, width + 0.5f);
    // Lines go downwards from the top of the box.
    float lastTop = 1e9f;
    int lastLine = -1;
    for (const PlacedGlyph& g : r.glyphs) {
        if (g.line != lastLine) {
            EXPECT_LT(g.max.y, lastTop + 0.5f);
            // Holds the lower edge of the line's first glyph, despite the name. The first glyph of
            // the next line has to lie below it, give or take half a unit.
            lastTop = g.min.y;
            lastLine = g.line;
        }
        EXPECT_LE(g.max.y, 500.0f);
    }
    // Latin words are not split: "Start" sits on one line.
    int startLine = -1;
    for (const PlacedGlyph& g : r.glyphs) {
        // The text before "Start" is Chinese, so the first S is its own and the next t is the
        // letter right after it.
        if (g.cp == U'S') startLine = g.line;
        if (g.cp == U't' && startLine >= 0) {
            EXPECT_EQ(g.line, startLine);
            break;
        }
    }
}

// The first and last character of every line, as a reader sees them.
struct LineEnds {
    // Zero means no glyph seen yet. A line without glyphs keeps both zeros, and zero is in neither
    // set of marks the wrapping test looks for.
    char32_t first = 0, last = 0;
};
// Relies on the glyphs of a line coming in reading order: the first one is kept and the last one
// is overwritten until the line ends. Line numbers must be below lineCount, since they index the
// vector directly.
std::vector<LineEnds> EndsOfLines(const TextLayoutResult& r) {
    std::vector<LineEnds> ends(static_cast<size_t>(r.lineCount));
    for (const PlacedGlyph& g : r.glyphs) {
        LineEnds& e = ends[static_cast<size_t>(g.line)];
        if (!e.first) e.first = g.cp;
        e.last = g.cp;
    }
    return ends;
}

// Closing marks never begin a line and opening ones never end it, at any
// width the text is wrapped to.
TEST_F(TextLayoutTest, ChinesePunctuationNeverStartsAWrappedLine) {
    const std::u32string closing = U"，。、；：！？）」』】》”’";
    const std::u32string opening = U"（「『【《“‘";
    const char* texts[] = {
        "开启无敌，30S后失效。找到钥匙，打开大门！你确定吗？",
        "门锁上了，你需要钥匙才能打开。（按E使用）",
        "他说：“快跑！”然后，灯灭了。",
        "第一步、第二步、第三步；最后：完成。",
        "Press E，然后走《出口》。",
    };
    TextSettings s;
    s.fontSize = 20;
    const float cjk = font_->Glyph(U'中', 20).advance;
    for (const char* text : texts) {
        // From boxes narrower than the longest run that must stay whole
        // (a character and its marks, "口》。") up to wide ones.
        for (float chars = 1.2f; chars < 14; chars += 0.5f) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(chars) + " characters");
            const float width = cjk * chars;
            const auto r = LayoutText(*font_, text, s, {0, 0}, {width, 2000});
            // Below ten characters each of these texts must wrap, otherwise the line ends would
            // have nothing to show. In wider boxes a single line is accepted.
            ASSERT_GT(r.lineCount, chars < 10 ? 1 : 0);
            const auto ends = EndsOfLines(r);
            for (size_t l = 0; l < ends.size(); ++l) {
                // The start of the first line and the end of the last belong to the text itself
                // and are not places where it was wrapped.
                if (l > 0) {
                    EXPECT_EQ(closing.find(ends[l].first), std::u32string::npos) << "line " << l;
                }
                if (l + 1 < ends.size()) {
                    EXPECT_EQ(opening.find(ends[l].last), std::u32string::npos) << "line " << l;
                }
            }
            // A run of three, such as the one named above, may stick out of a narrower box,
            // because keeping marks with their character comes before fitting the width.
            if (chars >= 3.2f) {
                for (float w : r.lineWidths) EXPECT_LE(w, width + 0.5f);
            }
        }
    }
}

// Latin text is shaped: pairs such as "AV" sit closer than their letters
// laid side by side, whatever colour tags lie between them.
TEST_F(TextLayoutTest, LatinTextIsKerned) {
    TextSettings s;
    s.fontSize = 40;
    s.wrap = false;
    const auto width = [&](const char* text) { return LayoutText(*font_, text, s, {0, 0}, {1000, 100}).size.x; };
    for (const char* pair : {"AV", "To", "Yo"}) {
        SCOPED_TRACE(pair);
        const std::string a(pair, 1), b(pair + 1, 1);
        EXPECT_LT(width(pair), width(a.c_str()) + width(b.c_str()) - 0.5f);
        const std::string tagged = "<color=red>" + a + "</color>" + b;
        // A colour change must not split the text for shaping, or the pair would fall back to its
        // unkerned width.
        EXPECT_FLOAT_EQ(width(tagged.c_str()), width(pair));
    }
    // The glyphs are drawn where the kerned advances put them.
    const auto r = LayoutText(*font_, "AV", s, {0, 0}, {1000, 100});
    ASSERT_EQ(r.glyphs.size(), 2u);
    const auto apart = LayoutText(*font_, "A V", s, {0, 0}, {1000, 100});
    ASSERT_EQ(apart.glyphs.size(), 2u);
    // The space between A and V gives no glyph, so index 1 is the V in both results and the two
    // distances can be compared.
    EXPECT_LT(r.glyphs[1].min.x - r.glyphs[0].min.x, apart.glyphs[1].min.x - apart.glyphs[0].min.x);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
    TextSettings s;
    s.fontSize = 16;
    s.wrap = false;
    struct Case {
        TextAnchor anchor;
        float expectedLeftFraction;  // where the line's left edge is, 0 = box left, 1 = right minus width
        bool top, bottom;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, true, false},
        {TextAnchor::MiddleCenter, 0.5f, false, false},
        {TextAnchor::LowerRight, 1, false, true},
    };
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        const auto r = LayoutText(*font_, "Hello 你好", s, {100, 100}, {400, 300});
        ASSERT_EQ(r.lineCount, 1);
        const float width = r.lineWidths[0];
        // Start at the opposite extremes so that the first glyph replaces all three.
        float left = 1e9f, top = -1e9f, bottom = 1e9f;
        for (const auto& g : r.glyphs) {
            left = std::min(left, g.min.x);
            top = std::max(top, g.max.y);
            bottom = std::min(bottom, g.min.y);
        }
        // The box is 300 wide, and what the line leaves free is shared out by the fraction: none,
        // half or all of it goes to the left.
        const float expectedLeft = 100 + (300 - width) * c.expectedLeftFraction;
        // Compares a glyph's edge with the line's edge. The two differ by the small blank margin
        // at the side of a letter, hence the tolerance.
        EXPECT_NEAR(left, expectedLeft, 3.0f) << static_cast<int>(c.anchor);
        if (c.top) {
            EXPECT_GT(top, 300 - 20.0f);
        }
        if (c.bottom) {
            EXPECT_LT(bottom, 100 + 12.0f);
        }
        if (!c.top && !c.bottom) {
            EXPECT_NEAR((top + bottom) / 2, 200, 8.0f);
        }
    }
}

TEST_F(TextLayoutTest, ExplicitBreaksTruncationAndColours) {
    TextSettings s;
    s.fontSize = 18;
    const auto three = LayoutText(*font_, "one\ntwo\nthree", s, {0, 0}, {500, 500});
    EXPECT_EQ(three.lineCount, 3);
    s.truncate = true;
    // At size 18 a height of 45 holds two lines but not the third, which is dropped whole.
    const auto cut = LayoutText(*font_, "one\ntwo\nthree", s, {0, 0}, {500, 45});
    EXPECT_EQ(cut.lineCount, 2);
    const auto coloured = LayoutText(*font_, "<color=#ff0000>红</color>x", s, {0, 0}, {500, 500});
    ASSERT_EQ(coloured.glyphs.size(), 2u);
    EXPECT_EQ(coloured.glyphs[0].color, Color(1, 0, 0, 1));
    // Text outside tags carries no colour at all, not a default one.
    EXPECT_FALSE(coloured.glyphs[1].color.has_value());
}

TEST_F(TextLayoutTest, DamagedSettingsDoNotCrash) {
    TextSettings s;
    // A negative size, a NaN line spacing and a NaN box corner together must still give one line
    // for "abc".
    s.fontSize = -5;
    s.lineSpacing = std::nanf("");
    const auto r = LayoutText(*font_, "abc", s, {std::nanf(""), 0}, {10, 10});
    EXPECT_EQ(r.lineCount, 1);
}

TEST(GlyphAtlasTest, FullAtlasStartsAgainAndReportsANewGeneration) {
    // Two pictures of 15 fit side by side in 32 units and a third would need 45, so the atlas is
    // full after two rows of two.
    GlyphAtlas atlas(32);
    std::vector<uint8_t> px(15 * 15, 200);
    const uint64_t g0 = atlas.generation();
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_FALSE(atlas.Insert(15, 15, px.data(), 15));
    // Wider than the whole atlas, so it could not fit an empty one either. Its 40 * 4 = 160 bytes
    // stay within the 225 of px.
    EXPECT_FALSE(atlas.Insert(40, 4, px.data(), 40));
    atlas.Clear();
    // Insert only refuses when full; it is Clear that empties the atlas. Positions handed out
    // earlier are void after it, and the higher generation is how their holders can tell.
    EXPECT_GT(atlas.generation(), g0);
    const auto r = atlas.Insert(15, 15, px.data(), 15);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(atlas.texture()->pixels()[0], 200);
}

}  // namespace
}  // namespace eng
