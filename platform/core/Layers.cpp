/*
 * Keeps the one shared table of layer names and turns names or numbers from JSON into layer
 * indices and bit masks. The string forms are looked up through NameToLayer at the time of
 * reading, so SetName and Reset change what later reads accept, while masks already read keep
 * their bits.
 */
#include "platform/core/Layers.h"

namespace eng {

namespace {
// Built on the first call, so the table exists whenever it is asked for. Slots left as empty
// strings (3 and 6 to 31 here) are layers without a name.
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = Names();
    // If two layers share a name, the lowest number wins.
    for (int i = 0; i < Count; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= Count) return empty;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) {
        int l = Layers::NameToLayer(n);
        // Names no layer carries are skipped without an error. With the built-in names, "Water"
        // and "UI" give bits 4 and 5, a value of 48.
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

bool ReadLayer(const Json& j, int& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Checked while still 64 bits wide: narrowed first, 4294967296 would turn into layer 0.
        auto v = j.get<int64_t>();
        if (v < 0 || v >= Layers::Count) return ctx.Fail("a layer number is 0 to 31");
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) return ctx.Fail("unknown layer \"" + j.get<std::string>() + "\"");
        out = l;
        return true;
    }
    return ctx.Fail(std::string("expected a layer name or number, found ") + JsonTypeName(j));
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
        // Only the low 32 bits are kept, so -1 means every layer.
        out.value = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    if (j.is_string()) {
        // These two words are tested before the layer names and only for a lone string; inside a
        // list they are looked up as ordinary layer names.
        if (j.get<std::string>() == "Everything") {
            out = LayerMask::Everything();
            return true;
        }
        if (j.get<std::string>() == "Nothing") {
            out = LayerMask::Nothing();
            return true;
        }
        int l = 0;
        if (!ReadLayer(j, l, ctx)) return false;
        out.value = 1u << l;
        return true;
    }
    if (j.is_array()) {
        // An empty list is valid and gives an empty mask.
        out.value = 0;
        for (auto& e : j) {
            int l = 0;
            if (!ReadLayer(e, l, ctx)) return false;
            out.value |= 1u << l;
        }
        return true;
    }
    return ctx.Fail(std::string("expected a layer mask, found ") + JsonTypeName(j));
}

}  // namespace eng
