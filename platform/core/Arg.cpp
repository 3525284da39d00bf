/*
 * Holds one value of one kind and converts it on reading. Each As method sets ok to true, tries
 * the kinds it accepts, and sets ok to false only when none matched, so a caller can tell a real 0
 * or empty string from a failed conversion.
 */
#include "platform/core/Arg.h"

#include "platform/core/SceneObject.h"

namespace eng {

Arg::Arg(SceneObject* v) : value_(Ref<SceneObject>(v)) {}
Arg::Arg(Ref<SceneObject> v) : value_(std::move(v)) {}

namespace {
void Set(bool* ok, bool v) {
    if (ok) *ok = v;
}
}  // namespace

int Arg::AsInt(bool* ok) const {
    Set(ok, true);
    if (auto* i = std::get_if<int>(&value_)) return *i;
    // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    Set(ok, false);
    return 0;
}

float Arg::AsFloat(bool* ok) const {
    Set(ok, true);
    if (auto* f = std::get_if<float>(&value_)) return *f;
    if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    Set(ok, false);
    return 0.0f;
}

bool Arg::AsBool(bool* ok) const {
    Set(ok, true);
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    // Floats are not accepted here: 1.0f gives false with ok false.
    if (auto* i = std::get_if<int>(&value_)) return *i != 0;
    Set(ok, false);
    return false;
}

std::string Arg::AsString(bool* ok) const {
    Set(ok, true);
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    Set(ok, false);
    return {};
}

SceneObject* Arg::AsObject(bool* ok) const {
    Set(ok, true);
    // A held but empty Ref counts as success, so null with ok true means an object argument
    // without an object.
    if (auto* r = std::get_if<Ref<SceneObject>>(&value_)) return r->get();
    Set(ok, false);
    return nullptr;
}

std::string Arg::Describe() const {
    // kind() is the variant's index cast to ArgKind, so both lists must keep the same order, or
    // std::get throws here.
    switch (kind()) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "int " + std::to_string(std::get<int>(value_));
        case ArgKind::Float: return "float " + std::to_string(std::get<float>(value_));
        case ArgKind::String: return "string \"" + std::get<std::string>(value_) + "\"";
        case ArgKind::Bool: return std::get<bool>(value_) ? "bool true" : "bool false";
        case ArgKind::Object: {
            auto* o = std::get<Ref<SceneObject>>(value_).get();
            return o ? "object '" + o->name + "'" : "missing object";
        }
    }
    return "argument";
}

}  // namespace eng
