/*
 * Turns typed member pointers into functions that work on any Component, so fields can be loaded
 * and copied and operations called without knowing the class. The macro defines a static bool
 * whose initialiser calls Declare before main code needs the type; Declare adds a TypeInfo, sets
 * its factory and runs the macro's body on a TypeBuilder. The builder's lambdas cast Component& to
 * T with static_cast and no check, so a FieldInfo or OperationInfo must be used only on a
 * component of the type it was found for, or one derived from it.
 */
#pragma once
// The one place where a component class declares its name, its design-time
// fields and the operations callable by name. Declared next to the class:
//
//   REGISTER_COMPONENT(Blinker, t) {
//       t.Field("times", &Blinker::times);
//       t.Operation("Blink", &Blinker::Blink);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace eng {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, LoadContext&)> read;
    // Assigns the value first, then lets the codec swap references to copied originals for their
    // copies through the table.
    std::function<void(const Component& from, Component& to, const RemapTable&)> copy;
};

struct OperationInfo {
    std::string name;
    ArgKind parameter = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // void means that no base was declared.
    std::type_index baseType = typeid(void);
    // Stays empty for a type that is abstract or has no default constructor; World::CopyTree skips
    // such components with a warning.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

    template <class T, class Describe>
    static bool Declare(const char* qualifiedName, Describe describe);

    TypeInfo& Add(std::string name, std::type_index type);

private:
    // Held by pointer so that a TypeInfo keeps its address as the vector grows; builders and
    // lookups hold on to those addresses.
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Conversion of a call's argument to an operation's parameter type.
template <class A>
struct ArgTo;
// The general ArgTo is declared but not defined, so an operation with a parameter type outside
// these specialisations does not compile.
template <>
struct ArgTo<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int Get(const Arg& a, bool& ok) { return a.AsInt(&ok); }
};
template <>
struct ArgTo<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float Get(const Arg& a, bool& ok) { return a.AsFloat(&ok); }
};
template <>
struct ArgTo<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const Arg& a, bool& ok) { return a.AsBool(&ok); }
};
template <>
struct ArgTo<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string Get(const Arg& a, bool& ok) { return a.AsString(&ok); }
};
template <>
struct ArgTo<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* Get(const Arg& a, bool& ok) { return a.AsObject(&ok); }
};

void ReportBadArgument(const Component& c, std::string_view operation, const Arg& arg);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fields and operations of a registered base class apply to this one too.
    template <class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& Base() {
        // Only the type is recorded here. TypeInfo::Base finds the entry later, so the order of
        // registration does not matter.
        info_.baseType = typeid(B);
        return *this;
    }

    // C may be a base of T because a pointer to an inherited member has the type of the class that
    // declares it.
    template <class F, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member) {
        info_.fields.push_back(
            {std::move(name),
             [member](Component& c, const Json& j, LoadContext& ctx) {
                 return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
             },
             [member](const Component& from, Component& to, const RemapTable& table) {
                 F& dst = static_cast<T&>(to).*member;
                 dst = static_cast<const T&>(from).*member;
                 FieldCodec<F>::Remap(dst, table);
             }});
        return *this;
    }

    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Operation(std::string name, R (C::*fn)()) {
        // Whatever the method returns is dropped, and an argument passed by the caller is ignored.
        info_.operations.push_back({std::move(name), ArgKind::None,
                                    [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        // Copied before name is moved from below, so that the lambda can still name the operation
        // in an error.
        std::string opName = name;
        info_.operations.push_back({std::move(name), ArgTo<P>::kind, [fn, opName](Component& c, const Arg& arg) {
                                        bool ok = true;
                                        // A call without an argument passes the parameter type's
                                        // empty value, such as 0, false or a null object.
                                        P value = arg.IsNone() ? P{} : ArgTo<P>::Get(arg, ok);
                                        // An argument that does not convert is logged, and the
                                        // method is not called.
                                        if (!ok) {
                                            ReportBadArgument(c, opName, arg);
                                            return;
                                        }
                                        (static_cast<T&>(c).*fn)(value);
                                    }});
        return *this;
    }

    // An operation written as a function of the component and the argument.
    TypeBuilder& Operation(std::string name, ArgKind parameter, std::function<void(T&, const Arg&)> fn) {
        info_.operations.push_back(
            {std::move(name), parameter, [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

std::string UnqualifiedName(const char* qualified);

template <class T, class Describe>
bool TypeRegistry::Declare(const char* qualifiedName, Describe describe) {
    TypeInfo& info = Get().Add(UnqualifiedName(qualifiedName), typeid(T));
    // Checked at compile time, so that new T() is not even compiled for a type that cannot be
    // built this way.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    TypeBuilder<T> builder(info);
    describe(builder);
    // The value carries no news; it gives the macro something to initialise a static with, which
    // is what makes the call run.
    return true;
}

// Two levels, because ## pastes its operands unexpanded: with one level the name would contain the
// text __COUNTER__ instead of its number.
#define ENG_CAT2(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT2(a, b)
// The describe function is declared first, so the initialiser can name it, and defined last, so
// the braces after the macro become its body.
#define ENG_REGISTER_IMPL(Class, t, id)                                                                  \
    static void ENG_CAT(id, _describe)(::eng::TypeBuilder<Class> & t);                                   \
    [[maybe_unused]] static const bool ENG_CAT(id, _registered) =                                        \
        ::eng::TypeRegistry::Declare<Class>(#Class, [](::eng::TypeBuilder<Class>& b) { ENG_CAT(id, _describe)(b); }); \
    static void ENG_CAT(id, _describe)([[maybe_unused]] ::eng::TypeBuilder<Class> & t)

// __COUNTER__ is expanded once and handed on as id, so the function and the flag share one number
// that the next registration in the file will not reuse.
#define REGISTER_COMPONENT(Class, t) ENG_REGISTER_IMPL(Class, t, ENG_CAT(eng_registration_, __COUNTER__))

}  // namespace eng
