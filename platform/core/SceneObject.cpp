/*
 * Holds an object's components and active flag, and reports changes in either to the World.
 * Components are found or messaged through their registered type, and those marked destroyed are
 * passed over while they are still in the list. The upward and downward messages first collect
 * their objects through the transform tree, then use SendMessage on each.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(this) {}

SceneObject::~SceneObject() {
    // Marked dead first, so the mark is in place while the component destructors run.
    MarkDead();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->object().activeSelf_) return false;
    return true;
}

// The World hears only of a change in the effective state: under an inactive parent the flag is
// stored, but before and after are both false and no call is made.
void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    if (before != after) world_->OnActiveChanged(*this, after);
}

bool SceneObject::Alive(const Component* c) { return !c->destroyed_; }

void SceneObject::Attach(std::unique_ptr<Component> component, const std::type_info& type) {
    Component* raw = component.get();
    raw->object_ = this;
    // A component whose type_ is null is skipped by name lookup and messages, but the template
    // GetComponent still finds it.
    raw->type_ = TypeRegistry::Get().Find(std::type_index(type));
    components_.push_back(std::move(component));
    world_->OnComponentAdded(*raw);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || !type->create) {
        Log::Error("Unknown component type '" + std::string(typeName) + "'");
        return nullptr;
    }
    std::unique_ptr<Component> c = type->create();
    Component* raw = c.get();
    raw->object_ = this;
    raw->type_ = type;
    components_.push_back(std::move(c));
    // Called last, when owner, type and list entry are set; raw stays valid because the vector
    // moves pointers, not components.
    world_->OnComponentAdded(*raw);
    return raw;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return nullptr;
    for (auto& c : components_)
        if (c->type_ && c->type_->IsA(*type) && !c->destroyed_) return c.get();
    return nullptr;
}

int SceneObject::SendMessage(std::string_view messageName, const Arg& arg) {
    // Receivers are gathered first: an operation may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_)
        if (c->type_ && !c->destroyed_ && c->type_->FindOperation(messageName)) receivers.emplace_back(c.get());
    int n = 0;
    // Checked again before each call, as an earlier receiver may have destroyed a later one.
    // Components added meanwhile get nothing, and the count covers only calls made.
    for (auto& r : receivers)
        if (Component* c = r.get(); c && !c->destroyed_) {
            c->type_->FindOperation(messageName)->call(*c, arg);
            ++n;
        }
    return n;
}

int SceneObject::SendMessageUpwards(std::string_view messageName, const Arg& arg) {
    // The chain is fixed before the first call, so reparenting by a receiver does not change who
    // is asked.
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = &transform_; t; t = t->parent()) chain.emplace_back(&t->object());
    int n = 0;
    for (auto& o : chain)
        if (SceneObject* obj = o.get()) n += obj->SendMessage(messageName, arg);
    return n;
}

int SceneObject::BroadcastMessage(std::string_view messageName, const Arg& arg) {
    std::vector<Ref<SceneObject>> all;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        all.emplace_back(o);
        auto& ch = o->transform_.children();
        // Pushed in reverse so the first child is popped first: with children A and B, the order
        // is this, A, A's descendants, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    int n = 0;
    for (auto& o : all)
        if (SceneObject* obj = o.get()) n += obj->SendMessage(messageName, arg);
    return n;
}

std::string SceneObject::Path() const {
    std::string p = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name + "/" + p;
    return p;
}

}  // namespace eng
