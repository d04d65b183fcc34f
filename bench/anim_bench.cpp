// CPU cost of animating 30 skinned characters of 20 joints per frame: layer 0 walking or running
// with foot curves and step events, a cross-fade always running on a third of them, and an upper-body
// layer behind a mask playing an attack. Measured per frame: sampling, blending and one write per
// bone (the animators' step), then the skin matrices of the same renderers; the counters give
// both parts and their ratio. The IK benchmark adds a look target and four limb goals to each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_ik.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/model/model.h"
#include "engine/model/model_builder.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace {

using engine::GameObject;
namespace anim = engine::anim;

class Crowd {
  public:
    explicit Crowd(bool ik) {
        engine::Log::ClearSinks();
        engine_ = std::make_unique<engine::Engine>();
        engine_->Scenes().CreateScene("Bench");
        auto model = engine::model::Model::Load("Models/Enemy_Kicker");
        walk_ = model->FindClip("walk");
        run_ = model->FindClip("run");
        auto attack = model->FindClip("meleeAttack");
        auto mask = anim::AvatarMask::Load("Masks/UpperBody");
        for (int i = 0; i < 30; ++i) {
            auto& o = GameObject::Create("Enemy " + std::to_string(i));
            o.GetTransform().SetPosition({(i % 6) * 1.5f, 0, (i / 6) * 1.5f});
            engine::model::BuildModel(o, *model);
            auto& animator = o.AddComponent<anim::Animator>();
            auto walk = anim::Transition::Of(walk_, 0.0f);
            walk.events.Add("FootL", [this] { ++steps_; });
            animator.Play(walk);
            animator.SetLayerMask(1, mask);
            auto swing = anim::Transition::Of(attack, 0.1f, 1.0f, anim::StartMode::Restart);
            swing.events.AddEnd([&animator, swing] { animator.Play(swing, 1); });
            animator.Play(swing, 1);
            if (ik) {
                auto& solver = o.AddComponent<anim::HumanoidIK>();
                glm::vec3 at = o.GetTransform().Position();
                solver.AddListener([at](anim::HumanoidIK& h) {
                    h.SetLookAtWeight(1.0f);
                    h.SetLookAtPosition(at + glm::vec3(2, 1.6f, 3));
                    for (int g = 0; g < 4; ++g) {
                        auto goal = static_cast<anim::IKGoal>(g);
                        h.SetGoalPositionWeight(goal, 1.0f);
                        h.SetGoalPosition(goal, h.GoalPosition(goal) + glm::vec3(0, 0.05f, 0.05f));
                    }
                });
            }
            animators_.push_back(&animator);
            for (auto* r : o.GetComponentsInChildren<engine::render::SkinnedMeshRenderer>())
                renderers_.push_back(r);
        }
    }

    // One frame: every animator steps, a third keep cross-fading between walk and run.
    void Animate() {
        ++frame_;
        for (size_t i = 0; i < animators_.size(); ++i) {
            anim::Animator& a = *animators_[i];
            if (i % 3 == 0 && frame_ % 15 == 0) a.Play(a.CurrentClip() == walk_.get() ? run_ : walk_, 0.25f);
            a.Step(1.0 / 60.0);
        }
    }
    void Skin() {
        for (auto* r : renderers_) benchmark::DoNotOptimize(r->SkinMatrices().data());
    }
    size_t Renderers() const { return renderers_.size(); }
    long Steps() const { return steps_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<const anim::AnimationClip> walk_, run_;
    std::vector<anim::Animator*> animators_;
    std::vector<engine::render::SkinnedMeshRenderer*> renderers_;
    long frame_ = 0;
    long steps_ = 0;
};

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Measure(benchmark::State& state, bool ik) {
    Crowd crowd(ik);
    for (int i = 0; i < 60; ++i) crowd.Animate();  // past the first binds and fades
    double animate = 0.0, skin = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        crowd.Animate();
        auto t1 = std::chrono::steady_clock::now();
        crowd.Skin();
        auto t2 = std::chrono::steady_clock::now();
        animate += Ms(t1 - t0);
        skin += Ms(t2 - t1);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["animate_ms"] = animate / n;
    state.counters["skin_ms"] = skin / n;
    state.counters["frame_over_skin"] = (animate + skin) / skin;
    state.counters["renderers"] = static_cast<double>(crowd.Renderers());
    benchmark::DoNotOptimize(crowd.Steps());
}

void BM_Animate30Characters(benchmark::State& state) { Measure(state, false); }
void BM_Animate30CharactersWithIK(benchmark::State& state) { Measure(state, true); }

// The landed skin matrices alone, on the same renderers, with the bones moved each frame so that
// their world matrices are recomputed as they are in a real frame.
void BM_SkinMatrices30Characters(benchmark::State& state) {
    Crowd crowd(false);
    for (int i = 0; i < 60; ++i) crowd.Animate();
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Animate();
        state.ResumeTiming();
        crowd.Skin();
    }
}

}  // namespace

BENCHMARK(BM_Animate30Characters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Animate30CharactersWithIK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinMatrices30Characters)->Unit(benchmark::kMillisecond);
