/*
 * Splits a triangle mesh by a plane into two meshes and closes the openings left by the cut.
 * Cutter welds equal positions and gives each vertex a side, then sends the triangles, whole or in
 * pieces, to the halves and notes their edges that lie in the plane. Cap joins those edges into
 * loops and triangulates them, so it has to run after the last triangle. Points are matched by id
 * and not by output index, because one point may have several output vertices with different
 * normals or UVs.
 */
#include "engine/fx/mesh_cut.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/fx/polygon_triangulator.h"

namespace engine::fx {
namespace {

// -0.0f equals 0.0f but has other bits. Both give the bits of +0 here, since positions that
// compare equal must also hash equal.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f == 0.0f ? 0.0f : f); }

// Ids of exactly equal positions: Id(i) of position i, ids dense from 0; Find answers for any
// position.
class WeldTable {
  public:
    explicit WeldTable(std::span<const glm::vec3> p) : p_(p), weld_(p.size()) {
        // A power of two, so the mask in Slot works, and at least twice the point count, so an
        // empty slot is there to end each probe. 100 points need 200 and get 256 slots.
        size_t cap = 16;
        while (cap < p.size() * 2) cap <<= 1;
        table_.assign(cap, 0);
        for (size_t i = 0; i < p.size(); ++i) {
            size_t slot = Slot(p[i]);
            while (table_[slot] != 0 && p_[table_[slot] - 1] != p[i]) slot = (slot + 1) & (table_.size() - 1);
            // An empty slot means the first vertex at this position: it takes the next id. Later
            // equal ones copy that id through the slot's entry.
            if (table_[slot] == 0) {
                table_[slot] = static_cast<uint32_t>(i + 1);
                weld_[i] = count_++;
            } else {
                weld_[i] = weld_[table_[slot] - 1];
            }
        }
    }
    uint32_t Id(size_t i) const { return weld_[i]; }
    uint32_t Count() const { return count_; }
    // The id of a vertex at exactly p, or -1.
    int64_t Find(const glm::vec3& p) const {
        // Entries are never removed, so reaching an empty slot proves that the position is not in
        // the table.
        for (size_t slot = Slot(p); table_[slot] != 0; slot = (slot + 1) & (table_.size() - 1))
            if (p_[table_[slot] - 1] == p) return weld_[table_[slot] - 1];
        return -1;
    }

