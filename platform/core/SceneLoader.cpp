#include "platform/core/SceneLoader.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

namespace {

using Json = nlohmann::json;
constexpr int kMaxTemplateDepth = 8;

// The objects a reference path can name: the roots of the file, or of the
// template it was written in.
struct Scope {
    std::vector<SceneObject*> roots;
    std::vector<std::string> rootNames;  // as written in the file
    bool fallbackToWorld = false;
};

class Builder {
public:
    Builder(World& world, std::string file) : world_(world) { ctx_.file = std::move(file); }

    LoadContext& ctx() { return ctx_; }

    SceneObject* Build(const Json& j, Transform* parent, std::shared_ptr<Scope> scope, int depth, bool scopeRoot) {
        if (!j.is_object()) {
            ctx_.Fail("an object must be a record");
            return nullptr;
        }
        Json merged;
        const Json* data = &j;
        std::string writtenName;
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) {
                ctx_.Fail("\"template\" must be a template name");
                return nullptr;
            }
            if (depth >= kMaxTemplateDepth) {
                ctx_.Fail("templates nest too deeply (a template that includes itself?)");
                return nullptr;
            }
            auto t = Resources::LoadTemplate(it->get<std::string>());
            if (!t || !t->is_object()) {
                ctx_.Fail("template '" + it->get<std::string>() + "' could not be loaded");
                return nullptr;
            }
            writtenName = t->value("name", std::string("Object"));
            merged = Merge(*t, j);
            data = &merged;
            scope = std::make_shared<Scope>();
            scope->fallbackToWorld = true;
            scopeRoot = true;
            ++depth;
        }
        std::string name = "Object";
        if (auto it = data->find("name"); it != data->end()) {
            if (!it->is_string()) {
                ctx_.Fail("\"name\" must be a text");
                return nullptr;
            }
            name = it->get<std::string>();
        }
        if (writtenName.empty()) writtenName = name;
        std::string parentPath = ctx_.objectPath;
        ctx_.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.component.clear();
        ctx_.field.clear();

        SceneObject* o = world_.CreateStaged(name);
        if (parent) o->transform().SetParent(parent, false);
        created_.push_back(o);
        if (scopeRoot) {
            scope->roots.push_back(o);
            scope->rootNames.push_back(writtenName);
        }
        if (!ReadObjectFields(*data, *o)) return nullptr;

        World* world = &world_;
        ctx_.resolve = [scope, world](std::string_view path) { return Resolve(*scope, *world, path); };

        if (auto it = data->find("components"); it != data->end()) {
            if (!it->is_array()) {
                ctx_.Fail("\"components\" must be a list");
                return nullptr;
            }
            for (auto& cj : *it)
                if (!BuildComponent(cj, *o)) return nullptr;
        }
        if (auto it = data->find("children"); it != data->end()) {
            if (!it->is_array()) {
                ctx_.Fail("\"children\" must be a list");
                return nullptr;
            }
            for (auto& child : *it)
                if (!Build(child, &o->transform(), scope, depth, false)) return nullptr;
        }
        ctx_.objectPath = parentPath;
        return o;
    }

    const std::vector<SceneObject*>& created() const { return created_; }

