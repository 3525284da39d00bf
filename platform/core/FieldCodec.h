/*
 * Turns JSON values into typed fields, choosing the codec by the field's type at compile time.
 * Lists and records call the codecs of their elements and members in turn, extending ctx.field on
 * the way down so that it holds the path of the value being read. References to objects are the
 * exception to reading at once: they queue a lookup in the context, and the field must keep its
 * address until that runs. Remap follows the same nesting to redirect references after a copy;
 * plain values have nothing to do there.
 */
#pragma once
// How a design-time field of each type is read from level data and remapped
// when an object is copied. Subsystems add their own types by specialising
// FieldCodec<T>.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace eng {

class SceneObject;
class Component;
using Json = nlohmann::json;

// Declared without a body, so a field of a type that has no codec fails to compile instead of
// being skipped.
template <class T, class Enable = void>
struct FieldCodec;

// Names of an enumeration, found by argument-dependent lookup: declare
//   ENUM_NAMES(MyEnum, {"First", MyEnum::First}, {"Second", MyEnum::Second})
// in the enumeration's own namespace.
#define ENUM_NAMES(E, ...)                                                        \
    inline const std::vector<std::pair<std::string, E>>& EnumEntries(E) {         \
        static const std::vector<std::pair<std::string, E>> entries{__VA_ARGS__}; \
        return entries;                                                           \
    }

// An enumeration without ENUM_NAMES does not meet this, and so has no codec.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumEntries(e); };

// The pointer goes into the static list and stays valid. If two names share a value, the first
// listed is returned; an unlisted value gives an empty text.
template <class E>
const char* EnumName(E value) {
    for (auto& [name, v] : EnumEntries(E{}))
        if (v == value) return name.c_str();
    return "";
}

// The match is exact, including case, and `out` is left alone when nothing matches.
template <class E>
bool ParseEnum(std::string_view text, E& out) {
    for (auto& [name, v] : EnumEntries(E{}))
        if (name == text) {
            out = v;
            return true;
        }
    return false;
}

const char* JsonTypeName(const Json& j);

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        // Whole numbers count as flags: 0 is false and 1 or -3 is true. A number with a fraction
        // part, such as 1.0, is refused.
        if (j.is_number_integer()) {
            out = j.get<int64_t>() != 0;
            return true;
        }
        return ctx.Fail(std::string("expected true or false, found ") + JsonTypeName(j));
    }
    static void Remap(bool&, const RemapTable&) {}
};

template <>
struct FieldCodec<int> {
    static bool Read(const Json& j, int& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            // Read as 64 bits first, so that 3000000000 is reported as out of range instead of
            // wrapping to a negative int.
            auto v = j.get<int64_t>();
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return ctx.Fail("integer out of the 32-bit range");
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // 3.0 is taken as 3, while 2.5 falls through to the failure below. The bound is 2^31
            // and must be tested before the cast, which is undefined for a value that does not
            // fit.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483648.0) {
                out = static_cast<int>(d);
                return true;
            }
        }
        return ctx.Fail(std::string("expected an integer, found ") + JsonTypeName(j));
    }
    static void Remap(int&, const RemapTable&) {}
};

template <>
struct FieldCodec<float> {
    static bool Read(const Json& j, float& out, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Fail(std::string("expected a number, found ") + JsonTypeName(j));
        double d = j.get<double>();
        if (!std::isfinite(d)) return ctx.Fail("expected a finite number");
        out = static_cast<float>(d);
        return true;
    }
    static void Remap(float&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Fail(std::string("expected a text, found ") + JsonTypeName(j));
        out = j.get<std::string>();
        return true;
    }
    static void Remap(std::string&, const RemapTable&) {}
};

