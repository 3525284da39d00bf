/*
 * Turns characters into positioned glyphs and glyph images, with FreeType loading and drawing them
 * and HarfBuzz shaping runs. FaceFor picks the first face that has a character, Shape gives glyph
 * numbers and advances for a run in one face, and FaceGlyph caches drawn glyphs, calling Rasterise
 * on a miss to place one in the atlas. A face's pixel size is shared state, so Shape, Rasterise
 * and Metrics set it before reading sizes from the face. The glyph cache and the atlas must be
 * cleared together.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Log.h"

namespace eng {

namespace {

// One FreeType library for the process; it lives until exit.
FT_Library Library() {
    // The static's initialiser runs once, even with several threads. A failed start stays null,
    // and FromFiles then makes a font without faces.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType could not start; text will not be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

FT_Face AsFace(void* f) { return static_cast<FT_Face>(f); }
hb_font_t* AsShaper(void* f) { return static_cast<hb_font_t*>(f); }

// The upper limit also keeps a size within the 16 bits that the glyph key leaves for it.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 512); }

}  // namespace

Font::Font(std::string name, std::vector<void*> faces) : name_(std::move(name)), faces_(std::move(faces)) {
    // shapers_ runs parallel to faces_, so one index serves both. Each shaper holds its own
    // reference to its face.
    for (void* f : faces_) shapers_.push_back(hb_ft_font_create_referenced(AsFace(f)));
}

Font::~Font() {
    // The shapers give up their references here and FT_Done_Face the one from FT_New_Face; a face
    // is freed with its last reference.
    for (void* s : shapers_) hb_font_destroy(AsShaper(s));
    for (void* f : faces_) FT_Done_Face(AsFace(f));
}

std::shared_ptr<Font> Font::FromFiles(const std::vector<FontFile>& files, std::string name) {
    std::vector<void*> faces;
    FT_Library lib = Library();
    if (lib) {
        for (const FontFile& file : files) {
            if (!file.Found()) continue;
            FT_Face face = nullptr;
            if (FT_New_Face(lib, file.path.c_str(), file.faceIndex, &face) != 0) {
                Log::Error("Font file '" + file.path + "' could not be opened");
                continue;
            }
            faces.push_back(face);
        }
    }
    if (faces.empty()) Log::Error("Font '" + name + "' has no usable face; its text will not be drawn");
    // A font without faces is still returned rather than null: Metrics then estimates, and glyph
    // requests give the empty glyph.
    return std::shared_ptr<Font>(new Font(std::move(name), std::move(faces)));
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::once_flag once;
    std::call_once(once, [] {
        std::vector<FontFile> files;
        const FontFile chinese = FindChineseFont();
        if (chinese.Found()) files.push_back(chinese);
        else Log::Warning("No Chinese font found (fontconfig pattern :lang=zh); Chinese text shows as boxes");
        const FontFile latin = FindFont("sans-serif");
        // Order is preference: the Chinese font, if found, supplies each character it has, Latin
        // ones included, and this one fills the gaps. If both searches give the same file, it is
        // opened once.
        if (latin.Found() && latin.path != chinese.path) files.push_back(latin);
        font = FromFiles(files, "Default");
    });
    return font;
}

int Font::FaceFor(char32_t cp, unsigned& glyphIndex) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        const FT_UInt index = FT_Get_Char_Index(AsFace(faces_[i]), cp);
        if (index != 0) {
            glyphIndex = index;
            return static_cast<int>(i);
        }
    }
    glyphIndex = 0;  // the first face's "missing" box
    // -1 means there are no faces at all; Shape and FaceGlyph turn it into an empty result.
    return faces_.empty() ? -1 : 0;
}

int Font::FaceFor(char32_t cp) const {
    unsigned index = 0;
    return FaceFor(cp, index);
}

bool Font::Covers(char32_t cp) const {
    unsigned index = 0;
    FaceFor(cp, index);
    // The index is what tells a match from the fallback, since both can report face 0.
    return index != 0;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view run, int face, int pixelSize) {
    std::vector<ShapedGlyph> out;
    if (face < 0 || face >= static_cast<int>(faces_.size()) || run.empty()) return out;
    pixelSize = ClampSize(pixelSize);
    if (FT_Set_Pixel_Sizes(AsFace(faces_[static_cast<size_t>(face)]), 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return out;
    hb_font_t* shaper = AsShaper(shapers_[static_cast<size_t>(face)]);
    hb_ft_font_changed(shaper);  // the face's size changed under it
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()), static_cast<int>(run.size()), 0,
                        static_cast<int>(run.size()));
    // Script and direction are guessed from the characters in the run.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        // After shaping, codepoint holds the face's glyph index, no longer a character.
        g.glyph = info[i].codepoint;
        // Clusters are positions in the run, so a glyph merged from several characters can be
        // traced back to the text.
        g.cluster = info[i].cluster;
        // Positions come in 64ths of a pixel: 640 is 10 pixels.
        g.advance = static_cast<float>(pos[i].x_advance) / 64.0f;
        g.xOffset = static_cast<float>(pos[i].x_offset) / 64.0f;
        g.yOffset = static_cast<float>(pos[i].y_offset) / 64.0f;
        out.push_back(g);
    }
    hb_buffer_destroy(buffer);
    return out;
}

bool Font::Rasterise(int faceIndex, unsigned index, int pixelSize, GlyphInfo& out) {
    if (faceIndex < 0 || faceIndex >= static_cast<int>(faces_.size())) return false;
    FT_Face face = AsFace(faces_[static_cast<size_t>(faceIndex)]);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    // The face has one glyph slot and the next load overwrites it, so metrics and pixels are
    // copied out now.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bmp = slot->bitmap;
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.bearingX = slot->bitmap_left;
    out.bearingY = slot->bitmap_top;
    out.width = static_cast<int>(bmp.width);
    out.height = static_cast<int>(bmp.rows);
    // A space has an advance but no pixels: it succeeds with an empty rectangle and takes no atlas
    // room.
    if (out.width == 0 || out.height == 0) {
        out.rect = {};
        return true;
    }
    // Copy into a tight buffer: FreeType's pitch may be padded or negative.
    std::vector<uint8_t> pixels(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // A negative pitch counts rows from the other end: with a height of 10, output row 0 reads
        // stored row 9.
        const int srcRow = bmp.pitch >= 0 ? row : out.height - 1 - row;
        const unsigned char* src = bmp.buffer + static_cast<ptrdiff_t>(srcRow) * std::abs(bmp.pitch);
        std::copy(src, src + out.width, pixels.begin() + static_cast<ptrdiff_t>(row) * out.width);
    }
    auto placed = atlas_.Insert(out.width, out.height, pixels.data(), out.width);
    if (!placed) {
        // Full: start the atlas afresh. Texts notice the new generation and lay out again.
        atlas_.Clear();
        // Cached rectangles refer to the atlas just cleared, so they must go with it.
        glyphs_.clear();
        placed = atlas_.Insert(out.width, out.height, pixels.data(), out.width);
        // A glyph too large even for an empty atlas fails here.
        if (!placed) return false;
    }
    out.rect = *placed;
    return true;
}

const GlyphInfo& Font::Glyph(char32_t cp, int pixelSize) {
    unsigned index = 0;
    const int face = FaceFor(cp, index);
    return FaceGlyph(face, index, pixelSize);
}

// The reference returned for a drawn glyph is to a cache entry, which ends when a full atlas
// clears the cache; copy what is needed before asking for another glyph.
const GlyphInfo& Font::FaceGlyph(int face, unsigned glyph, int pixelSize) {
    if (face < 0 || face > 0xFF) return empty_;
    pixelSize = ClampSize(pixelSize);
    // Face from bit 48, glyph from bit 16, size below: face 1, glyph 5, size 32 gives
    // 0x0001000000050020. The size is clamped first, so 600 and 512 share an entry.
    const uint64_t key = (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(glyph) << 16) |
                         static_cast<uint64_t>(pixelSize);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo info;
    if (!Rasterise(face, glyph, pixelSize, info)) return empty_;
    // Added only after Rasterise, which may clear glyphs_, so the new entry survives. Failures are
    // not cached and are tried again on the next request.
    return glyphs_.emplace(key, info).first->second;
}

FontMetrics Font::Metrics(int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    FontMetrics m;
    // Without a face, fixed proportions keep layout working: at size 20, 16 above the baseline, 4
    // below and 20 a line.
    if (faces_.empty()) {
        m.ascender = static_cast<float>(pixelSize) * 0.8f;
        m.descender = static_cast<float>(pixelSize) * 0.2f;
        m.lineHeight = static_cast<float>(pixelSize);
        return m;
    }
    // The first face sets the line's metrics, even when a character comes from another.
    FT_Face face = AsFace(faces_.front());
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    // FreeType's descender is normally negative, below the baseline; the sign is turned to give a
    // depth.
    m.descender = -static_cast<float>(face->size->metrics.descender) / 64.0f;
    m.lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    if (m.lineHeight <= 0) m.lineHeight = m.ascender + m.descender;
    return m;
}

}  // namespace eng
