#pragma once
// A flash of lightning between two points, drawn by the RibbonRenderer on its object: a jagged
// main line with a branch or two, re-jittered a few times while it lasts, fading out over
// flashTime of unscaled time (slow motion does not stretch it). The shapes come from its own
// seeded generator, so a run with one seed draws the same bolts.
// Fields (JSON): "segments", "jitter" (share of the length), "branches", "branchLength" (share of
// the length), "flashTime" (seconds), "rejitters" (shapes per flash), "seed".
#include <cstdint>
#include <glm/glm.hpp>
#include <random>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/ribbon_renderer.h"

namespace engine::fx {

class LightningBolt final : public Component {
  public:
    int segments = 12;
    float jitter = 0.08f;
    int branches = 2;
    float branchLength = 0.3f;
    float flashTime = 0.2f;
    int rejitters = 3;
    uint32_t seed = 1;

    // Starts a flash from one end to the other (a flash under way starts over).
    void Fire(const glm::vec3& from, const glm::vec3& to);
    bool IsFlashing() const { return age_ >= 0.0f; }
    // How many shapes this flash has had so far.
    int Shapes() const { return shapes_; }
    render::RibbonRenderer* Ribbon() const { return ribbon_.Get(); }

    void Load(const nlohmann::json& fields, LoadContext& ctx) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Jitter();
    render::RibbonRenderer& EnsureRibbon();

    Ref<render::RibbonRenderer> ribbon_;
    std::mt19937 random_{1u};
    bool seeded_ = false;
    glm::vec3 from_{0.0f}, to_{0.0f};
    float age_ = -1.0f;  // unscaled seconds into the flash; negative when dark
    int shapes_ = 0;
};

}  // namespace engine::fx
