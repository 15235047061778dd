/*
 * Holds a tiled Detour mesh built from level geometry and answers nearest-point, ray and path
 * queries on it. Build sorts the triangles into tiles and builds each tile. Obstacle edits only
 * record which tiles they touch, and UpdateTiles rebuilds those later, so queries see an edit only
 * after that. Queries first snap their points onto the mesh through FindNearest; a path then
 * becomes a chain of polygons and finally a list of corners. The queries share one Detour query
 * object whose search state the next search overwrites. The version number rises when the mesh may
 * have changed.
 */
#include "engine/navigation/NavigationMesh.h"

#include "engine/math/Mathf.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavigationMeshImpl.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <recastnavigation/DetourAlloc.h>

namespace Engine {

using NavDetail::Load;
using NavDetail::Store;

namespace {

// The isfinite test also catches NaN, which would slip past the comparison with zero. Radius,
// climb, slope and region area may be zero, but the cell sizes are divisors and must be positive.
bool ValidSettings(const NavMeshBuildSettings& s) {
    const float values[] = {s.agentRadius, s.agentHeight, s.agentClimb,   s.agentSlope,
                            s.cellSize,    s.cellHeight,  s.minRegionArea};
    for (float v : values)
        if (!std::isfinite(v) || v < 0)
            return false;
    return s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentSlope < 90 &&
           s.tileSize >= 8 && s.tileSize <= 1024;
}

// Tile lookup casts these coordinates to int, which is undefined for NaN or infinity. Fields the
// shape's kind doesn't use are checked too, so they must hold finite values.
bool ValidShape(const NavObstacleShape& s) {
    return s.center.isFinite() && s.halfExtents.isFinite() && std::isfinite(s.radius) &&
           std::isfinite(s.height) && std::isfinite(s.rotation.x) && std::isfinite(s.rotation.y) &&
           std::isfinite(s.rotation.z) && std::isfinite(s.rotation.w);
}

// XZ footprint bounds of an obstacle.
void ShapeBounds(const NavObstacleShape& s, float& minX, float& minZ, float& maxX, float& maxZ) {
    if (s.kind == NavObstacleShape::Kind::Cylinder) {
        minX = s.center.x - s.radius;
        maxX = s.center.x + s.radius;
        minZ = s.center.z - s.radius;
        maxZ = s.center.z + s.radius;
        return;
    }
    minX = minZ = Mathf::Infinity;
    maxX = maxZ = -Mathf::Infinity;
    // Corners are rotated before taking the bounds. A box with half extents of 1 turned 45 degrees
    // about y reaches about 1.41 from its centre, not 1.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local{(i & 1) ? s.halfExtents.x : -s.halfExtents.x,
                            (i & 2) ? s.halfExtents.y : -s.halfExtents.y,
                            (i & 4) ? s.halfExtents.z : -s.halfExtents.z};
        const Vector3 p = s.center + s.rotation * local;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
}

// Smallest number of bits that can number v items: 1 gives 0, 5 gives 3 and 8 gives 3. Build
// passes at most 16384, so the shift stays in range.
int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

} // namespace

NavigationMesh::Impl::Impl() {
    std::fill(std::begin(areaCost), std::end(areaCost), 1.0f);
}

// A polygon carries the bit of its area as its flag and passes when the mask has that bit: mask 5
// admits areas 0 and 2. A mask of -1 keeps all 16 bits. Costs are copied in, so a changed cost
// takes effect from the next query.
dtQueryFilter NavigationMesh::Impl::MakeFilter(int areaMask) const {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    for (int a = 0; a < NavAreas::kMaxAreas; ++a)
        filter.setAreaCost(a, areaCost[a]);
    return filter;
}

