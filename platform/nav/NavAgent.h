#pragma once
// Walks its object over the navigation mesh to a destination, steering round
// other agents. An unreachable destination is cut to the nearest point the
// agent can reach; it walks there and waits.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class NavigationSystem;

class NavAgent : public Component {
public:
    // Design-time fields; changes take effect on the next frame.
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's pivot above the mesh
    bool updatePosition = true;
    bool updateRotation = true;

    // False when the agent is off the mesh or the point is nowhere near it.
    bool SetDestination(const Vec3& target);
    // The destination as the agent understood it (on the mesh, possibly cut short).
    Vec3 destination() const;
    bool isStopped() const;
    void SetIsStopped(bool stopped);
    void Stop() { SetIsStopped(true); }
    void Resume() { SetIsStopped(false); }
    void ResetPath();
    bool Warp(const Vec3& position);

    bool hasPath() const;
    bool pathPending() const;
    // Along the path; infinity while the path is being computed.
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    int id_ = -1;
    bool wantsDestination_ = false;
    Vec3 wantedDestination_{0, 0, 0};
    bool wantsStopped_ = false;
};

}  // namespace eng
