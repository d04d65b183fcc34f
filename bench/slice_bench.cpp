// Cost of slicing the generated enemy when it dies: its skinned mesh subdivided to just over
// 5,000 triangles, posed mid-kick; one slice = bake the pose + cut through the chest and both arms
// (three loops) + caps + the two pieces' hull points. Measured next to BakeMesh alone in the same
// run (counter slice_over_bake). The fracture benchmark cuts the same pose into ten pieces on a
// pool thread, as the freeze death does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/async/thread_pool.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/fx/fracture_mesh.h"
#include "engine/fx/hull_points.h"
#include "engine/fx/mesh_cut.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using engine::fx::CutPlane;
using engine::render::Mesh;

// Each triangle of the parts whose bone `split` takes in four; an edge's middle is shared by the
// triangles on both sides of it. Parts are closed shells, each rigid to one bone, so splitting
// whole parts keeps every shell closed.
std::shared_ptr<Mesh> Subdivide(const Mesh& in, const std::function<bool(int bone)>& split) {
    auto out = std::make_shared<Mesh>(in);
    auto positions = in.Vertices();
    auto normals = in.Normals();
    auto uvs = in.UVs();
    auto colors = in.Colors();
    auto weights = in.BoneWeights();
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
    auto middle = [&](uint32_t a, uint32_t b) {
        auto key = std::minmax(a, b);
        auto [it, added] = middles.try_emplace({key.first, key.second}, uint32_t(positions.size()));
        if (added) {
            positions.push_back((positions[a] + positions[b]) * 0.5f);
            if (!normals.empty()) normals.push_back(glm::normalize(normals[a] + normals[b]));
            if (!uvs.empty()) uvs.push_back((uvs[a] + uvs[b]) * 0.5f);
            if (!colors.empty()) colors.push_back((colors[a] + colors[b]) * 0.5f);
            if (!weights.empty()) weights.push_back(weights[a]);
        }
        return it->second;
    };
    std::vector<std::vector<uint32_t>> subs;
    for (const auto& tri : in.SubMeshes()) {
        std::vector<uint32_t> s;
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            uint32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
            if (!weights.empty() && !split(weights[a].indices[0])) {
                s.insert(s.end(), {a, b, c});
                continue;
            }
            uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            s.insert(s.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        subs.push_back(std::move(s));
    }
    out->SetVertices(positions);
    out->SetNormals(normals);
    out->SetUVs(uvs);
    out->SetColors(colors);
    out->SetBoneWeights(weights);
    out->SetSubMeshCount(subs.size());
    for (size_t i = 0; i < subs.size(); ++i) out->SetTriangles(subs[i], i);
    return out;
}

size_t Triangles(const Mesh& m) {
    size_t n = 0;
    for (const auto& s : m.SubMeshes()) n += s.size() / 3;
    return n;
}

class PosedEnemy {
  public:
    PosedEnemy() {
        engine::Log::ClearSinks();
        engine_ = std::make_unique<engine::Engine>();
        engine_->Scenes().CreateScene("Bench");
        auto model = engine::model::Model::Load("Models/Enemy_Kicker");
        auto& o = engine::GameObject::Create("Enemy");
        engine::model::BuildModel(o, *model);
        auto& animator = o.AddComponent<engine::anim::Animator>();
        animator.Play(engine::anim::Transition::Of(model->FindClip("idle"), 0.0f));
        animator.Step(0.2);
        renderer_ = o.GetComponentInChildren<engine::render::SkinnedMeshRenderer>();
        // Part by part, round after round, until the mesh passes 5,000 triangles.
        while (Triangles(*renderer_->sharedMesh) < 5000)
            for (int bone = 0; Triangles(*renderer_->sharedMesh) < 5000 && bone < 64; ++bone)
                renderer_->sharedMesh =
                    Subdivide(*renderer_->sharedMesh, [bone](int b) { return b == bone; });
        // The height where a level cut meets the chest and both arms.
        Bake();
        const auto bounds = baked_.GetBounds();
        for (float f = 0.95f; f > 0.3f; f -= 0.01f) {
            const float y = bounds.min.y + (bounds.max.y - bounds.min.y) * f;
            plane_ = CutPlane::Through({0, y, 0}, {0, 1, 0});
            if (Slice().loops == 3) break;
        }
    }
    void Bake() { renderer_->BakeMesh(baked_); }
    engine::fx::CutResult Slice() {
        const auto local = engine::fx::ToMeshSpace(plane_, renderer_->GetTransform().LocalToWorld());
        auto cut = engine::fx::CutMesh(engine::fx::MeshView::Of(baked_), local);
        benchmark::DoNotOptimize(engine::fx::HullPoints(cut.positive.positions).data());
        benchmark::DoNotOptimize(engine::fx::HullPoints(cut.negative.positions).data());
        return cut;
    }
    const Mesh& Baked() const { return baked_; }
    size_t SourceTriangles() const { return Triangles(*renderer_->sharedMesh); }

  private:
    std::unique_ptr<engine::Engine> engine_;
    engine::render::SkinnedMeshRenderer* renderer_ = nullptr;
    Mesh baked_;
    CutPlane plane_;
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SliceEnemyBakeCutCapsHulls(benchmark::State& state) {
    PosedEnemy enemy;
    double bake = 0.0, slice = 0.0;
    size_t loops = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        enemy.Bake();
        auto t1 = std::chrono::steady_clock::now();
        enemy.Bake();
        loops = enemy.Slice().loops;
        auto t2 = std::chrono::steady_clock::now();
        bake += Ms(t1 - t0);
        slice += Ms(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bake_ms"] = bake / n;
    state.counters["slice_ms"] = slice / n;
    state.counters["slice_over_bake"] = slice / bake;
    state.counters["loops"] = static_cast<double>(loops);
    state.counters["triangles"] = static_cast<double>(enemy.SourceTriangles());
}

void BM_Fracture10PiecesOnAPoolThread(benchmark::State& state) {
    PosedEnemy enemy;
    const engine::fx::MeshArrays pose{enemy.Baked().Vertices(), enemy.Baked().Normals(), enemy.Baked().UVs(),
                                      enemy.Baked().Colors(), enemy.Baked().SubMeshes()};
    uint64_t seed = 1;
    size_t pieces = 0;
    for (auto _ : state) {
        std::packaged_task<size_t()> job([&pose, s = seed++] {
            return engine::fx::FractureMesh(engine::fx::MeshView::Of(pose), {10, 1, s}).size();
        });
        auto done = job.get_future();
        engine::ThreadPool::Shared().Submit([&job] { job(); });
        pieces = done.get();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

}  // namespace

BENCHMARK(BM_SliceEnemyBakeCutCapsHulls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture10PiecesOnAPoolThread)->Unit(benchmark::kMillisecond);
