#pragma once
// Base of everything loaded by name: clips, textures, materials, meshes, texts.
#include <string>

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

// A text resource, such as a localization table.
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace eng
