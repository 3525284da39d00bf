/*
 * Moves agents over a navigation mesh with dtCrowd and keeps a record beside each crowd slot for
 * what Detour does not track: the destination as asked and as cut, stopped and arrived. Requests
 * first change the record and then, if the agent may walk, go to the crowd. Update caps speeds for
 * braking, steps the crowd and halts agents that have arrived; State combines both sides into one
 * answer. The mesh must outlive the crowd, which keeps a reference to it.
 */
#include "platform/nav/detail/NavCrowd.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/detail/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace eng::detail {
namespace {

// Both the clamp on an agent's radius and the limit given to dtCrowd::init, which sizes its
// searches by it, so the two must stay equal.
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxCorners = 32;
// A route that needs more polygons is stored only in part, so SetDestination treats its end as
// unreachable and cuts it.
constexpr int kMaxPathPolys = 512;
// An agent closer than this to its destination has arrived even with a
// stopping distance of zero; steering only approaches the end asymptotically.
constexpr float kArriveEpsilon = 0.05f;

const Vec3 kPlaceExtents(2, 4, 2);
const Vec3 kTargetExtents(5, 8, 5);

float Dist(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

}  // namespace

// The agents vector runs parallel to dtCrowd's own slots: the id from addAgent indexes both.
struct NavCrowd::Impl {
    struct Agent {
        bool used = false;
        std::string name;
        NavAgentParams params;
        bool hasDestination = false;
        bool stopped = false;
        bool arrived = false;
        bool complete = false;
        Vec3 destination{0};
        // Polygon that holds destination; the two are requested together and must change together.
        dtPolyRef targetRef = 0;
        // The destination as asked, before cutting it to what is reachable.
        Vec3 asked{0};
        dtPolyRef askedRef = 0;
    };

    const NavMesh::Impl& mesh;
    dtCrowd* crowd = nullptr;
    std::vector<Agent> agents;

    explicit Impl(const NavMesh::Impl& m) : mesh(m) {}

    // Also false without a crowd or for a freed slot, so methods that check it first need no null
    // test of their own.
    bool Valid(int id) const {
        return crowd && id >= 0 && id < static_cast<int>(agents.size()) && agents[id].used;
    }

    // Non-finite values fall back to defaults and negative speeds or accelerations become 0, so
    // bad input does not reach the simulation. The ranges grow with the radius: 0.4 gives a query
    // range of 4.8 and an optimization range of 12. Update passes a braking cap as speedCap; the
    // other callers pass the largest float, meaning no cap.
    dtCrowdAgentParams ToDetour(const NavAgentParams& p, float speedCap) const {
        dtCrowdAgentParams ap;
        std::memset(&ap, 0, sizeof(ap));
        ap.radius = Mathf::Clamp(std::isfinite(p.radius) ? p.radius : 0.5f, 0.05f, kMaxAgentRadius);
        ap.height = std::isfinite(p.height) && p.height > 0 ? p.height : 2.0f;
        ap.maxAcceleration = std::isfinite(p.acceleration) ? std::max(0.0f, p.acceleration) : 8.0f;
        const float speed = std::isfinite(p.speed) ? std::max(0.0f, p.speed) : 3.5f;
        ap.maxSpeed = std::min(speed, speedCap);
        ap.collisionQueryRange = ap.radius * 12;
        ap.pathOptimizationRange = ap.radius * 30;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (p.avoidOthers) ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        ap.obstacleAvoidanceType = 0;
        ap.queryFilterType = 0;
        return ap;
    }

    // Walking distance left, summed from the agent through the corners of its corridor: corners 3
    // and then 4 apart give 7. If the corner list stops short of the end, the rest is added as a
    // straight line, so a long winding path may come out too short.
    float Remaining(int id) const {
        dtCrowdAgent* ag = crowd->getEditableAgent(id);
        if (!ag || ag->corridor.getPathCount() == 0) return 0;
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, mesh.query, &mesh.filter);
        if (n == 0) return Dist(ag->npos, ag->corridor.getTarget());
        float d = 0;
        const float* prev = ag->npos;
        for (int i = 0; i < n; ++i) {
            d += Dist(prev, &verts[i * 3]);
            prev = &verts[i * 3];
        }
        if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) d += Dist(prev, ag->corridor.getTarget());
        return d;
    }

    void RequestTarget(int id) {
        Agent& a = agents[id];
        crowd->requestMoveTarget(id, a.targetRef, &a.destination.x);
    }

    // Replaces the move target by a zero velocity, so the target state is no longer VALID. Walking
    // on takes a new RequestTarget.
    void Halt(int id) {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(id, zero);
    }
};