// Returns null for an index out of range, a removed obstacle or an id from before the slot was
// reused. The pointer goes into the obstacles vector, so don't hold it across AddObstacle, which
// may grow that vector.
const NavigationMesh::Impl::ObstacleSlot*
NavigationMesh::Impl::FindObstacle(NavObstacleId id) const {
    if (id.index >= obstacles.size())
        return nullptr;
    const ObstacleSlot& slot = obstacles[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

// Does nothing before a mesh is built, because Build carves the living obstacles into its tiles
// anyway.
void NavigationMesh::Impl::MarkTilesTouching(const NavObstacleShape& shape) {
    if (!built())
        return;
    float minX, minZ, maxX, maxZ;
    ShapeBounds(shape, minX, minZ, maxX, maxZ);
    // An obstacle lying only in a tile's border still affects that tile's erosion, so the range is
    // widened by the border. With tiles of 20, a border of 1.5 and a shape from 18 to 19, the
    // range 16.5 to 20.5 marks tiles 0 and 1.
    const float border = NavDetail::TileBorderCells(settings) * settings.cellSize;
    auto tileOf = [&](float v, float o, int count) {
        // Clamping moves anything outside the grid onto the nearest edge tile, so the index
        // computed below stays valid.
        return Mathf::Clamp(static_cast<int>(std::floor((v - o) / tileWorldSize)), 0, count - 1);
    };
    const int x0 = tileOf(minX - border, origin[0], tilesX);
    const int x1 = tileOf(maxX + border, origin[0], tilesX);
    const int z0 = tileOf(minZ - border, origin[2], tilesZ);
    const int z1 = tileOf(maxZ + border, origin[2], tilesZ);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            dirtyTiles.insert(z * tilesX + x);
}

// Builds one tile afresh and swaps it in. Indices run along x first: with tilesX 5, index 13 is tx
// 3, tz 2.
bool NavigationMesh::Impl::RebuildTile(int tileIndex) {
    const int tx = tileIndex % tilesX, tz = tileIndex / tilesX;
    NavDetail::TileInput input;
    input.geometry = &geometry;
    input.triangles = &tileTriangles[tileIndex];
    input.tileX = tx;
    input.tileY = tz;
    input.tileMin[0] = origin[0] + tx * tileWorldSize;
    // Tiles aren't split by height, so each one spans the full vertical range of the geometry.
    input.tileMin[1] = heightMin;
    input.tileMin[2] = origin[2] + tz * tileWorldSize;
    input.tileMax[0] = input.tileMin[0] + tileWorldSize;
    input.tileMax[1] = heightMax;
    input.tileMax[2] = input.tileMin[2] + tileWorldSize;
    const float border = NavDetail::TileBorderCells(settings) * settings.cellSize;
    for (const ObstacleSlot& slot : obstacles) {
        if (!slot.alive)
            continue;
        float minX, minZ, maxX, maxZ;
        ShapeBounds(slot.shape, minX, minZ, maxX, maxZ);
        // Uses the same border as MarkTilesTouching, so a tile marked for an obstacle also finds
        // it here. The stored pointers are needed only until BuildTile returns.
        if (maxX >= input.tileMin[0] - border && minX <= input.tileMax[0] + border &&
            maxZ >= input.tileMin[2] - border && minZ <= input.tileMax[2] + border)
            input.obstacles.push_back(&slot.shape);
    }

    NavDetail::TileData data;
    const bool ok = NavDetail::BuildTile(input, settings, data);
    // The old tile must go first, since Detour refuses a second tile at the same position and
    // layer. It goes even if the build failed or came out empty. On a first build there is no
    // tile, and the failure status is ignored.
    mesh->removeTile(mesh->getTileRefAt(tx, tz, 0), nullptr, nullptr);
    if (data.data &&
        dtStatusFailed(mesh->addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        // With DT_TILE_FREE_DATA the mesh takes ownership only when addTile succeeds, so after a
        // failure the block must be freed here.
        dtFree(data.data);
        return false;
    }
    return ok;
}

// Snaps p to the closest polygon that passes the filter within a box of the given half sizes. On
// failure ref is 0 and nearest is left alone.
bool NavigationMesh::Impl::FindNearest(const dtNavMeshQuery& q, Vector3 p, Vector3 halfExtents,
                                       const dtQueryFilter& filter, dtPolyRef& ref,
                                       Vector3& nearest) const {
    ref = 0;
    // Detour turns query boxes into integer tile ranges: keep them far from overflow.
    constexpr float kFar = 1e7f;
    if (!built() || !p.isFinite() || !halfExtents.isFinite() || std::fabs(p.x) > kFar ||
        std::fabs(p.y) > kFar || std::fabs(p.z) > kFar)
        return false;
    float center[3], extents[3], out[3];
    Store(p, center);
    Store(Vector3::Min(halfExtents, {kFar, kFar, kFar}), extents);
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // must be checked.
    if (dtStatusFailed(q.findNearestPoly(center, extents, &filter, &ref, out)) || ref == 0)
        return false;
    nearest = Load(out);
    return true;
}

// Sets the status and end point of a path found by findPath. If the path stopped short, it tries
// to extend it to a reachable polygon closer to the target. It may run a new search on q,
// overwriting the state of the previous one.
void NavigationMesh::Impl::FinishPath(const dtNavMeshQuery& q, dtStatus status, dtPolyRef endRef,
                                      Vector3 target, const dtQueryFilter& filter,
                                      NavDetail::PolyPath& path) const {
    if (dtStatusFailed(status) || path.polys.empty()) {
        path.status = NavMeshPathStatus::PathInvalid;
        path.polys.clear();
        return;
    }
    if (path.polys.back() == endRef) {
        path.status = NavMeshPathStatus::PathComplete;
        path.end = target;
        return;
    }
    path.status = NavMeshPathStatus::PathPartial;
    float t[3], closest[3];
    Store(target, t);
    const dtPolyRef last = path.polys.back();
    // The path ends at the point of its last polygon closest to the target. The raw target serves
    // only as a fallback.
    if (dtStatusFailed(q.closestPointOnPoly(last, t, closest, nullptr))) {
        path.end = target;
        return;
    }
    path.end = Load(closest);
    float bestDistance = Vector3::Distance(path.end, target);
    dtPolyRef best = last;
    constexpr int kMaxAround = 64;
    dtPolyRef around[kMaxAround];
    int count = 0;
    // A point closer than bestDistance must lie inside this circle, so a wider search has nothing
    // to gain. If more than 64 polygons match, Detour still reports success and the first 64 are
    // used.
    if (dtStatusFailed(q.findPolysAroundCircle(last, t, bestDistance, &filter, around, nullptr,
                                               nullptr, &count, kMaxAround)))
        return;
    for (int i = 0; i < count; ++i) {
        if (dtStatusFailed(q.closestPointOnPoly(around[i], t, closest, nullptr)))
            continue;
        const float d = Vector3::Distance(Load(closest), target);
        // The small margin keeps near ties from lengthening the path for no real gain.
        if (d < bestDistance - 1e-4f) {
            bestDistance = d;
            best = around[i];
            path.end = Load(closest);
        }
    }
    if (best == last)
        return;
    dtPolyRef tail[NavDetail::kMaxPathPolys];
    int tailCount = 0;
    // Reads the search tree left by findPolysAroundCircle, so no other search may run on q in
    // between. The closestPointOnPoly calls above don't disturb it.
    if (dtStatusFailed(
            q.getPathFromDijkstraSearch(best, tail, &tailCount, NavDetail::kMaxPathPolys)))
        return;
    // The tail begins with the polygon the path already ends on, so copying starts at 1: a path A,
    // B, C with tail C, D, E becomes A, B, C, D, E.
    for (int i = 1; i < tailCount && path.polys.size() < NavDetail::kMaxPathPolys; ++i)
        path.polys.push_back(tail[i]);
    // The length limit can cut the tail before it reaches best. The end point is then moved onto
    // the polygon that really comes last.
    if (path.polys.back() != best)
        q.closestPointOnPoly(path.polys.back(), t, closest, nullptr), path.end = Load(closest);
}

// startRef and start must come from FindNearest with a matching filter. The path is reset first,
// so an unreachable snap of the target leaves it invalid and empty.
void NavigationMesh::Impl::FindPolyPath(dtNavMeshQuery& q, dtPolyRef startRef, Vector3 start,
                                        Vector3 target, const dtQueryFilter& filter,
                                        NavDetail::PolyPath& path) const {
    path.status = NavMeshPathStatus::PathInvalid;
    path.polys.clear();
    path.end = {};
    dtPolyRef endRef;
    Vector3 end;
    if (!FindNearest(q, target, searchExtents(), filter, endRef, end))
        return;
    float s[3], e[3];
    Store(start, s);
    Store(end, e);
    // Detour writes straight into the vector, so it is opened to full size and then trimmed to the
    // count. A failed search trims it to zero, which FinishPath turns into an invalid path.
    path.polys.resize(NavDetail::kMaxPathPolys);
    int count = 0;
    const dtStatus status = q.findPath(startRef, endRef, s, e, &filter, path.polys.data(), &count,
                                       NavDetail::kMaxPathPolys);
    path.polys.resize(dtStatusFailed(status) ? 0 : static_cast<size_t>(count));
    FinishPath(q, status, endRef, end, filter, path);
}

NavigationMesh::NavigationMesh() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl type to delete it.
NavigationMesh::~NavigationMesh() = default;

// Drops the old mesh before checking the input, so a failed build leaves none behind. Obstacles
// and area costs are kept, and living obstacles are carved into the new tiles. The version rises
// even on failure, because the old mesh is gone either way.
bool NavigationMesh::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    Impl& m = *m_impl;
    m.mesh.reset();
    m.query.reset();
    m.dirtyTiles.clear();
    m.tileTriangles.clear();
    ++m.version;
    ++m.buildCount;
    if (geometry.empty() || !ValidSettings(settings))
        return false;

    // Both are kept because UpdateTiles rebuilds tiles from them long after this call.
    m.settings = settings;
    m.geometry = geometry;
    const Vector3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    m.tileWorldSize = settings.tileSize * settings.cellSize;
    // A width of 45 with tiles of 19.2 gives ceil(2.34) = 3 columns. The minimum of 1 covers
    // geometry with no extent along an axis.
    m.tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / m.tileWorldSize)));
    m.tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / m.tileWorldSize)));
    Store(lo, m.origin);
    m.heightMin = lo.y;
    m.heightMax = hi.y;
    // Multiplied as long long so that a huge grid is rejected below rather than overflowing int.
    const long long tiles = static_cast<long long>(m.tilesX) * m.tilesZ;
    if (tiles > (1 << 14))
        return false; // too many tiles for 32-bit polygon references: use larger tiles
    const int tileBits = CeilLog2(static_cast<unsigned>(tiles));
    // A 32-bit polygon reference holds salt, tile and polygon bits, and Detour wants at least 10
    // for the salt, which leaves 22. 100 tiles take 7 bits and leave room for the full 12; 16384
    // tiles take 14 and leave 8, or 256 polygons per tile.
    const int polyBits = std::min(12, 22 - tileBits);

    m.tileTriangles.assign(static_cast<size_t>(tiles), {});
    const float border = NavDetail::TileBorderCells(settings) * settings.cellSize;
    const std::vector<float>& v = geometry.vertexData();
    const std::vector<int>& idx = geometry.indices();
    // Each triangle is listed in every tile its bounding box reaches once widened by the border,
    // so one triangle can appear in several lists. Neighbouring tiles then see the same geometry
    // along their shared edge.
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = Mathf::Infinity, maxX = -Mathf::Infinity;
        float minZ = Mathf::Infinity, maxZ = -Mathf::Infinity;
        for (int c = 0; c < 3; ++c) {
            const int i = idx[3 * t + c];
            minX = std::min(minX, v[3 * i]);
            maxX = std::max(maxX, v[3 * i]);
            minZ = std::min(minZ, v[3 * i + 2]);
            maxZ = std::max(maxZ, v[3 * i + 2]);
        }
        auto tileOf = [&](float value, float o, int count) {
            return Mathf::Clamp(static_cast<int>(std::floor((value - o) / m.tileWorldSize)), 0,
                                count - 1);
        };
        const int x0 = tileOf(minX - border, m.origin[0], m.tilesX);
        const int x1 = tileOf(maxX + border, m.origin[0], m.tilesX);
        const int z0 = tileOf(minZ - border, m.origin[2], m.tilesZ);
        const int z1 = tileOf(maxZ + border, m.origin[2], m.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                m.tileTriangles[z * m.tilesX + x].push_back(t);
    }

    dtNavMeshParams params{};
    Store(lo, params.orig);
    params.tileWidth = m.tileWorldSize;
    params.tileHeight = m.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    // Held in locals until both are initialised, so a failure here leaves the members empty.
    NavDetail::NavMeshPtr mesh(dtAllocNavMesh());
    NavDetail::NavQueryPtr query(dtAllocNavMeshQuery());
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) ||
        dtStatusFailed(query->init(mesh.get(), NavDetail::kMaxSearchNodes)))
        return false;
    // The query keeps a raw pointer to the mesh. Moving the owner doesn't move the mesh itself, so
    // that pointer stays valid. RebuildTile needs the member set before the loop starts.
    m.mesh = std::move(mesh);
    m.query = std::move(query);
    for (int i = 0; i < tiles; ++i) {
        // One failed tile discards the whole mesh, so a first build is either complete or absent.
        if (!m.RebuildTile(i)) {
            m.mesh.reset();
            m.query.reset();
            return false;
        }
    }
    return true;
}

