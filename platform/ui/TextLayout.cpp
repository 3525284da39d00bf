#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool IsWideBreakChar(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

struct Measured {
    StyledChar style;
    int pixelSize;
    GlyphInfo glyph;
};

struct Line {
    size_t begin, end;  // [begin, end) into the measured characters
};

float Advance(const Measured& m) { return m.style.cp == '\t' ? m.glyph.advance * 4 : m.glyph.advance; }

std::vector<Line> BreakLines(const std::vector<Measured>& chars, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastBreak = 0;  // where the next line would begin; 0 = no opportunity yet
    float x = 0;
    auto skipSpaces = [&](size_t i) {
        while (i < chars.size() && IsSpace(chars[i].style.cp)) ++i;
        return i;
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t cp = chars[i].style.cp;
        if (cp == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastBreak = 0;
            x = 0;
            continue;
        }
        if (cp == '\r') continue;
        if (IsWideBreakChar(cp) && i > lineStart) lastBreak = i;  // may break before it
        const float adv = Advance(chars[i]);
        if (wrap && !IsSpace(cp) && i > lineStart && x + adv > maxWidth + 0.01f) {
            const size_t cut = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, cut});
            lineStart = skipSpaces(cut);
            lastBreak = 0;
            x = 0;
            for (size_t j = lineStart; j < i; ++j) x += Advance(chars[j]);
        }
        x += adv;
        if (IsSpace(cp) || IsWideBreakChar(cp)) lastBreak = i + 1;
    }
    lines.push_back({lineStart, chars.size()});
    return lines;
}

bool TryLayout(Font& font, const std::vector<StyledChar>& styled, const TextSettings& s, Vec2 boxMin, Vec2 boxMax,
               TextLayoutResult& out) {
    const uint64_t generation = font.atlas().generation();
    std::vector<Measured> chars;
    chars.reserve(styled.size());
    for (const StyledChar& c : styled) {
        const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.fontSize) * c.sizeScale)));
        GlyphInfo g;
        if (c.cp != '\n' && c.cp != '\r') g = font.Glyph(c.cp == '\t' ? U' ' : c.cp, size);
        chars.push_back({c, size, g});
        if (font.atlas().generation() != generation) return false;  // atlas restarted under us
    }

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
        while (end > line.begin && (IsSpace(chars[end - 1].style.cp) || chars[end - 1].style.cp == '\r')) --end;
        float width = 0;
        for (size_t i = line.begin; i < end; ++i) width += Advance(chars[i]);
        widest = std::max(widest, width);
        out.lineWidths.push_back(width);
        float pen = boxMin.x;
        if (column == 1) pen = boxMin.x + (boxWidth - width) * 0.5f;
        if (column == 2) pen = boxMax.x - width;
        pen = std::round(pen);
        for (size_t i = line.begin; i < end; ++i) {
            const Measured& m = chars[i];
            if (m.glyph.width > 0 && m.glyph.height > 0) {
                PlacedGlyph g;
                g.cp = m.style.cp;
                g.min = {pen + static_cast<float>(m.glyph.bearingX),
                         baseline + static_cast<float>(m.glyph.bearingY - m.glyph.height)};
                g.max = {g.min.x + static_cast<float>(m.glyph.width), baseline + static_cast<float>(m.glyph.bearingY)};
                g.atlasRect = m.glyph.rect;
                g.color = m.style.color;
                g.line = static_cast<int>(l);
                out.glyphs.push_back(g);
            }
            pen += Advance(m);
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
