/*
 * Lets a game object steer its agent in the crowd simulation, which is reached through
 * NavigationSystem. Enabling registers the component; commands pass to the crowd once it exists
 * and id_ is not negative, and queries read the state the system reports. The wanted destination
 * and stop flag are also kept here, so they can be answered without a crowd agent.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/detail/NavCrowd.h"

namespace eng {
namespace {

// Null when the world has no navigation system, so callers test the result.
NavigationSystem* System(const NavAgent& a) { return a.world().FindSystem<NavigationSystem>(); }

}  // namespace

bool NavAgent::SetDestination(const Vec3& target) {
    if (!IsFinite(target)) return false;
    // Stored before the crowd is asked, so the wish is kept even when this returns false.
    wantsDestination_ = true;
    wantedDestination_ = target;
    NavigationSystem* nav = System(*this);
    if (!nav || id_ < 0 || !nav->crowd()) return false;
    return nav->crowd()->SetDestination(id_, target);
}

Vec3 NavAgent::destination() const {
    NavigationSystem* nav = System(*this);
    if (!nav || id_ < 0) return wantsDestination_ ? wantedDestination_ : transform().position();
    return nav->State(*this).destination;
}

bool NavAgent::isStopped() const { return wantsStopped_; }

void NavAgent::SetIsStopped(bool stopped) {
    wantsStopped_ = stopped;
    NavigationSystem* nav = System(*this);
    if (nav && id_ >= 0 && nav->crowd()) nav->crowd()->SetStopped(id_, stopped);
}

void NavAgent::ResetPath() {
    // With the wish gone, an agent without an id reports its own position as its destination.
    wantsDestination_ = false;
    NavigationSystem* nav = System(*this);
    if (nav && id_ >= 0 && nav->crowd()) nav->crowd()->ResetPath(id_);
}

bool NavAgent::Warp(const Vec3& position) {
    NavigationSystem* nav = System(*this);
    if (!nav || id_ < 0 || !nav->crowd() || !IsFinite(position)) return false;
    // position is the object's pivot, while the crowd works on the mesh: with baseOffset 1 a warp
    // to y = 5 asks for y = 4. The object then goes where the agent really ended up, plus the
    // offset.
    if (!nav->crowd()->Warp(id_, position - Vec3(0, baseOffset, 0))) return false;
    transform().SetPosition(nav->State(*this).position + Vec3(0, baseOffset, 0));
    return true;
}

bool NavAgent::hasPath() const {
    NavigationSystem* nav = System(*this);
    return nav && nav->State(*this).hasPath;
}

bool NavAgent::pathPending() const {
    NavigationSystem* nav = System(*this);
    return nav && nav->State(*this).pathPending;
}

// 0 also comes back without a navigation system, so it is no proof of arrival by itself.
float NavAgent::remainingDistance() const {
    NavigationSystem* nav = System(*this);
    return nav ? nav->State(*this).remainingDistance : 0.0f;
}

Vec3 NavAgent::velocity() const {
    NavigationSystem* nav = System(*this);
    return nav ? nav->State(*this).velocity : Vec3(0);
}

bool NavAgent::isOnNavMesh() const {
    NavigationSystem* nav = System(*this);
    return nav && nav->State(*this).onMesh;
}

void NavAgent::OnEnable() { world().System<NavigationSystem>().Register(*this); }

void NavAgent::OnDisable() {
    if (NavigationSystem* nav = System(*this)) nav->Unregister(*this);
}

REGISTER_COMPONENT(NavAgent, t) {
    t.Field("speed", &NavAgent::speed);
    t.Field("angularSpeed", &NavAgent::angularSpeed);
    t.Field("acceleration", &NavAgent::acceleration);
    t.Field("stoppingDistance", &NavAgent::stoppingDistance);
    t.Field("radius", &NavAgent::radius);
    t.Field("height", &NavAgent::height);
    t.Field("baseOffset", &NavAgent::baseOffset);
    t.Field("updatePosition", &NavAgent::updatePosition);
    t.Field("updateRotation", &NavAgent::updateRotation);
    t.Operation("Stop", &NavAgent::Stop);
    t.Operation("Resume", &NavAgent::Resume);
    t.Operation("ResetPath", &NavAgent::ResetPath);
}

}  // namespace eng