void NavigationMesh::Clear() {
    // Everything else is replaced by a fresh Impl, but the counters carry on from their old
    // values. Starting again from zero could make a new mesh look like one a caller has already
    // seen.
    const std::uint32_t version = m_impl->version, builds = m_impl->buildCount;
    m_impl = std::make_unique<Impl>();
    m_impl->version = version + 1;
    m_impl->buildCount = builds + 1;
}

bool NavigationMesh::isBuilt() const {
    return m_impl->built();
}
const NavMeshBuildSettings& NavigationMesh::settings() const {
    return m_impl->settings;
}
int NavigationMesh::tileCount() const {
    // A failed Build can leave grid sizes behind, so they count only while a mesh exists.
    return m_impl->built() ? m_impl->tilesX * m_impl->tilesZ : 0;
}

// An invalid shape gives the default id, whose generation of 0 makes isValid false. Removed slots
// are reused before the list grows, and their generation was already raised on removal. Works
// before Build too.
NavObstacleId NavigationMesh::AddObstacle(const NavObstacleShape& shape) {
    Impl& m = *m_impl;
    if (!ValidShape(shape))
        return {};
    std::uint32_t index;
    if (!m.freeObstacles.empty()) {
        index = m.freeObstacles.back();
        m.freeObstacles.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.obstacles.size());
        m.obstacles.emplace_back();
    }
    Impl::ObstacleSlot& slot = m.obstacles[index];
    slot.shape = shape;
    slot.alive = true;
    m.MarkTilesTouching(shape);
    return {index, slot.generation};
}

