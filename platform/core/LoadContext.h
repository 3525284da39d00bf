#pragma once
// What the scene and template loader carries while it reads design-time
// fields: where it is (for error lines), the first error, and the references
// that can only be resolved once every object of the file exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class SceneObject;
class Lifetime;

class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;

    // Records the first error with the place it happened; always returns false.
    bool Fail(std::string_view message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::string Where() const;

    // Looks an object up by path among the objects of the file being loaded.
    std::function<SceneObject*(std::string_view path)> resolve;

    using Deferred = std::function<bool(LoadContext&)>;
    void Defer(Deferred fn);
    // Runs the deferred resolutions in order; stops at the first failure.
    bool RunDeferred();

    // An override that replaces a list read earlier (a template's) hands the
    // old elements here: references still waiting to be resolved point into
    // them, so they must outlive the deferred resolutions.
    template <class List>
    void KeepReplaced(List& list) {
        if (!list.empty()) replaced_.push_back(std::make_shared<List>(std::move(list)));
        list = List();
    }

private:
    struct Pending {
        std::string file, objectPath, component, field;
        std::function<SceneObject*(std::string_view path)> resolve;
        Deferred fn;
    };
    std::string error_;
    std::vector<Pending> deferred_;
    std::vector<std::shared_ptr<void>> replaced_;
};

// Old object or component → its copy, for references inside an instantiated copy.
class RemapTable {
public:
    void Add(const Lifetime* from, Lifetime* to) { map_[from] = to; }
    Lifetime* Find(const Lifetime* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    bool empty() const { return map_.empty(); }

private:
    std::unordered_map<const Lifetime*, Lifetime*> map_;
};

}  // namespace eng
