#pragma once
// A colour in render data (materials, a scene's render settings) takes the
// same forms as a colour field of level data.
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/LoadContext.h"

namespace eng {

inline bool ReadJsonColor(const nlohmann::json& j, Color& out) {
    LoadContext ignored;
    return FieldCodec<Color>::Read(j, out, ignored);
}

}  // namespace eng
