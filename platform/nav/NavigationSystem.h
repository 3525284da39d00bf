#pragma once
// Navigation for one world: builds the mesh from the static colliders when a
// scene has loaded and moves the agents every frame (after the frame steps,
// with the animation stage, so that destinations set this frame count).
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMesh.h"

#include <memory>
#include <vector>

namespace eng {

class NavAgent;

namespace detail {
class NavCrowd;
struct NavAgentState;
}  // namespace detail

class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;

    int Order() const override { return -50; }
    void OnSceneLoaded(World& world) override;
    void OnSceneUnloading(World& world) override;
    void Animate(World& world, float dt) override;

    // Builds the mesh from the world's static solid colliders now. False
    // (without a console line) when there is nothing to build from.
    bool Rebuild(World& world, const NavMeshSettings& settings = {});
    const NavMesh& mesh() const { return mesh_; }
    // Polygon outlines as pairs of points, for the debug view.
    void AppendDebugLines(std::vector<Vec3>& lines) const { mesh_.AppendDebugLines(lines); }

    // Called by NavAgent.
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    detail::NavCrowd* crowd() const { return crowd_.get(); }
    detail::NavAgentState State(const NavAgent& agent) const;

private:
    struct Entry;
    void Place(Entry& e);
    void DropCrowd();

    NavMesh mesh_;
    std::unique_ptr<detail::NavCrowd> crowd_;
    std::vector<std::unique_ptr<Entry>> agents_;
};

}  // namespace eng
