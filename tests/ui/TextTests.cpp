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
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_FALSE(chars[0].color.has_value());
    ASSERT_TRUE(chars[1].color.has_value());
    EXPECT_EQ(*chars[1].color, Color::Yellow());
    EXPECT_EQ(*chars[2].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(chars[3].color->g, 1.0f);
    EXPECT_NEAR(chars[3].color->a, 128.0f / 255.0f, 1e-4);
    EXPECT_EQ(*chars[4].color, Color(1, 0, 0, 1));  // back to the outer colour
    EXPECT_FALSE(chars[5].color.has_value());
}

TEST(RichText, MarkupThatIsNotATagStaysAsText) {
    struct Case {
        const char* in;
        const char* shown;
    };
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
    EXPECT_EQ(plain.size(), 20u);
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { font_ = Font::Default(); }
    std::shared_ptr<Font> font_;
};

TEST_F(TextLayoutTest, DefaultFontCoversChineseAndLatin) {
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
            lastTop = g.min.y;
            lastLine = g.line;
        }
        EXPECT_LE(g.max.y, 500.0f);
    }
    // Latin words are not split: "Start" sits on one line.
    int startLine = -1;
    for (const PlacedGlyph& g : r.glyphs) {
        if (g.cp == U'S') startLine = g.line;
        if (g.cp == U't' && startLine >= 0) {
            EXPECT_EQ(g.line, startLine);
            break;
        }
    }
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
        float left = 1e9f, top = -1e9f, bottom = 1e9f;
        for (const auto& g : r.glyphs) {
            left = std::min(left, g.min.x);
            top = std::max(top, g.max.y);
            bottom = std::min(bottom, g.min.y);
        }
        const float expectedLeft = 100 + (300 - width) * c.expectedLeftFraction;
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
    const auto cut = LayoutText(*font_, "one\ntwo\nthree", s, {0, 0}, {500, 45});
    EXPECT_EQ(cut.lineCount, 2);
    const auto coloured = LayoutText(*font_, "<color=#ff0000>红</color>x", s, {0, 0}, {500, 500});
    ASSERT_EQ(coloured.glyphs.size(), 2u);
    EXPECT_EQ(coloured.glyphs[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(coloured.glyphs[1].color.has_value());
}

TEST_F(TextLayoutTest, DamagedSettingsDoNotCrash) {
    TextSettings s;
    s.fontSize = -5;
    s.lineSpacing = std::nanf("");
    const auto r = LayoutText(*font_, "abc", s, {std::nanf(""), 0}, {10, 10});
    EXPECT_EQ(r.lineCount, 1);
}

TEST(GlyphAtlasTest, FullAtlasStartsAgainAndReportsANewGeneration) {
    GlyphAtlas atlas(32);
    std::vector<uint8_t> px(15 * 15, 200);
    const uint64_t g0 = atlas.generation();
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_TRUE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_FALSE(atlas.Insert(15, 15, px.data(), 15));
    EXPECT_FALSE(atlas.Insert(40, 4, px.data(), 40));
    atlas.Clear();
    EXPECT_GT(atlas.generation(), g0);
    const auto r = atlas.Insert(15, 15, px.data(), 15);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 0);
    EXPECT_EQ(atlas.texture()->pixels()[0], 200);
}

}  // namespace
}  // namespace eng
