#pragma once
// A panel template from assets/resources, held by name and loaded once. In
// level data it is written as the template's name. A missing or damaged
// template leaves it empty (the resource loader has said why on the console).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"

namespace eng {
class SceneObject;
class Transform;
class World;
}  // namespace eng

namespace game {

class PanelTemplate {
public:
    PanelTemplate() = default;
    // Loads the template `name`; empty on failure.
    static PanelTemplate Load(const std::string& name);

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(data_); }

    // A live copy under `parent`; null (with a console error) when the
    // template is empty or cannot be built.
    SceneObject* Instantiate(World& world, Transform* parent) const;

private:
    std::string name_;
    std::shared_ptr<const nlohmann::json> data_;
};

}  // namespace game

template <>
struct eng::FieldCodec<game::PanelTemplate> {
    static bool Read(const Json& j, game::PanelTemplate& out, LoadContext& ctx);
    static void Remap(game::PanelTemplate&, const RemapTable&) {}
};