bool NavigationMesh::UpdateObstacle(NavObstacleId id, const NavObstacleShape& shape) {
    Impl& m = *m_impl;
    if (!m.FindObstacle(id) || !ValidShape(shape))
        return false;
    Impl::ObstacleSlot& slot = m.obstacles[id.index];
    // Both places need marking: the tiles under the old shape get their floor back and those under
    // the new one lose it. The old shape must be marked before it is overwritten.
    m.MarkTilesTouching(slot.shape);
    slot.shape = shape;
    m.MarkTilesTouching(shape);
    return true;
}

bool NavigationMesh::RemoveObstacle(NavObstacleId id) {
    Impl& m = *m_impl;
    if (!m.FindObstacle(id))
        return false;
    Impl::ObstacleSlot& slot = m.obstacles[id.index];
    m.MarkTilesTouching(slot.shape);
    slot.alive = false;
    // Raising the generation now makes existing copies of the id fail in FindObstacle, even after
    // the slot is used again.
    if (++slot.generation == 0)
        slot.generation = 1; // zero is the "no obstacle" id
    m.freeObstacles.push_back(id.index);
    return true;
}

int NavigationMesh::obstacleCount() const {
    // A slot is either alive or on the free list, so 5 slots with 2 free means 3 obstacles.
    return static_cast<int>(m_impl->obstacles.size() - m_impl->freeObstacles.size());
}