  private:
    size_t Slot(const glm::vec3& p) const {
        uint64_t h = Bits(p.x) * 0x9E3779B97F4A7C15ull ^ Bits(p.y) * 0xC2B2AE3D27D4EB4Full ^
                     Bits(p.z) * 0x165667B19E3779F9ull;
        // The mask keeps only the low bits; the shift mixes high bits into them first.
        return (h ^ (h >> 29)) & (table_.size() - 1);
    }
    // Not owned: the positions must outlive the table, as Find still compares against them.
    std::span<const glm::vec3> p_;
    std::vector<uint32_t> table_;  // vertex + 1
    std::vector<uint32_t> weld_;
    uint32_t count_ = 0;
};

// The same mesh with one vertex per corner and each triangle's own normal.
MeshArrays Flatten(const MeshView& m) {
    MeshArrays out;
    out.submeshes.resize(m.submeshes.size());
    for (size_t s = 0; s < m.submeshes.size(); ++s) {
        const auto& tri = m.submeshes[s];
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            glm::vec3 a = m.positions[tri[t]], b = m.positions[tri[t + 1]], c = m.positions[tri[t + 2]];
            glm::vec3 n = glm::cross(b - a, c - a);
            float len = glm::length(n);
            // A triangle without area has no direction of its own; the up vector avoids a division
            // by zero.
            n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
            for (int k = 0; k < 3; ++k) {
                uint32_t v = tri[t + k];
                out.submeshes[s].push_back(static_cast<uint32_t>(out.positions.size()));
                out.positions.push_back(m.positions[v]);
                out.normals.push_back(n);
                // UVs and colours stay empty when the source has none, which keeps to MeshView's
                // rule of none or one per position.
                if (!m.uvs.empty()) out.uvs.push_back(m.uvs[v]);
                if (!m.colors.empty()) out.colors.push_back(m.colors[v]);
            }
        }
    }
    return out;
}

// A triangle corner: a source vertex (a == b) or the crossing of edge (a, b), a at the lower id.
struct Corner {
    uint32_t a, b;
    // Index into crossPos_, crossT_ and crossAlias_; left at 0 and not read for a source vertex.
    uint32_t crossing;
    bool IsCrossing() const { return a != b; }
};

// Does one cut: the constructor sorts the vertices by side, Run builds the halves. Each Half
// points into result_ of the same object, so a Cutter must not be copied or moved.
class Cutter {
  public:
    Cutter(const MeshView& m, const CutPlane& plane, const CutOptions& options)
        : m_(m), plane_(plane), options_(options), n_(m.positions.size()), weldTable_(m.positions) {
        welded_ = weldTable_.Count();
        weld_.resize(n_);
        for (size_t i = 0; i < n_; ++i) weld_[i] = weldTable_.Id(i);
        rep_.resize(welded_);
        // Runs backwards so that the lowest index is written last and stays: if vertices 2 and 5
        // share an id, its rep_ is 2.
        for (size_t i = n_; i-- > 0;) rep_[weld_[i]] = static_cast<uint32_t>(i);
        dist_.resize(n_);
        side_.resize(n_);
        for (size_t i = 0; i < n_; ++i) {
            dist_[i] = plane.SignedDistance(m.positions[i]);
            // With epsilon 1e-5, a distance of 2e-5 gives 1, -2e-5 gives -1 and 3e-6 gives 0.
            // Equal positions get equal distances, so welded vertices agree on their side.
            side_[i] = dist_[i] > options.epsilon ? 1 : dist_[i] < -options.epsilon ? -1 : 0;
        }
        for (int h = 0; h < 2; ++h) {
            half_[h].out = h == 0 ? &result_.positive : &result_.negative;
            half_[h].fromSource.assign(n_, -1);
            auto& out = *half_[h].out;
            // The extra submesh at the end takes the cap's triangles.
            out.submeshes.resize(m.submeshes.size() + 1);
            // Each half takes about its share of the vertices; growing past that is rare.
            out.positions.reserve(n_ / 2 + 64);
            out.normals.reserve(n_ / 2 + 64);
            out.uvs.reserve(n_ / 2 + 64);
            if (!m.colors.empty()) out.colors.reserve(n_ / 2 + 64);
        }
    }

    CutResult Run() {
        for (size_t s = 0; s < m_.submeshes.size(); ++s) {
            const auto& tri = m_.submeshes[s];
            for (size_t t = 0; t + 2 < tri.size(); t += 3) Triangle(s, tri[t], tri[t + 1], tri[t + 2]);
        }
        result_.crossings = crossPos_.size();
        // The positive half lies on the normal's side, so its cap faces against the normal; the
        // other half's cap faces along it. Only the first call reports loops, or the section would
        // be counted twice.
        Cap(half_[0], -plane_.normal, &result_.loops);
        Cap(half_[1], plane_.normal, nullptr);
        for (auto& h : half_)
            if (h.out->Empty()) *h.out = MeshArrays{};
        // Moves the result out, so Run works once per object.
        return std::move(result_);
    }

  private:
    struct Half {
        MeshArrays* out = nullptr;
        // Output index of each source vertex in this half, or -1 until a triangle needs it.
        std::vector<int32_t> fromSource;
        std::unordered_map<uint64_t, uint32_t> fromCrossing;
        std::vector<uint64_t> planeEdges;  // directed (from << 32 | to), ids of PointId
    };

    // Ids below welded_ are welded vertices, and welded_ + k is crossing k unless it has an alias.
    // With welded_ = 8, crossing 2 is point 10, but with alias 5 it is point 5. PointPos reads ids
    // back by the same split.
    uint32_t PointId(const Corner& c) const {
        if (!c.IsCrossing()) return weld_[c.a];
        return crossAlias_[c.crossing] >= 0 ? static_cast<uint32_t>(crossAlias_[c.crossing])
                                            : static_cast<uint32_t>(welded_ + c.crossing);
    }
    glm::vec3 PointPos(uint32_t id) const {
        return id < welded_ ? m_.positions[rep_[id]] : crossPos_[id - welded_];
    }
    // A crossing counts as on the plane by construction; its rounded position is not tested again.
    bool OnPlane(const Corner& c) const { return c.IsCrossing() || side_[c.a] == 0; }

    // Finds or makes the point where edge (i, j) meets the plane. The ends must lie on opposite
    // sides, which also keeps the divisor below from being zero.
    Corner Cross(uint32_t i, uint32_t j) {
        // Both triangles of an edge walk it in opposite directions. Ordering the ends by welded id
        // gives them the same key and the same arithmetic, even across a UV seam where their
        // vertex indices differ.
        if (weld_[i] > weld_[j]) std::swap(i, j);
        const uint64_t key = uint64_t(weld_[i]) << 32 | weld_[j];
        // The new index is the size before the push, so crossPos_, crossT_ and crossAlias_ must
        // each grow by exactly one entry below.
        auto [it, added] = crossings_.try_emplace(key, static_cast<uint32_t>(crossPos_.size()));
        if (added) {
            // Fraction of the way from i to j: distances 1 and -3 give 1 / (1 + 3) = 0.25.
            const double t = dist_[i] / (dist_[i] - dist_[j]);
            const glm::dvec3 a = m_.positions[i], b = m_.positions[j];
            crossPos_.push_back(glm::vec3(a + (b - a) * t));
            crossT_.push_back(static_cast<float>(t));
            // Landing exactly on a vertex, or on another crossing (the edges of a sliver whose
            // corners are in a row): it is that point, so the sliver's pieces have no area and go.
            const glm::vec3 p = crossPos_.back();
            int64_t alias = weldTable_.Find(p);
            if (alias < 0) {
                // Different positions can share this key, so the list behind it is still compared
                // by exact position.
                const uint64_t key = uint64_t(Bits(p.x)) << 32 ^ uint64_t(Bits(p.y)) << 16 ^ Bits(p.z);
                auto& list = crossAt_[key];
                // Takes over the alias of an earlier crossing if it has one, so an alias leads
                // straight to the final id and never to another alias. With welded_ = 8, landing
                // on unaliased crossing 1 gives 9.
                for (uint32_t k : list)
                    if (crossPos_[k] == p)
                        alias = crossAlias_[k] >= 0 ? crossAlias_[k] : int64_t(welded_ + k);
                list.push_back(static_cast<uint32_t>(crossPos_.size() - 1));
            }
            crossAlias_.push_back(alias);
        }
        // Returns the caller's own vertices, reordered, with the shared crossing: normals, UVs and
        // colours can then differ on each side of a seam.
        return {i, j, it->second};
    }

    // Returns the corner's index in this half's output and appends the vertex on first use, so
    // triangles that share a corner share its vertex.
    uint32_t Vertex(Half& h, const Corner& c) {
        if (!c.IsCrossing()) {
            int32_t& at = h.fromSource[c.a];
            if (at < 0) {
                at = static_cast<int32_t>(h.out->positions.size());
                Append(h, m_.positions[c.a], m_.normals[c.a], m_.uvs.empty() ? glm::vec2(0) : m_.uvs[c.a],
                       m_.colors.empty() ? glm::vec4(1) : m_.colors[c.a]);
            }
            return static_cast<uint32_t>(at);
        }
        // Keyed by source vertices, not welded ids, so each side of a seam gets its own output
        // vertex at the one crossing position. As c.b < n_, the key is unique: with n_ = 100, the
        // pair (3, 7) gives 307.
        auto [it, added] =
            h.fromCrossing.try_emplace(uint64_t(c.a) * n_ + c.b, uint32_t(h.out->positions.size()));
        if (added) {
            const float t = crossT_[c.crossing];
            glm::vec3 n = glm::mix(m_.normals[c.a], m_.normals[c.b], t);
            float len = glm::length(n);
            // Opposite normals can cancel out in the mix; the normal of the lower-id end is used
            // then, so nothing is divided by almost zero.
            n = len > 1e-12f ? n / len : m_.normals[c.a];
            glm::vec2 uv = m_.uvs.empty() ? glm::vec2(0) : glm::mix(m_.uvs[c.a], m_.uvs[c.b], t);
            glm::vec4 color = m_.colors.empty() ? glm::vec4(1) : glm::mix(m_.colors[c.a], m_.colors[c.b], t);
            // Uses the stored position instead of interpolating again, so both halves get the same
            // bits.
            Append(h, crossPos_[c.crossing], n, uv, color);
        }
        return it->second;
    }

    void Append(Half& h, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                const glm::vec4& color) {
        h.out->positions.push_back(p);
        h.out->normals.push_back(n);
        h.out->uvs.push_back(uv);
        // Colours are left out altogether when the source has none; the white passed in by Vertex
        // is then dropped. The other arrays grow together, one entry per vertex.
        if (!m_.colors.empty()) h.out->colors.push_back(color);
    }

    void Emit(int half, size_t submesh, const Corner& c0, const Corner& c1, const Corner& c2) {
        Half& h = half_[half];
        const Corner* c[3] = {&c0, &c1, &c2};
        uint32_t ids[3];
        for (int k = 0; k < 3; ++k) ids[k] = PointId(*c[k]);
        // Two corners with the same point id leave no area. Returning before Vertex is called
        // keeps unused vertices out of the output.
        if (ids[0] == ids[1] || ids[1] == ids[2] || ids[2] == ids[0]) return;
        auto& tri = h.out->submeshes[submesh];
        for (int k = 0; k < 3; ++k) tri.push_back(Vertex(h, *c[k]));
        for (int k = 0; k < 3; ++k) {
            const Corner &from = *c[k], &to = *c[(k + 1) % 3];
            // Only edges with both ends on the plane can border the section. They keep the
            // triangle's direction, from which Cap tells the inside from the outside.
            if (OnPlane(from) && OnPlane(to))
                h.planeEdges.push_back(uint64_t(ids[k]) << 32 | ids[(k + 1) % 3]);
        }
    }

    // Expects a side other than 0; a vertex on the plane belongs to both halves.
    static int HalfOf(int8_t side) { return side > 0 ? 0 : 1; }

    // Sorts a triangle into one of four cases: wholly on one side (touching the plane or not),
    // lying in the plane, one corner on the plane, or one corner alone on its side. The pieces
    // keep the source winding.
    void Triangle(size_t s, uint32_t i0, uint32_t i1, uint32_t i2) {
        const uint32_t v[3] = {i0, i1, i2};
        const int8_t sd[3] = {side_[i0], side_[i1], side_[i2]};
        const bool pos = sd[0] > 0 || sd[1] > 0 || sd[2] > 0;
        const bool neg = sd[0] < 0 || sd[1] < 0 || sd[2] < 0;
        auto plain = [](uint32_t i) { return Corner{i, i, 0}; };
        if (!pos || !neg) {
            int half = pos ? 0 : 1;
            if (!pos && !neg) {
                // Lying in the plane: it bounds the solid on the side it faces away from.
                glm::vec3 a = m_.positions[i0], b = m_.positions[i1], c = m_.positions[i2];
                // With an up normal, a triangle facing down gives a negative dot product and goes
                // to the positive half: the solid it bounds is above it.
                half = glm::dot(glm::cross(b - a, c - a), plane_.normal) < 0.0f ? 0 : 1;
            }
            Emit(half, s, plain(i0), plain(i1), plain(i2));
            return;
        }
        // Both signs occur from here on, so at most one corner is on the plane and the other two
        // lie on opposite sides.
        int zero = -1;
        for (int k = 0; k < 3; ++k)
            if (sd[k] == 0) zero = k;
        if (zero >= 0) {
            // A corner on the plane: two triangles meeting at that shared cut vertex.
            const uint32_t a = v[zero], b = v[(zero + 1) % 3], c = v[(zero + 2) % 3];
            const Corner x = Cross(b, c);
            Emit(HalfOf(side_[b]), s, plain(a), plain(b), x);
            Emit(HalfOf(side_[c]), s, plain(a), x, plain(c));
            return;
        }
        // The corner whose side differs from the other two: sides +, -, + give lone = 1, so a, b,
        // c are corners 2, 0, 1. This rotation keeps the winding.
        int lone = sd[0] == sd[1] ? 2 : sd[0] == sd[2] ? 1 : 0;
        const uint32_t a = v[(lone + 1) % 3], b = v[(lone + 2) % 3], c = v[lone];
        const Corner x1 = Cross(b, c), x2 = Cross(c, a);
        // Walking round the triangle meets a, b, x1, c, x2. The four-sided part a, b, x1, x2 is
        // split along a-x1, and the tip x1, c, x2 goes to the other half.
        Emit(HalfOf(side_[a]), s, plain(a), plain(b), x1);
        Emit(HalfOf(side_[a]), s, plain(a), x1, x2);
        Emit(HalfOf(side_[c]), s, x1, plain(c), x2);
    }

    // Caps the section of one half with triangles facing capNormal (away from the half).
    void Cap(Half& h, const glm::vec3& capNormal, size_t* loopCount) {
        auto& edges = h.planeEdges;
        // Sorting puts equal edges side by side and lets count use a binary search.
        std::sort(edges.begin(), edges.end());
        auto count = [&](uint64_t e) {
            auto [lo, hi] = std::equal_range(edges.begin(), edges.end(), e);
            return hi - lo;
        };
        // The section's border: edges in the plane that no other triangle of this half walks
        // back; the cap runs them the other way.
        std::vector<uint64_t> border;
        for (size_t i = 0; i < edges.size();) {
            size_t j = i;
            while (j < edges.size() && edges[j] == edges[i]) ++j;
            const uint64_t e = edges[i];
            // Swaps the two ends: 3 to 7 becomes 7 to 3.
            const uint64_t back = e << 32 | e >> 32;
            // Opposite walks cancel one for one. If 3 to 7 occurs twice and 7 to 3 once, one
            // border edge 7 to 3 is left; the turn of 7 to 3 itself comes out at -1 and adds
            // nothing.
            for (ptrdiff_t k = static_cast<ptrdiff_t>(j - i) - count(back); k > 0; --k)
                border.push_back(back);
            i = j;
        }
        if (border.empty()) return;
        // Sorted by start point, so the edges leaving a point lie together for the search below.
        std::sort(border.begin(), border.end());
        std::vector<bool> used(border.size(), false);
        std::vector<std::vector<uint32_t>> loops;
        for (size_t start = 0; start < border.size(); ++start) {
            if (used[start]) continue;
            std::vector<uint32_t> loop;
            const uint32_t first = uint32_t(border[start] >> 32);
            size_t at = start;
            bool closed = false;
            // Follows edges from end point to start point until the walk is back at its first
            // point or finds no unused edge. Each edge is used once, which also ends the walk
            // where several loops touch at a point.
            while (true) {
                used[at] = true;
                loop.push_back(uint32_t(border[at] >> 32));
                const uint32_t to = uint32_t(border[at]);
                if (to == first) {
                    closed = true;
                    break;
                }
                // A key with a zero low half is the smallest that an edge leaving this point can
                // have.
                auto it = std::lower_bound(border.begin(), border.end(), uint64_t(to) << 32);
                size_t nextAt = border.size();
                for (; it != border.end() && (*it >> 32) == to; ++it)
                    if (!used[size_t(it - border.begin())]) {
                        nextAt = size_t(it - border.begin());
                        break;
                    }
                if (nextAt == border.size()) break;
                at = nextAt;
            }
            // Two edges can close a walk but enclose no area, so at least three are needed.
            if (closed && loop.size() >= 3)
                loops.push_back(std::move(loop));
            else
                result_.openChains += loop.size();
        }
        if (loopCount) *loopCount = loops.size();

        // Plane coordinates with u x v = capNormal, so counter-clockwise faces the cap's way.
        const glm::vec3 axis = std::abs(capNormal.x) < 0.6f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 u = glm::normalize(glm::cross(capNormal, axis));
        const glm::vec3 w = glm::cross(capNormal, u);
        std::vector<glm::dvec2> pts;
        std::vector<uint32_t> pointIds;
        std::vector<std::vector<uint32_t>> rings;
        std::vector<double> areas;
        for (const auto& loop : loops) {
            std::vector<uint32_t> ring;
            for (uint32_t id : loop) {
                const glm::dvec3 p = PointPos(id);
                // Rings index pts, which has its own entry for each corner of each loop; pointIds
                // leads back to the point id.
                ring.push_back(static_cast<uint32_t>(pts.size()));
                pts.emplace_back(glm::dot(p, glm::dvec3(u)), glm::dot(p, glm::dvec3(w)));
                pointIds.push_back(id);
            }
            areas.push_back(RingArea2(pts, ring));
            rings.push_back(std::move(ring));
        }
        // Outlines run counter-clockwise, holes clockwise; a hole belongs to the smallest outline
        // around it.
        std::vector<std::vector<std::vector<uint32_t>>> holesOf(rings.size());
        std::vector<size_t> lonelyHoles;
        for (size_t r = 0; r < rings.size(); ++r) {
            if (!(areas[r] < 0.0)) continue;
            // The middle of an edge, since a corner can lie on the outline itself where the two
            // rings touch.
            const glm::dvec2 probe = (pts[rings[r][0]] + pts[rings[r][1]]) * 0.5;
            size_t best = rings.size();
            // With nested outlines of area 100 and 25 that both contain the probe, the hole goes
            // to the one of 25.
            for (size_t o = 0; o < rings.size(); ++o)
                if (areas[o] > 0.0 && Contains(pts, rings[o], probe) &&
                    (best == rings.size() || areas[o] < areas[best]))
                    best = o;
            if (best == rings.size())
                lonelyHoles.push_back(r);
            else
                holesOf[best].push_back(rings[r]);
        }
        auto& capTris = h.out->submeshes.back();
        std::unordered_map<uint32_t, uint32_t> capVertex;
        auto vertexOf = [&](uint32_t local) {
            // Cap vertices are new ones, apart from the walls' vertices, because they carry the
            // cap's normal and colour. The position comes from the same point id, so it matches
            // the wall exactly.
            auto [it, added] = capVertex.try_emplace(pointIds[local], uint32_t(h.out->positions.size()));
            if (added) {
                const glm::vec3 p = PointPos(pointIds[local]);
                Append(h, p, capNormal, glm::vec2(glm::dot(p, u), glm::dot(p, w)), options_.capColor);
            }
            return it->second;
        };
        auto emit = [&](const std::vector<uint32_t>& tris, bool flip) {
            for (size_t t = 0; t + 2 < tris.size(); t += 3) {
                capTris.push_back(vertexOf(tris[t]));
                capTris.push_back(vertexOf(tris[t + (flip ? 2 : 1)]));
                capTris.push_back(vertexOf(tris[t + (flip ? 1 : 2)]));
            }
        };
        for (size_t r = 0; r < rings.size(); ++r)
            if (areas[r] > 0.0) emit(TriangulatePolygon(pts, rings[r], holesOf[r]), false);
        // A clockwise ring around nothing (an inside-out mesh): capped the other way round, so
        // its edges still meet the walls' edges.
        for (size_t r : lonelyHoles) {
            std::vector<uint32_t> reversed(rings[r].rbegin(), rings[r].rend());
            std::vector<glm::dvec2> mirrored(pts);
            for (auto& p : mirrored) p.x = -p.x;
            emit(TriangulatePolygon(mirrored, reversed, {}), true);
        }
    }

    static bool Contains(const std::vector<glm::dvec2>& pts, const std::vector<uint32_t>& ring,
                         glm::dvec2 p) {
        // Each ring edge that passes to the right of p flips the answer. In a square from (0, 0)
        // to (4, 4), p = (1, 2) has only the edge at x = 4 to its right: one flip, so inside.
        bool inside = false;
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const glm::dvec2 a = pts[ring[i]], b = pts[ring[j]];
            // The comparison of heights lets level edges fall out, so the division never meets
            // zero, and counts a corner at p's height for one direction only.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }

    // A reference: the view and the arrays behind it must outlive the cutter.
    const MeshView& m_;
    CutPlane plane_;
    CutOptions options_;
    size_t n_;
    WeldTable weldTable_;
    std::vector<uint32_t> weld_;
    uint32_t welded_ = 0;
    std::vector<uint32_t> rep_;
    std::vector<double> dist_;
    std::vector<int8_t> side_;
    std::unordered_map<uint64_t, uint32_t> crossings_;
    std::vector<glm::vec3> crossPos_;
    std::vector<float> crossT_;
    // Point id that the crossing stands for, or -1 when it is a point of its own.
    std::vector<int64_t> crossAlias_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> crossAt_;
    Half half_[2];
    CutResult result_;
};

}  // namespace

CutPlane CutPlane::Through(const glm::vec3& point, const glm::vec3& normal) {
    const float len = glm::length(normal);
    const glm::vec3 n = len > 1e-12f && std::isfinite(len) ? normal / len : glm::vec3(0, 1, 0);
    // Makes the signed distance of the given point zero: normal (0, 2, 0) through (0, 3, 0) gives
    // (0, 1, 0) and -3.
    return {n, -glm::dot(n, point)};
}

double CutPlane::SignedDistance(const glm::vec3& p) const {
    // Widened before multiplying, so large terms that nearly cancel keep more of their small
    // difference.
    return double(normal.x) * p.x + double(normal.y) * p.y + double(normal.z) * p.z + distance;
}

CutPlane ToMeshSpace(const CutPlane& world, const glm::mat4& meshToWorld) {
    // Putting M * p + t into the world plane gives dot(transpose(M) * n, p) + dot(n, t) + d, so no
    // inverse is needed. Scale 2 with the plane y = 4 gives (0, 2, 0) and -4, which is (0, 1, 0)
    // and -2 after dividing by the length: y = 2 in the mesh.
    const glm::vec3 n = glm::transpose(glm::mat3(meshToWorld)) * world.normal;
    const float d = glm::dot(world.normal, glm::vec3(meshToWorld[3])) + world.distance;
    const float len = glm::length(n);
    // A matrix that flattens the normal to nothing leaves no plane to solve for; the world plane
    // comes back unchanged.
    if (!(len > 1e-20f)) return world;
    return {n / len, d / len};
}

CutResult CutMesh(const MeshView& mesh, const CutPlane& plane, const CutOptions& options) {
    if (mesh.normals.size() != mesh.positions.size()) {
        const MeshArrays flat = Flatten(mesh);
        // The flat copy has one normal per position, so the second call goes straight to the
        // cutter. The copy lives until that call returns, and the result owns its arrays.
        return CutMesh(MeshView::Of(flat), plane, options);
    }
    return Cutter(mesh, plane, options).Run();
}

}  // namespace engine::fx
