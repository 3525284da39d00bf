#pragma once
// Owns every scene object, steps the frame in its fixed order and hosts the
// engine subsystems. One world is current at a time; the static facades
// (Time, SceneManager, Input...) read the current one.
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/LoadContext.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace eng {

class SceneManager;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    // Objects.
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    // At once; for tests and tools.
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    // A copy of a live object with its children and components; references
    // inside the copy point into the copy. Created and enabled hooks run at once.
    SceneObject* Instantiate(SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    // A copy of a template from assets/resources; null (and one console error) on failure.
    SceneObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    void DontDestroyOnLoad(SceneObject* object);

    // Lookups among active objects: a name anywhere, or a path from a root ("GAMEMANAGER/Canvas").
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<SceneObject*> AllObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // The frame.
    void Step(float deltaSeconds);
    const GameTime& time() const { return time_; }
    GameTime& timeMutable() { return time_; }

    // Subsystems.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    void AddSystem(std::unique_ptr<EngineSystem> system);
    const std::vector<EngineSystem*>& systems() const { return systemOrder_; }

    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Called by the object model; not for game code.
    std::vector<Transform*>& rootsMutable() { return roots_; }
    void OnParentChanged(SceneObject& object, bool wasActive);
    void OnActiveChanged(SceneObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& c);
    void OnComponentAdded(Component& c);
    SceneObject* CreateStaged(std::string name);
    void ActivateLoaded(const std::vector<SceneObject*>& roots);
    void DiscardStaged(const std::vector<SceneObject*>& roots);
    int activeScene() const { return activeScene_; }
    void SetActiveScene(int handle) { activeScene_ = handle; }
    void DestroySceneObjects(int sceneHandle);
    void FireSceneLoaded();

private:
    void Awaken(SceneObject& object);
    void Deactivate(SceneObject& object);
    void MakeLive(Component& c);
    void LeaveLive(Component& c);
    void RunStarts();
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void FreeObject(SceneObject& object);
    void CompactLive();
    SceneObject* CopyTree(SceneObject& original, Transform* parent, std::vector<std::pair<Component*, Component*>>& pairs,
                          RemapTable& table);

    GameTime time_;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    // One list per stepped hook; a component leaves a list once its hook is
    // the default one, so idle components cost nothing per frame.
    enum class Hook { Fixed, Update, Late, AfterRender };
    static constexpr Hook kHooks[] = {Hook::Fixed, Hook::Update, Hook::Late, Hook::AfterRender};
    static constexpr int kHookCount = static_cast<int>(std::size(kHooks));
    struct HookList {
        std::vector<Component*> items;
        int holes = 0;
    };
    // Asked for every component on every frame: defined here, so that it is
    // inlined (a function of a shared library is otherwise called through
    // its symbol table, in case another library replaces it).
    static bool Wants(const Component& c, Hook hook) {
        switch (hook) {
            case Hook::Fixed: return c.wantsFixedUpdate_;
            case Hook::Update: return c.wantsUpdate_;
            case Hook::Late: return c.wantsLateUpdate_;
            case Hook::AfterRender: return c.wantsAfterRender_;
        }
        return false;
    }
    static int& PlaceIn(Component& c, Hook hook) { return c.hookIndex_[static_cast<int>(hook)]; }
    HookList& List(Hook hook) { return hooks_[static_cast<int>(hook)]; }
    void AddToHook(Component& c, Hook hook);
    void RemoveFromHook(Component& c, Hook hook);
    template <class Fn>
    void RunHook(Hook hook, Fn&& call);
    HookList hooks_[kHookCount];
    std::vector<Component*> pendingStart_;
    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at = 0;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<EngineSystem>> systemsOwned_;
    std::vector<EngineSystem*> systemOrder_;
    std::vector<std::type_index> systemTypes_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    World* previous_ = nullptr;
    int activeScene_ = 0;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

template <class T>
T& World::System() {
    if (T* s = FindSystem<T>()) return *s;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSystem(std::move(owned));
    return *raw;
}

template <class T>
T* World::FindSystem() const {
    for (size_t i = 0; i < systemTypes_.size(); ++i)
        if (systemTypes_[i] == std::type_index(typeid(T))) return static_cast<T*>(systemsOwned_[i].get());
    return nullptr;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->staged_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->staged_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace eng
