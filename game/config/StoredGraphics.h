#pragma once
// The graphics settings as the settings file's section "Graphic" holds them,
// each one only when it holds a readable value: what the options menu
// stores and what a start-up applies to the renderer and the window before
// anything is drawn, so that the player's settings survive a restart.
//
// Keys: "GraphicQuality" (the quality option; 3 is custom), "Antialiasing"
// (samples 0, 2, 4, 8), "Anisotropic", "TextureQuality", "BlendWeight",
// "VSync", "ShadowResolution", "ShadowCascades" (count 0, 2, 4),
// "ShadowProjecion", "ShadowDistance", and beside them "Brightness" (the
// gamma of the finished frame), "Resolution" ("1280x720") and "FullScreen"
// ("True"/"False"), which the window and the final pass keep nowhere else.
#include <optional>
#include <string>

#include "game/GameNamespace.h"

namespace game {

class ConfigOwner;

struct StoredGraphics {
    static constexpr const char* kSection = "Graphic";
    static constexpr int kCustomQuality = 3;

    std::optional<int> quality;
    std::optional<int> antialiasing;  // sample count
    std::optional<int> anisotropic;
    std::optional<int> textureQuality;
    std::optional<int> blendWeight;
    std::optional<int> vSync;
    std::optional<int> shadowResolution;
    std::optional<int> shadowCascades;  // cascade count
    std::optional<int> shadowProjection;
    std::optional<float> shadowDistance;
    std::optional<float> brightness;
    std::optional<int> width, height;  // together or not at all
    std::optional<bool> fullScreen;

    // Reads what the section holds; a value that does not read as its type
    // counts as missing, with one console warning naming it.
    static StoredGraphics Read(const ConfigOwner& owner);
    // Writes the values that are set, and nothing for those that are not.
    void Write(ConfigOwner& owner) const;
    // Puts the values on the renderer, the window and the final pass: a
    // preset by its engine quality level, custom settings one by one.
    void ApplyToEngine() const;

    // A finite number stored under section/key; nothing when it is absent,
    // and nothing with one console warning when it does not read as one.
    static std::optional<float> ReadNumber(const ConfigOwner& owner, const char* section, const char* key);
    // "1280x720" -> 1280, 720; false for anything else.
    static bool ParseResolution(const std::string& text, int& width, int& height);
    static std::string ResolutionText(int width, int height);
    // The shortest decimal text that reads back as the same number ("0.75", "1").
    static std::string NumberText(float value);
};

}  // namespace game