// Rebuilds at most maxTiles marked tiles, so the work can be spread over several calls, and
// returns how many were handled. Zero or a negative budget does nothing. Marks are added only
// while a mesh exists and Build clears them, so RebuildTile has a mesh to work on.
int NavigationMesh::UpdateTiles(int maxTiles) {
    Impl& m = *m_impl;
    int rebuilt = 0;
    while (rebuilt < maxTiles && !m.dirtyTiles.empty()) {
        const int tile = *m.dirtyTiles.begin();
        m.dirtyTiles.erase(m.dirtyTiles.begin());
        m.RebuildTile(tile);
        ++rebuilt;
    }
    // One step per call, however many tiles changed, and none when nothing was rebuilt.
    if (rebuilt > 0)
        ++m.version;
    return rebuilt;
}

int NavigationMesh::pendingTileCount() const {
    return static_cast<int>(m_impl->dirtyTiles.size());
}
std::uint32_t NavigationMesh::version() const {
    return m_impl->version;
}

// Bad areas or costs are ignored. Costs are read when a filter is made, so no tile needs
// rebuilding.
void NavigationMesh::SetAreaCost(int area, float cost) {
    if (area >= 0 && area < NavAreas::kMaxAreas && std::isfinite(cost) && cost >= 0)
        m_impl->areaCost[area] = cost;
}

