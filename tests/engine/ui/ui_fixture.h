/*
 * Wraps each test in a known UI state and builds canvas trees from code. The base set-up runs
 * first, then the screen size is fixed and UiSystem is reset; tear-down goes the other way round.
 * MakeCanvas gives the root for the other two helpers, and MakeImage builds on MakeRect.
 */
#pragma once
// A fresh engine with a 720x1280 screen and helpers to build UI trees in code.
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace testing_support {

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::render::Screen::SetSize(720, 1280);
        engine::ui::UiSystem::Reset();
    }
    void TearDown() override {
        engine::ui::UiSystem::Reset();
        EngineTest::TearDown();
    }
    engine::GameObject& MakeCanvas(float scale = 1.0f) {
        auto& o = engine::GameObject::Create("Canvas");
        o.AddComponent<engine::ui::RectTransform>();
        auto& canvas = o.AddComponent<engine::ui::Canvas>();
        // At scale 1 a canvas unit is one screen pixel, so tests can write positions as pixels.
        canvas.scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
        canvas.constantScaleFactor = scale;
        return o;
    }
    // A child element with fixed size at the parent's centre, unless changed by the caller.
    engine::ui::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                        glm::vec2 size = {100, 100}) {
        auto& o = engine::GameObject::Create(name, &parent.GetTransform());
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.sizeDelta = size;
        return rt;
    }
    engine::ui::Image& MakeImage(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size = {100, 100}) {
        auto& rt = MakeRect(parent, name, size);
        // The position now runs from the parent's bottom-left corner to the image's pivot, its
        // centre by default.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = position;
        return rt.GetGameObject().AddComponent<engine::ui::Image>();
    }
};

}  // namespace testing_support
