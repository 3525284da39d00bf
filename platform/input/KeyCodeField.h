#pragma once
// Key codes as design-time fields: level data names the key ("LeftShift",
// "Mouse0", "None") or gives its number (304).
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/input/KeyCode.h"

namespace eng {

template <>
struct FieldCodec<KeyCode> {
    static bool Read(const Json& j, KeyCode& out, LoadContext& ctx) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            if (ParseKeyCode(name, out)) return true;
            return ctx.Fail("unknown key code \"" + name + "\" (enumerator names such as \"W\", \"LeftShift\", \"Mouse0\")");
        }
        if (j.is_number_integer()) {
            const auto number = j.get<long long>();
            if (KeyCodeFromNumber(number, out)) return true;
            return ctx.Fail("no key code numbered " + std::to_string(number));
        }
        return ctx.Fail(std::string("expected a key code name or number, found ") + JsonTypeName(j));
    }
    static void Remap(KeyCode&, const RemapTable&) {}
};

}  // namespace eng