private:
    static Json Merge(const Json& base, const Json& over) {
        Json out = base;
        out["templateName"] = base.value("name", std::string("Object"));
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "template") continue;
            if ((it.key() == "components" || it.key() == "children") && it->is_array() && out.contains(it.key()) &&
                out[it.key()].is_array()) {
                for (auto& e : *it) out[it.key()].push_back(e);
            } else {
                out[it.key()] = *it;
            }
        }
        return out;
    }

    static SceneObject* Resolve(const Scope& scope, World& world, std::string_view path) {
        std::string_view first = path.substr(0, path.find('/'));
        std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
        for (size_t i = 0; i < scope.roots.size(); ++i) {
            if (scope.rootNames[i] != first && scope.roots[i]->name != first) continue;
            Transform* t = rest.empty() ? &scope.roots[i]->transform() : scope.roots[i]->transform().Find(rest);
            if (t) return &t->object();
        }
        if (scope.fallbackToWorld) return world.Find(path);
        return nullptr;
    }

    bool ReadObjectFields(const Json& j, SceneObject& o) {
        static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "components", "children", "templateName"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) {
                ctx_.field = it.key();
                return ctx_.Fail("unknown object field");
            }
        }
        auto field = [&](const char* key) -> const Json* {
            auto it = j.find(key);
            ctx_.field = key;
            return it == j.end() ? nullptr : &*it;
        };
        if (auto* v = field("tag")) {
            if (!FieldCodec<std::string>::Read(*v, o.tag, ctx_)) return false;
        }
        if (auto* v = field("layer")) {
            if (!ReadLayer(*v, o.layer, ctx_)) return false;
        }
        if (auto* v = field("active")) {
            bool active = true;
            if (!FieldCodec<bool>::Read(*v, active, ctx_)) return false;
            o.SetActive(active);
        }
        Vec3 p = o.transform().localPosition(), s = o.transform().localScale();
        Quat q = o.transform().localRotation();
        if (auto* v = field("position")) {
            if (!FieldCodec<Vec3>::Read(*v, p, ctx_)) return false;
        }
        if (auto* v = field("rotation")) {
            if (!FieldCodec<Quat>::Read(*v, q, ctx_)) return false;
        }
        if (auto* v = field("scale")) {
            if (!FieldCodec<Vec3>::Read(*v, s, ctx_)) return false;
        }
        o.transform().SetLocalPose(p, q);
        o.transform().SetLocalScale(s);
        ctx_.field.clear();
        return true;
    }

    bool BuildComponent(const Json& cj, SceneObject& o) {
        ctx_.component.clear();
        ctx_.field.clear();
        if (!cj.is_object()) return ctx_.Fail("a component must be a record");
        auto typeIt = cj.find("type");
        if (typeIt == cj.end() || !typeIt->is_string()) return ctx_.Fail("a component needs a \"type\"");
        std::string typeName = typeIt->get<std::string>();
        ctx_.component = typeName;
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) return ctx_.Fail("unknown component type");
        if (!type->create) return ctx_.Fail("this component type cannot be created from data");
        Component* raw = o.AddComponent(typeName);
        if (!raw) return ctx_.Fail("could not be created");
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            if (it.key() == "type") continue;
            ctx_.field = it.key();
            if (it.key() == "enabled") {
                bool e = true;
                if (!FieldCodec<bool>::Read(*it, e, ctx_)) return false;
                raw->SetEnabled(e);
                continue;
            }
            const FieldInfo* f = type->FindField(it.key());
            if (!f) return ctx_.Fail("unknown field");
            if (!f->read(*raw, *it, ctx_)) {
                if (!ctx_.failed()) ctx_.Fail("could not be read");
                return false;
            }
        }
        ctx_.field.clear();
        ctx_.component.clear();
        return true;
    }

    World& world_;
    LoadContext ctx_;
    std::vector<SceneObject*> created_;
};

}  // namespace

LoadResult SceneLoader::BuildScene(World& world, const nlohmann::json& scene, const std::string& file) {
    LoadResult result;
    Builder b(world, file);
    const Json* objects = nullptr;
    if (scene.is_object()) {
        auto it = scene.find("objects");
        if (it != scene.end()) objects = &*it;
    }
    if (!objects || !objects->is_array()) {
        b.ctx().Fail("a scene needs an \"objects\" list");
    } else {
        auto scope = std::make_shared<Scope>();
        for (auto& o : *objects) {
            SceneObject* built = b.Build(o, nullptr, scope, 0, true);
            if (!built) break;
            result.roots.push_back(built);
        }
    }
    if (!b.ctx().failed()) b.ctx().RunDeferred();
    if (b.ctx().failed()) {
        // Nothing of the file stays: the roots own everything that was built.
        std::vector<SceneObject*> roots;
        for (SceneObject* o : b.created())
            if (!o->transform().parent() || std::find(b.created().begin(), b.created().end(),
                                                      &o->transform().parent()->object()) == b.created().end())
                roots.push_back(o);
        world.DiscardStaged(roots);
        result.roots.clear();
        result.error = b.ctx().error();
        return result;
    }
    result.ok = true;
    return result;
}

LoadResult SceneLoader::BuildObject(World& world, const nlohmann::json& object, const std::string& file,
                                    Transform* parent) {
    LoadResult result;
    Builder b(world, file);
    auto scope = std::make_shared<Scope>();
    scope->fallbackToWorld = true;
    SceneObject* built = b.Build(object, parent, scope, 0, true);
    if (built && !b.ctx().failed()) b.ctx().RunDeferred();
    if (b.ctx().failed() || !built) {
        if (!b.created().empty()) world.DiscardStaged({b.created().front()});
        result.error = b.ctx().failed() ? b.ctx().error() : file + ": could not be built";
        return result;
    }
    result.ok = true;
    result.roots.push_back(built);
    return result;
}

SceneObject* SceneLoader::InstantiateTemplate(World& world, const std::string& templateName, Transform* parent) {
    auto t = Resources::LoadTemplate(templateName);
    if (!t) return nullptr;
    LoadResult r = BuildObject(world, *t, "resources/" + templateName + ".json", parent);
    if (!r.ok) {
        Log::Error(r.error);
        return nullptr;
    }
    world.ActivateLoaded(r.roots);
    return r.roots.front();
}

SceneObject* SceneLoader::InstantiateJson(World& world, const std::string& jsonText, Transform* parent,
                                          const std::string& file) {
    auto j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(file + ": not valid JSON");
        return nullptr;
    }
    LoadResult r = BuildObject(world, j, file, parent);
    if (!r.ok) {
        Log::Error(r.error);
        return nullptr;
    }
    world.ActivateLoaded(r.roots);
    return r.roots.front();
}

}  // namespace eng
