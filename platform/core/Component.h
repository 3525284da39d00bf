#pragma once
// A unit of behaviour on a scene object. The world calls its hooks in the
// frame order; it owns its routines and delayed calls.
#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "platform/core/Arg.h"
#include "platform/core/ComponentPool.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class World;
struct TypeInfo;
class Collider;
struct Collision;
struct CapsuleHit;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo* type() const { return type_; }
    std::string TypeName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Components are packed together (ComponentPool.h), for the frame's walk
    // over them. Types aligned beyond the usual come from plain new.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ComponentPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(block, size, align);
    }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDestroy() {}
    virtual void OnAfterRender() { wantsAfterRender_ = false; }

    // Physics hooks, delivered after each physics step.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    // The character capsule touched something while moving.
    virtual void OnCapsuleHit(const CapsuleHit&) {}

    // Routines run on the world's scheduler; see Routine.h.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed calls of one of this component's operations by name, on scaled time.
    void Invoke(const std::string& operation, float seconds);
    void InvokeRepeating(const std::string& operation, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    // Calls one of this component's operations by name; false when it has none.
    bool CallOperation(std::string_view operation, const Arg& arg = {});

private:
    friend class World;
    friend class SceneObject;
    friend class SceneLoader;
    friend class TypeRegistry;
    Routine InvokeRoutine(std::string operation, float seconds, float repeatRate);

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool live_ = false;

public:
    // Cleared by the default hooks so that the world stops calling them.
    // Beside the flags above, near the start of the object: the frame's walk
    // reads them, and the fewer cache lines it touches the faster it goes.
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool wantsAfterRender_ = true;

private:
    int hookIndex_[4] = {-1, -1, -1, -1};  // place in the world's lists, by World::Hook
};

// Components that only carry data can say so; they behave like any component.
using Behaviour = Component;

}  // namespace eng

#include "platform/core/SceneObject.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
}  // namespace eng
