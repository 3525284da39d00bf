#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/nav/detail/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <list>
#include <utility>

namespace eng {
namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr size_t kCacheEntries = 4;

// Built meshes by geometry hash, so that loading the same level again skips
// the voxel build.
std::list<std::pair<uint64_t, std::vector<unsigned char>>>& Cache() {
    static std::list<std::pair<uint64_t, std::vector<unsigned char>>> cache;
    return cache;
}

void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;  // FNV-1a
    }
}

// Recast's helpers free their structures through these holders on every path out.
struct RecastBuild {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

bool Fail(const char* why) {
    Log::Error(std::string("Navigation mesh not built: ") + why + ".");
    return false;
}

bool BuildData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& s,
               std::vector<unsigned char>& out) {
    rcContext ctx(false);
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);
    const float* verts = &vertices[0].x;

    // Triangles wound either way count: level meshes do not agree on a winding.
    std::vector<int> tris(indices.begin(), indices.end());
    for (int i = 0; i < nt; ++i) {
        const Vec3& a = vertices[tris[i * 3]];
        const Vec3& b = vertices[tris[i * 3 + 1]];
        const Vec3& c = vertices[tris[i * 3 + 2]];
        if (glm::cross(b - a, c - a).y < 0) std::swap(tris[i * 3 + 1], tris[i * 3 + 2]);
    }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("the geometry has no extent");
    if (static_cast<long long>(cfg.width) * cfg.height > 4096ll * 4096ll) return Fail("the geometry is too large");

    RecastBuild b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory");
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *b.solid, cfg.walkableClimb))
        return Fail("the triangles could not be rasterised");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
        return Fail("the height field could not be compacted");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return Fail("erosion failed");
    if (!rcBuildDistanceField(&ctx, *b.chf)) return Fail("the distance field failed");
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions failed");
    b.contours = rcAllocContourSet();
    if (!b.contours || !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return Fail("contours failed");
    b.poly = rcAllocPolyMesh();
    if (!b.poly || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly)) return Fail("polygons failed");
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail ||
        !rcBuildPolyMeshDetail(&ctx, *b.poly, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
        return Fail("the detail mesh failed");
    if (b.poly->npolys == 0) return Fail("nothing in the geometry is walkable");
    if (b.poly->nverts >= 0xffff) return Fail("the mesh has too many vertices");
    for (int i = 0; i < b.poly->npolys; ++i) b.poly->flags[i] = b.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = b.poly->verts;
    params.vertCount = b.poly->nverts;
    params.polys = b.poly->polys;
    params.polyAreas = b.poly->areas;
    params.polyFlags = b.poly->flags;
    params.polyCount = b.poly->npolys;
    params.nvp = b.poly->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, b.poly->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, b.poly->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("Detour refused the polygons");
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

bool NavMesh::Impl::Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref, Vec3& point) const {
    ref = 0;
    if (!query || !IsFinite(p)) return false;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref) return false;
    point = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

uint64_t NavMesh::HashGeometry(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                               const NavMeshSettings& settings) {
    uint64_t h = 14695981039346656037ull;
    HashBytes(h, &settings, sizeof(settings));
    if (!vertices.empty()) HashBytes(h, vertices.data(), vertices.size() * sizeof(Vec3));
    if (!indices.empty()) HashBytes(h, indices.data(), indices.size() * sizeof(int));
    return h;
}

bool NavMesh::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    const NavMeshSettings& settings) {
    Clear();
    const NavMeshSettings& s = settings;
    const bool settingsOk = s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentHeight > 0 && s.agentRadius >= 0 &&
                            s.agentMaxClimb >= 0 && s.agentMaxSlope > 0 && s.agentMaxSlope < 90 &&
                            std::isfinite(s.cellSize + s.cellHeight + s.agentHeight + s.agentRadius +
                                          s.agentMaxClimb + s.agentMaxSlope);
    if (!settingsOk) return Fail("its settings are out of range");
    if (vertices.empty() || indices.size() < 3) return Fail("there is no static geometry");
    if (indices.size() % 3 != 0) return Fail("the index count is not a multiple of 3");
    for (const Vec3& v : vertices)
        if (!IsFinite(v)) return Fail("a vertex is not a number");
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return Fail("an index is past the vertices");

    const uint64_t hash = HashGeometry(vertices, indices, settings);
    std::vector<unsigned char> data;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->first == hash) {
            data = it->second;
            cache.splice(cache.begin(), cache, it);
            break;
        }
    if (data.empty()) {
        if (!BuildData(vertices, indices, settings, data)) return false;
        cache.emplace_front(hash, data);
        if (cache.size() > kCacheEntries) cache.pop_back();
    }

    auto* blob = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(blob, data.data(), data.size());
    impl_->mesh = dtAllocNavMesh();
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(blob, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        if (!impl_->mesh) dtFree(blob);
        impl_->Reset();
        return Fail("Detour could not load the polygons");
    }
    impl_->query = dtAllocNavMeshQuery();
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, kQueryNodes))) {
        impl_->Reset();
        return Fail("out of memory");
    }
    impl_->settings = settings;
    impl_->hash = hash;
    const dtNavMesh* m = impl_->mesh;
    const dtMeshTile* tile = m->getTile(0);
    impl_->polygons = tile && tile->header ? tile->header->polyCount : 0;
    return true;
}

void NavMesh::Clear() { impl_->Reset(); }
bool NavMesh::IsBuilt() const { return impl_->mesh != nullptr; }
const NavMeshSettings& NavMesh::settings() const { return impl_->settings; }
uint64_t NavMesh::geometryHash() const { return impl_->hash; }
int NavMesh::polygonCount() const { return impl_->polygons; }

bool NavMesh::SamplePosition(const Vec3& position, float maxDistance, Vec3& result) const {
    if (!IsBuilt() || !IsFinite(position) || !(maxDistance > 0)) return false;
    const float d = std::min(maxDistance, 1000.0f);
    dtPolyRef ref;
    Vec3 p;
    if (!impl_->Nearest(position, Vec3(d), ref, p)) return false;
    if (glm::length(p - position) > maxDistance) return false;
    result = p;
    return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool& complete) const {
    corners.clear();
    complete = false;
    if (!IsBuilt()) return false;
    const Vec3 ext(2, 4, 2);
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!impl_->Nearest(from, ext, startRef, start) || !impl_->Nearest(to, ext, endRef, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    const dtStatus st = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    Vec3 target = end;
    complete = path[n - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (path[n - 1] != endRef) impl_->query->closestPointOnPoly(path[n - 1], &end.x, &target.x, nullptr);
    float straight[kMaxPathPolys * 3];
    int count = 0;
    impl_->query->findStraightPath(&start.x, &target.x, path, n, straight, nullptr, nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

void NavMesh::AppendDebugLines(std::vector<Vec3>& lines) const {
    if (!IsBuilt()) return;
    const dtNavMesh* m = impl_->mesh;
    for (int t = 0; t < m->getMaxTiles(); ++t) {
        const dtMeshTile* tile = m->getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            for (int j = 0; j < p.vertCount; ++j) {
                const float* a = &tile->verts[p.verts[j] * 3];
                const float* b = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                lines.emplace_back(a[0], a[1], a[2]);
                lines.emplace_back(b[0], b[1], b[2]);
            }
        }
    }
}

}  // namespace eng
