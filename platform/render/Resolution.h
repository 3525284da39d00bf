#pragma once
// One display mode: size in pixels and refresh rate in hertz (0 if unknown).

namespace eng {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

}  // namespace eng
