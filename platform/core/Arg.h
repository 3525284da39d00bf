#pragma once
// The optional argument of an operation called by name (messages, event hooks,
// animation events, delayed calls).
#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace eng {

class SceneObject;

enum class ArgKind { None, Int, Float, String, Bool, Object };

class Arg {
public:
    Arg() = default;
    Arg(int v) : value_(v) {}
    Arg(float v) : value_(v) {}
    Arg(double v) : value_(static_cast<float>(v)) {}
    Arg(bool v) : value_(v) {}
    Arg(const char* v) : value_(std::string(v)) {}
    Arg(std::string v) : value_(std::move(v)) {}
    Arg(SceneObject* v);
    Arg(Ref<SceneObject> v);

    ArgKind kind() const { return static_cast<ArgKind>(value_.index()); }
    bool IsNone() const { return kind() == ArgKind::None; }

    // Conversions used when an operation's parameter type differs from the
    // argument given: numbers convert between each other, anything else
    // gives the type's empty value and reports failure through `ok`.
    int AsInt(bool* ok = nullptr) const;
    float AsFloat(bool* ok = nullptr) const;
    bool AsBool(bool* ok = nullptr) const;
    std::string AsString(bool* ok = nullptr) const;
    SceneObject* AsObject(bool* ok = nullptr) const;

    std::string Describe() const;

    Ref<SceneObject>* ObjectRef() { return std::get_if<Ref<SceneObject>>(&value_); }

private:
    std::variant<std::monostate, int, float, std::string, bool, Ref<SceneObject>> value_;
};

}  // namespace eng
