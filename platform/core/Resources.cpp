/*
 * Finds files under one assets folder and turns them into shared assets and parsed JSON templates.
 * Load looks in the cache by type and name, then asks LoadText or a registered loader and keeps
 * what it got; LoadTemplate works the same way on a cache of its own. ReadFile gets its path from
 * AssetPath, which checks the name and joins it to the root. Root, loaders and both caches sit in
 * one process-wide state, and a type's loader must be registered before Load is asked for that
 * type.
 */
#include "platform/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/core/Log.h"

namespace eng {

namespace {
struct ResourceState {
    std::filesystem::path root;
    bool rootSet = false;
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    // The type is part of the key, so one name can stand for two assets of different types.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> templates;
};
ResourceState& ResourceStore() {
    static ResourceState s;
    return s;
}
}  // namespace

// Splits on both kinds of slash and refuses a part that is exactly "..": "a/../b" fails, while
// "a..b/c" passes. Empty parts and "." are accepted.
bool IsSafeRelativePath(const std::string& name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // drive prefix
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        std::string p = name.substr(start, end - start);
        if (p == "..") return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path Resources::AssetsRoot() {
    auto& s = ResourceStore();
    // The root is settled on first use and then kept, so a later change of GAME_ASSETS or of the
    // working folder has no effect.
    if (!s.rootSet) {
        if (const char* env = std::getenv("GAME_ASSETS"); env && *env) {
            s.root = env;
        } else {
            // Next to the working folder, or found by walking up from it.
            std::filesystem::path p = std::filesystem::current_path();
            s.root = "assets";
            // Tests the working folder and up to five folders above it for assets/build.json,
            // stopping early at the top of the file system. Without a hit the root stays the
            // relative "assets".
            for (int i = 0; i < 6; ++i) {
                if (std::filesystem::exists(p / "assets" / "build.json")) {
                    s.root = p / "assets";
                    break;
                }
                if (!p.has_parent_path() || p.parent_path() == p) break;
                p = p.parent_path();
            }
        }
        s.rootSet = true;
    }
    return s.root;
}

void Resources::SetAssetsRoot(const std::filesystem::path& root) {
    auto& s = ResourceStore();
    s.root = root;
    s.rootSet = true;
    // Cached entries belong to the old root, including those put in with Add. Loaders do not
    // depend on the root and stay.
    s.cache.clear();
    s.templates.clear();
}

void Resources::RegisterLoader(const std::type_info& type, Loader loader) {
    ResourceStore().loaders[std::type_index(type)] = std::move(loader);
}

bool Resources::HasLoader(const std::type_info& type) { return ResourceStore().loaders.count(std::type_index(type)) > 0; }

std::shared_ptr<Asset> Resources::Load(const std::type_info& type, const std::string& name) {
    auto& s = ResourceStore();
    auto key = std::make_pair(std::type_index(type), name);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::shared_ptr<Asset> asset;
    // Text is handled before the loader table, so a loader registered for TextAsset is not
    // consulted.
    if (type == typeid(TextAsset)) {
        asset = LoadText(name);
    } else if (auto it = s.loaders.find(std::type_index(type)); it != s.loaders.end()) {
        asset = it->second(name);
    } else {
        Log::Error("No loader for assets of this type: '" + name + "'");
        return nullptr;
    }
    // A failed load is not cached; the next call for the same name tries again.
    if (asset) {
        if (asset->name.empty()) asset->name = name;
        s.cache[key] = asset;
    }
    return asset;
}

void Resources::Add(const std::type_info& type, const std::string& name, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = name;
    // Replaces an earlier entry of the same type and name. A null asset is stored too, and Load
    // then returns null without running a loader.
    ResourceStore().cache[std::make_pair(std::type_index(type), name)] = std::move(asset);
}

void Resources::ClearCache() {
    ResourceStore().cache.clear();
    ResourceStore().templates.clear();
}

std::optional<std::filesystem::path> Resources::AssetPath(const std::string& relative) {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    return AssetsRoot() / relative;
}

std::optional<std::string> Resources::ReadFile(const std::string& relative) {
    auto path = AssetPath(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& name) {
    // Checked before "resources/" is put in front: with that prefix, ReadFile's own check would no
    // longer notice an empty name, a leading slash or a drive prefix.
    if (!IsSafeRelativePath(name)) {
        Log::Error("Refused a resource name that leaves the resources folder: '" + name + "'");
        return nullptr;
    }
    // The first file that opens wins: "intro" tries intro.txt, intro, then intro.json.
    for (const char* ext : {".txt", "", ".json"}) {
        if (auto text = ReadFile("resources/" + name + ext)) {
            auto a = std::make_shared<TextAsset>();
            a->name = name;
            a->text = std::move(*text);
            return a;
        }
    }
    return nullptr;
}

std::shared_ptr<const nlohmann::json> Resources::LoadTemplate(const std::string& name, std::string* error) {
    auto& s = ResourceStore();
    if (auto it = s.templates.find(name); it != s.templates.end()) return it->second;
    auto fail = [error](std::string message) -> std::shared_ptr<const nlohmann::json> {
        if (error)
            *error = std::move(message);
        else
            Log::Error(message);
        return nullptr;
    };
    if (!IsSafeRelativePath(name)) return fail("Refused a template name that leaves the resources folder: '" + name + "'");
    auto text = ReadFile("resources/" + name + ".json");
    if (!text) return fail("Template not found: '" + name + "'");
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) return fail("resources/" + name + ".json: not valid JSON");
    auto shared = std::make_shared<const nlohmann::json>(std::move(j));
    s.templates[name] = shared;
    return shared;
}

}  // namespace eng
