/*
 * Runs the object world: it owns the objects and the systems, calls the component hooks in order,
 * and advances the frame in Step. Objects are built staged, without hooks, and ActivateLoaded then
 * wakes the finished tree. A live component sits in one list per hook it wants and waits in a
 * queue for its Start. Destroy only queues; the end of the frame carries it out. Hooks may create,
 * disable or destroy things at any point, so the loops here walk by index, leave holes instead of
 * erasing, and set flags before calling out.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

namespace {
World* g_current = nullptr;
}

World::World() : routines_(*this) {
    // Remembered so that the destructor can hand the role of current world back.
    previous_ = g_current;
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // Hooks that run during teardown and ask for the current world must get this one.
    MakeCurrent();
    tearingDown_ = true;
    // Every object goes with its hooks, while the subsystems still exist.
    while (!roots_.empty()) DestroyNow(roots_.back()->object());
    while (!objects_.empty()) DestroyNow(*objects_.back());
    scenes_.reset();
    // These are plain pointers into systemsOwned_, so they go before their owners.
    systemOrder_.clear();
    // Systems are destroyed newest first, the reverse of the order in which they were added.
    while (!systemsOwned_.empty()) {
        systemsOwned_.pop_back();
        systemTypes_.pop_back();
    }
    g_current = previous_ == this ? nullptr : previous_;
}

World& World::Current() {
    if (!g_current) {
        // A lazily made world for code that runs before any other exists.
        static World fallback;
        return fallback;
    }
    return *g_current;
}

// Unlike Current, this does not bring the fallback world into being.
World* World::CurrentOrNull() { return g_current; }

void World::MakeCurrent() { g_current = this; }

void World::AddSystem(std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    // typeid of the dereferenced pointer gives the concrete class, not EngineSystem. The entry has
    // the same index as its owner in systemsOwned_.
    systemTypes_.push_back(typeid(*raw));
    systemsOwned_.push_back(std::move(system));
    systemOrder_.push_back(raw);
    // Stable, so systems with equal Order keep the order they were added in: 10, 0, 10 becomes 0,
    // first 10, second 10.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------- objects

SceneObject* World::CreateStaged(std::string name) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    // While staged, an object gets no hooks and is passed over by the lookups below.
    obj->staged_ = true;
    obj->scene_ = activeScene_;
    SceneObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // An index far past the end, the same one SetAsLastSibling uses, puts the object last among
    // the roots.
    raw->transform_.Link(nullptr, 1 << 30);
    return raw;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    SceneObject* o = CreateStaged(std::move(name));
    o->staged_ = false;
    if (parent) {
        // false keeps the local pose, so the new object sits at the parent's origin instead of the
        // world's.
        o->transform_.SetParent(parent, false);
        // The child takes its parent's scene, which need not be the active one.
        o->scene_ = parent->object().scene_;
    }
    return o;
}

void World::ActivateLoaded(const std::vector<SceneObject*>& loadedRoots) {
    std::vector<SceneObject*> all;
    // Filled in reverse because the stack is popped from the back. The walk is parent first,
    // siblings in order: a root A with children B and C gives A, B, C.
    std::vector<SceneObject*> stack(loadedRoots.rbegin(), loadedRoots.rend());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        auto& ch = o->transform_.children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
    // The whole tree leaves staging before the first hook runs, so an Awake can already find
    // objects that come later in it.
    for (SceneObject* o : all) o->staged_ = false;
    for (SceneObject* o : all) {
        Ref<SceneObject> alive(o);
        // Asked for each object in turn, since an earlier hook may have switched this one off.
        if (alive && o->activeInHierarchy()) Awaken(*o);
    }
}

// Goes straight to FreeObject, so a load that is given up runs no OnDisable or OnDestroy.
void World::DiscardStaged(const std::vector<SceneObject*>& loadedRoots) {
    for (SceneObject* r : loadedRoots) FreeObject(*r);
}

void World::Awaken(SceneObject& o) {
    // Components added by a hook join the loop: index, not iterator.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        Ref<Component> alive(c);
        // Set before the call so that Awake runs once even if it leads back here. An object that
        // is switched on again skips this and only gets OnEnable.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed the component or switched the object off. The remaining
        // components then wait for the next activation.
        if (!alive || !o.activeInHierarchy()) return;
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            MakeLive(*c);
            c->OnEnable();
        }
        if (!alive || !o.activeInHierarchy()) return;
    }
}

void World::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // Done for disabled components as well, so switching an object off stops their routines
        // too.
        routines_.StopAll(*c, true, false);
        if (c->enableCalled_) {
            // The flag and the hook lists are settled before OnDisable, so a hook that re-enables
            // the component starts from a consistent state.
            c->enableCalled_ = false;
            LeaveLive(*c);
            c->OnDisable();
        }
    }
}

void World::OnActiveChanged(SceneObject& object, bool nowActive) {
    // Hooks for staged objects are left to ActivateLoaded.
    if (object.staged_) return;
    // Pre-order over the objects whose own flag lets the change through.
    std::vector<SceneObject*> stack{&object};
    // Collected before any hook runs, because hooks may rearrange the hierarchy. A child whose own
    // flag is off is left out with its subtree, as its state does not change.
    std::vector<SceneObject*> order;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        auto& ch = o->transform_.children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if ((*it)->object().activeSelf_) stack.push_back(&(*it)->object());
    }
    for (SceneObject* o : order) {
        Ref<SceneObject> alive(o);
        // An object already marked for destruction is skipped; DestroyNow gives it its OnDisable.
        if (!alive || o->destroyPending_) continue;
        if (nowActive) {
            // An earlier hook may have undone the change, so the state is read again.
            if (o->activeInHierarchy()) Awaken(*o);
        } else {
            Deactivate(*o);
        }
    }
}

void World::OnParentChanged(SceneObject& object, bool wasActive) {
    if (object.staged_) return;
    // wasActive has to be taken before the move; here the object already hangs under its new
    // parent. Only a real difference triggers hooks.
    bool now = object.activeInHierarchy();
    if (now != wasActive) OnActiveChanged(object, now);
}

void World::OnComponentAdded(Component& c) {
    SceneObject& o = c.object();
    if (o.staged_) return;
    // On an inactive object the component just waits; Awaken calls its Awake when the object is
    // switched on.
    if (o.activeInHierarchy()) {
        Ref<Component> alive(&c);
        c.awoken_ = true;
        c.Awake();
        // enableCalled_ can already be set here if Awake toggled the component off and on, as
        // OnComponentEnabledChanged then made the call.
        if (alive && c.enabled_ && o.activeInHierarchy() && !c.enableCalled_) {
            c.enableCalled_ = true;
            MakeLive(c);
            c.OnEnable();
        }
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    SceneObject& o = c.object();
    // A component not yet awoken is left alone, since Awaken reads enabled_ right after Awake. On
    // an inactive object the flag simply takes effect later.
    if (o.staged_ || !c.awoken_ || !o.activeInHierarchy() || c.destroyed_) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        MakeLive(c);
        c.OnEnable();
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        LeaveLive(c);
        c.OnDisable();
    }
}

void World::AddToHook(Component& c, Hook hook) {
    static_assert(sizeof(c.hookIndex_) / sizeof(int) == kHookCount, "one place per hook");
    int& place = PlaceIn(c, hook);
    // A place of 0 or more means already listed, which keeps a component from being called twice
    // per pass.
    if (place >= 0 || !Wants(c, hook)) return;
    HookList& list = List(hook);
    place = static_cast<int>(list.items.size());
    list.items.push_back(&c);
}

void World::RemoveFromHook(Component& c, Hook hook) {
    int& place = PlaceIn(c, hook);
    if (place < 0) return;
    HookList& list = List(hook);
    // Leaves a hole rather than erasing, so the other components' stored places and the index of a
    // RunHook in progress stay right.
    list.items[static_cast<size_t>(place)] = nullptr;
    place = -1;
    ++list.holes;
}

template <class Fn>
void World::RunHook(Hook hook, Fn&& call) {
    // Components made live during the loop wait for the next one.
    auto& list = List(hook).items;
    // The length is taken once, so additions made by hooks fall outside this pass. Indexing also
    // survives the vector moving as it grows.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Empty places are skipped, and so are components whose Start has not run yet.
        if (!c || !c->started_) continue;
        call(*c);
        // The default hook clears its flag: that component leaves the list.
        if (list[i] == c && !Wants(*c, hook)) RemoveFromHook(*c, hook);
    }
}

void World::MakeLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    for (Hook h : kHooks) AddToHook(c, h);
    // Start happens once in a component's life. One that was started before rejoins the hook lists
    // but not the queue.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

// Leaves the start queue alone: RunStarts drops entries that are no longer live, and one that is
// live again by then starts as usual.
void World::LeaveLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (Hook h : kHooks) RemoveFromHook(c, h);
}

// Closes the holes while keeping the order. [A, hole, B] becomes [A, B] and B's place changes from
// 2 to 1. It moves entries, so it must not run while RunHook walks a list; Step calls it last.
void World::CompactLive() {
    for (Hook h : kHooks) {
        HookList& hook = List(h);
        if (hook.holes == 0) continue;
        size_t w = 0;
        for (size_t r = 0; r < hook.items.size(); ++r) {
            if (!hook.items[r]) continue;
            hook.items[w] = hook.items[r];
            PlaceIn(*hook.items[w], h) = static_cast<int>(w);
            ++w;
        }
        hook.items.resize(w);
        hook.holes = 0;
    }
}

void World::RunStarts() {
    // Starts may enable more components; those start in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        // Cleared even when the component is not started below, so that MakeLive can queue it
        // again later.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so the component counts as started during its own Start.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The whole tree is marked, not just the given object, because DestroySceneObjects picks what
    // to unload by looking at roots.
    SceneObject& root = object->transform_.root().object();
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->scene_ = -1;
        for (Transform* c : o->transform_.children()) stack.push_back(&c->object());
    }
}

void World::Destroy(SceneObject* object, float delay) {
    if (!object || object->destroyPending_) return;
    // A delayed request does not set the flag, so a later Destroy without delay still gets
    // through. The older entry finds its reference empty when its time comes.
    if (delay <= 0) object->destroyPending_ = true;
    // The due time is in scaled game time: at time 10 a delay of 2 falls due at 12, and does not
    // come closer while the time scale is 0.
    pendingDestroy_.push_back({Ref<SceneObject>(object), {}, time_.time + std::max(0.0f, delay)});
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingDestroy_.push_back({{}, Ref<Component>(component), 0});
}

void World::DestroyImmediate(SceneObject* object) {
    if (object) DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
    if (component) DestroyComponentNow(*component);
}

void World::ProcessDestroys() {
    if (pendingDestroy_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // The small margin keeps rounding in the sum from putting an object off by a frame.
    for (auto& p : pendingDestroy_) (p.at <= time_.time + 1e-6 ? due : later).push_back(p);
    // Put back before any hook runs. A Destroy called from a hook below lands in this list and
    // waits for the next pass.
    pendingDestroy_ = std::move(later);
    for (auto& p : due) {
        // The reference is empty if the object has already gone, for instance along with its
        // parent earlier in this loop.
        if (SceneObject* o = p.object.get()) DestroyNow(*o);
        if (Component* c = p.component.get()) DestroyComponentNow(*c);
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    // Set first, so that a hook asking to destroy the same component again returns at once.
    c.destroyed_ = true;
    routines_.StopAll(c, true, true);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        LeaveLive(c);
        c.OnDisable();
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
    // Stopped a second time, for routines that OnDisable or OnDestroy started.
    routines_.StopAll(c, true, true);
    if (c.live_) LeaveLive(c);
    // The queue holds plain pointers, so the entry must be emptied before the component is freed.
    // Nulling keeps the indices of a running RunStarts valid.
    for (auto& p : pendingStart_)
        if (p == &c) p = nullptr;
    auto& list = c.object().components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Taken out of the list before it is freed, so the destructor runs with the list
            // already in order.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owned.reset();
            break;
        }
}

void World::DestroyNow(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    object.destroyPending_ = true;
    // Children first, so that each object's hooks see its parent still in place.
    while (alive && !object.transform_.children().empty())
        DestroyNow(object.transform_.children().back()->object());
    if (!alive) return;
    if (!object.staged_) {
        // Two passes: each component gets its OnDisable before the first OnDestroy, so an
        // OnDestroy does not meet siblings that are still enabled.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            routines_.StopAll(*c, true, true);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                LeaveLive(*c);
                c->OnDisable();
            }
        }
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (c->awoken_) c->OnDestroy();
            routines_.StopAll(*c, true, true);
        }
    }
    // A hook may have destroyed the object itself, and then there is nothing left to free.
    if (!alive) return;
    FreeObject(object);
}

// Frees an object and its subtree without calling hooks; DestroyNow has done that where it is due.
// Children go first, and each one unlinks itself, which is what ends the loop.
void World::FreeObject(SceneObject& object) {
    while (!object.transform_.children().empty()) FreeObject(object.transform_.children().back()->object());
    for (auto& c : object.components_) {
        if (c->live_) LeaveLive(*c);
        for (auto& p : pendingStart_)
            if (p == c.get()) p = nullptr;
        routines_.StopAll(*c, true, true);
    }
    object.transform_.Unlink();
    object.MarkDead();
    // From the back: a world torn down or a level unloaded frees its newest
    // objects first, and a search from the front made that quadratic.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->get() == &object) {
            // The last object fills the gap, so nothing is shifted: freeing B from A, B, C, D
            // leaves A, D, C. objects_ is therefore not in creation order after a removal.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            *it = std::move(objects_.back());
            objects_.pop_back();
            owned.reset();
            break;
        }
}

void World::DestroySceneObjects(int sceneHandle) {
    // Held as references because the hooks of one root may destroy another on the list.
    std::vector<Ref<SceneObject>> doomed;
    for (Transform* r : roots_)
        if (r->object().scene_ == sceneHandle) doomed.emplace_back(&r->object());
    for (auto& d : doomed)
        if (SceneObject* o = d.get()) DestroyNow(*o);
    // Requests whose target is gone are dropped now instead of waiting for their time.
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](auto& p) { return !p.object && !p.component; }),
                          pendingDestroy_.end());
}

void World::FireSceneLoaded() {
    // A system may bring another into being as it hears (navigation asks for
    // physics): the list then shifts or moves under the loop. So the loop
    // walks a copy, and whoever joined meanwhile hears of the load as well.
    std::vector<EngineSystem*> told;
    // If A and B are told and A adds C, told holds 2 of 3, so a second pass runs and reaches only
    // C.
    while (told.size() < systemOrder_.size()) {
        const std::vector<EngineSystem*> now = systemOrder_;
        for (EngineSystem* s : now) {
            if (std::find(told.begin(), told.end(), s) != told.end()) continue;
            told.push_back(s);
            s->OnSceneLoaded(*this);
        }
    }
}

// ---------------------------------------------------------------- copies

SceneObject* World::CopyTree(SceneObject& original, Transform* parent,
                             std::vector<std::pair<Component*, Component*>>& pairs, RemapTable& table) {
    // Staged, so no hook runs on a half-built copy.
    SceneObject* copy = CreateStaged(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    // Written directly, since this is part of building the copy and not a change to announce.
    copy->activeSelf_ = original.activeSelf_;
    copy->scene_ = parent ? parent->object().scene_ : activeScene_;
    // CreateStaged has linked the copy as a root; it moves to its real parent here.
    copy->transform_.Unlink();
    copy->transform_.Link(parent, 1 << 30);
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    copy->transform_.MarkDirty();
    // The table maps each original to its copy, so references within the tree can later be pointed
    // at the copies.
    table.Add(&original, copy);
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        const TypeInfo* type = c->type_;
        if (!type || !type->create) {
            Log::Warning("Instantiate: a component of '" + original.name + "' has no registered type and is not copied");
            continue;
        }
        std::unique_ptr<Component> nc = type->create();
        Component* raw = nc.get();
        raw->enabled_ = c->enabled_;
        copy->components_.push_back(std::move(nc));
        raw->object_ = copy;
        raw->type_ = type;
        table.Add(c.get(), raw);
        // Fields are not copied yet, as they may refer to objects the recursion has not reached.
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : original.transform_.children()) CopyTree(child->object(), &copy->transform_, pairs, table);
    return copy;
}

SceneObject* World::Instantiate(SceneObject& original, Transform* parent) {
    std::vector<std::pair<Component*, Component*>> pairs;
    RemapTable table;
    SceneObject* copy = CopyTree(original, parent, pairs, table);
    // Without a parent the local pose is the world pose, so the original's world values are used.
    // With an unrotated, unscaled parent at x = 5, an original at local x = 2 gives a copy at x =
    // 7.
    if (!parent) {
        copy->transform_.localPosition_ = original.transform_.position();
        copy->transform_.localRotation_ = original.transform_.rotation();
        copy->transform_.localScale_ = original.transform_.lossyScale();
        copy->transform_.MarkDirty();
    }
    // The table is complete by now, so references in either direction resolve. Each level of the
    // type adds its own fields, hence the climb through the bases.
    for (auto& [from, to] : pairs)
        for (const TypeInfo* t = from->type_; t; t = t->Base())
            for (auto& f : t->fields) f.copy(*from, *to, table);
    // Last, so that Awake sees copied fields and remapped references.
    ActivateLoaded({copy});
    return copy;
}

SceneObject* World::Instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    SceneObject* copy = Instantiate(original, parent);
    copy->transform_.SetPositionAndRotation(position, rotation);
    return copy;
}

SceneObject* World::Instantiate(const std::string& templateName, Transform* parent) {
    return SceneLoader::InstantiateTemplate(*this, templateName, parent);
}

// ---------------------------------------------------------------- lookups

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // A leading slash is only dropped: "/Door" still searches for Door at every depth.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        // Several roots may share the first name. Each is tried until one has an active object at
        // the rest of the path.
        for (Transform* r : roots_) {
            if (r->object().name != first || r->object().staged_) continue;
            Transform* t = r->Find(rest);
            if (t && t->object().activeInHierarchy()) return &t->object();
        }
        return nullptr;
    }
    // Breadth-first from the roots, so the shallowest match wins.
    std::vector<Transform*> level(roots_.begin(), roots_.end());
    while (!level.empty()) {
        std::vector<Transform*> next;
        for (Transform* t : level) {
            SceneObject& o = t->object();
            // An inactive object hides its whole subtree, as its children are not added to the
            // next level.
            if (o.staged_ || !o.activeSelf_) continue;
            if (o.name == nameOrPath) return &o;
            next.insert(next.end(), t->children().begin(), t->children().end());
        }
        level = std::move(next);
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    // With several matches, the one that comes first in objects_ wins, whatever its place in the
    // hierarchy.
    for (auto& o : objects_)
        if (!o->staged_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->staged_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// Includes inactive objects, unlike the tag lookups.
std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->staged_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- the frame

void World::Step(float deltaSeconds) {
    MakeCurrent();
    // A negative, infinite or NaN step would spoil the running clocks for good, so it counts as no
    // time passed.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
    GameTime& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = deltaSeconds;
    t.unscaledTime += deltaSeconds;
    t.realtimeSinceStartup += deltaSeconds;
    // The cap applies before the scale: with a cap of 0.1 and a scale of 0.5, a frame of 0.4
    // advances game time by 0.05. The unscaled clocks above take the full 0.4.
    t.deltaTime = std::min(deltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    // 1. Input.
    for (EngineSystem* s : systemOrder_) s->BeginFrame(*this);

    // 2. Fixed steps on scaled time; none while paused.
    RunStarts();
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The margin
    // makes up for rounding, and the test for a positive step avoids an endless count.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0 && steps < 10) {
        ++steps;
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunHook(Hook::Fixed, [](Component& c) { c.FixedUpdate(); });
        for (EngineSystem* s : systemOrder_) s->FixedStep(*this, t.fixedDeltaTime);
        // A loop of its own, so each system has finished its step before the first one hears that
        // the step is over.
        for (EngineSystem* s : systemOrder_) s->AfterFixedStep(*this);
        t.inFixedStep = false;
    }
    // At the limit of ten the backlog is dropped; otherwise slow frames would pile up steps and
    // get slower still.
    if (steps == 10) fixedAccumulator_ = 0;

    // 3. Starts, then frame steps.
    RunStarts();
    RunHook(Hook::Update, [](Component& c) { c.Update(); });

    // 4. Routines.
    routines_.ResumeReady();

    // 5. Animation.
    for (EngineSystem* s : systemOrder_) s->Animate(*this, t.deltaTime);

    // 6. Late steps.
    RunHook(Hook::Late, [](Component& c) { c.LateUpdate(); });

    // 7. Render.
    for (EngineSystem* s : systemOrder_) s->Render(*this);
    RunHook(Hook::AfterRender, [](Component& c) { c.OnAfterRender(); });

    // 8. End of frame.
    routines_.ResumeEndOfFrame();
    // Comes after rendering and routines, so an object destroyed in Update still takes part in the
    // rest of its frame.
    ProcessDestroys();
    scenes_->ProcessPending();
    for (EngineSystem* s : systemOrder_) s->EndFrame(*this);
    // Runs after the last hook of the frame, when no list is being walked.
    CompactLive();
}

}  // namespace eng