// If the mesh is not built or the crowd fails to start, crowd stays null and agents empty: Add
// reports an error and the other calls do nothing.
NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents) : impl_(std::make_unique<Impl>(*mesh.impl())) {
    if (!mesh.IsBuilt()) return;
    impl_->crowd = dtAllocCrowd();
    if (!impl_->crowd || !impl_->crowd->init(maxAgents, kMaxAgentRadius, mesh.impl()->mesh)) {
        dtFreeCrowd(impl_->crowd);
        impl_->crowd = nullptr;
        Log::Error("Navigation agents cannot move: the crowd could not be set up.");
        return;
    }
    impl_->agents.resize(maxAgents);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(impl_->crowd); }

int NavCrowd::Add(const std::string& name, const Vec3& position, const NavAgentParams& params) {
    if (!impl_->crowd) {
        Log::Error("NavAgent on '" + name + "' has no navigation mesh to walk on.");
        return -1;
    }
    dtPolyRef ref;
    Vec3 p;
    if (!impl_->mesh.Nearest(position, kPlaceExtents, ref, p)) {
        Log::Error("NavAgent on '" + name + "' is not close enough to the navigation mesh.");
        return -1;
    }
    const dtCrowdAgentParams ap = impl_->ToDetour(params, std::numeric_limits<float>::max());
    const int id = impl_->crowd->addAgent(&p.x, &ap);
    if (id < 0) {
        Log::Error("NavAgent on '" + name + "' cannot join: too many agents.");
        return -1;
    }
    // Slots are reused, so the record is wiped before it is filled.
    Impl::Agent& a = impl_->agents[id];
    a = Impl::Agent();
    a.used = true;
    a.name = name;
    a.params = params;
    return id;
}

void NavCrowd::Remove(int id) {
    if (!impl_->Valid(id)) return;
    impl_->crowd->removeAgent(id);
    impl_->agents[id] = Impl::Agent();
}

// Lifts any braking cap; the next Update sets it again before the crowd moves.
void NavCrowd::SetParams(int id, const NavAgentParams& params) {
    if (!impl_->Valid(id)) return;
    impl_->agents[id].params = params;
    const dtCrowdAgentParams ap = impl_->ToDetour(params, std::numeric_limits<float>::max());
    impl_->crowd->updateAgentParameters(id, &ap);
}

bool NavCrowd::SetDestination(int id, const Vec3& target) {
    if (!impl_->Valid(id) || !IsFinite(target)) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
    dtPolyRef endRef;
    Vec3 end;
    if (!impl_->mesh.Nearest(target, kTargetExtents, endRef, end)) return false;

    Impl::Agent& a = impl_->agents[id];
    // Chasers set the same destination every frame; asking again would only
    // restart the path search (and wake an agent that has arrived).
    if (a.hasDestination && a.askedRef == endRef && glm::length(a.asked - end) < 0.01f) return true;
    const bool samePoly = a.hasDestination && a.askedRef == endRef;
    // Repeats are compared with this point, not with destination: a cut destination differs from
    // the request and would make every repeat look new.
    a.asked = end;
    a.askedRef = endRef;

    // An unreachable destination in the same polygon as before: the agent
    // already walks to the nearest point it can reach.
    if (samePoly && !a.complete) return true;

    // Cut an unreachable destination to the nearest point the agent can
    // reach, so that it walks there and stays instead of replanning forever.
    // Reachability only changes when the destination moves to another polygon.
    dtPolyRef path[kMaxPathPolys];
    // Stays 0 when the search is skipped or finds nothing, and the destination then counts as
    // reachable. For the same polygon that holds because the earlier answer was complete.
    int n = 0;
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!samePoly && startRef)
        impl_->mesh.query->findPath(startRef, endRef, ag->npos, &end.x, &impl_->mesh.filter, path, &n, kMaxPathPolys);
    a.complete = true;
    // For an unreachable end, findPath returns a path to the polygon it found nearest. If the mesh
    // stops at x = 6 and the target is at x = 10 across a gap, the agent is sent to the edge near
    // 6 and complete becomes false.
    if (n > 0 && path[n - 1] != endRef) {
        Vec3 closest = end;
        impl_->mesh.query->closestPointOnPoly(path[n - 1], &end.x, &closest.x, nullptr);
        endRef = path[n - 1];
        end = closest;
        a.complete = false;
    }
    a.hasDestination = true;
    a.arrived = false;
    a.destination = end;
    a.targetRef = endRef;
    // A stopped agent only stores the destination, and SetStopped requests it on resume. Otherwise
    // the speed cap is lifted first: braking for the previous destination may have left it as low
    // as 0.2, and Update sets no new cap until the path is ready.
    if (!a.stopped) {
        const dtCrowdAgentParams ap = impl_->ToDetour(a.params, std::numeric_limits<float>::max());
        impl_->crowd->updateAgentParameters(id, &ap);
        impl_->RequestTarget(id);
    }
    return true;
}

