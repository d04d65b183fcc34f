// Detour: the baked tile as a searchable mesh.
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/nav/nav_bake.h"

namespace engine::nav {
namespace {

// Sizes both the polygon chain and the corner list; a longer chain is cut off and counts as
// partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxSearchNodes = 4096;

struct FreeNavMesh {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Holds the Detour objects so that the header needs none of their types. The query keeps a raw
// pointer to the mesh; members are destroyed in reverse order, so the query goes first.
struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, FreeNavMesh> mesh{dtAllocNavMesh()};
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};
    float areaCosts[kNavAreaCount];

    Impl() {
        for (auto& c : areaCosts) c = 1.0f;
    }
    // Built anew for each query, so a changed area cost applies from the next one. The bake gave
    // each polygon its area's bit as its flag, so mask 5 admits areas 0 and 2.
    dtQueryFilter Filter(NavAreaMask mask) const {
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(mask & kAllAreas));
        filter.setExcludeFlags(0);
        for (int a = 0; a < kNavAreaCount; ++a) filter.setAreaCost(a, areaCosts[a]);
        return filter;
    }
    // The polygon under or nearest to point within extents, and the point on it.
    dtPolyRef Nearest(const glm::vec3& point, const glm::vec3& extents, const dtQueryFilter& filter,
                      glm::vec3& onMesh) const {
        dtPolyRef ref = 0;
        float nearest[3];
        // The search also succeeds when it finds nothing and then leaves ref at 0, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) || ref == 0)
            return 0;
        onMesh = {nearest[0], nearest[1], nearest[2]};
        return ref;
    }
};

std::shared_ptr<NavMesh> NavMesh::Bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    std::vector<unsigned char> tile = detail::BakeTileData(geometry, settings);
    auto impl = std::make_unique<Impl>();
    // Detour keeps (and later frees) the data it is given: hand it a copy in its own allocation.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) throw NavError("Out of memory for the navigation mesh");
    std::copy(tile.begin(), tile.end(), data);
    // The mesh owns the data only once init succeeds, so a refusal has to free it here. After
    // that, the mesh inside impl frees it, also when the query fails to start.
    if (dtStatusFailed(impl->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        throw NavError("The baked navigation tile was refused");
    }
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes)))
        throw NavError("The navigation query could not start");
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
NavMesh::~NavMesh() = default;

void NavMesh::SetAreaCost(int area, float cost) {
    // The negated comparison also refuses NaN. A factor below 1 could make the search's
    // straight-line estimate too high, and it might then miss the cheapest path.
    if (area < 0 || area >= kNavAreaCount || !(cost >= 1.0f) || !std::isfinite(cost))
        throw NavError("An area cost needs an area in 0..15 and a finite cost of at least 1");
    impl_->areaCosts[area] = cost;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point, NavAreaMask mask) const {
    if (!Finite(point)) return std::nullopt;
    glm::vec3 onMesh;
    if (!impl_->Nearest(point, searchExtents_, impl_->Filter(mask), onMesh)) return std::nullopt;
    return onMesh;
}

std::optional<int> NavMesh::AreaAt(const glm::vec3& point) const {
    if (!Finite(point)) return std::nullopt;
    glm::vec3 onMesh;
    // Searches the same box as the other queries, so with the default extents a point up to 2
    // units beside the mesh or 4 above it can still get an area.
    dtPolyRef ref = impl_->Nearest(point, searchExtents_, impl_->Filter(kAllAreas), onMesh);
    unsigned char area = 0;
    if (!ref || dtStatusFailed(impl_->mesh->getPolyArea(ref, &area))) return std::nullopt;
    return static_cast<int>(area);
}

bool NavMesh::CalculatePath(const glm::vec3& start, const glm::vec3& end, NavAreaMask mask,
                            NavPath& path) const {
    // Reset first, so each early return leaves an empty, invalid path. clear() keeps the capacity
    // for reuse.
    path.corners.clear();
    path.status = NavPathStatus::Invalid;
    if (!Finite(start) || !Finite(end)) return false;
    const dtQueryFilter filter = impl_->Filter(mask);
    glm::vec3 from, to;
    dtPolyRef startRef = impl_->Nearest(start, searchExtents_, filter, from);
    dtPolyRef endRef = impl_->Nearest(end, searchExtents_, filter, to);
    if (!startRef || !endRef) return false;

    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status =
        impl_->query->findPath(startRef, endRef, &from.x, &to.x, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Partial covers an end that cannot be reached and a chain cut at kMaxPathPolys; in both cases
    // the last polygon is not endRef.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) {
        // Head for the point of the last reachable polygon nearest the wanted end.
        float closest[3];
        if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[count - 1], &to.x, closest, nullptr)))
            return false;
        to = {closest[0], closest[1], closest[2]};
    }
    float straight[kMaxPathPolys * 3];
    int corners = 0;
    // Pulls the polygon chain taut into corners, each taking three floats in straight.
    if (dtStatusFailed(impl_->query->findStraightPath(&from.x, &to.x, polys, count, straight, nullptr,
                                                      nullptr, &corners, kMaxPathPolys)))
        return false;
    for (int i = 0; i < corners; ++i)
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return !path.corners.empty();
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    int polys = 0;
    // Slots that hold no tile have no header and are skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) polys += tile->header->polyCount;
    return polys;
}

}  // namespace engine::nav
