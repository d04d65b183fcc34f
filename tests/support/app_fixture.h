#pragma once
// Starts an application root with a chosen module catalog on a fresh engine.
#include "engine/core/game_object.h"
#include "game/core/framework/app_root.h"
#include "game/core/framework/start_scene_loader.h"
#include "support/engine_fixture.h"

namespace testing_support {

class AppTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        rumpus::core::AppRoot::ResetForTesting();
        rumpus::core::StartSceneLoader::ResetForTesting();
    }
    void TearDown() override {
        engine_.reset();
        rumpus::core::AppRoot::ResetForTesting();
        EngineTest::TearDown();
    }
    // Makes a root in a "Loader" scene and lets it start (its Start runs in the first frame).
    rumpus::core::AppRoot& StartApp(std::function<std::vector<rumpus::core::ModuleEntry>()> catalog,
                                    rumpus::core::BuildType build = rumpus::core::BuildType::Release) {
        rumpus::core::AppRoot::UseCatalog(std::move(catalog), build);
        if (!engine_->Scenes().IsLoaded("Loader")) engine_->Scenes().CreateScene("Loader");
        auto& root = engine::GameObject::Create("AppRoot").AddComponent<rumpus::core::AppRoot>();
        Frames(1);
        return root;
    }
    ioc::Injector& Injector(rumpus::core::AppRoot& root) { return root.Context()->InjectionBinder(); }
};

}  // namespace testing_support
