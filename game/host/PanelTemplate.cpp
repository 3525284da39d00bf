/*
 * Turns a template name into shared read-only JSON, and that JSON into live scene objects on
 * request. The field codec calls Load while a level is read; Instantiate can then build from the
 * same data repeatedly.
 */
#include "game/host/PanelTemplate.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace game {

PanelTemplate PanelTemplate::Load(const std::string& name) {
    PanelTemplate t;
    t.name_ = name;
    auto data = Resources::LoadTemplate(name);
    if (data && data->is_object()) t.data_ = std::move(data);
    else if (data) Log::Error("resources/" + name + ".json: a panel template must be an object record");
    return t;
}

SceneObject* PanelTemplate::Instantiate(World& world, Transform* parent) const {
    if (!data_) return nullptr;
    LoadResult built = eng::SceneLoader::BuildObject(world, *data_, "resources/" + name_ + ".json", parent);
    if (!built.ok) {
        Log::Error(built.error);
        return nullptr;
    }
    // Activation waits until the whole build has succeeded; front() relies on such a build
    // yielding at least one root.
    world.ActivateLoaded(built.roots);
    return built.roots.front();
}

}  // namespace game

bool eng::FieldCodec<game::PanelTemplate>::Read(const Json& j, game::PanelTemplate& out, LoadContext& ctx) {
    // Resetting first means null and "" both read as an empty template. Only a value that is not a
    // string fails the load.
    out = game::PanelTemplate();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
    if (!j.is_string()) return ctx.Fail(std::string("expected a template name, found ") + JsonTypeName(j));
    out = game::PanelTemplate::Load(j.get<std::string>());
    return true;
}
