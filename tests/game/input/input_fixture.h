/*
 * Pointer steps queued on script_ are polled by the presentation's pointer device, read by the
 * input system and raised as events by provider_. A test queues steps for a coming frame, runs
 * frames through the base fixture, and then compares what its listeners saw. RecordEvents collects
 * the provider's events as text in events_, so one comparison checks their kind, position and
 * order. The services come from context_, whose injector is also open to tests that need more of
 * them.
 */
#pragma once
// The real input path headless: the presentation pumps a scripted pointer and routes it through
// the UI, the input update feeds the game's actions, and a container holds the input services.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_pointer.h"
#include "engine/shell/presentation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/core/core_installer.h"
#include "game/input/input_provider.h"
#include "game/input/joystick.h"
#include "game/input/player_taps.h"
#include "ioc/context.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

class InputTest : public EngineTest {
  protected:
    using DragInfo = rumpus::input::DragInfo;

    void SetUp() override {
        EngineTest::SetUp();
        CopyPackagedContent("Input");
        engine_->Scenes().CreateScene("Test");
        // The UI system is reached through static calls, so its state would carry over from one
        // test to the next. It is reset here and again in TearDown.
        engine::ui::UiSystem::Reset();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        // The input system takes a pointer to the presentation's device, so the presentation must
        // be created first and destroyed last of the two.
        inputSystem_ = std::make_unique<engine::input::InputSystem>(*engine_, &presentation_->Pointer());
        script_ = std::make_shared<engine::input::ScriptedPointer>();
        presentation_->Pointer().AddSource(script_);

        context_.Start();  // views that start find it and are injected
        using namespace rumpus::input;
        rumpus::core::BindEngineServices(injector_);
        injector_.Bind<IInputProvider>().To<InputProvider>().AsSingleton();
        injector_.Bind<IPlayerTaps>().To<PlayerTaps>().AsSingleton();
        injector_.Bind<Joystick>().ToSelf().AsSingleton();
        // Tests call members such as CurrentDrag and IsHolding on the concrete provider, hence the
        // cast. It would give null if the interface were bound to another class.
        provider_ = std::dynamic_pointer_cast<InputProvider>(injector_.GetInstance<IInputProvider>());
    }
    void TearDown() override {
        provider_.reset();
        // The input system goes before the presentation that owns the pointer device it was given.
        inputSystem_.reset();
        presentation_.reset();
        engine::ui::UiSystem::Reset();
        EngineTest::TearDown();
    }

    // Records every provider event as text: "down 10,20", "drag start 10,20 d0,0", "tap 10,20".
    void RecordEvents() {
        // Both helpers copy the name into the listener, because the listener runs long after the
        // helper's parameter is gone.
        auto point = [this](rumpus::input::PointerEvent& e, std::string name) {
            e.AddListener([this, name](glm::vec2 p) { events_.push_back(name + " " + Xy(p)); });
        };
        auto drag = [this](rumpus::input::DragEvent& e, std::string name) {
            e.AddListener([this, name](const DragInfo& d) {
                events_.push_back(name + " " + Xy(d.CurrentPosition) + " d" + Xy(d.Delta));
            });
        };
        point(provider_->OnTap(), "tap");
        point(provider_->OnPointerDown(), "down");
        point(provider_->OnPointerMove(), "move");
        point(provider_->OnPointerUp(), "up");
        drag(provider_->OnDragStart(), "drag start");
        drag(provider_->OnDrag(), "drag");
        drag(provider_->OnDragEnd(), "drag end");
    }
    // Coordinates are cut to whole numbers, so 12.9 is written as "12"; scripted positions should
    // fall on whole pixels at each step.
    static std::string Xy(glm::vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    // The engine frame that the next Step runs.
    uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    // A canvas covering the screen with one raycast-target image at a screen rectangle.
    engine::ui::Image& MakeButtonImage(glm::vec2 position, glm::vec2 size) {
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        auto& c = canvas.AddComponent<engine::ui::Canvas>();
        // One canvas unit stays one pixel, so the rectangle passed in can be compared with pointer
        // positions directly.
        c.scaleMode = engine::ui::CanvasScaleMode::ConstantPixelSize;
        auto& o = engine::GameObject::Create("Button", &canvas.GetTransform());
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        // With anchors and pivot in the lower left corner, the anchored position is that corner of
        // the image: position (0, 0) and size (200, 100) cover x 0 to 200 and y 0 to 100.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return o.AddComponent<engine::ui::Image>();
    }

    std::unique_ptr<engine::shell::IPresentation> presentation_;
    std::unique_ptr<engine::input::InputSystem> inputSystem_;
    std::shared_ptr<engine::input::ScriptedPointer> script_;
    ioc::Context context_;
    // A reference into context_, so it has to be declared after it.
    ioc::Injector& injector_ = context_.InjectionBinder();
    std::shared_ptr<rumpus::input::InputProvider> provider_;
    std::vector<std::string> events_;
};

}  // namespace testing_support