void NavCrowd::SetStopped(int id, bool stopped) {
    if (!impl_->Valid(id)) return;
    Impl::Agent& a = impl_->agents[id];
    if (a.stopped == stopped) return;
    a.stopped = stopped;
    if (stopped) impl_->Halt(id);
    else if (a.hasDestination && !a.arrived) impl_->RequestTarget(id);
}

// The stopped flag is kept. Halt comes last because resetMoveTarget would clear its velocity
// request.
void NavCrowd::ResetPath(int id) {
    if (!impl_->Valid(id)) return;
    Impl::Agent& a = impl_->agents[id];
    a.hasDestination = false;
    a.arrived = false;
    impl_->crowd->resetMoveTarget(id);
    impl_->Halt(id);
}

// Resets the Detour agent in place rather than removing and adding it, so id, parameters and
// destination survive. Corridor, boundary, neighbours and velocities describe the old place and
// must all go. With no mesh near the position, it returns false and changes nothing.
bool NavCrowd::Warp(int id, const Vec3& position) {
    if (!impl_->Valid(id)) return false;
    dtPolyRef ref;
    Vec3 p;
    if (!impl_->mesh.Nearest(position, kPlaceExtents, ref, p)) return false;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(id);
    ag->corridor.reset(ref, &p.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, &p.x);
    ag->desiredSpeed = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    Impl::Agent& a = impl_->agents[id];
    // The reset corridor holds one polygon, so the route must be searched again. A stopped agent
    // gets it on resume; an arrived one stays where it was put.
    if (a.hasDestination && !a.stopped && !a.arrived) impl_->RequestTarget(id);
    return true;
}

void NavCrowd::Update(float dt) {
    if (!impl_->crowd || !(dt > 0) || !std::isfinite(dt)) return;
    // Brake ahead of the stopping distance: cap each agent's speed so that
    // its acceleration can stop it there.
    for (int id = 0; id < static_cast<int>(impl_->agents.size()); ++id) {
        Impl::Agent& a = impl_->agents[id];
        if (!a.used || !a.hasDestination || a.stopped || a.arrived) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
        // Paths are found over several updates; until then the corridor does not lead to the new
        // target and its length means nothing here.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const float left = impl_->Remaining(id) - std::max(a.params.stoppingDistance, 0.0f);
        // Speed from which the acceleration can stop within the distance left, v = sqrt(2ad). With
        // acceleration 8, 4 units left allow speed 8, and 0.25 units allow 2. The floor of 0.2
        // below keeps the agent creeping, so that it does get within the arrival distance.
        const float cap = std::sqrt(2 * std::max(a.params.acceleration, 0.1f) * std::max(left, 0.0f));
        const dtCrowdAgentParams ap = impl_->ToDetour(a.params, std::max(cap, 0.2f));
        impl_->crowd->updateAgentParameters(id, &ap);
    }
    impl_->crowd->update(dt, nullptr);
    for (int id = 0; id < static_cast<int>(impl_->agents.size()); ++id) {
        Impl::Agent& a = impl_->agents[id];
        if (!a.used || !a.hasDestination || a.stopped || a.arrived) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        // Measured after the step. A stopping distance of 0 counts as 0.05, one of 1.5 stays 1.5.
        // Once set, arrived holds until a new destination or ResetPath.
        if (impl_->Remaining(id) <= std::max(a.params.stoppingDistance, kArriveEpsilon)) {
            a.arrived = true;
            impl_->Halt(id);
        }
    }
}

NavAgentState NavCrowd::State(int id) const {
    NavAgentState s;
    if (!impl_->Valid(id)) return s;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(id);
    const Impl::Agent& a = impl_->agents[id];
    s.onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
    s.position = Vec3(ag->npos[0], ag->npos[1], ag->npos[2]);
    s.velocity = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
    s.isStopped = a.stopped;
    s.destination = a.hasDestination ? a.destination : s.position;
    const int t = ag->targetState;
    s.pathPending = a.hasDestination && !a.stopped && !a.arrived &&
                    (t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                     t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
    // A halted agent's target state is a velocity, not a failure, so stopped and arrived agents
    // still report their path.
    s.hasPath = a.hasDestination && !s.pathPending && t != DT_CROWDAGENT_TARGET_FAILED &&
                ag->corridor.getPathCount() > 0;
    s.pathComplete = s.hasPath && a.complete;
    // Infinity keeps a test against the stopping distance from passing while the path is being
    // searched. Without a path the distance stays 0, so callers should check hasPath too.
    if (s.pathPending) s.remainingDistance = std::numeric_limits<float>::infinity();
    else if (s.hasPath) s.remainingDistance = impl_->Remaining(id);
    return s;
}

int NavCrowd::AgentCount() const {
    int n = 0;
    for (const auto& a : impl_->agents) n += a.used ? 1 : 0;
    return n;
}

}  // namespace eng::detail
