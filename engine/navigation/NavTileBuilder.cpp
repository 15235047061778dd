/*
 * Turns the triangles that touch one tile into Detour tile data. The triangles are voxelised into
 * a heightfield, filtered, compacted, cut by the obstacles and eroded, then traced into regions,
 * contours, polygons and a height detail mesh, each step reading the result of earlier ones.
 * Nothing is kept between calls, and the Recast intermediates sit in owning pointers, so an early
 * return frees them. A false result means a step failed, while true with null data means the tile
 * holds nothing walkable.
 */
#include "engine/navigation/NavTileBuilder.h"

#include "engine/navigation/NavMeshTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace Engine::NavDetail {

namespace {

// Recast objects come from Recast's own allocator, so each type needs its matching free function
// instead of delete. The overloads let one deleter serve them all.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Recast area ids: 0 is "no area", so our area a is stored as a + 1.
unsigned char RecastArea(int area) {
    // Area 0 is stored as 1 and area 5 as 6. BuildTile takes the one off again before the polygons
    // go to Detour.
    return static_cast<unsigned char>(area + 1);
}

// Walkable when the face is flat enough, whichever way it winds.
bool IsWalkableSlope(const float* a, const float* b, const float* c, float cosSlope) {
    const Vector3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Vector3 e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Vector3 n = Vector3::Cross(e0, e1).normalized();
    // The y of a unit normal is the cosine of the face's tilt. With a 45 degree limit (0.707) a 30
    // degree face gives 0.866 and passes, while a 60 degree face gives 0.5 and fails.
    return std::fabs(n.y) > cosSlope;
}

// Convex hull of points in the XZ plane (monotone chain), written as x, y, z triples.
std::vector<float> HullXZ(std::vector<Vector3> pts, float y) {
    std::sort(pts.begin(), pts.end(),
              [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o, a, b turn from +x towards +z. The loops below pop on zero as well, which
    // drops collinear and repeated points.
    auto cross = [](Vector3 o, Vector3 a, Vector3 b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vector3> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The way back builds the other side of the hull. Starting t at k + 1 stops it from popping
    // points of the first side. pts must not be empty, or size() - 1 wraps around.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point, so the last entry is a duplicate. The eight
    // corners of an upright box collapse to four points here.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (const Vector3& p : hull) {
        out.push_back(p.x);
        out.push_back(y);
        out.push_back(p.z);
    }
    return out;
}

// Cuts an obstacle out of the walkable area. Spans whose floor lies from one climb below the
// obstacle's bottom up to its top are cleared, so an obstacle standing on the ground carves
// the ground under it.
void MarkObstacle(rcContext& ctx, const NavObstacleShape& o, const NavMeshBuildSettings& s,
                  rcCompactHeightfield& chf) {
    if (o.kind == NavObstacleShape::Kind::Cylinder) {
        // The base drops by one climb and the height grows by the same amount, so the top stays
        // put: centre y 1, height 2 and climb 0.4 give a base of -0.4, a height of 2.4 and a top
        // of 2.
        const float base[3] = {o.center.x, o.center.y - o.height * 0.5f - s.agentClimb, o.center.z};
        rcMarkCylinderArea(&ctx, base, o.radius, o.height + s.agentClimb, RC_NULL_AREA, chf);
        return;
    }
    std::vector<Vector3> corners;
    float minY = Mathf::Infinity, maxY = -Mathf::Infinity;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis, so i = 5 is +x, -y, +z. Rotating the corners
        // first lets a tilted box carve the hull of its real footprint.
        const Vector3 local{(i & 1) ? o.halfExtents.x : -o.halfExtents.x,
                            (i & 2) ? o.halfExtents.y : -o.halfExtents.y,
                            (i & 4) ? o.halfExtents.z : -o.halfExtents.z};
        const Vector3 p = o.center + o.rotation * local;
        corners.push_back(p);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The y in the hull only fills the triples, since the vertical range is passed to Recast
    // separately. Fewer than nine floats means fewer than three points, as with a box of zero
    // width.
    const std::vector<float> hull = HullXZ(corners, minY);
    if (hull.size() < 9)
        return; // degenerate footprint covers no cell
    rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), minY - s.agentClimb,
                         maxY, RC_NULL_AREA, chf);
}

} // namespace