template <NamedEnum E>
struct FieldCodec<E> {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_string()) {
            if (ParseEnum(j.get<std::string>(), out)) return true;
            std::string names;
            // Lists the accepted names for the message, for example "First, Second".
            for (auto& [name, v] : EnumEntries(E{})) names += (names.empty() ? "" : ", ") + name;
            return ctx.Fail("unknown value \"" + j.get<std::string>() + "\" (one of: " + names + ")");
        }
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            // A number must equal a listed value, so no enumerator without a name can enter
            // through level data.
            for (auto& [name, e] : EnumEntries(E{}))
                if (static_cast<int64_t>(e) == v) {
                    out = e;
                    return true;
                }
            return ctx.Fail("no value numbered " + std::to_string(v));
        }
        return ctx.Fail(std::string("expected a name or a number, found ") + JsonTypeName(j));
    }
    static void Remap(E&, const RemapTable&) {}
};

// Vectors read [x, y, (z, (w))] or {"x":..,"y":..}.
bool ReadFloats(const Json& j, float* out, int count, LoadContext& ctx);

template <int N>
struct VecCodec {
    template <class V>
    static bool Read(const Json& j, V& out, LoadContext& ctx) {
        // Read into a local array first, so a failure leaves `out` as it was.
        float f[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, f, N, ctx)) return false;
        for (int i = 0; i < N; ++i) out[i] = f[i];
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, LoadContext& ctx) { return VecCodec<2>::Read(j, out, ctx); }
    static void Remap(Vec2&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, LoadContext& ctx) { return VecCodec<3>::Read(j, out, ctx); }
    static void Remap(Vec3&, const RemapTable&) {}
};
template <>
struct FieldCodec<Vec4> {
    static bool Read(const Json& j, Vec4& out, LoadContext& ctx) { return VecCodec<4>::Read(j, out, ctx); }
    static void Remap(Vec4&, const RemapTable&) {}
};

// Rotations read Euler degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quat> {
    static bool Read(const Json& j, Quat& out, LoadContext& ctx);
    static void Remap(Quat&, const RemapTable&) {}
};

// Colours read [r, g, b(, a)] floats, {"r":..}, or HTML text "#RRGGBB(AA)".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
    static void Remap(Color&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Fail(std::string("expected a list, found ") + JsonTypeName(j));
        // Sized once, so that deferred references into the elements stay valid.
        ctx.KeepReplaced(out);
        out.resize(j.size());
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            // The third element of "points" is read under "points[2]", and lists inside lists add
            // further brackets. The prefix is put back only on success; after a failure this code
            // leaves the deeper path in place.
            ctx.field = field + "[" + std::to_string(i) + "]";
            if (!FieldCodec<T>::Read(j[i], out[i], ctx)) return false;
        }
        ctx.field = field;
        return true;
    }
    static void Remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v) FieldCodec<T>::Remap(e, t);
    }
};

// References: an object path among the objects of the same file, or null.
SceneObject* ResolveObjectPath(const Json& j, LoadContext& ctx, bool& isNull);

template <class T>
    requires std::is_base_of_v<Lifetime, T>
struct FieldCodec<Ref<T>> {
    // Works in two stages: the form of the value is checked now, and the object is looked up
    // later, when the objects of the file can be found by path. A true result here means only that
    // the lookup was queued.
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        out.Reset();
        // Null and the empty text both mean no reference, and the field stays reset.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) return ctx.Fail(std::string("expected an object path, found ") + JsonTypeName(j));
        // The callback keeps the address of the field and its own copy of the JSON value. The
        // field must therefore not move or be destroyed before the deferred step runs, while the
        // source value may go.
        Ref<T>* target = &out;
        Json copy = j;
        ctx.Defer([target, copy](LoadContext& c) {
            bool isNull = false;
            SceneObject* o = ResolveObjectPath(copy, c, isNull);
            if (isNull) return true;
            if (!o) return false;
            // A reference to an object takes the object itself; for other types the path still
            // names an object, and the component is then searched for on it.
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = Ref<T>(o);
            } else {
                T* comp = FindOf(*o);
                if (!comp)
                    return c.Fail("the object '" + copy.get<std::string>() + "' has no component of the type this field needs");
                *target = Ref<T>(comp);
            }
            return true;
        });
        return true;
    }
    static void Remap(Ref<T>& r, const RemapTable& t) {
        if (!r.RawTarget()) return;
        // A target that is not in the table is left unchanged, so a copy keeps pointing at objects
        // that were not copied with it. The cast to T is unchecked and relies on the table pairing
        // each target with a counterpart of the same type.
        if (Lifetime* to = t.Find(static_cast<const Lifetime*>(r.RawTarget()))) r = Ref<T>(static_cast<T*>(to));
    }

