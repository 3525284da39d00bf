#include "platform/ui/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {

namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Characters that end a line by themselves; they take no room and draw nothing.
bool IsLineEnd(char32_t cp) {
    return cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f' || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
}

// Chinese, Japanese and Korean characters and punctuation.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// One glyph of a character, placed from that character's pen position.
struct CharGlyph {
    GlyphInfo glyph;
    float penOffset = 0;  // from the character's pen position
    float xOffset = 0, yOffset = 0;
};

struct Measured {
    StyledChar style;
    int pixelSize = 0;
    float advance = 0;               // what the pen moves on; 0 inside a ligature
    std::vector<CharGlyph> glyphs;   // on the first character of their cluster
};

struct Line {
    size_t begin, end;  // [begin, end) into the measured characters
};

// Where a line may end, from the Unicode line-breaking rules: brks[i] tells
// about the place after character i.
std::vector<char> BreakOpportunities(const std::vector<Measured>& chars, const char* lang) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    std::vector<utf32_t> text;
    text.reserve(chars.size());
    for (const Measured& m : chars) text.push_back(static_cast<utf32_t>(m.style.cp));
    std::vector<char> brks(chars.size(), LINEBREAK_NOBREAK);
    if (!text.empty()) set_linebreaks_utf32(text.data(), text.size(), lang, brks.data());
    return brks;
}

// A line must end at i but the rules allow no break in it (a word or a
// run of marks wider than the box). Cut where the rules would allow it next
// to an ideograph: never before a closing mark or after an opening one.
// With no such place, the run stays whole and runs past the box.
size_t EmergencyCut(const std::vector<Measured>& chars, size_t lineStart, size_t i, const char* lang) {
    constexpr utf32_t kIdeograph = 0x4E00;
    const auto canStart = [&](size_t j) {
        return is_line_breakable(kIdeograph, static_cast<utf32_t>(chars[j].style.cp), lang) == LINEBREAK_ALLOWBREAK;
    };
    const auto canEnd = [&](size_t j) {
        return is_line_breakable(static_cast<utf32_t>(chars[j].style.cp), kIdeograph, lang) == LINEBREAK_ALLOWBREAK;
    };
    for (size_t j = i; j > lineStart; --j)
        if (canStart(j) && canEnd(j - 1)) return j;
    return lineStart;  // no cut
}

// Text with Chinese, Japanese or Korean in it gets their rules for quotation
// marks as well (closing quotes never begin a line).
const char* BreakLanguage(const std::vector<Measured>& chars) {
    for (const Measured& m : chars)
        if (IsWide(m.style.cp)) return "zh";
    return nullptr;
}

std::vector<Line> BreakLines(const std::vector<Measured>& chars, bool wrap, float maxWidth) {
    const char* lang = BreakLanguage(chars);
    const std::vector<char> brks = BreakOpportunities(chars, lang);
    const auto mayBreakBefore = [&](size_t j) { return j > 0 && brks[j - 1] == LINEBREAK_ALLOWBREAK; };
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastBreak = 0;  // where the next line would begin; <= lineStart: no opportunity yet
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].style.cp;
        if (IsLineEnd(cp) && brks[i] == LINEBREAK_MUSTBREAK) {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastBreak = 0;
            x = 0;
            continue;
        }
        const float adv = chars[i].advance;
        // Spaces hang past the edge; anything else that does not fit wraps.
        size_t cut = lineStart;
        if (wrap && !IsSpace(cp) && i > lineStart && x + adv > maxWidth + 0.01f)
            cut = lastBreak > lineStart ? lastBreak : EmergencyCut(chars, lineStart, i, lang);
        if (cut > lineStart) {
            lines.push_back({lineStart, cut});
            lineStart = cut;
            while (lineStart < i && IsSpace(chars[lineStart].style.cp)) ++lineStart;
            lastBreak = 0;
            x = 0;
            for (size_t j = lineStart; j < i; ++j) {
                x += chars[j].advance;
                if (mayBreakBefore(j + 1)) lastBreak = j + 1;
            }
        }
        x += adv;
        if (mayBreakBefore(i + 1)) lastBreak = i + 1;
    }
    lines.push_back({lineStart, chars.size()});
    return lines;
}

// Characters of one run share a face and a size, and so can be shaped together.
bool SameRun(const Measured& a, int faceA, const Measured& b, int faceB) {
    return faceA == faceB && a.pixelSize == b.pixelSize && !IsLineEnd(b.style.cp);
}

// Shapes the text run by run and hangs each glyph on the character its
// cluster starts at. False when the atlas restarted meanwhile.
bool Measure(Font& font, std::vector<Measured>& chars) {
    const uint64_t generation = font.atlas().generation();
    std::vector<int> faces(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) faces[i] = font.FaceFor(chars[i].style.cp);
    size_t begin = 0;
    while (begin < chars.size()) {
        if (IsLineEnd(chars[begin].style.cp)) {
            ++begin;
            continue;
        }
        size_t end = begin + 1;
        while (end < chars.size() && SameRun(chars[begin], faces[begin], chars[end], faces[end])) ++end;
        std::u32string run;
        run.reserve(end - begin);
        for (size_t i = begin; i < end; ++i) run.push_back(chars[i].style.cp == '\t' ? U' ' : chars[i].style.cp);
        const int size = chars[begin].pixelSize;
        std::vector<float> clusterPen(end - begin, 0);
        for (const ShapedGlyph& s : font.Shape(run, faces[begin], size)) {
            if (s.cluster >= run.size()) continue;
            Measured& owner = chars[begin + s.cluster];
            const float scale = owner.style.cp == '\t' ? 4.0f : 1.0f;  // a tab is four spaces wide
            CharGlyph g;
            g.glyph = font.FaceGlyph(faces[begin], s.glyph, size);
            g.penOffset = clusterPen[s.cluster];
            g.xOffset = s.xOffset;
            g.yOffset = s.yOffset;
            owner.glyphs.push_back(g);
            clusterPen[s.cluster] += s.advance * scale;
            owner.advance += s.advance * scale;
            if (font.atlas().generation() != generation) return false;
        }
        begin = end;
    }
    return true;
}

