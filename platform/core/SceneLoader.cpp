/*
 * Builds scene objects from JSON records, in full or not at all. Build sends a record either to
 * BuildRecord, which creates one staged object with its components and children, or to
 * BuildInstance, which loads a template and builds its records in a new scope. One LoadContext
 * travels through all steps with the current file, object path, component, field and path
 * resolver, and a failed step returns at once up the call chain. Deferred work runs after the
 * whole tree exists; a failure there or earlier discards what was built. BuildScene and
 * BuildObject leave the objects staged, while the Instantiate functions also activate them.
 */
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
// Counts nested templates, not children. Starting from depth 0, eight templates may be nested in
// each other and the ninth is refused, which also ends a template that includes itself.
constexpr int kMaxTemplateDepth = 8;

// The objects a reference path can name: the roots of the file, or of the
// template instance it was written in, then those of the files around it.
struct Scope {
    // Runs parallel to rootNames: the same index in both lists means the same object, so the two
    // must be appended together.
    std::vector<SceneObject*> roots;
    std::vector<std::string> rootNames;  // as written in the file
    std::shared_ptr<const Scope> parent;  // the file that instantiated this template
    // One scope in the chain with this set is enough to let Resolve search the world after the
    // scopes have failed.
    bool fallbackToWorld = false;
};

class Builder {
public:
    Builder(World& world, std::string file) : world_(world) { ctx_.file = std::move(file); }

    LoadContext& ctx() { return ctx_; }

    // Builds one object record, or the objects a template instance stands
    // for, under `parent`; appends what it built to `out`. A record that is a
    // root of its file (`scopeRoot`) joins `scope`.
    bool Build(const Json& j, Transform* parent, const std::shared_ptr<Scope>& scope, int depth, bool scopeRoot,
               std::vector<SceneObject*>& out) {
        if (!j.is_object()) return ctx_.Fail("an object must be a record");
        // The presence of "template" alone decides the path, even when its value turns out to be
        // wrong; BuildInstance reports that.
        if (auto it = j.find("template"); it != j.end())
            return BuildInstance(j, *it, parent, scope, depth, scopeRoot, out);
        SceneObject* o = BuildRecord(j, parent, scope, depth, scopeRoot, "");
        if (o) out.push_back(o);
        return o != nullptr;
    }

    const std::vector<SceneObject*>& created() const { return created_; }

private:
    // A template instance: the template's object with the record's own
    // fields on top (name, pose, extra components and children), or, for a
    // template of several objects ("objects"), those objects in the record's
    // place. Then the record's overrides, read in the file that wrote them.
    bool BuildInstance(const Json& j, const Json& nameField, Transform* parent, const std::shared_ptr<Scope>& outer,
                       int depth, bool outerRoot, std::vector<SceneObject*>& out) {
        ctx_.component.clear();
        ctx_.field = "template";
        if (!nameField.is_string()) return ctx_.Fail("\"template\" must be a template name");
        // Tested before loading, so a cycle of templates stops here instead of recursing until the
        // stack is full.
        if (depth >= kMaxTemplateDepth) return ctx_.Fail("templates nest too deeply (a template that includes itself?)");
        const std::string name = nameField.get<std::string>();
        std::string problem;
        // Passing `problem` keeps LoadTemplate from logging; the reason goes into the context and
        // is reported once with the rest of the load error.
        auto t = Resources::LoadTemplate(name, &problem);
        if (!t) return ctx_.Fail(problem);
        if (!t->is_object()) return ctx_.Fail("template '" + name + "' is not a record");
        // The shape of the overrides is checked before building starts, although they are applied
        // last.
        const Json* overrides = nullptr;
        if (auto it = j.find("overrides"); it != j.end()) {
            ctx_.field = "overrides";
            if (!it->is_object()) return ctx_.Fail("\"overrides\" must be a record of object paths");
            overrides = &*it;
        }
        const Json* objects = nullptr;
        if (auto it = t->find("objects"); it != t->end()) {
            // With several objects there is no single one that a name, pose or component in the
            // record could apply to, so a key such as "position" is refused instead of ignored.
            for (auto k = j.begin(); k != j.end(); ++k) {
                if (k.key() == "template" || k.key() == "overrides") continue;
                ctx_.field = k.key();
                return ctx_.Fail("a template of several objects takes only \"overrides\"");
            }
            if (!it->is_array()) return ctx_.Fail("template '" + name + "': \"objects\" must be a list");
            objects = &*it;
        }
        ctx_.field.clear();

        auto inner = std::make_shared<Scope>();
        // Paths written in the template try its own roots first, then climb to the file that
        // included it.
        inner->parent = outer;
        inner->fallbackToWorld = true;
        const std::string outerFile = ctx_.file;
        // Switched while the template's records are built and put back only on success, so after a
        // failure the context still holds the template's file.
        ctx_.file = "resources/" + name + ".json";
        std::vector<SceneObject*> built;
        bool ok = true;
        if (objects) {
            // These records all get the same parent and join the inner scope as roots, so they can
            // refer to each other by name.
            for (auto& record : *objects)
                if (!(ok = Build(record, parent, inner, depth + 1, true, built))) break;
        } else {
            // The template name is passed along as the written name: if the template calls its
            // object "Door" and the record renames it "Gate", paths starting with either name find
            // it. Components and children added by the record are built in the inner scope too, so
            // their references look inside the template first.
            Json merged = Merge(*t, j);
            SceneObject* o = BuildRecord(merged, parent, inner, depth + 1, true, t->value("name", std::string("Object")));
            if (o) built.push_back(o);
            ok = o != nullptr;
        }
        if (!ok) return false;
        ctx_.file = outerFile;
        // An instance that stands at the root of its file must be reachable from there as well. It
        // is entered under its final name, since the outer file does not have to know the
        // template's own.
        if (outerRoot)
            for (SceneObject* o : built) {
                outer->roots.push_back(o);
                outer->rootNames.push_back(o->name);
            }
        // Comes after the outer file name is restored. Target paths are looked up in the inner
        // scope, while references inside the values are resolved from the outer one.
        if (overrides && !ApplyOverrides(*overrides, *inner, outer)) return false;
        out.insert(out.end(), built.begin(), built.end());
        return true;
    }

