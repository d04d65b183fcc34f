/*
 * Keeps a banner image at a constant physical size and switches it on and off. The size is
 * recomputed at Awake and on every Update, so it follows changes of screen or canvas width.
 */
#include "game/ads/fake/fake_banner_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace rumpus::ads {

void FakeBannerPanel::Load(const nlohmann::json& fields, engine::LoadContext&) {
    engine::ReadField(fields, "dpi", dpi);
}

void FakeBannerPanel::Awake() {
    image_ = GetComponent<engine::ui::Image>();
    Resize();
    Hide();
}

void FakeBannerPanel::Resize() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    auto* parentRect = rect ? rect->ParentRect() : nullptr;
    const int screenWidth = engine::render::Screen::Width();
    // Without a usable parent or width there is nothing to divide by, so the last size stays until
    // a later Update.
    if (!rect || !parentRect || screenWidth <= 0) return;
    const float canvasWidth = parentRect->GetRect().size.x;
    if (canvasWidth <= 0.0f) return;
    const float pixelsPerUnit = static_cast<float>(screenWidth) / canvasWidth;
    // Points become pixels, then canvas units: at dpi 326 on a 1080-pixel screen with a 540-unit
    // canvas, 320 points are 640 pixels, and at 2 pixels per unit that is 320 units.
    rect->sizeDelta = {dpi * 320.0f / kReferenceDpi / pixelsPerUnit,
                       dpi * 50.0f / kReferenceDpi / pixelsPerUnit};
}

void FakeBannerPanel::Show() {
    if (auto* image = image_.Get()) image->SetEnabled(true);
}

void FakeBannerPanel::Hide() {
    if (auto* image = image_.Get()) image->SetEnabled(false);
}

bool FakeBannerPanel::Shown() const {
    auto* image = image_.Get();
    return image && image->Enabled();
}

}  // namespace rumpus::ads
