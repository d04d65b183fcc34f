#pragma once
// The stand-in banner: an image at the bottom of the screen with a phone banner's size (320 x 50
// points), hidden until the provider shows it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace rumpus::ads {

class FakeBannerPanel : public engine::Component {
  public:
    static constexpr float kReferenceDpi = 163.0f;
    float dpi = kReferenceDpi;  // the screen's dots per inch

    // Fields: dpi.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    void Show();
    void Hide();
    bool Shown() const;

  protected:
    void Awake() override;
    void Update() override { Resize(); }

  private:
    void Resize();
    engine::Ref<engine::ui::Image> image_;
};

}  // namespace rumpus::ads
