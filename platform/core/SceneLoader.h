#pragma once
// Builds scene objects from level data (scenes and templates). Everything of
// a file is built and checked before any hook runs; on an error nothing of
// the file stays and one console line names the file, object, component and
// field.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class World;
class SceneObject;
class Transform;

struct LoadResult {
    bool ok = false;
    std::string error;
    std::vector<SceneObject*> roots;  // staged: not yet awake
};

class SceneLoader {
public:
    // Builds the objects of a scene file's "objects" list as staged roots.
    static LoadResult BuildScene(World& world, const nlohmann::json& scene, const std::string& file);
    // Builds one object record (a template) under `parent`, staged.
    static LoadResult BuildObject(World& world, const nlohmann::json& object, const std::string& file,
                                  Transform* parent);
    // Builds and wakes a template from assets/resources; null on failure.
    static SceneObject* InstantiateTemplate(World& world, const std::string& templateName, Transform* parent);
    // Builds and wakes objects from a JSON text (tests, tools); null on failure.
    static SceneObject* InstantiateJson(World& world, const std::string& jsonText, Transform* parent,
                                        const std::string& file = "json");
};

}  // namespace eng