bool TryLayout(Font& font, const std::vector<StyledChar>& styled, const TextSettings& s, Vec2 boxMin, Vec2 boxMax,
               TextLayoutResult& out) {
    const uint64_t generation = font.atlas().generation();
    std::vector<Measured> chars;
    chars.reserve(styled.size());
    for (const StyledChar& c : styled) {
        Measured m;
        m.style = c;
        m.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * c.sizeScale)));
        chars.push_back(std::move(m));
    }
    if (!Measure(font, chars)) return false;  // atlas restarted under us

    const float boxWidth = std::max(0.0f, boxMax.x - boxMin.x);
    const float boxHeight = std::max(0.0f, boxMax.y - boxMin.y);
    const std::vector<Line> lines = BreakLines(chars, s.wrap, boxWidth);

    // Line heights follow the largest character on each line.
    const FontMetrics base = font.Metrics(s.fontSize);
    std::vector<FontMetrics> lineMetrics;
    for (const Line& line : lines) {
        int biggest = s.fontSize;
        bool any = false;
        for (size_t i = line.begin; i < line.end; ++i) {
            biggest = any ? std::max(biggest, chars[i].pixelSize) : chars[i].pixelSize;
            any = true;
        }
        lineMetrics.push_back(any ? font.Metrics(biggest) : base);
    }

    out = {};
    out.atlasGeneration = generation;
    float totalHeight = 0;
    size_t shown = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const float h = l == 0 ? lineMetrics[l].ascender + lineMetrics[l].descender
                               : lineMetrics[l].lineHeight * s.lineSpacing;
        if (s.truncate && totalHeight + h > boxHeight + 0.01f) break;
        totalHeight += h;
        ++shown;
    }

    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = boxMax.y;
    if (row == 1) top = boxMax.y - (boxHeight - totalHeight) * 0.5f;
    if (row == 2) top = boxMin.y + totalHeight;
    // Whole pixels keep glyph bitmaps crisp.
    top = std::round(top);

    float baseline = top;
    float widest = 0;
    for (size_t l = 0; l < shown; ++l) {
        const Line& line = lines[l];
        baseline -= l == 0 ? lineMetrics[l].ascender : lineMetrics[l].lineHeight * s.lineSpacing;
        size_t end = line.end;
        while (end > line.begin && (IsSpace(chars[end - 1].style.cp) || IsLineEnd(chars[end - 1].style.cp))) --end;
        float width = 0;
        for (size_t i = line.begin; i < end; ++i) width += chars[i].advance;
        widest = std::max(widest, width);
        out.lineWidths.push_back(width);
        float pen = boxMin.x;
        if (column == 1) pen = boxMin.x + (boxWidth - width) * 0.5f;
        if (column == 2) pen = boxMax.x - width;
        pen = std::round(pen);
        for (size_t i = line.begin; i < end; ++i) {
            const Measured& m = chars[i];
            for (const CharGlyph& cg : m.glyphs) {
                const GlyphInfo& glyph = cg.glyph;
                if (glyph.width <= 0 || glyph.height <= 0) continue;
                // Shaped positions are fractional; bitmaps land on whole pixels.
                const float x = std::round(pen + cg.penOffset + cg.xOffset) + static_cast<float>(glyph.bearingX);
                const float y = std::round(baseline + cg.yOffset) + static_cast<float>(glyph.bearingY);
                PlacedGlyph g;
                g.cp = m.style.cp;
                g.min = {x, y - static_cast<float>(glyph.height)};
                g.max = {x + static_cast<float>(glyph.width), y};
                g.atlasRect = glyph.rect;
                g.color = m.style.color;
                g.line = static_cast<int>(l);
                out.glyphs.push_back(g);
            }
            pen += m.advance;
        }
    }
    out.lineCount = static_cast<int>(shown);
    out.size = {widest, totalHeight};
    return true;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextSettings& settings, Vec2 boxMin,
                            Vec2 boxMax) {
    TextSettings s = settings;
    s.fontSize = std::clamp(s.fontSize, 1, 512);
    if (!std::isfinite(s.lineSpacing)) s.lineSpacing = 1.0f;
    if (!std::isfinite(boxMin.x) || !std::isfinite(boxMin.y)) boxMin = {0, 0};
    if (!std::isfinite(boxMax.x) || !std::isfinite(boxMax.y)) boxMax = boxMin;
    const std::vector<StyledChar> styled = ParseRichText(utf8, s.richText, s.fontSize);
    TextLayoutResult result;
    // A second try always fits: the atlas was just emptied.
    if (!TryLayout(font, styled, s, boxMin, boxMax, result)) TryLayout(font, styled, s, boxMin, boxMax, result);
    return result;
}

}  // namespace eng