// A radius of 0.5 with cells of 0.3 gives ceil(1.67) + 3 = 5 cells. NavigationMesh uses the same
// value to pick triangles and obstacles for a tile, so both sides must keep sharing this function.
int TileBorderCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

// Both pointers in the input must be set. The output is cleared first, so a failed build does not
// hand back an old block.
bool BuildTile(const TileInput& in, const NavMeshBuildSettings& s, TileData& out) {
    out = {};
    rcContext ctx(false);
    const NavGeometry& geo = *in.geometry;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent: height and radius round up, climb rounds down. With cells
    // 0.25 high, a height of 1.9 needs 8 cells and a climb of 0.4 allows only 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World areas become cell counts by dividing by the area of one cell, so with 0.5 cells the
    // merge limit of 20 becomes 80.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = TileBorderCells(s);
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    std::memcpy(cfg.bmin, in.tileMin, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, in.tileMax, sizeof(cfg.bmax));
    // The bounds grow sideways by the same border that widened the grid, so cells keep their size
    // and line up with the tile. Height needs no border.
    cfg.bmin[0] -= cfg.borderSize * cfg.cs;
    cfg.bmin[2] -= cfg.borderSize * cfg.cs;
    cfg.bmax[0] += cfg.borderSize * cfg.cs;
    cfg.bmax[2] += cfg.borderSize * cfg.cs;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return false;

    const float cosSlope = std::cos(cfg.walkableSlopeAngle * Mathf::Deg2Rad);
    const float* verts = geo.vertexData().data();
    const int nverts = static_cast<int>(geo.vertexData().size() / 3);
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(in.triangles->size() * 3);
    areas.reserve(in.triangles->size());
    // Faces that can't be walked on are still rasterised, with a null area, because they block
    // headroom and form walls. Each entry in areas belongs to three indices in tris.
    for (int t : *in.triangles) {
        const int* idx = &geo.indices()[3 * t];
        const int area = geo.areas()[t];
        const bool walkable =
            area != NavAreas::kNotWalkable &&
            IsWalkableSlope(&verts[3 * idx[0]], &verts[3 * idx[1]], &verts[3 * idx[2]], cosSlope);
        tris.insert(tris.end(), idx, idx + 3);
        areas.push_back(walkable ? RecastArea(area) : RC_NULL_AREA);
    }
    if (!areas.empty() &&
        !rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return false;

    // This filter makes low steps walkable again, so it has to run before the ledge filter or it
    // would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // The compact field holds its own spans, so the larger heightfield can go before the
    // memory-hungry steps start.
    solid.reset();
    if (chf->spanCount == 0)
        return true;

    // Obstacles are cut before erosion so agents keep their radius away from them too.
    for (const NavObstacleShape* o : in.obstacles)
        MarkObstacle(ctx, *o, s, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return false;
    // Regions grow along the distance field, so it must exist first. The border size keeps border
    // cells out of the regions and therefore out of the polygons.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return false;
    if (cset->nconts == 0)
        return true;
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return false;
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Detail heights are sampled from the compact field, which is why it has to outlive the
    // contour and polygon steps.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0)
        return true;
    // Recast and Detour store vertex indices in 16 bits and reserve 0xffff for "none".
    if (cfg.maxVertsPerPoly > DT_VERTS_PER_POLYGON || pmesh->nverts >= 0xffff)
        return false;

    // Polygon area goes back to our index; the flag bit is what area masks filter on.
    for (int i = 0; i < pmesh->npolys; ++i) {
        // A stored 6 becomes area 5 with flag 32. Areas must stay below 16, or the bit is lost in
        // the cast to unsigned short.
        const int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the voxel counts in the Recast config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = in.tileX;
    params.tileY = in.tileY;
    params.tileLayer = 0;
    // The contour step has already taken the border off these bounds, so they match the tile,
    // which those in cfg do not.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, &out.data, &out.size);
}

} // namespace Engine::NavDetail
