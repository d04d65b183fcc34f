#pragma once
// The clouds transition: a full-screen cover that rolls in while a window changes behind it.
// CloudsTransition is the scene's cover; its `key` names the animation switch it drives, which
// a tween of its cover's opacity stands in for. CloudsFader hides its window behind the clouds
// for `duration` seconds of real time; without clouds in the scene it ends at once.
#include <string>

#include "engine/core/ref.h"
#include "game/ui/ui_fader.h"

namespace rumpus::ui {

class CloudsTransition final : public engine::Component {
  public:
    std::string key = "CloudTransitionFX";
    float coverSeconds = 0.3f;

    void StartClouds() { Set(true); }
    void StopClouds() { Set(false); }
    // The state of the animation switch named by key.
    bool IsOn() const { return on_; }
    // How much of the screen the clouds cover now (0..1).
    float Coverage() const { return coverage_; }

    // Fields: key, coverSeconds.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  private:
    void Set(bool on);
    void Apply(float coverage);

    bool on_ = false;
    float coverage_ = 0.0f;
    engine::tween::Tween tween_;
};

class CloudsFader final : public UiFader {
  public:
    float duration = 1.0f;

    // Fields: duration.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void StartIn() override;
    void StartOut() override;

  private:
    void AfterClouds(CloudsTransition& clouds, bool showWindow);
};

}  // namespace rumpus::ui