float NavigationMesh::GetAreaCost(int area) const {
    return area >= 0 && area < NavAreas::kMaxAreas ? m_impl->areaCost[area] : 0.0f;
}

// Half sizes of the box used to snap query points. A radius of 0.5 gives 3 units sideways, and the
// agent height is allowed both up and down.
Vector3 NavigationMesh::Impl::searchExtents() const {
    const float horizontal = 4.0f * settings.agentRadius + 1.0f;
    return {horizontal, settings.agentHeight, horizontal};
}

Vector3 NavigationMesh::pointSearchExtents() const {
    return m_impl->searchExtents();
}

bool NavigationMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance,
                                    int areaMask) const {
    const Impl& m = *m_impl;
    hit = {};
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!m.built() || !(maxDistance >= 0))
        return false;
    // Huge distances are capped at the farthest any mesh point can be from `source`.
    const Vector3 lo = m.geometry.boundsMin(), hi = m.geometry.boundsMax();
    const Vector3 inside = Vector3::Min(Vector3::Max(source, lo), hi);
    // The distance to the bounding box plus its diagonal reaches any point inside it, and the
    // agent height adds some slack. This makes an infinite maxDistance finite before it reaches
    // Detour.
    const float farthest =
        Vector3::Distance(source, inside) + (hi - lo).magnitude() + m.settings.agentHeight;
    const float reach = std::min(maxDistance, farthest);
    dtPolyRef ref;
    Vector3 nearest;
    if (!m.FindNearest(*m.query, source, {reach, reach, reach}, m.MakeFilter(areaMask), ref,
                       nearest))
        return false;
    const float distance = Vector3::Distance(source, nearest);
    // The search covers a box, not a ball: with a reach of 1 its corners are about 1.73 away, so
    // the true distance is checked again.
    if (distance > maxDistance)
        return false;
    unsigned char area = 0;
    m.mesh->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

