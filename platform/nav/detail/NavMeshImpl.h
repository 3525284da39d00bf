#pragma once
// The Detour side of NavMesh; only the navigation library's .cpp files see it.
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace eng {

struct NavMesh::Impl {
    NavMeshSettings settings;
    uint64_t hash = 0;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    int tiles = 0;
    bool fromCache = false;

    ~Impl() { Reset(); }
    void Reset() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
        tiles = 0;
        hash = 0;
        fromCache = false;
    }
    // Nearest polygon and point within a box of the given half extents.
    bool Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref, Vec3& point) const;
};

}  // namespace eng
