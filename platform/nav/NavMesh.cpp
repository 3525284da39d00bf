/*
 * Turns level triangles into a Detour navigation mesh and answers position and path queries on it.
 * Build checks its input, hashes it and looks for a cached mesh under that hash; failing that,
 * BuildData runs Recast over one tile or a grid of tiles and the result is written back to the
 * cache. Either way the tiles go through Load, which creates the Detour mesh and its query object
 * in impl_. A failed step leaves the mesh empty, not half built. Queries snap their points to the
 * nearest polygon first.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/CacheFile.h"
#include "platform/core/Log.h"
#include "platform/nav/detail/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace eng {
namespace {

constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkFlag = 1;
// The search's node pool and the longest polygon path. A route that needs more is cut short, and
// CalculatePath reports it as not complete.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
// A level wider than this many cells on a side is built in tiles of this size.
constexpr int kTileCells = 256;
constexpr int kMaxTiles = 4096;  // 12 bits of a polygon reference; 10 are left for polygons
// Cache files: moves on whenever the build below makes different polygons.
constexpr uint32_t kCacheKind = 0x4d56414e;  // "NAVM"
// Raise the 2 when the build changes; a new Detour format moves the version by itself, and the two
// do not collide while Detour's number stays below 100.
constexpr uint32_t kCacheVersion = 100 * 2 + DT_NAVMESH_VERSION;
constexpr size_t kCacheFilesKept = 8;

// Carries on from the value already in h, so several blocks chain into one hash and their order
// matters.
void HashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;  // FNV-1a
    }
}

// Recast's helpers free their structures through these holders on every path out.
struct RecastBuild {
    // Filled from top to bottom as BuildTile advances. A null entry is a stage not reached, which
    // Recast's free functions accept.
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

// Returns false in every case, so a caller can log and leave in one statement.
bool Fail(const char* why) {
    Log::Error(std::string("Navigation mesh not built: ") + why + ".");
    return false;
}

// The built mesh as it is cached: Detour's parameters and one blob per tile.
struct NavData {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;
};

struct Grid {
    // Bounds and cell counts are not set here, because BuildTile works them out per tile.
    rcConfig base;  // settings shared by every tile
    float bmin[3], bmax[3];
    int tileCells = 0;  // 0: one tile over the whole level
    int tilesX = 1, tilesZ = 1;
};

bool PlanGrid(const std::vector<Vec3>& vertices, const NavMeshSettings& s, Grid& g) {
    rcConfig& cfg = g.base;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded so that the agent comes out no smaller and no more able than asked. With cells of
    // 0.25, a height of 1.8 becomes 8 cells (7.2 up), a climb of 0.4 becomes 1 (1.6 down) and a
    // radius of 0.6 becomes 3 (2.4 up).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, not world units: with cells of 0.25, 64 cells are 4 square units
    // and 400 are 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(&vertices[0].x, static_cast<int>(vertices.size()), g.bmin, g.bmax);
    int width = 0, height = 0;
    rcCalcGridSize(g.bmin, g.bmax, cfg.cs, &width, &height);
    if (width <= 0 || height <= 0) return Fail("the geometry has no extent");
    // tileCells stays 0 here, which BuildTile and BuildData read as one tile without a border.
    if (width <= kTileCells && height <= kTileCells) return true;
    g.tileCells = kTileCells;
    // Rounds up so that a part tile at the far edge is covered: 600 cells give (600 + 255) / 256 =
    // 3 tiles.
    g.tilesX = (width + kTileCells - 1) / kTileCells;
    g.tilesZ = (height + kTileCells - 1) / kTileCells;
    // Widened before multiplying, since the product of two large tile counts could overflow an
    // int.
    if (static_cast<long long>(g.tilesX) * g.tilesZ > kMaxTiles) return Fail("the geometry is too large");
    return true;
}

// One tile's polygons; an empty `out` when nothing in the tile is walkable.
bool BuildTile(const std::vector<Vec3>& vertices, const std::vector<int>& tris, const NavMeshSettings& s,
               const Grid& g, int tx, int tz, std::vector<unsigned char>& out) {
    out.clear();
    rcContext ctx(false);
    rcConfig cfg = g.base;
    const float* verts = &vertices[0].x;
    const int nv = static_cast<int>(vertices.size());
    // The height range stays that of the whole level; a tile narrows x and z.
    std::memcpy(cfg.bmin, g.bmin, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, g.bmax, sizeof(cfg.bmax));
    if (g.tileCells > 0) {
        // A border of cells around the tile, so that its edges are built as
        // if the neighbours were there and the tiles join up.
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.tileSize = g.tileCells;
        const float tileWidth = g.tileCells * cfg.cs, border = cfg.borderSize * cfg.cs;
        cfg.bmin[0] = g.bmin[0] + tx * tileWidth - border;
        cfg.bmin[2] = g.bmin[2] + tz * tileWidth - border;
        cfg.bmax[0] = g.bmin[0] + (tx + 1) * tileWidth + border;
        cfg.bmax[2] = g.bmin[2] + (tz + 1) * tileWidth + border;
        // Set directly, so tiles do not differ by a cell through rounding: a radius of 2 cells
        // gives a border of 5 and 256 + 10 = 266 cells a side.
        cfg.width = cfg.height = g.tileCells + cfg.borderSize * 2;
    } else {
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    }

    // The triangles that reach into this tile.
    std::vector<int> mine;
    if (g.tileCells > 0) {
        mine.reserve(tris.size() / static_cast<size_t>(g.tilesX * g.tilesZ) + 64);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec3 &a = vertices[tris[i]], &b = vertices[tris[i + 1]], &c = vertices[tris[i + 2]];
            // Compares bounding boxes against the tile with its border, so a triangle near a seam
            // is taken by the tiles on both sides. The test may let in a triangle that misses the
            // tile, which costs time but does not change the result.
            if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
                std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
                continue;
            mine.insert(mine.end(), {tris[i], tris[i + 1], tris[i + 2]});
        }
        // An empty tile is a success; out stays empty and BuildData leaves the tile out.
        if (mine.empty()) return true;
    }
    const std::vector<int>& use = g.tileCells > 0 ? mine : tris;
    const int nt = static_cast<int>(use.size() / 3);

    RecastBuild b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory");
    // Triangles start as not walkable, and those within the slope limit are marked. The test wants
    // normals that point up, which is why BuildData has evened out the windings. Steep triangles
    // are still rasterised below, so they block the way.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, use.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, use.data(), areas.data(), nt, *b.solid, cfg.walkableClimb))
        return Fail("the triangles could not be rasterised");
    // The order counts: the first filter makes low obstacles walkable again and would undo the
    // ledge filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!b.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf))
        return Fail("the height field could not be compacted");
    // Pulls the walkable area back from walls and drops by the agent's radius, so that paths can
    // treat the agent as a point. It has to come before the regions, which are cut from what is
    // left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return Fail("erosion failed");
    // rcBuildRegions grows its regions from this field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return Fail("the distance field failed");
    if (!rcBuildRegions(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("regions failed");
    b.contours = rcAllocContourSet();
    if (!b.contours || !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours))
        return Fail("contours failed");
    b.poly = rcAllocPolyMesh();
    if (!b.poly || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly)) return Fail("polygons failed");
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail ||
        !rcBuildPolyMeshDetail(&ctx, *b.poly, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail))
        return Fail("the detail mesh failed");
    // Also a success with nothing in out: the tile had triangles, but nowhere to stand.
    if (b.poly->npolys == 0) return true;
    // Detour stores vertex indices in 16 bits. Tested here so that the log names the cause.
    if (b.poly->nverts >= 0xffff) return Fail("the mesh has too many vertices");
    // Detour's query filter passes a polygon when it shares a flag bit with the filter, so a
    // polygon left at 0 cannot be walked on.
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
    // Detour takes these in world units, so they come from the settings and not from the cell
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // Detour calls the second grid axis y, but it runs along the world's z.
    params.tileX = tx;
    params.tileY = tz;
    // Taken from the polygon mesh and not from cfg, because Recast has already removed the border
    // from these bounds. With the border left in, neighbouring tiles would overlap and not join.
    std::memcpy(params.bmin, b.poly->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, b.poly->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("Detour refused the polygons");
    // Copied into a vector so the blob can be cached and loaded alike; Detour's own buffer is then
    // freed with Detour's allocator.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

bool BuildData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& s,
               NavData& out) {
    // Triangles wound either way count: level meshes do not agree on a winding.
    std::vector<int> tris(indices.begin(), indices.end());
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec3& a = vertices[tris[i]];
        const Vec3& b = vertices[tris[i + 1]];
        const Vec3& c = vertices[tris[i + 2]];
        // A triangle facing down is turned over. For a (0,0,0), b (1,0,0), c (0,0,1) the cross
        // product's y is -1, so b and c change places. Slope alone then decides what is walkable.
        if (glm::cross(b - a, c - a).y < 0) std::swap(tris[i + 1], tris[i + 2]);
    }
    Grid g;
    if (!PlanGrid(vertices, s, g)) return false;
    // out may still hold what Unpack read from a damaged cache file; the tiles go here and the
    // parameters are overwritten further down.
    out.tiles.clear();
    int polysPerTile = 0;
    for (int tz = 0; tz < g.tilesZ; ++tz)
        for (int tx = 0; tx < g.tilesX; ++tx) {
            std::vector<unsigned char> tile;
            if (!BuildTile(vertices, tris, s, g, tx, tz, tile)) return false;
            if (tile.empty()) continue;
            const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
            // The fullest tile matters because the limit on polygons is per tile.
            polysPerTile = std::max(polysPerTile, header->polyCount);
            out.tiles.push_back(std::move(tile));
        }
    if (out.tiles.empty()) return Fail("nothing in the geometry is walkable");
    dtNavMeshParams& p = out.params;
    std::memset(&p, 0, sizeof(p));
    if (g.tileCells > 0) {
        // The origin and tile size must be those BuildTile used, since Detour finds a tile from a
        // position by dividing by them.
        std::memcpy(p.orig, g.bmin, sizeof(p.orig));
        p.tileWidth = p.tileHeight = g.tileCells * g.base.cs;
        // Tile and polygon numbers share 22 bits of a 32-bit reference, so the tile count is
        // rounded up to a power of two. 6 tiles become 8, which takes 3 bits and leaves 19, or
        // 524288 polygons a tile; 4096 tiles leave 1024.
        int tiles = 1;
        while (tiles < g.tilesX * g.tilesZ) tiles *= 2;
        int tileBits = 0;
        while ((1 << tileBits) < tiles) ++tileBits;
        p.maxTiles = tiles;
        p.maxPolys = 1 << (22 - tileBits);
        if (polysPerTile > p.maxPolys) return Fail("a tile has too many polygons");
    } else {
        // The single tile sits at grid place (0, 0), so its own bounds serve as origin and tile
        // size.
        const auto* header = reinterpret_cast<const dtMeshHeader*>(out.tiles[0].data());
        std::memcpy(p.orig, header->bmin, sizeof(p.orig));
        p.tileWidth = header->bmax[0] - header->bmin[0];
        p.tileHeight = header->bmax[2] - header->bmin[2];
        p.maxTiles = 1;
        p.maxPolys = header->polyCount;
    }
    return true;
}

// Layout: tile count, parameters, then size and bytes per tile. Two tiles of 1000 and 1200 bytes
// give 4 + 28 + 1004 + 1204 = 2240 bytes. The values are raw memory, so a change to the layout
// needs a new kCacheVersion.
std::vector<uint8_t> Pack(const NavData& d) {
    std::vector<uint8_t> out;
    auto put = [&](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    };
    const uint32_t count = static_cast<uint32_t>(d.tiles.size());
    put(&count, sizeof count);
    put(&d.params, sizeof d.params);
    for (const auto& t : d.tiles) {
        const uint32_t size = static_cast<uint32_t>(t.size());
        put(&size, sizeof size);
        put(t.data(), t.size());
    }
    return out;
}

// The checksum has vouched for the bytes; this checks that they also have
// the shape Detour expects, so a file from a faulty writer is rebuilt too.
bool Unpack(const std::vector<uint8_t>& in, NavData& d) {
    size_t at = 0;
    auto get = [&](void* data, size_t size) {
        // at does not pass in.size(), so the subtraction cannot wrap; adding size to at instead
        // could overflow.
        if (in.size() - at < size) return false;
        std::memcpy(data, in.data() + at, size);
        at += size;
        return true;
    };
    uint32_t count = 0;
    // The count is bounded before it sizes a vector, so a wrong number cannot ask for a huge
    // allocation.
    if (!get(&count, sizeof count) || count == 0 || count > static_cast<uint32_t>(kMaxTiles)) return false;
    if (!get(&d.params, sizeof d.params) || d.params.maxTiles < static_cast<int>(count)) return false;
    d.tiles.assign(count, {});
    for (auto& t : d.tiles) {
        uint32_t size = 0;
        // At least a header's worth of bytes is required, because the header is read straight from
        // the blob below.
        if (!get(&size, sizeof size) || size < sizeof(dtMeshHeader) || in.size() - at < size) return false;
        t.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        const auto* h = reinterpret_cast<const dtMeshHeader*>(t.data());
        if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) return false;
    }
    // Bytes left over mean the sizes did not add up, so the file is refused as well.
    return at == in.size();
}

// 16 hex digits with leading zeros, so names have one length; PruneCache finds the files again by
// the .nav ending.
std::string HexName(uint64_t hash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.nav", static_cast<unsigned long long>(hash));
    return name;
}

// Levels change while they are made; old meshes should not pile up.
void PruneCache(const std::filesystem::path& folder) {
    // Errors are collected here and dropped: a folder that cannot be read gives an empty list, and
    // a file that cannot be removed stays.
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".nav") files.emplace_back(e.last_write_time(ec), e.path());
    if (files.size() <= kCacheFilesKept) return;
    // Newest first by time of writing. Loading a mesh does not touch its file, so one that is used
    // often can still age out.
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t i = kCacheFilesKept; i < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}

}  // namespace

// Detour reports success with a reference of 0 when no polygon lies in the box, so both are
// tested. point is written on success alone. Passing &p.x relies on a Vec3 being three floats in a
// row.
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

// Hashes the raw bytes in the order given, so the same level with its vertices or triangles listed
// in another order counts as new geometry.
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
    // The old mesh goes before the checks, so a refused Build leaves no mesh and not the previous
    // one.
    Clear();
    const NavMeshSettings& s = settings;
    // Comparisons with a NaN are false, so they refuse it; the sum is there to catch infinities,
    // which would pass the lower bounds.
    const bool settingsOk = s.cellSize > 0.01f && s.cellHeight > 0.01f && s.agentHeight > 0 && s.agentRadius >= 0 &&
                            s.agentMaxClimb >= 0 && s.agentMaxSlope > 0 && s.agentMaxSlope < 90 &&
                            std::isfinite(s.cellSize + s.cellHeight + s.agentHeight + s.agentRadius +
                                          s.agentMaxClimb + s.agentMaxSlope);
    if (!settingsOk) return Fail("its settings are out of range");
    if (vertices.empty() || indices.size() < 3) return Fail("there is no static geometry");
    if (indices.size() % 3 != 0) return Fail("the index count is not a multiple of 3");
    for (const Vec3& v : vertices)
        if (!IsFinite(v)) return Fail("a vertex is not a number");
    // From here on the code uses indices on vertices without checking, so a wrong one must be
    // stopped here.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return Fail("an index is past the vertices");

    const uint64_t hash = HashGeometry(vertices, indices, settings);
    const auto file = CacheFile::Path("nav", HexName(hash));
    NavData data;
    bool cached = false;
    if (file) {
        std::vector<uint8_t> bytes;
        const auto read = CacheFile::Read(*file, kCacheKind, kCacheVersion, bytes);
        // A cached mesh counts once Detour has taken it as well; if any of the three steps fails,
        // the mesh is built from the geometry.
        cached = read == CacheFile::ReadResult::Ok && Unpack(bytes, data) && Load(data.params, data.tiles);
        // A missing file is the normal first run and is not worth a warning.
        if (!cached && read != CacheFile::ReadResult::Missing)
            Log::Warning("Navigation cache: '" + file->filename().string() + "' was damaged; building the mesh again");
    }
    if (!cached) {
        if (!BuildData(vertices, indices, settings, data)) return false;
        if (!Load(data.params, data.tiles)) return Fail("Detour could not load the polygons");
        // A failed write does not fail the build; the next run just builds again. Old files are
        // pruned after a write, when the folder may have grown.
        if (file && CacheFile::Write(*file, kCacheKind, kCacheVersion, Pack(data))) PruneCache(file->parent_path());
    }
    // Recorded once a mesh is in place, so they describe the mesh that is loaded.
    impl_->settings = settings;
    impl_->hash = hash;
    impl_->fromCache = cached;
    return true;
}

// Takes tiles from the cache and from a fresh build alike. Failure on the way resets impl_, so no
// caller sees a mesh with some tiles missing or without its query.
bool NavMesh::Load(const dtNavMeshParams& params, const std::vector<std::vector<unsigned char>>& tiles) {
    impl_->Reset();
    impl_->mesh = dtAllocNavMesh();
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(&params))) {
        impl_->Reset();
        return false;
    }
    int polygons = 0;
    for (const auto& t : tiles) {
        // The mesh takes over each tile's memory and frees it with dtFree, so it needs a dtAlloc
        // copy and cannot be handed the vector's own bytes.
        auto* blob = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.size()), DT_ALLOC_PERM));
        if (!blob) {
            impl_->Reset();
            return false;
        }
        std::memcpy(blob, t.data(), t.size());
        if (dtStatusFailed(impl_->mesh->addTile(blob, static_cast<int>(t.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A tile that was refused still belongs to this function; Reset would not reach it.
            dtFree(blob);
            impl_->Reset();
            return false;
        }
        polygons += reinterpret_cast<const dtMeshHeader*>(blob)->polyCount;
    }
    impl_->query = dtAllocNavMeshQuery();
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, kQueryNodes))) {
        impl_->Reset();
        return false;
    }
    impl_->polygons = polygons;
    impl_->tiles = static_cast<int>(tiles.size());
    return true;
}

void NavMesh::Clear() { impl_->Reset(); }
// Load resets the mesh when a later step fails, so a mesh here also means its query is ready.
bool NavMesh::IsBuilt() const { return impl_->mesh != nullptr; }
const NavMeshSettings& NavMesh::settings() const { return impl_->settings; }
uint64_t NavMesh::geometryHash() const { return impl_->hash; }
int NavMesh::polygonCount() const { return impl_->polygons; }
int NavMesh::tileCount() const { return impl_->tiles; }
bool NavMesh::loadedFromCache() const { return impl_->fromCache; }

bool NavMesh::SamplePosition(const Vec3& position, float maxDistance, Vec3& result) const {
    // Written as a negated test so that a NaN distance is refused too. result stays untouched on
    // false.
    if (!IsBuilt() || !IsFinite(position) || !(maxDistance > 0)) return false;
    // Keeps the search box finite, even for an infinite maxDistance.
    const float d = std::min(maxDistance, 1000.0f);
    dtPolyRef ref;
    Vec3 p;
    if (!impl_->Nearest(position, Vec3(d), ref, p)) return false;
    // The search covers a box, whose corners lie further out than the distance: with maxDistance 1
    // a point at (0.9, 0.9, 0.9) is 1.56 away and is refused.
    if (glm::length(p - position) > maxDistance) return false;
    result = p;
    return true;
}

// True means there is something to walk along, not that it reaches to; complete tells that. The
// corners start at from as snapped to the mesh.
bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, bool& complete) const {
    corners.clear();
    complete = false;
    if (!IsBuilt()) return false;
    // End points may be up to 2 units off the mesh sideways and 4 up or down.
    const Vec3 ext(2, 4, 2);
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!impl_->Nearest(from, ext, startRef, start) || !impl_->Nearest(to, ext, endRef, end)) return false;
    dtPolyRef path[kMaxPathPolys];
    int n = 0;
    const dtStatus st = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, path, &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    Vec3 target = end;
    // Both tests are needed for a full route: the path ends in the goal's polygon, and Detour does
    // not call it partial.
    complete = path[n - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    // When the route stops early, aim for the spot on its last polygon nearest the goal, so the
    // straight path ends inside the polygons it was given.
    if (path[n - 1] != endRef) impl_->query->closestPointOnPoly(path[n - 1], &end.x, &target.x, nullptr);
    float straight[kMaxPathPolys * 3];
    int count = 0;
    impl_->query->findStraightPath(&start.x, &target.x, path, n, straight, nullptr, nullptr, &count, kMaxPathPolys);
    for (int i = 0; i < count; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

// Adds to lines without clearing it. Points come in pairs, one pair per polygon edge, so a
// four-sided polygon adds 8; an edge shared by two polygons in a tile comes twice.
void NavMesh::AppendDebugLines(std::vector<Vec3>& lines) const {
    if (!IsBuilt()) return;
    const dtNavMesh* m = impl_->mesh;
    for (int t = 0; t < m->getMaxTiles(); ++t) {
        const dtMeshTile* tile = m->getTile(t);
        // Detour's tile slots may be unused, as the count is rounded up and empty tiles are left
        // out.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            for (int j = 0; j < p.vertCount; ++j) {
                const float* a = &tile->verts[p.verts[j] * 3];
                // The remainder closes the outline: with 4 vertices the last edge runs from 3 back
                // to 0.
                const float* b = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                lines.emplace_back(a[0], a[1], a[2]);
                lines.emplace_back(b[0], b[1], b[2]);
            }
        }
    }
}

}  // namespace eng