// Returns true when the ray is blocked. The hit starts as blocked at the source with distance 0,
// and the early returns below hand back that answer when there is no mesh, no start polygon or a
// failed ray.
bool NavigationMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const {
    const Impl& m = *m_impl;
    hit = {};
    hit.position = source;
    hit.distance = 0;
    hit.hit = true;
    const dtQueryFilter filter = m.MakeFilter(areaMask);
    dtPolyRef startRef;
    Vector3 start;
    if (!m.built() || !target.isFinite() ||
        !m.FindNearest(*m.query, source, pointSearchExtents(), filter, startRef, start))
        return true;

    float s[3], e[3];
    Store(start, s);
    Store(target, e);
    dtPolyRef visited[NavDetail::kMaxPathPolys];
    dtRaycastHit rh{};
    rh.path = visited;
    rh.maxPath = NavDetail::kMaxPathPolys;
    if (dtStatusFailed(m.query->raycast(startRef, s, e, &filter, 0, &rh)))
        return true;
    // Detour sets t to FLT_MAX when the ray reaches its end. Otherwise t is a fraction of the way:
    // from x 0 to x 10 with t 0.25, the hit is at 2.5.
    const bool blocked = rh.t != FLT_MAX;
    Vector3 end = blocked ? Vector3::LerpUnclamped(start, target, rh.t) : target;
    float p[3], height;
    Store(end, p);
    // The ray runs in the XZ plane, so the height of the end point is taken from the last polygon
    // it crossed. If that fails, the interpolated or target height stays.
    if (rh.pathCount > 0 &&
        dtStatusSucceed(m.query->getPolyHeight(visited[rh.pathCount - 1], p, &height)))
        end.y = height;
    unsigned char area = 0;
    if (rh.pathCount > 0)
        m.mesh->getPolyArea(visited[rh.pathCount - 1], &area);
    hit.position = end;
    hit.normal = blocked ? NavDetail::Load(rh.hitNormal) : Vector3::zero();
    // Measured from the snapped start, not from the source the caller passed.
    hit.distance = Vector3::Distance(start, end);
    hit.mask = 1 << area;
    hit.hit = blocked;
    return blocked;
}

// Snaps the source, finds the chain of polygons and then pulls it tight into corners. A partial
// path also returns true, so callers must read the status to know whether the target was reached.
bool NavigationMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask,
                                   NavMeshPath& path) const {
    const Impl& m = *m_impl;
    path.ClearCorners();
    const dtQueryFilter filter = m.MakeFilter(areaMask);
    dtPolyRef startRef;
    Vector3 start;
    if (!m.built() ||
        !m.FindNearest(*m.query, source, pointSearchExtents(), filter, startRef, start))
        return false;
    NavDetail::PolyPath poly;
    m.FindPolyPath(*m.query, startRef, start, target, filter, poly);
    if (poly.status == NavMeshPathStatus::PathInvalid)
        return false;

    float s[3], e[3];
    Store(start, s);
    Store(poly.end, e);
    // Three floats per corner, so corner 2 sits at floats 6 to 8. The buffer matches the corner
    // limit given to findStraightPath.
    std::vector<float> corners(3 * NavDetail::kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(m.query->findStraightPath(
            s, e, poly.polys.data(), static_cast<int>(poly.polys.size()), corners.data(), nullptr,
            nullptr, &count, NavDetail::kMaxPathPolys)))
        return false;
    for (int i = 0; i < count; ++i)
        path.corners.push_back(Load(&corners[3 * i]));
    path.status = poly.status;
    return true;
}

} // namespace Engine
