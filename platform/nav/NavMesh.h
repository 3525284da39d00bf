#pragma once
// The walkable surface of a level, built from its static geometry. Agents
// (NavAgent) move along it; game code may also ask for paths and nearest
// points directly.
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

struct dtNavMeshParams;

namespace eng {

namespace detail {
class NavCrowd;
}

struct NavMeshSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentHeight = 2.0f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // World-space triangles (three indices each). A level larger than 256
    // cells on a side is built in tiles. Meshes are cached in the data folder
    // (cache/nav), keyed by HashGeometry: geometry and settings seen before
    // load instead of building, and a changed level builds afresh. A damaged
    // cache file is built again (one console warning). False with one console
    // error when the input is unusable or nothing is walkable.
    bool Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& settings = {});
    void Clear();
    bool IsBuilt() const;
    const NavMeshSettings& settings() const;
    uint64_t geometryHash() const;
    static uint64_t HashGeometry(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                 const NavMeshSettings& settings);

    // The nearest point on the mesh within `maxDistance` of `position`.
    bool SamplePosition(const Vec3& position, float maxDistance, Vec3& result) const;
    // Corner points of the path from `from` to the reachable point nearest
    // `to`; `complete` is false when `to` itself cannot be reached.
    bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool& complete) const;

    // Polygon outlines as pairs of points, for the debug view.
    void AppendDebugLines(std::vector<Vec3>& lines) const;
    int polygonCount() const;
    int tileCount() const;
    // The last Build read the mesh from the cache instead of building it.
    bool loadedFromCache() const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    bool Load(const ::dtNavMeshParams& params, const std::vector<std::vector<unsigned char>>& tiles);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
