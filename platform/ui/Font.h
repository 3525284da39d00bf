#pragma once
// A typeface for on-screen text: FreeType faces tried in order (a Chinese
// face first, a Latin one as fallback), shaped by HarfBuzz (kerning,
// ligatures, marks) and rasterised on demand into one glyph atlas per font.
// Sizes are whole pixels, so text stays sharp at any canvas scale.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/FontFinder.h"
#include "platform/ui/GlyphAtlas.h"

namespace eng {

struct GlyphInfo {
    float advance = 0;        // pixels to the next pen position
    int bearingX = 0;         // left edge of the bitmap from the pen
    int bearingY = 0;         // top edge of the bitmap above the baseline
    int width = 0, height = 0;
    AtlasRect rect;           // where the bitmap sits in the atlas
};

// One glyph of a shaped run.
struct ShapedGlyph {
    unsigned glyph = 0;     // index in its face
    uint32_t cluster = 0;   // index in the run of the first character it shows
    float advance = 0;      // pixels to the next pen position, kerning included
    float xOffset = 0;      // pixels from the pen, y up
    float yOffset = 0;
};

struct FontMetrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0; // baseline to baseline
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's shared font: the installed Chinese font, then sans-serif.
    static std::shared_ptr<Font> Default();
    // Faces that fail to open are skipped with one console error each.
    static std::shared_ptr<Font> FromFiles(const std::vector<FontFile>& files, std::string name);

    const std::string& name() const { return name_; }
    bool HasFaces() const { return !faces_.empty(); }
    // Whether some face has a real glyph for the character.
    bool Covers(char32_t cp) const;

    // Never null. Sizes are clamped to 1..512 pixels.
    const GlyphInfo& Glyph(char32_t cp, int pixelSize);
    FontMetrics Metrics(int pixelSize);

    // Which face draws the character: the first that has it, else the first
    // face (its "missing" box); -1 when the font has no face.
    int FaceFor(char32_t cp) const;
    // Shapes a run of characters drawn by one face at one size.
    std::vector<ShapedGlyph> Shape(std::u32string_view run, int face, int pixelSize);
    // A glyph of a face by its index, as Shape gives it. Never null.
    const GlyphInfo& FaceGlyph(int face, unsigned glyph, int pixelSize);

    GlyphAtlas& atlas() { return atlas_; }

private:
    Font(std::string name, std::vector<void*> faces);
    int FaceFor(char32_t cp, unsigned& glyphIndex) const;
    bool Rasterise(int face, unsigned glyph, int pixelSize, GlyphInfo& out);

    std::string name_;
    // FT_Face and hb_font_t, kept opaque so FreeType and HarfBuzz stay out of
    // our headers; one shaping font per face.
    std::vector<void*> faces_;
    std::vector<void*> shapers_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    GlyphInfo empty_;
};

}  // namespace eng
