#pragma once
// Resources by name. Files live under the assets folder ("assets", or the
// folder in GAME_ASSETS); templates and texts under assets/resources/.
// Subsystems register how their asset types load, so that a design-time
// field naming an asset and Resources::Load<T>(name) take the same path.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/core/Asset.h"

namespace eng {

class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    static std::filesystem::path AssetsRoot();
    static void SetAssetsRoot(const std::filesystem::path& root);

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        RegisterLoader(typeid(T), [loader](const std::string& n) { return std::static_pointer_cast<Asset>(loader(n)); });
    }
    static void RegisterLoader(const std::type_info& type, Loader loader);
    static bool HasLoader(const std::type_info& type);

    // Loaded once per name and type, then shared; null when it cannot be had.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), name));
    }
    static std::shared_ptr<Asset> Load(const std::type_info& type, const std::string& name);
    // Puts an asset made in code under a name (generated clips and textures).
    static void Add(const std::type_info& type, const std::string& name, std::shared_ptr<Asset> asset);
    static void ClearCache();

    // A file under the assets folder; a name that would leave it is refused.
    static std::optional<std::filesystem::path> AssetPath(const std::string& relative);
    static std::optional<std::string> ReadFile(const std::string& relative);
    // assets/resources/<name>.txt (or the name as given); for text tables.
    static std::shared_ptr<TextAsset> LoadText(const std::string& name);
    // assets/resources/<name>.json, parsed once; null on a missing or damaged
    // file: one console error, or none when `error` takes the reason instead.
    static std::shared_ptr<const nlohmann::json> LoadTemplate(const std::string& name, std::string* error = nullptr);
};

// True for a relative name made only of ordinary path parts (no "..", no
// absolute path, no drive prefix, no NUL): safe to join under a folder.
bool IsSafeRelativePath(const std::string& name);

}  // namespace eng
