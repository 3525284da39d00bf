#pragma once
// The 32 named layers objects sit on, and masks of them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace eng {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;
    // Every layer but "Ignore Raycast": what queries hit when no mask is given.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycast);
    static constexpr uint32_t All = 0xffffffffu;
    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void Reset();
};

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t v) : value(v) {}
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static uint32_t GetMask(std::initializer_list<std::string_view> names) { return Of(names).value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

// A mask reads as an integer, one layer name, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, LoadContext& ctx);
    static void Remap(LayerMask&, const RemapTable&) {}
};

// A single layer field reads a name or a number.
bool ReadLayer(const Json& j, int& out, LoadContext& ctx);

}  // namespace eng
