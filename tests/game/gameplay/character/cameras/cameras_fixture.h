/*
 * Assembles a small level as JSON for the camera tests and returns its controller ready for use.
 * SetUp registers the component types and binds the engine services first, because Build creates
 * the objects by type name and then injects the controller from injector_. FakeCharacter plays the
 * player's part and keeps the input space it was given, so a test can see whether a camera steers
 * it. Each Build call opens another scene.
 */
#pragma once
// A level scene's camera set built from scene data: a main camera with a brain, phase cameras
// with noise, a target group and the controller, injected through a plain container.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/render/scene_frame.h"
#include "game/core/core_installer.h"
#include "game/core/framework/module_hooks.h"
#include "game/gameplay/character/cameras/game_cameras_controller.h"
#include "game/gameplay/character/cameras/i_camera_subject.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace testing_support {

namespace cameras = rumpus::gameplay::cameras;

// A character as its side would offer it: a root with a model under it.
class FakeCharacter : public cameras::ICameraSubject {
  public:
    // Needs a running engine, as it creates two game objects. It keeps plain pointers to their
    // transforms, so it must not be used once those objects are destroyed.
    FakeCharacter() {
        root_ = &engine::GameObject::Create("Player").GetTransform();
        model_ = &engine::GameObject::Create("Model", root_).GetTransform();
        root_->SetPosition({1, 0, 3});
    }
    engine::Transform* Root() override { return root_; }
    engine::Transform* Model() override { return model_; }
    void SetInputSpace(engine::Transform* space) override { inputSpace = space; }
    // Stays null until a camera switch sets it; tests read null as "not steered".
    engine::Transform* inputSpace = nullptr;

  private:
    engine::Transform* root_;
    engine::Transform* model_;
};

class CamerasTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::render::RegisterComponents();
        engine::camera::RegisterComponents();
        rumpus::core::RegisterGameComponents();
        rumpus::core::BindEngineServices(injector_);
        // Written before any Build call, whose shake entry refers to this noise by the name
        // "Shake".
        WriteJson("Cameras/Noise/Shake",
                  {{"position", {{{"frequency", {3, 3, 3}}, {"amplitude", {0.1, 0.1, 0.1}}}}}});
    }

    static nlohmann::json Rig(const std::string& name, const std::string& type, float x, bool noise = true) {
        // Spelled as json::array because a braced list with one element may collapse into that
        // element on some compilers, and the push_back calls below need a list.
        nlohmann::json components = nlohmann::json::array({{{"type", "CameraRig"}}});
        // Both gains start at zero, so a shake can be told from the resting state.
        if (noise) components.push_back({{"type", "RigNoise"}, {"amplitudeGain", 0}, {"frequencyGain", 0}});
        components.push_back({{"type", "VirtualCamera"}, {"cameraType", type}});
        return {{"name", name},
                {"active", false},
                {"transform", {{"position", {x, 2, 0}}}},
                {"components", components}};
    }

    // Cameras named by type in list order; a "!" after the type means a camera without noise.
    cameras::GameCamerasController& Build(const std::vector<std::string>& types, bool brain = true,
                                          double blendSeconds = 1.0) {
        nlohmann::json children = nlohmann::json::array();
        nlohmann::json paths = nlohmann::json::array();
        for (size_t i = 0; i < types.size(); ++i) {
            std::string type = types[i];
            // Reads the last character, so a type must not be empty. For {"Home", "Game!"} the
            // loop makes Cam0Home at x 0 with noise and Cam1Game at x 10 without it.
            bool noise = type.back() != '!';
            if (!noise) type.pop_back();
            // The index keeps names, and so the paths below, distinct when a type is listed twice.
            std::string name = "Cam" + std::to_string(i) + type;
            children.push_back(Rig(name, type, static_cast<float>(i) * 10.0f, noise));
            paths.push_back("Cameras/" + name);
        }
        children.push_back({{"name", "Target"}, {"components", {{{"type", "TargetGroup"}}}}});
        nlohmann::json mainCamera = {{"name", "Main Camera"}, {"tag", "MainCamera"}};
        mainCamera["components"] = nlohmann::json::array({{{"type", "Camera"}}});
        // Without a brain the main camera carries no blend settings and blendSeconds has no
        // effect.
        if (brain)
            mainCamera["components"].push_back(
                {{"type", "CameraBrain"},
                 {"defaultBlend", {{"curve", "Linear"}, {"duration", blendSeconds}}}});
        nlohmann::json shakes = {
            {{"type", "Light"},
             {"transitionTime", 0.4},
             {"duration", 0.5},
             {"noise", {{"amplitudeGain", 2.0}, {"frequencyGain", 4.0}, {"shakeNoise", "Shake"}}}}};
        nlohmann::json document = {{"objects",
                                    {mainCamera,
                                     {{"name", "Cameras"},
                                      {"children", children},
                                      {"components",
                                       {{{"type", "GameCamerasController"},
                                         {"targetGroup", "Cameras/Target"},
                                         {"cameras", paths},
                                         {"blendTimeout", 5.0},
                                         {"shakes", shakes}}}}}}}};
        // The counter gives each scene its own name, "Level 1", then "Level 2", so one test can
        // build several times.
        auto& scene = engine_->Scenes().CreateScene("Level " + std::to_string(++builds_));
        auto roots = engine::TemplateLoader::Build(document, &scene, nullptr, "camera test scene");
        // Index 1 relies on the order in the document: the main camera is the first root and
        // "Cameras", which holds the controller, the second.
        auto* controller = roots.at(1)->GetComponent<cameras::GameCamerasController>();
        // No context runs here, so the injection is done by hand before the controller is handed
        // out.
        injector_.InjectInto(*controller);
        return *controller;
    }

    // Shared with derived fixtures, which add their own bindings and build a command binder on it.
    ioc::Injector injector_;
    int builds_ = 0;
};

}  // namespace testing_support