private:
    static T* FindOf(SceneObject& o) { return o.GetComponent<T>(); }
};

// Assets: a name loaded through Resources.
std::shared_ptr<Asset> LoadAssetForField(const std::type_info& type, const std::string& name, LoadContext& ctx);

template <class A>
    requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Read(const Json& j, std::shared_ptr<A>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
        if (!j.is_string()) return ctx.Fail(std::string("expected an asset name, found ") + JsonTypeName(j));
        // Assets are loaded at once, not deferred. The cast gives null when the loaded asset is
        // not an A; the result returned is taken from the context's failure state, not from the
        // pointer.
        out = std::dynamic_pointer_cast<A>(LoadAssetForField(typeid(A), j.get<std::string>(), ctx));
        return !ctx.failed();
    }
    // Nothing to redirect: a copied field goes on sharing the same asset.
    static void Remap(std::shared_ptr<A>&, const RemapTable&) {}
};

// Nested records: a struct with `static void Describe(RecordBuilder<T>&)`.
template <class Owner>
struct FieldEntry {
    std::string name;
    std::function<bool(Owner&, const Json&, LoadContext&)> read;
    std::function<void(Owner&, const RemapTable&)> remap;
};

template <class T>
class RecordBuilder {
public:
    // The member may belong to a base of T, because the address of an inherited member has the
    // base's type. F is deduced from the member, which picks the codec for it.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    RecordBuilder& Field(std::string name, F C::*member) {
        entries.push_back({std::move(name),
                           [member](T& o, const Json& j, LoadContext& ctx) { return FieldCodec<F>::Read(j, o.*member, ctx); },
                           [member](T& o, const RemapTable& t) { FieldCodec<F>::Remap(o.*member, t); }});
        return *this;
    }
    std::vector<FieldEntry<T>> entries;
};

// Asks only that T::Describe can be called with a builder; this is what routes a struct to the
// record codec below.
template <class T>
concept Record = requires(RecordBuilder<T>& b) { T::Describe(b); };

template <Record T>
struct FieldCodec<T> {
    // Describe runs once, on first use, and later reads and remaps of the type share the resulting
    // table.
    static const std::vector<FieldEntry<T>>& Entries() {
        static const std::vector<FieldEntry<T>> entries = [] {
            RecordBuilder<T> b;
            T::Describe(b);
            return b.entries;
        }();
        return entries;
    }
    // Goes by the keys in the JSON, not by the table: a field that is not mentioned keeps the
    // value it had, while an unknown key fails the read. Fields read before a failure stay
    // changed.
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_object()) return ctx.Fail(std::string("expected a record, found ") + JsonTypeName(j));
        std::string field = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldEntry<T>* e = nullptr;
            for (auto& entry : Entries())
                if (entry.name == it.key()) e = &entry;
            // Set before the key is checked, so the path already includes an unknown one: "speed"
            // inside "door" gives "door.speed".
            ctx.field = field + "." + it.key();
            if (!e) return ctx.Fail("unknown field");
            if (!e->read(out, it.value(), ctx)) return false;
        }
        ctx.field = field;
        return true;
    }
    static void Remap(T& v, const RemapTable& t) {
        // Visits each described field, whether or not the level data mentioned it. A reference
        // that Describe leaves out is not redirected when the object is copied.
        for (auto& e : Entries()) e.remap(v, t);
    }
};

}  // namespace eng