    SceneObject* BuildRecord(const Json& data, Transform* parent, const std::shared_ptr<Scope>& scope, int depth,
                             bool scopeRoot, std::string writtenName) {
        std::string name = "Object";
        if (auto it = data.find("name"); it != data.end()) {
            if (!it->is_string()) {
                ctx_.Fail("\"name\" must be a text");
                return nullptr;
            }
            name = it->get<std::string>();
        }
        // Empty means the record was not renamed by an instance, so the name in the data is also
        // the written one.
        if (writtenName.empty()) writtenName = name;
        std::string parentPath = ctx_.objectPath;
        // Extends the path for the time of this record, as in "Level/Door" for a Door under Level.
        // It is shortened again on success only, so a failure keeps the place where it happened.
        ctx_.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.component.clear();
        ctx_.field.clear();

        SceneObject* o = world_.CreateStaged(name);
        if (parent) o->transform().SetParent(parent, false);
        // Recorded before any field is read: if a later step fails, DiscardBuilt finds the object
        // through this list.
        created_.push_back(o);
        // Joins the scope before its components are read, so these can name their own root.
        if (scopeRoot) {
            scope->roots.push_back(o);
            scope->rootNames.push_back(writtenName);
        }
        if (!ReadObjectFields(data, *o)) return nullptr;

        UseScope(scope);
        if (auto it = data.find("components"); it != data.end()) {
            if (!it->is_array()) {
                ctx_.Fail("\"components\" must be a list");
                return nullptr;
            }
            for (auto& cj : *it)
                if (!BuildComponent(cj, *o)) return nullptr;
        }
        if (auto it = data.find("children"); it != data.end()) {
            if (!it->is_array()) {
                ctx_.Fail("\"children\" must be a list");
                return nullptr;
            }
            std::vector<SceneObject*> children;
            // Children share the scope and depth but are not roots; paths reach them through their
            // root, as in "Door/Handle". The parent transform links them, so the local list is not
            // needed afterwards.
            for (auto& child : *it)
                if (!Build(child, &o->transform(), scope, depth, false, children)) return nullptr;
            // A child that is a template instance leaves the resolver on another scope, so this
            // record's scope is put back.
            UseScope(scope);
        }
        ctx_.objectPath = parentPath;
        return o;
    }

    void UseScope(const std::shared_ptr<Scope>& scope) {
        World* world = &world_;
        // The lambda holds the scope by shared pointer, so the scope and its parents live as long
        // as the resolver or a copy of it.
        ctx_.resolve = [scope, world](std::string_view path) { return Resolve(*scope, *world, path); };
    }

