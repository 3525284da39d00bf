/*
 * Moves graphics settings between three places: the text of the settings file, a record of
 * optional values, and the renderer and window. Read turns text into values and leaves unreadable
 * ones unset, Write turns the set ones back into text, and ApplyToEngine hands them to
 * QualitySettings and Screen. An unset optional means "leave alone" at each step, so one bad entry
 * does not disturb the others.
 */
#include "game/config/StoredGraphics.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "game/config/ConfigOwner.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace game {
namespace {

using Kestrune::Parser::ParseError;
using Kestrune::Parser::ParsePrimitives;

template <class T>
std::optional<T> ReadValue(const ConfigOwner& owner, const char* key, const char* section = StoredGraphics::kSection) {
    // An absent key gives nothing and no warning; the warning below is for text that is there but
    // does not parse.
    if (!owner.ContainsSectionKey(section, key)) return std::nullopt;
    const std::string text = owner.Deserialize(section, key);
    try {
        T value = ParsePrimitives().ParseType<T>(text);
        if constexpr (std::is_floating_point_v<T>) {
            // Thrown inside the try on purpose: an infinite or NaN number takes the same path as
            // unreadable text, with the same warning.
            if (!std::isfinite(value)) throw ParseError("not a finite number");
        }
        return value;
    } catch (const ParseError&) {
        Log::Warning(std::string("The setting \"") + key + "\" holds \"" + text +
                     "\", which is not a value it can take; it is left as it is");
        return std::nullopt;
    }
}

void WriteValue(ConfigOwner& owner, const char* key, const std::optional<int>& v) {
    if (v) owner.Serialize(StoredGraphics::kSection, key, std::to_string(*v));
}

}  // namespace

std::optional<float> StoredGraphics::ReadNumber(const ConfigOwner& owner, const char* section, const char* key) {
    return ReadValue<float>(owner, key, section);
}

