/*
 * Runs a short timed flash: Fire stores the two ends and draws the first shape, Update ages,
 * redraws and fades it, and Jitter builds the ribbon lines of one shape. age_ holds the state, and
 * while it is negative Update does nothing. shapes_ counts the shapes of the current flash and
 * decides when the next is due. The generator runs on from flash to flash, so a shape depends on
 * the draws before it as well as on the seed.
 */
#include "engine/fx/lightning_bolt.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/math_util.h"
#include "engine/core/time.h"

namespace engine::fx {

void LightningBolt::Awake() { EnsureRibbon(); }

render::RibbonRenderer& LightningBolt::EnsureRibbon() {
    // Looks the ribbon up again, or adds one, when the reference gives null, so callers need not
    // rely on Awake having run.
    if (auto* ribbon = ribbon_.Get()) return *ribbon;
    auto* ribbon = GetComponent<render::RibbonRenderer>();
    if (!ribbon) ribbon = &GetGameObject().AddComponent<render::RibbonRenderer>();
    ribbon->alpha = 0.0f;
    ribbon_ = ribbon;
    return *ribbon;
}

void LightningBolt::Fire(const glm::vec3& from, const glm::vec3& to) {
    // Seeding waits for the first flash so that a seed loaded or set after construction counts;
    // changing it later has no effect.
    if (!seeded_) {
        random_.seed(seed);
        seeded_ = true;
    }
    from_ = from;
    to_ = to;
    age_ = 0.0f;
    shapes_ = 0;
    Jitter();
    EnsureRibbon().alpha = 1.0f;
}

void LightningBolt::Update() {
    if (age_ < 0.0f) return;
    auto& ribbon = EnsureRibbon();
    age_ += static_cast<float>(Time::UnscaledDeltaTime());
    // A flashTime of zero ends here as well, before the division by it.
    if (age_ >= flashTime) {
        age_ = -1.0f;
        ribbon.alpha = 0.0f;
        ribbon.lines.clear();
        return;
    }
    const float share = age_ / flashTime;
    // A new shape is due each time share times rejitters reaches the count so far. With 3
    // rejitters over 0.2 s, Fire draws the first and the others follow at about 0.067 s and 0.133
    // s. At most one is drawn per update.
    if (static_cast<int>(share * static_cast<float>(std::max(rejitters, 1))) >= shapes_) Jitter();
    ribbon.alpha = 1.0f - share;
}

void LightningBolt::Jitter() {
    ++shapes_;
    auto& ribbon = EnsureRibbon();
    ribbon.lines.clear();
    const glm::vec3 along = to_ - from_;
    const float length = glm::length(along);
    const glm::vec3 dir = SafeNormalize(along);
    // Two axes across the bolt; a vertical bolt takes x for the first.
    glm::vec3 across = SafeNormalize(glm::cross(dir, glm::vec3(0, 1, 0)));
    if (across == glm::vec3(0.0f)) across = glm::vec3(1, 0, 0);
    const glm::vec3 across2 = glm::cross(dir, across);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const int count = std::max(segments, 1);

    render::RibbonRenderer::Line main;
    for (int k = 0; k <= count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count);
        // The ends stay put; the middle strays furthest.
        const float reach = jitter * length * std::sin(glm::pi<float>() * t);
        main.points.push_back(from_ + along * t + (across * unit(random_) + across2 * unit(random_)) * reach);
    }
    // Branches start in the middle half of the main line, so bolts of fewer than four segments get
    // none. With 12 segments the start index runs from 3 to 9.
    for (int b = 0; b < branches && count >= 4; ++b) {
        std::uniform_int_distribution<int> at(count / 4, 3 * count / 4);
        render::RibbonRenderer::Line branch;
        branch.widthScale = 0.5f;
        glm::vec3 point = main.points[static_cast<size_t>(at(random_))];
        const glm::vec3 bend = SafeNormalize(dir + (across * unit(random_) + across2 * unit(random_)) * 0.8f);
        // With 12 segments a branch has 4 steps; at branchLength 0.3 and a length of 10 each is
        // 0.75 long, about 3 in all before the wobble.
        const int steps = std::max(count / 3, 2);
        const float step = branchLength * length / static_cast<float>(steps);
        branch.points.push_back(point);
        for (int k = 0; k < steps; ++k) {
            point += (bend + (across * unit(random_) + across2 * unit(random_)) * 0.3f) * step;
            branch.points.push_back(point);
        }
        ribbon.lines.push_back(std::move(branch));
    }
    // Moved only now because the branches read its points, yet placed in front so that the main
    // line is the first in the list.
    ribbon.lines.insert(ribbon.lines.begin(), std::move(main));
}

void LightningBolt::Load(const nlohmann::json& fields, LoadContext&) {
    // The table holds member pointers and no object, so one static copy serves every bolt.
    static const FieldTable<LightningBolt> table{{"segments", &LightningBolt::segments},
                                                 {"jitter", &LightningBolt::jitter},
                                                 {"branches", &LightningBolt::branches},
                                                 {"branchLength", &LightningBolt::branchLength},
                                                 {"flashTime", &LightningBolt::flashTime},
                                                 {"rejitters", &LightningBolt::rejitters},
                                                 {"seed", &LightningBolt::seed}};
    table.Read(fields, *this);
}

}  // namespace engine::fx