    // "path": { "Type": { "field": value, ... }, "active": false, ... } for
    // objects of the instance, each path written as a reference to it would be.
    bool ApplyOverrides(const Json& overrides, const Scope& instance, const std::shared_ptr<Scope>& outer) {
        const std::string parentPath = ctx_.objectPath;
        UseScope(outer);
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            ctx_.objectPath = parentPath.empty() ? it.key() : parentPath + "/" + it.key();
            ctx_.component.clear();
            ctx_.field.clear();
            // FindIn searches the instance alone, without climbing to outer scopes or the world,
            // so an override cannot change an object outside its own instance.
            SceneObject* target = FindIn(instance, it.key());
            if (!target) return ctx_.Fail("an override names no object of the template instance");
            if (!it->is_object()) return ctx_.Fail("an override must be a record of components and object fields");
            for (auto f = it->begin(); f != it->end(); ++f) {
                ctx_.component.clear();
                ctx_.field.clear();
                // Object fields are recognised before component types are looked up; any other key
                // is taken as a component type.
                if (IsPoseOrState(f.key())) {
                    // Wrapped in a record of one key to reuse the checks and readers there. A pose
                    // part that is not named keeps its value: overriding "position" leaves
                    // rotation and scale alone.
                    if (!ReadObjectFields(Json{{f.key(), *f}}, *target)) return false;
                    continue;
                }
                if (!OverrideComponent(f.key(), *f, *target)) return false;
            }
        }
        ctx_.objectPath = parentPath;
        ctx_.component.clear();
        ctx_.field.clear();
        return true;
    }

    static bool IsPoseOrState(const std::string& key) {
        for (const char* k : {"tag", "layer", "active", "position", "rotation", "scale"})
            if (key == k) return true;
        return false;
    }

    bool OverrideComponent(const std::string& typeName, const Json& fields, SceneObject& target) {
        ctx_.component = typeName;
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            // These keys are valid in an ordinary record, so they get a message of their own
            // instead of "unknown component type".
            if (typeName == "name" || typeName == "components" || typeName == "children") {
                ctx_.component.clear();
                ctx_.field = typeName;
                return ctx_.Fail("an override cannot rename an object or add parts to it");
            }
            return ctx_.Fail("unknown component type");
        }
        // An override changes a component that is already there and does not add one.
        Component* c = target.GetComponent(typeName);
        if (!c) return ctx_.Fail("the object has no component of this type");
        if (!fields.is_object()) return ctx_.Fail("a component override must be a record of fields");
        return ReadComponentFields(fields, *type, *c);
    }

    static SceneObject* FindIn(const Scope& scope, std::string_view path) {
        // Splits off the part before the first slash: "Door/Handle/Knob" gives "Door" and
        // "Handle/Knob". A path without a slash leaves the rest empty and means the root itself.
        std::string_view first = path.substr(0, path.find('/'));
        std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
        for (size_t i = 0; i < scope.roots.size(); ++i) {
            // Either the written or the current name may match. If the rest of the path is not
            // found below this root, the search goes on, so a later root of the same name can
            // still answer.
            if (scope.rootNames[i] != first && scope.roots[i]->name != first) continue;
            Transform* t = rest.empty() ? &scope.roots[i]->transform() : scope.roots[i]->transform().Find(rest);
            if (t) return &t->object();
        }
        return nullptr;
    }

    static SceneObject* Resolve(const Scope& scope, World& world, std::string_view path) {
        bool toWorld = false;
        // The nearest scope wins, so a template's own "Door" hides a "Door" in the file around it.
        // The world is asked last, and null means that no place had the path.
        for (const Scope* s = &scope; s; s = s->parent.get()) {
            if (SceneObject* o = FindIn(*s, path)) return o;
            toWorld = toWorld || s->fallbackToWorld;
        }
        return toWorld ? world.Find(path) : nullptr;
    }

    static Json Merge(const Json& base, const Json& over) {
        // A copy, because the template is cached and shared with other instances.
        Json out = base;
        out["templateName"] = base.value("name", std::string("Object"));
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "template" || it.key() == "overrides") continue;
            // Lists are joined, template entries first: components [A] and [B] give [A, B]. Other
            // keys are replaced whole, so a "position" in the record drops the template's. If the
            // template has no such list, the record's is taken as it is.
            if ((it.key() == "components" || it.key() == "children") && it->is_array() && out.contains(it.key()) &&
                out[it.key()].is_array()) {
                for (auto& e : *it) out[it.key()].push_back(e);
            } else {
                out[it.key()] = *it;
            }
        }
        return out;
    }

    bool ReadObjectFields(const Json& j, SceneObject& o) {
        static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "components", "children", "templateName"};
        // Unknown keys are rejected before any field is applied, so a misspelled key fails the
        // load instead of being ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) {
                ctx_.field = it.key();
                return ctx_.Fail(it.key() == "overrides" ? "only a template instance takes overrides"
                                                         : "unknown object field");
            }
        }
        // Also sets the context's field, so an error from the reader that follows is tied to the
        // right key.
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
        // Starts from the current pose, so absent keys keep their values. This is what lets an
        // override pass in a single field.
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
        // A type can be registered without a way to create it; this is tested before the object is
        // touched.
        if (!type->create) return ctx_.Fail("this component type cannot be created from data");
        Component* raw = o.AddComponent(typeName);
        if (!raw) return ctx_.Fail("could not be created");
        return ReadComponentFields(cj, *type, *raw);
    }

    bool ReadComponentFields(const Json& fields, const TypeInfo& type, Component& c) {
        // The JSON library keeps object keys sorted, so fields are applied in key order and not in
        // the order of the file. Field readers should not count on a sequence.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (it.key() == "type") continue;
            ctx_.field = it.key();
            // Handled here for all component types, ahead of the type's own fields, because it
            // goes through SetEnabled.
            if (it.key() == "enabled") {
                bool e = true;
                if (!FieldCodec<bool>::Read(*it, e, ctx_)) return false;
                c.SetEnabled(e);
                continue;
            }
            const FieldInfo* f = type.FindField(it.key());
            if (!f) return ctx_.Fail("unknown field");
            if (!f->read(c, *it, ctx_)) {
                // A reader may fail without giving a reason. A general one is added then, but a
                // more exact message is not overwritten.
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

// Nothing of a failed file stays: the topmost objects built own the rest.
void DiscardBuilt(World& world, const Builder& b) {
    const auto& created = b.created();
    std::vector<SceneObject*> tops;
    // An object is on top if it has no parent or its parent was not built by this load. With Door
    // and its child Handle both created, only Door is passed on; an object placed under the
    // caller's existing parent also counts as top, and that parent is left alone.
    for (SceneObject* o : created)
        if (!o->transform().parent() ||
            std::find(created.begin(), created.end(), &o->transform().parent()->object()) == created.end())
            tops.push_back(o);
    world.DiscardStaged(tops);
}

}  // namespace

LoadResult SceneLoader::BuildScene(World& world, const nlohmann::json& scene, const std::string& file) {
    LoadResult result;
    Builder b(world, file);
    const Json* objects = nullptr;
    if (scene.is_object()) {
        auto it = scene.find("objects");
        if (it != scene.end()) objects = &*it;
    }
    // An empty list is accepted and gives a successful result without roots.
    if (!objects || !objects->is_array()) {
        b.ctx().Fail("a scene needs an \"objects\" list");
    } else {
        // Without the world fallback, paths written directly in the scene file find objects of
        // that file only.
        auto scope = std::make_shared<Scope>();
        for (auto& o : *objects)
            if (!b.Build(o, nullptr, scope, 0, true, result.roots)) break;
    }
    // Runs after all records are built, and can fail as well, which is why the error is tested
    // again below.
    if (!b.ctx().failed()) b.ctx().RunDeferred();
    if (b.ctx().failed()) {
        DiscardBuilt(world, b);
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
    // A single object is usually added to a running world, so its paths may also name objects
    // outside its own data.
    scope->fallbackToWorld = true;
    std::vector<SceneObject*> roots;
    // An instance of a several-object template can give any number of roots, even none. Success
    // therefore means exactly one, and the callers below rely on that when they take front().
    if (b.Build(object, parent, scope, 0, true, roots) && roots.size() != 1)
        b.ctx().Fail("a template of several objects is made only inside a scene or another template");
    if (!b.ctx().failed()) b.ctx().RunDeferred();
    if (b.ctx().failed()) {
        DiscardBuilt(world, b);
        result.error = b.ctx().error();
        return result;
    }
    result.ok = true;
    result.roots = std::move(roots);
    return result;
}

SceneObject* SceneLoader::InstantiateTemplate(World& world, const std::string& templateName, Transform* parent) {
    auto t = Resources::LoadTemplate(templateName);
    // LoadTemplate has already logged the reason, as no error string was passed.
    if (!t) return nullptr;
    // The template is built as a plain record at depth 0. One with an "objects" list is refused
    // here as having an unknown field.
    LoadResult r = BuildObject(world, *t, "resources/" + templateName + ".json", parent);
    if (!r.ok) {
        Log::Error(r.error);
        return nullptr;
    }
    // Done only once the whole object is built, so a failed load does not activate a part of it.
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
    // The text has no file of its own to be named after, so the caller's `file` serves as the
    // label in messages.
    LoadResult r = BuildObject(world, j, file, parent);
    if (!r.ok) {
        Log::Error(r.error);
        return nullptr;
    }
    world.ActivateLoaded(r.roots);
    return r.roots.front();
}

}  // namespace eng
