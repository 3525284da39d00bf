#pragma once
// Scenes by name or by build index (assets/build.json), loaded at once or
// over a few frames with progress. A load takes effect at the end of the frame.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class World;
class SceneObject;

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

class AsyncLoad {
public:
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    // While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // The build list and layer names from assets/build.json; false (and one console error) when damaged.
    bool LoadBuildList();
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    // Loads now, outside the frame (start-up, tests). False when it failed.
    bool LoadSceneNow(const std::string& name);

    const Scene& GetActiveScene() const { return active_; }
    const nlohmann::json& settings() const { return settings_; }

    void ProcessPending();  // end of frame

private:
    struct Request {
        std::string name;
        std::shared_ptr<AsyncLoad> async;
        int framesWaited = 0;
    };
    bool Switch(const std::string& name);
    std::string NameOf(int buildIndex) const;

    World& world_;
    std::vector<std::string> buildList_;
    bool buildListLoaded_ = false;
    std::unique_ptr<Request> pending_;
    Scene active_;
    nlohmann::json settings_ = nlohmann::json::object();
    int nextHandle_ = 1;
};

// The current world's scenes.
SceneManager& Scenes();

}  // namespace eng
