// Recast: voxelise the geometry, find the walkable surface, and turn it into polygon tile data.
#include "engine/nav/nav_bake.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace engine::nav::detail {
namespace {

// These deleters pair with the library's own allocators; through unique_ptr they release each
// stage's result even when a later Check throws.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct FreeData {
    void operator()(unsigned char* p) const { dtFree(p); }
};

// About 16.8 million columns, for instance a square of 819 units a side at a cell size of 0.2.
constexpr int64_t kMaxCells = 4096 * 4096;

void Check(bool ok, const char* step) {
    if (!ok) throw NavError(fmt::format("Navigation bake failed while {}", step));
}

// Recast keeps 0 for "not walkable": our area a travels as a + 1 until the polygons are made.
unsigned char RecastArea(int area) {
    // Area 0 travels as 1 and area 15 as 16, while kNotWalkableArea becomes the library's null
    // area.
    return area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

}  // namespace

std::vector<unsigned char> BakeTileData(const NavGeometry& geometry, const NavBuildSettings& s) {
    geometry.Validate();
    // Written as a negated whole so that a NaN setting, for which each comparison is false, is
    // refused too.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 &&
          s.agentMaxClimb >= 0))
        throw NavError("Navigation bake settings need positive cell sizes and agent height");
    rcContext ctx(false);
    const float* verts = &geometry.vertices[0].x;
    const int nv = static_cast<int>(geometry.vertices.size());
    // The library takes signed indices; Validate has already shown that they lie inside the vertex
    // list and form whole triangles.
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
    const int nt = static_cast<int>(tris.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole voxels, rounded to the cautious side: height and radius up, climb down.
    // With cells of 0.2 by 0.1, a radius of 0.5 is 2.5 cells and becomes 3, and a climb of 0.45
    // becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side length but the library wants a cell count: 8 becomes 64 and 20
    // becomes 400.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    // The setting counts cells: 6 at a cell size of 0.2 samples every 1.2 units. Below 0.9 the 0
    // switches sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The library does not guard these: a flat-on-edge input would crash it, a huge one exhaust memory.
    if (cfg.width < 1 || cfg.height < 1) throw NavError("Navigation geometry has no horizontal extent");
    // Widened before multiplying, since the product of two large int sides could overflow.
    if (static_cast<int64_t>(cfg.width) * cfg.height > kMaxCells)
        throw NavError(fmt::format("Navigation geometry too large for cell size {} ({} x {} cells)", cfg.cs,
                                   cfg.width, cfg.height));

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    Check(
        solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
        "making the height field");
    // Steep triangles block; gentle ones carry their own area type.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // Only raises triangles within the slope limit from null to walkable; steeper ones keep the
    // null they were filled with.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    for (int i = 0; i < nt; ++i) {
        int area = static_cast<size_t>(i) < geometry.areas.size() ? geometry.areas[static_cast<size_t>(i)]
                                                                  : kWalkableArea;
        // A steep triangle stays null whatever its area. A gentle one of area 3 is stored as 4,
        // and one without an entry in geometry.areas as 1.
        if (areas[static_cast<size_t>(i)] != RC_NULL_AREA) areas[static_cast<size_t>(i)] = RecastArea(area);
    }
    Check(rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb),
          "rasterising triangles");
    // This filter can make spans walkable, namely low steps above walkable ground, so it runs
    // before the two that only take walkable spans away: ledges and places with too little
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    Check(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf),
          "compacting the height field");
    // Later stages read only the compact form, so the solid one's memory is given back here.
    solid.reset();
    if (cfg.walkableRadius > 0)
        Check(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "keeping clear of walls");
    // Runs after the erosion, so a not-walkable box cuts out its own cells without the agent
    // radius being added around it. Later boxes overwrite earlier ones, but cells already null
    // stay null.
    for (const auto& box : geometry.areaBoxes)
        rcMarkBoxArea(&ctx, &box.min.x, &box.max.x, RecastArea(box.area), *chf);
    // Building regions reads the distance field, so this must come first.
    Check(rcBuildDistanceField(&ctx, *chf), "building the distance field");
    Check(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "building regions");

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    Check(contours && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
          "tracing contours");
    std::unique_ptr<rcPolyMesh, FreePolyMesh> mesh(rcAllocPolyMesh());
    Check(mesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh), "building polygons");
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail(rcAllocPolyMeshDetail());
    Check(detail && rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                          *detail),
          "building the detail mesh");
    if (mesh->npolys == 0) throw NavError("Navigation bake found nothing walkable");

    // Back to our area numbers; every polygon gets a non-zero flag (its area's bit), which masks test.
    std::vector<unsigned short> flags(static_cast<size_t>(mesh->npolys));
    for (int i = 0; i < mesh->npolys; ++i) {
        // Regions grow from non-null cells only, so the stored area is at least 1 and the
        // subtraction cannot wrap. A stored 4 becomes area 3 with flag 8; area 15 gives 32768,
        // which still fits 16 bits.
        mesh->areas[i] = static_cast<unsigned char>(mesh->areas[i] - 1);
        flags[static_cast<size_t>(i)] = static_cast<unsigned short>(AreaBit(mesh->areas[i]));
    }
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = flags.data();
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    Check(dtCreateNavMeshData(&params, &raw, &size), "writing the tile");
    // Takes ownership before the copy, so the library's buffer is freed even if the vector's
    // allocation throws.
    std::unique_ptr<unsigned char, FreeData> owned(raw);
    return std::vector<unsigned char>(raw, raw + size);
}

}  // namespace engine::nav::detail
