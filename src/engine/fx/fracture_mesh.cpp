/*
 * Cuts a mesh with a greedy loop: the whole mesh is the first piece, and each round replaces the
 * piece of largest volume with the two halves of the most even cut found. The pieces and volumes
 * lists are parallel, so both must change together at the same index. One seeded generator
 * supplies the planes for all rounds, so an extra draw anywhere changes the cuts that follow.
 */
#include "engine/fx/fracture_mesh.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "engine/fx/mesh_cut.h"

namespace engine::fx {
namespace {

// Sums the signed tetrahedra between the origin and each triangle; each term is six times a
// volume, hence the final division. The result is right for a closed mesh with consistent winding,
// and its sign follows that winding.
double Volume(const MeshArrays& m) {
    double v = 0.0;
    for (const auto& s : m.submeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const glm::dvec3 a = m.positions[s[t]], b = m.positions[s[t + 1]], c = m.positions[s[t + 2]];
            v += glm::dot(a, glm::cross(b, c));
        }
    return v / 6.0;
}

// A piece cut again gets a second inside submesh: fold it into the first.
void FoldInside(MeshArrays& m, size_t insideAt) {
    if (m.submeshes.size() <= insideAt + 1) return;
    auto& inside = m.submeshes[insideAt];
    for (size_t s = insideAt + 1; s < m.submeshes.size(); ++s)
        inside.insert(inside.end(), m.submeshes[s].begin(), m.submeshes[s].end());
    m.submeshes.resize(insideAt + 1);
}

}  // namespace

std::vector<MeshArrays> FractureMesh(const MeshView& mesh, const FractureRecipe& recipe) {
    std::vector<MeshArrays> pieces;
    const size_t insideAt = mesh.submeshes.size();
    MeshArrays whole{{mesh.positions.begin(), mesh.positions.end()},
                     {mesh.normals.begin(), mesh.normals.end()},
                     {mesh.uvs.begin(), mesh.uvs.end()},
                     {mesh.colors.begin(), mesh.colors.end()},
                     {mesh.submeshes.begin(), mesh.submeshes.end()}};
    // Adds the inside slot up front, so even an uncut mesh has the full layout. With two source
    // submeshes the inside one is index 2, and whatever a cut leaves at 3 or above is folded back
    // into it.
    whole.submeshes.resize(insideAt + 1);
    if (whole.Empty()) return pieces;
    pieces.push_back(std::move(whole));
    std::mt19937_64 random(recipe.seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<double> volumes{Volume(pieces[0])};
    const int tries = std::max(1, recipe.iterations);
    while (static_cast<int>(pieces.size()) < recipe.pieces) {
        const size_t at = size_t(std::max_element(volumes.begin(), volumes.end()) - volumes.begin());
        // Written as a negation so that NaN ends the loop too. The balance below divides by this
        // volume, so it must be positive.
        if (!(volumes[at] > 0.0)) break;
        const auto bounds = pieces[at].GetBounds();
        std::optional<CutResult> best;
        // Balance is the halves' difference in volume over the piece's volume: an even cut gives
        // 0, a 70/30 split 0.4. The start value of 2 lies above what a proper split can reach.
        double bestBalance = 2.0;
        // Makes the asked number of tries, then goes on to four times as many only while no plane
        // has split the piece. With iterations 3 it stops after 3 if one worked, else at the first
        // that does, and after 12 at the latest.
        for (int attempt = 0; attempt < tries * 4 && (!best || attempt < tries); ++attempt) {
            glm::vec3 normal(unit(random), unit(random), unit(random));
            const glm::vec3 point = bounds.Center() + bounds.Extents() * 0.3f *
                                                          glm::vec3(unit(random), unit(random), unit(random));
            auto cut = CutMesh(MeshView::Of(pieces[at]), CutPlane::Through(point, normal));
            if (cut.positive.Empty() || cut.negative.Empty()) continue;
            const double balance = std::abs(Volume(cut.positive) - Volume(cut.negative)) / volumes[at];
            if (balance < bestBalance) {
                bestBalance = balance;
                best = std::move(cut);
            }
        }
        if (!best) break;
        FoldInside(best->positive, insideAt);
        FoldInside(best->negative, insideAt);
        // Each volume is measured before its half is moved away.
        volumes[at] = Volume(best->positive);
        pieces[at] = std::move(best->positive);
        volumes.push_back(Volume(best->negative));
        pieces.push_back(std::move(best->negative));
    }
    return pieces;
}

}  // namespace engine::fx
