/*
 * Gives window tests everything a UiBuilder needs, without a scene file. SetUp goes from the
 * engine to the scene objects, then the signals, then the builder, and a derived fixture has to
 * call it before using root_, injector_ or builder_. When a window raises one of the signals, the
 * listener made by Record appends its name to events_, which so keeps the order in which they
 * came.
 */
#pragma once
// A scene with a local UI root (a canvas with a windows and a pop-up container), the four window
// signals recorded in order, and a builder that injects from a test container.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_components.h"
#include "game/core/framework/module_hooks.h"
#include "game/ui/ui_builder.h"
#include "game/ui/ui_root.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events_.clear();
        // Templates name their components by string, so the types are registered before a template
        // is built.
        rumpus::core::RegisterGameComponents();
        engine::ui::RegisterComponents();
        // The cache is static and outlives a test; without this a template of the same name from
        // an earlier test could be used.
        rumpus::ui::UiBuilder::ClearTemplateCacheForTesting();
        engine_->Scenes().CreateScene("Game");
        auto& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& windows = engine::GameObject::Create("Windows", &canvas.GetTransform());
        windows.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& popUps = engine::GameObject::Create("PopUps", &canvas.GetTransform());
        popUps.AddComponent<engine::ui::RectTransform>().Stretch();
        root_ = &canvas.AddComponent<rumpus::ui::UiRoot>();
        root_->windowsParent = &windows.GetTransform();
        root_->popUpsParent = &popUps.GetTransform();
        root_->back = "UI/Parts/WindowBackground";
        WriteJson("UI/Parts/WindowBackground", {{"name", "Background"},
                                                {"components",
                                                 {{{"type", "RectTransform"}, {"stretch", {0, 0, 0, 0}}},
                                                  {{"type", "Image"}, {"color", {0, 0, 0, 0.6}}},
                                                  {{"type", "UiBackground"}}}}});

        // Singletons, so that Record listens on the same signal object that others get from this
        // container.
        injector_.Bind<rumpus::ui::WindowOpening>().AsSingleton();
        injector_.Bind<rumpus::ui::WindowOpened>().AsSingleton();
        injector_.Bind<rumpus::ui::WindowClosing>().AsSingleton();
        injector_.Bind<rumpus::ui::WindowClosed>().AsSingleton();
        Record<rumpus::ui::WindowOpening>("Opening");
        Record<rumpus::ui::WindowOpened>("Opened");
        Record<rumpus::ui::WindowClosing>("Closing");
        Record<rumpus::ui::WindowClosed>("Closed");
        // The builder keeps working with this injector and is also bound in it, so injected
        // objects can ask for the builder themselves.
        builder_ = std::make_shared<rumpus::ui::UiBuilder>(&injector_);
        injector_.Bind<rumpus::ui::UiBuilder>().ToValue(builder_);
    }
    // A window template: its root carries a RectTransform, the window type and the components given.
    void WriteWindow(const std::string& name, nlohmann::json components = nlohmann::json::array()) {
        // The name serves as file name, object name and component type, so the window class must
        // be registered under exactly this name before the window is created.
        nlohmann::json all =
            nlohmann::json::array({{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}}, {{"type", name}}});
        for (auto& c : components) all.push_back(c);
        WriteJson("UI/" + name, {{"name", name}, {"components", all}});
    }

    std::vector<std::string> events_;
    rumpus::ui::UiRoot* root_ = nullptr;
    ioc::Injector injector_;
    std::shared_ptr<rumpus::ui::UiBuilder> builder_;

  private:
    template <class S>
    void Record(std::string name) {
        // The name is captured by value because the listener outlives this call.
        connections_.push_back(
            injector_.Get<S>()->AddListener([this, name](rumpus::ui::Window*) { events_.push_back(name); }));
    }
    // Declared last and so destroyed first, while the signals in injector_ and the events_ list
    // that the listeners write to still exist.
    std::vector<ioc::Connection> connections_;
};

}  // namespace testing_support
