#pragma once
// A named thing in the world: a tag, a layer, an active flag, one transform
// and an ordered list of components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace eng {

class Component;
class World;
struct TypeInfo;

class SceneObject : public Lifetime {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Scene the object belongs to; -1 once it survives scene changes.
    int scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        Attach(std::move(owned), typeid(T));
        return raw;
    }
    // Adds a component of a registered type by name; null for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && Alive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `name` on every component of this object that
    // declares it. Nobody answering is not an error. Returns the number of receivers.
    int SendMessage(std::string_view name, const Arg& arg = {});
    // The same on this object, then on each ancestor in turn.
    int SendMessageUpwards(std::string_view name, const Arg& arg = {});
    // The same on this object and every descendant.
    int BroadcastMessage(std::string_view name, const Arg& arg = {});

    // Full path from the root: "GAMEMANAGER/Canvas".
    std::string Path() const;

private:
    friend class World;
    friend class Component;
    friend class SceneLoader;
    void Attach(std::unique_ptr<Component> component, const std::type_info& type);
    static bool Alive(const Component* c);

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool staged_ = false;  // being loaded: hooks wait until the whole file is in
    int scene_ = 0;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (auto* t = c->object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
        for (T* t : c->object().template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->object().template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng
