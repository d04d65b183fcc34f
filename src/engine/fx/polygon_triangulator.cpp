#include "engine/fx/polygon_triangulator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine::fx {
namespace {

double Cross(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the counter-clockwise triangle abc.
bool InTriangle(const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c, const glm::dvec2& p) {
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Joins a hole to the ring through the ring vertex that its rightmost point sees along +x.
// False when no ring edge lies to the right of the hole (the hole is not inside the ring).
bool BridgeHole(std::span<const glm::dvec2> pts, std::vector<uint32_t>& ring,
                const std::vector<uint32_t>& hole) {
    size_t mAt = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (pts[hole[i]].x > pts[hole[mAt]].x) mAt = i;
    const glm::dvec2 m = pts[hole[mAt]];
    double bestX = std::numeric_limits<double>::infinity();
    size_t candidate = ring.size();
    for (size_t i = 0; i < ring.size(); ++i) {
        const glm::dvec2 a = pts[ring[i]], b = pts[ring[(i + 1) % ring.size()]];
        if ((a.y > m.y) == (b.y > m.y) && a.y != m.y && b.y != m.y) continue;
        if (a.y == b.y) continue;
        double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < m.x || x >= bestX) continue;
        bestX = x;
        candidate = a.x > b.x ? i : (i + 1) % ring.size();
    }
    if (candidate == ring.size()) return false;
    // A ring vertex inside the triangle (m, hit point, candidate) would block the bridge: take
    // the one closest in angle to the ray instead.
    const glm::dvec2 hit{bestX, m.y};
    const glm::dvec2 p = pts[ring[candidate]];
    if (p != hit) {
        glm::dvec2 t0 = m, t1 = hit, t2 = p;
        if (Cross(t0, t1, t2) < 0) std::swap(t1, t2);
        double bestTan = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < ring.size(); ++i) {
            const glm::dvec2 r = pts[ring[i]];
            if (i == candidate || r == p || r.x < m.x || !InTriangle(t0, t1, t2, r)) continue;
            double tan = std::abs(r.y - m.y) / std::max(r.x - m.x, 1e-300);
            if (tan < bestTan || (tan == bestTan && r.x < pts[ring[candidate]].x)) {
                bestTan = tan;
                candidate = i;
            }
        }
    }
    std::vector<uint32_t> joined;
    joined.reserve(ring.size() + hole.size() + 2);
    joined.insert(joined.end(), ring.begin(), ring.begin() + static_cast<ptrdiff_t>(candidate) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(mAt + k) % hole.size()]);
    joined.insert(joined.end(), ring.begin() + static_cast<ptrdiff_t>(candidate), ring.end());
    ring = std::move(joined);
    return true;
}

}  // namespace

double RingArea2(std::span<const glm::dvec2> points, const std::vector<uint32_t>& ring) {
    double sum = 0.0;
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
        const glm::dvec2 a = points[ring[i]], b = points[ring[(i + 1) % n]];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<uint32_t> TriangulatePolygon(std::span<const glm::dvec2> pts, std::vector<uint32_t> ring,
                                         const std::vector<std::vector<uint32_t>>& holes) {
    std::vector<const std::vector<uint32_t>*> order;
    for (const auto& h : holes)
        if (h.size() >= 3) order.push_back(&h);
    auto maxX = [&](const std::vector<uint32_t>* h) {
        double x = -std::numeric_limits<double>::infinity();
        for (uint32_t i : *h) x = std::max(x, pts[i].x);
        return x;
    };
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return maxX(a) > maxX(b); });
    for (auto* h : order) BridgeHole(pts, ring, *h);

    std::vector<uint32_t> out;
    const size_t n = ring.size();
    if (n < 3) return out;
    std::vector<size_t> prev(n), next(n);
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto P = [&](size_t node) { return pts[ring[node]]; };
    auto isEar = [&](size_t b) {
        const size_t a = prev[b], c = next[b];
        const glm::dvec2 pa = P(a), pb = P(b), pc = P(c);
        // Corners in a row (rounding may make them look barely convex) are no ear: such a
        // sliver would leave its middle point off the cap's edge.
        if (!(Cross(pa, pb, pc) > 1e-10 * glm::length(pb - pa) * glm::length(pc - pb))) return false;
        for (size_t q = next[c]; q != a; q = next[q]) {
            const glm::dvec2 pq = P(q);
            if (pq == pa || pq == pb || pq == pc) continue;
            if (InTriangle(pa, pb, pc, pq)) return false;
        }
        return true;
    };
    auto emitAndRemove = [&](size_t b) {
        const size_t a = prev[b], c = next[b];
        if (Cross(P(a), P(b), P(c)) > 0.0) out.insert(out.end(), {ring[a], ring[b], ring[c]});
        next[a] = c;
        prev[c] = a;
    };
    size_t left = n, at = 0, sinceClip = 0;
    while (left > 3) {
        if (isEar(at)) {
            size_t after = next[at];
            emitAndRemove(at);
            --left;
            at = after;
            sinceClip = 0;
            continue;
        }
        at = next[at];
        if (++sinceClip < left) continue;
        // No clean ear (rounding on nearly touching rings): clip the most convex corner, or drop
        // a straight one, so the loop always ends.
        size_t best = n;
        double bestCross = 0.0;
        bool straight = false;
        size_t q = at;
        for (size_t k = 0; k < left; ++k, q = next[q]) {
            double c = Cross(P(prev[q]), P(q), P(next[q]));
            if (c > bestCross) {
                bestCross = c;
                best = q;
            } else if (c == 0.0 && best == n) {
                best = q;
                straight = true;
            }
        }
        if (best == n) break;
        if (!straight || bestCross > 0.0) {
            at = next[best];
            emitAndRemove(best);
        } else {
            at = next[best];
            next[prev[best]] = next[best];
            prev[next[best]] = prev[best];
        }
        --left;
        sinceClip = 0;
    }
    if (left == 3) emitAndRemove(at);
    return out;
}

}  // namespace engine::fx