std::string StoredGraphics::NumberText(float value) {
    char buf[32];
    // to_chars writes no terminator, so the string is built from the end pointer it returns. It
    // also ignores the locale, so the decimal sign stays a point.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// width and height are written only on success; a caller's values survive a failed parse.
bool StoredGraphics::ParseResolution(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, begin + x, w);
    auto b = std::from_chars(begin + x + 1, end, h);
    // Both numbers must fill their side completely. "1280x720p" fails because parsing stops at the
    // p, "1280x" because there is no digit, and " 1280x720" because from_chars skips no blanks.
    if (a.ec != std::errc() || a.ptr != begin + x || b.ec != std::errc() || b.ptr != end) return false;
    // from_chars accepts a minus sign, so negative sizes are turned away here, together with 0 and
    // anything above 16384.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

std::string StoredGraphics::ResolutionText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

StoredGraphics StoredGraphics::Read(const ConfigOwner& owner) {
    StoredGraphics g;
    g.quality = ReadValue<int>(owner, "GraphicQuality");
    g.antialiasing = ReadValue<int>(owner, "Antialiasing");
    g.anisotropic = ReadValue<int>(owner, "Anisotropic");
    g.textureQuality = ReadValue<int>(owner, "TextureQuality");
    g.blendWeight = ReadValue<int>(owner, "BlendWeight");
    g.vSync = ReadValue<int>(owner, "VSync");
    g.shadowResolution = ReadValue<int>(owner, "ShadowResolution");
    g.shadowCascades = ReadValue<int>(owner, "ShadowCascades");
    // The key is spelled this way in Write too; changing one side alone would lose the stored
    // value.
    g.shadowProjection = ReadValue<int>(owner, "ShadowProjecion");
    g.shadowDistance = ReadValue<float>(owner, "ShadowDistance");
    // A negative distance parses as a number but is dropped here, without a warning, as if it were
    // absent.
    if (g.shadowDistance && *g.shadowDistance < 0) g.shadowDistance.reset();
    g.brightness = ReadValue<float>(owner, "Brightness");
    g.fullScreen = ReadValue<bool>(owner, "FullScreen");
    if (owner.ContainsSectionKey(kSection, "Resolution")) {
        const std::string text = owner.Deserialize(kSection, "Resolution");
        int w = 0, h = 0;
        if (ParseResolution(text, w, h)) {
            g.width = w;
            g.height = h;
        } else {
            Log::Warning("The setting \"Resolution\" holds \"" + text + "\", which is not a size; it is left as it is");
        }
    }
    return g;
}

void StoredGraphics::Write(ConfigOwner& owner) const {
    WriteValue(owner, "GraphicQuality", quality);
    WriteValue(owner, "Antialiasing", antialiasing);
    WriteValue(owner, "Anisotropic", anisotropic);
    WriteValue(owner, "TextureQuality", textureQuality);
    WriteValue(owner, "BlendWeight", blendWeight);
    WriteValue(owner, "VSync", vSync);
    WriteValue(owner, "ShadowResolution", shadowResolution);
    WriteValue(owner, "ShadowCascades", shadowCascades);
    WriteValue(owner, "ShadowProjecion", shadowProjection);
    if (shadowDistance) owner.Serialize(kSection, "ShadowDistance", NumberText(*shadowDistance));
    if (brightness) owner.Serialize(kSection, "Brightness", NumberText(*brightness));
    // Stored as one text, so a width without a height, or the reverse, writes nothing.
    if (width && height) owner.Serialize(kSection, "Resolution", ResolutionText(*width, *height));
    if (fullScreen) owner.Serialize(kSection, "FullScreen", *fullScreen ? "True" : "False");
}

void StoredGraphics::ApplyToEngine() const {
    using eng::QualitySettings;
    const int presets = static_cast<int>(QualitySettings::names().size());
    // A level counts as a preset when the engine has it and it is not the custom one. With six
    // engine levels, 5 is applied, while 9 or -1 matches neither branch and leaves the quality as
    // it is.
    if (quality && *quality != kCustomQuality && *quality >= 0 && *quality < presets) {
        if (QualitySettings::GetQualityLevel() != *quality) QualitySettings::SetQualityLevel(*quality);
    } else if (quality && *quality == kCustomQuality) {
        // Custom settings are set singly, and those unset keep what the renderer has. Antialiasing
        // and cascades are already counts here, so they need no conversion from drop-down
        // positions.
        if (anisotropic) QualitySettings::SetAnisotropicFiltering(static_cast<eng::AnisotropicFiltering>(*anisotropic));
        if (blendWeight) QualitySettings::SetSkinWeights(static_cast<eng::SkinWeights>(*blendWeight));
        if (shadowResolution) QualitySettings::SetShadowResolution(static_cast<eng::ShadowResolution>(*shadowResolution));
        if (shadowProjection)
            QualitySettings::SetShadowProjection(static_cast<eng::ShadowProjection>(*shadowProjection));
        if (antialiasing) QualitySettings::SetAntiAliasing(*antialiasing);
        if (textureQuality) QualitySettings::SetMasterTextureLimit(*textureQuality);
        if (vSync) QualitySettings::SetVSyncCount(*vSync);
        if (shadowCascades) QualitySettings::SetShadowCascades(*shadowCascades);
        if (shadowDistance) {
            QualitySettings::SetShadowDistance(*shadowDistance);
            // A distance of 0 switches shadows off altogether; any larger one switches them on.
            QualitySettings::SetShadows(*shadowDistance > 0);
        }
    }
    if (brightness && *brightness != QualitySettings::brightness()) QualitySettings::SetBrightness(*brightness);
    // A size stored without a full-screen choice keeps the window's present mode.
    const bool full = fullScreen.value_or(eng::Screen::fullScreen());
    if (width && height) {
        // The window is touched only when size or mode really differs, which spares a needless
        // mode change at start-up.
        if (*width != eng::Screen::width() || *height != eng::Screen::height() || full != eng::Screen::fullScreen())
            eng::Screen::SetResolution(*width, *height, full);
    } else if (fullScreen && full != eng::Screen::fullScreen()) {
        eng::Screen::SetFullScreen(full);
    }
}

}  // namespace game
