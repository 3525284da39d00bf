/*
 * Turns scene names and build indexes into a running scene. LoadScene and LoadSceneAsync store one
 * pending request, and ProcessPending carries it out at the end of a frame; LoadSceneNow goes
 * straight to Switch. Switch reads and builds the new scene while the old one still stands, so a
 * failed load leaves the old scene active. The build list is read on the first load of any kind
 * and maps names to indexes.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace eng {

SceneManager& Scenes() { return World::Current().scenes(); }

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

bool SceneManager::LoadBuildList() {
    // Set before reading, so a missing or damaged file is reported once and not read again on each
    // load.
    buildListLoaded_ = true;
    buildList_.clear();
    auto text = Resources::ReadFile("build.json");
    if (!text) {
        Log::Error("build.json not found in " + Resources::AssetsRoot().string());
        return false;
    }
    // With exceptions turned off, a parse error comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Log::Error("build.json: expected {\"scenes\": [...]}");
        return false;
    }
    // Entries that are not strings take no index: ["A", 5, "B"] gives B index 1.
    for (auto& s : j["scenes"])
        if (s.is_string()) buildList_.push_back(s.get<std::string>());
    if (auto it = j.find("layers"); it != j.end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            // stoi throws on a key that is not a number or overflows int; the index then stays -1
            // and the entry is skipped.
            try {
                index = std::stoi(l.key());
            } catch (...) {
                index = -1;
            }
            if (index >= 0 && index < Layers::Count && l->is_string()) Layers::SetName(index, l->get<std::string>());
        }
    }
    return true;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
    return buildList_[static_cast<size_t>(buildIndex)];
}

void SceneManager::LoadScene(const std::string& name) {
    if (!buildListLoaded_) LoadBuildList();
    // There is one slot, so a later request replaces one still waiting.
    pending_ = std::make_unique<Request>(Request{name, nullptr, 0});
}

void SceneManager::LoadScene(int buildIndex) {
    if (!buildListLoaded_) LoadBuildList();
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(name);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!buildListLoaded_) LoadBuildList();
    auto op = std::make_shared<AsyncLoad>();
    pending_ = std::make_unique<Request>(Request{name, op, 0});
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!buildListLoaded_) LoadBuildList();
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        // Returned already finished, so a caller polling isDone does not wait; the pending request
        // is left alone.
        auto op = std::make_shared<AsyncLoad>();
        op->failed = true;
        op->isDone = true;
        return op;
    }
    return LoadSceneAsync(name);
}

// Leaves the pending slot untouched: a request already queued still runs at the next
// ProcessPending.
bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!buildListLoaded_) LoadBuildList();
    return Switch(name);
}

void SceneManager::ProcessPending() {
    if (!pending_) return;
    Request& r = *pending_;
    if (r.async) {
        // A few frames of visible progress; then it waits for permission.
        r.framesWaited++;
        // Calls one to three give 0.3, 0.6 and 0.9; the third may already switch.
        r.async->progress = std::min(0.9f, 0.3f * static_cast<float>(r.framesWaited));
        if (r.framesWaited < 3 || !r.async->allowSceneActivation) return;
    }
    // Emptied before Switch, so a load requested by a hook during the switch is kept for the next
    // call.
    auto request = std::move(pending_);
    bool ok = Switch(request->name);
    if (request->async) {
        request->async->failed = !ok;
        request->async->isDone = true;
        request->async->progress = ok ? 1.0f : request->async->progress;
    }
}

bool SceneManager::Switch(const std::string& name) {
    if (!IsSafeRelativePath(name)) {
        Log::Error("Refused the scene name " + QuoteForLog(name));
        return false;
    }
    std::string file = "scenes/" + name + ".json";
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("Scene " + QuoteForLog(name) + " not found");
        return false;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(file + ": not valid JSON");
        return false;
    }
    int handle = nextHandle_++;
    int previous = active_.handle;
    // The new handle is active while building; on failure the previous one is put back and the
    // used number is not given out again.
    world_.SetActiveScene(handle);
    LoadResult r = SceneLoader::BuildScene(world_, j, file);
    if (!r.ok) {
        world_.SetActiveScene(previous);
        Log::Error(r.error);
        return false;
    }
    for (EngineSystem* s : world_.systems()) s->OnSceneUnloading(world_);
    // Handle 0 means no scene was loaded yet, since handles start at 1.
    if (previous != 0) world_.DestroySceneObjects(previous);
    // Scene and settings are replaced before the new roots are activated, so code run by the
    // activation reads the new values.
    active_ = Scene{name, BuildIndexOf(name), handle};
    settings_ = j.contains("settings") && j["settings"].is_object() ? j["settings"] : nlohmann::json::object();
    world_.ActivateLoaded(r.roots);
    world_.FireSceneLoaded();
    Log::Info("Scene loaded: " + name);
    return true;
}

}  // namespace eng
