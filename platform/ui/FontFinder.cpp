/*
 * Asks fontconfig for an installed font and reduces its answer to a path and a face index. Both
 * searches parse a pattern, let the configuration and the defaults complete it, then query, and
 * destroy what fontconfig handed them before returning. A search that fails at any step gives a
 * FontFile with an empty path, for which Found() is false.
 */
#include "platform/ui/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace eng {

namespace {

bool EnsureFontconfig() {
    // The static runs FcInit once, on first use; a failure is remembered and not retried.
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

FontFile FileOf(FcPattern* font) {
    FontFile f;
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied into f.path before the caller destroys
    // the pattern.
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
        f.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) f.faceIndex = index;
    return f;
}

bool CoversChinese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
    // 中 and 文: any Chinese font has both.
    return FcCharSetHasChar(chars, 0x4E2D) && FcCharSetHasChar(chars, 0x6587);
}

}  // namespace

FontFile FindFont(const std::string& pattern) {
    if (!EnsureFontconfig()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FontFile f;
    if (match) {
        f = FileOf(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return f;
}

FontFile FindChineseFont() {
    if (!EnsureFontconfig()) return {};
    FontFile found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh"));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // The sorted list puts the fonts that satisfy the language first.
    FcFontSet* sorted = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    if (sorted) {
        // Stops at the first font that passes, so fontconfig's order of preference decides; when
        // none passes, found stays empty.
        for (int i = 0; i < sorted->nfont && !found.Found(); ++i) {
            if (CoversChinese(sorted->fonts[i])) found = FileOf(sorted->fonts[i]);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pat);
    return found;
}

}  // namespace eng
