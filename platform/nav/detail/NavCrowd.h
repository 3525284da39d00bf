#pragma once
// Agents on one navigation mesh, steered by DetourCrowd, with the agent
// behaviour the game expects on top: stopping distance, stop and resume,
// path state, and unreachable destinations cut to the nearest reachable point.
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class NavMesh;
}

namespace eng::detail {

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool avoidOthers = true;
};

struct NavAgentState {
    bool onMesh = false;
    bool hasPath = false;
    bool pathPending = false;
    bool isStopped = false;
    bool pathComplete = false;  // the path reaches the destination itself
    float remainingDistance = 0;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 destination{0, 0, 0};
};

class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, int maxAgents = 64);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // -1 (and one console error naming `name`) when off the mesh or the crowd is full.
    int Add(const std::string& name, const Vec3& position, const NavAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const NavAgentParams& params);
    bool SetDestination(int id, const Vec3& target);
    void SetStopped(int id, bool stopped);
    void ResetPath(int id);
    bool Warp(int id, const Vec3& position);
    void Update(float dt);
    NavAgentState State(int id) const;
    int AgentCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::detail
