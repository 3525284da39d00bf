/*
 * Keeps the table of registered component types, answers lookups in it, and turns JSON into field
 * values. Lookups are linear scans in registration order; those for fields and operations climb
 * from a type to its base through the registry. The readers report a problem through
 * LoadContext::Fail and return its result as their own, so the first bad value ends the read.
 * Object paths and asset names are resolved here too, through the load context and Resources.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Resources.h"

#include <algorithm>

namespace eng {

// Built on the first call, so registrations that run as static initialisers in other source files
// find it ready whatever their order.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // A type added twice gets its existing entry back. That keeps one TypeInfo per type, which
    // lets IsA compare addresses.
    for (auto& t : types_)
        if (t->type == type) return *t;
    // A shared name is reported but still added; Find by name then returns the one registered
    // first.
    if (Find(name)) Log::Error("Two component types share the name '" + name + "'");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    // void marks a type with no declared base. A declared base is looked up at call time, so it
    // may be registered after the derived type.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Get().Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // The search starts at the type itself, so a field declared there hides one of the same name
    // in a base.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& o : t->operations)
            if (o.name == operationName) return &o;
    return nullptr;
}

std::string UnqualifiedName(const char* qualified) {
    std::string s(qualified);
    // "game::Blinker" gives "Blinker"; a name without "::" comes back whole.
    auto pos = s.rfind("::");
    return pos == std::string::npos ? s : s.substr(pos + 2);
}

void ReportBadArgument(const Component& c, std::string_view operation, const Arg& arg) {
    Log::Error("Operation '" + std::string(operation) + "' of " + c.TypeName() + " on '" + c.object().name +
               "' cannot take " + arg.Describe());
}

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "a record";
        case Json::value_t::array: return "a list";
        case Json::value_t::string: return "a text";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

bool ReadFloats(const Json& j, float* out, int count, LoadContext& ctx) {
    // The object form needs one of these names per number, so count must not exceed 4.
    static const char* names[] = {"x", "y", "z", "w"};
    auto take = [&](const Json& v, int i) {
        if (!v.is_number()) return ctx.Fail(std::string("expected numbers, found ") + JsonTypeName(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) return ctx.Fail("expected finite numbers");
        // Numbers are stored as they pass, so a failure later in the list leaves out partly
        // written.
        out[i] = static_cast<float>(d);
        return true;
    };
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count)
            return ctx.Fail("expected " + std::to_string(count) + " numbers, found " + std::to_string(j.size()));
        for (int i = 0; i < count; ++i)
            if (!take(j[static_cast<size_t>(i)], i)) return false;
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) return ctx.Fail(std::string("missing \"") + names[i] + "\"");
            if (!take(*it, i)) return false;
        }
        return true;
    }
    return ctx.Fail(std::string("expected a list of numbers, found ") + JsonTypeName(j));
}

bool FieldCodec<Quat>::Read(const Json& j, Quat& out, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    // Four numbers, or an object with "w", are a quaternion; other input is read as three Euler
    // angles.
    bool quaternion = (j.is_array() && j.size() == 4) || (j.is_object() && j.contains("w"));
    if (!ReadFloats(j, f, quaternion ? 4 : 3, ctx)) return false;
    if (quaternion) {
        // The JSON order is x, y, z, w but the constructor takes w first: [0, 0, 0, 2] becomes w =
        // 2 and normalises to no rotation.
        Quat q(f[3], f[0], f[1], f[2]);
        if (glm::length(q) < 1e-6f) return ctx.Fail("a rotation of length zero");
        out = glm::normalize(q);
    } else {
        out = Rotation::Euler(f[0], f[1], f[2]);
    }
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        if (ParseHtmlColor(j.get<std::string>(), out)) return true;
        return ctx.Fail("not a colour: \"" + j.get<std::string>() + "\"");
    }
    float f[4] = {1, 1, 1, 1};
    // Three numbers leave the alpha at the 1 set above.
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, f, 3, ctx)) return false;
    } else if (j.is_object()) {
        // j is const, so the default alpha goes into a copy.
        Json full = j;
        if (!full.contains("a")) full["a"] = 1.0;
        for (const char* k : {"r", "g", "b", "a"}) {
            auto it = full.find(k);
            if (it == full.end() || !it->is_number()) return ctx.Fail(std::string("missing \"") + k + "\"");
        }
        f[0] = full["r"].get<float>();
        f[1] = full["g"].get<float>();
        f[2] = full["b"].get<float>();
        f[3] = full["a"].get<float>();
    } else if (!ReadFloats(j, f, 4, ctx)) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

SceneObject* ResolveObjectPath(const Json& j, LoadContext& ctx, bool& isNull) {
    // isNull tells the caller a reference left empty on purpose from one that failed to resolve,
    // since both return null.
    isNull = j.is_null() || (j.is_string() && j.get<std::string>().empty());
    if (isNull) return nullptr;
    std::string path = j.get<std::string>();
    SceneObject* o = ctx.resolve ? ctx.resolve(path) : nullptr;
    if (!o) ctx.Fail("dangling reference: no object at '" + path + "'");
    return o;
}

std::shared_ptr<Asset> LoadAssetForField(const std::type_info& type, const std::string& name, LoadContext& ctx) {
    if (!Resources::HasLoader(type) && type != typeid(TextAsset)) {
        // Headless tools may run without the subsystem that loads this kind.
        return nullptr;
    }
    auto asset = Resources::Load(type, name);
    // A missing asset only warns and the field stays empty; unlike a dangling object reference, it
    // does not call Fail.
    if (!asset) Log::Warning(ctx.Where() + ": asset '" + name + "' not found; left empty");
    return asset;
}

}  // namespace eng
