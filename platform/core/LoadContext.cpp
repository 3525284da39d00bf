/*
 * Builds error lines from the current place in the load and runs the work that had to wait. Defer
 * stores the place with each callback and RunDeferred restores it before the call, so a late
 * failure still names the field that asked.
 */
#include "platform/core/LoadContext.h"

namespace eng {

std::string LoadContext::Where() const {
    std::string w = file.empty() ? std::string("data") : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ", component '" + component + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

bool LoadContext::Fail(std::string_view message) {
    if (error_.empty()) error_ = Where() + ": " + std::string(message);
    return false;
}

void LoadContext::Defer(Deferred fn) {
    deferred_.push_back({file, objectPath, component, field, resolve, std::move(fn)});
}

bool LoadContext::RunDeferred() {
    const std::string top = file;
    for (size_t i = 0; i < deferred_.size(); ++i) {
        auto& p = deferred_[i];
        file = p.file;
        objectPath = p.objectPath;
        component = p.component;
        field = p.field;
        resolve = p.resolve;
        if (!p.fn(*this)) {
            // A callback may return false without a message; this gives the failure one.
            if (!failed()) Fail("could not be resolved");
            return false;
        }
    }
    deferred_.clear();
    // Released only after the last callback, since pending ones may point into these lists.
    replaced_.clear();
    file = top;
    objectPath.clear();
    component.clear();
    field.clear();
    return true;
}

}  // namespace eng
