/*
 * Keeps a world's NavAgents walking on a mesh built from its static colliders. Rebuild drops the
 * crowd, builds the mesh, makes a new crowd and places the registered agents in it; without a mesh
 * they stay registered with id_ at -1. Animate then pushes parameter changes and outside moves
 * into the crowd, steps it, and writes positions and rotations back to the transforms. Change
 * stamps tell the system's own writes from moves made elsewhere.
 */
#include "platform/nav/NavigationSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/detail/NavCrowd.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The ref tells whether the agent still exists; the raw pointer may be dereferenced only once that
// is known. The stamp is the transform's change stamp after the last write from here.
struct NavigationSystem::Entry {
    Ref<NavAgent> ref;
    NavAgent* agent = nullptr;
    uint64_t stamp = ~0ull;
    detail::NavAgentParams params;
};

namespace {

detail::NavAgentParams ParamsOf(const NavAgent& a) {
    detail::NavAgentParams p;
    p.radius = a.radius;
    p.height = a.height;
    p.speed = a.speed;
    p.acceleration = a.acceleration;
    p.stoppingDistance = a.stoppingDistance;
    return p;
}

bool SameParams(const detail::NavAgentParams& a, const detail::NavAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration &&
           a.stoppingDistance == b.stoppingDistance && a.avoidOthers == b.avoidOthers;
}

}  // namespace

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    for (auto& e : agents_)
        if (NavAgent* a = e->ref.get()) a->id_ = -1;
}

void NavigationSystem::OnSceneLoaded(World& world) { Rebuild(world); }

void NavigationSystem::OnSceneUnloading(World&) {
    DropCrowd();
    mesh_.Clear();
}

// The crowd holds a reference into mesh_, so this must run before mesh_ is cleared or rebuilt. Ids
// belong to one crowd; at -1 they let Place add the agents to the next one.
void NavigationSystem::DropCrowd() {
    for (auto& e : agents_)
        if (NavAgent* a = e->ref.get()) a->id_ = -1;
    crowd_.reset();
}

bool NavigationSystem::Rebuild(World& world, const NavMeshSettings& settings) {
    DropCrowd();
    mesh_.Clear();
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    world.System<PhysicsWorld>().AppendStaticTriangles(vertices, indices);
    if (indices.empty()) return false;
    if (!mesh_.Build(vertices, indices, settings)) return false;
    crowd_ = std::make_unique<detail::NavCrowd>(mesh_);
    for (auto& e : agents_)
        if (e->ref) Place(*e);
    return true;
}

// Does nothing without a crowd or for an agent already in one. The crowd works with feet
// positions: a transform at height 3 with baseOffset 1 is placed from height 2.
void NavigationSystem::Place(Entry& e) {
    NavAgent& a = *e.agent;
    if (!crowd_ || a.id_ >= 0) return;
    e.params = ParamsOf(a);
    const Vec3 feet = a.transform().position() - Vec3(0, a.baseOffset, 0);
    a.id_ = crowd_->Add(a.object().name, feet, e.params);
    if (a.id_ < 0) return;
    e.stamp = ~0ull;
    // Stopping first means the destination is only stored, and walking starts on resume.
    if (a.wantsStopped_) crowd_->SetStopped(a.id_, true);
    if (a.wantsDestination_) crowd_->SetDestination(a.id_, a.wantedDestination_);
    // Stand on the mesh at once rather than after the first frame.
    const detail::NavAgentState s = crowd_->State(a.id_);
    if (a.updatePosition) a.transform().SetPosition(s.position + Vec3(0, a.baseOffset, 0));
    // Taken after SetPosition, or Animate would take this placement for a teleport.
    e.stamp = a.transform().changeStamp();
}

void NavigationSystem::Register(NavAgent& agent) {
    for (auto& e : agents_)
        if (e->agent == &agent) return;
    auto e = std::make_unique<Entry>();
    e->ref = &agent;
    e->agent = &agent;
    Entry* raw = e.get();
    agents_.push_back(std::move(e));
    Place(*raw);
}

void NavigationSystem::Unregister(NavAgent& agent) {
    auto it = std::find_if(agents_.begin(), agents_.end(), [&](auto& e) { return e->agent == &agent; });
    if (it == agents_.end()) return;
    if (crowd_ && agent.id_ >= 0) crowd_->Remove(agent.id_);
    agent.id_ = -1;
    agents_.erase(it);
}

detail::NavAgentState NavigationSystem::State(const NavAgent& agent) const {
    if (!crowd_ || agent.id_ < 0) return {};
    return crowd_->State(agent.id_);
}

void NavigationSystem::Animate(World&, float dt) {
    if (!crowd_ || !(dt > 0)) return;
    // Must come before the loops, which dereference the raw pointers.
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](auto& e) { return !e->ref; }), agents_.end());
    for (auto& ep : agents_) {
        Entry& e = *ep;
        NavAgent& a = *e.agent;
        if (a.id_ < 0) continue;
        const detail::NavAgentParams p = ParamsOf(a);
        if (!SameParams(p, e.params)) {
            crowd_->SetParams(a.id_, p);
            e.params = p;
        }
        // Moved by someone else (a teleport): the agent goes with it.
        if (a.transform().changeStamp() != e.stamp)
            crowd_->Warp(a.id_, a.transform().position() - Vec3(0, a.baseOffset, 0));
    }
    crowd_->Update(dt);
    for (auto& ep : agents_) {
        Entry& e = *ep;
        NavAgent& a = *e.agent;
        if (a.id_ < 0) continue;
        const detail::NavAgentState s = crowd_->State(a.id_);
        Transform& t = a.transform();
        if (a.updatePosition) t.SetPosition(s.position + Vec3(0, a.baseOffset, 0));
        // Only the horizontal heading counts, so slopes do not tilt the agent. At 0.1 or slower it
        // keeps its facing, which also avoids normalizing a zero vector. With angularSpeed 120 and
        // dt 0.02 the turn is at most 2.4.
        const Vec3 flat(s.velocity.x, 0, s.velocity.z);
        if (a.updateRotation && glm::length(flat) > 0.1f) {
            const Quat target = Rotation::LookRotation(glm::normalize(flat));
            t.SetRotation(Rotation::RotateTowards(t.rotation(), target, std::max(0.0f, a.angularSpeed) * dt));
        }
        e.stamp = t.changeStamp();
    }
}

}  // namespace eng
