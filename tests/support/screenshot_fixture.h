#pragma once
// A packaged scene through the whole presentation, headless: offscreen GL and a screenshot of
// frame 3 (or the one asked for) in the test's scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/shell/presentation.h"
#include "support/scratch_dir.h"

namespace testing_support {

class SceneScreenshotTest : public ::testing::Test {
  protected:
    void Open(const std::string& scene, const std::string& shotName, uint64_t shotFrame = 3) {
        shot_ = ScratchDir("gl") / shotName;
        std::filesystem::remove(shot_);
        engine_ = std::make_unique<engine::Engine>();
        engine::shell::PresentationOptions options;
        options.headless = true;
        options.screenshotPath = shot_.string();
        options.screenshotFrame = shotFrame;
        options.audio = false;
        presentation_ = engine::shell::CreatePresentation(options);
        presentation_->Attach(*engine_);
        BeforeSceneLoad();
        engine_->Scenes().LoadScene(scene);
    }
    // Systems the scene needs from its first object on (physics) start here.
    virtual void BeforeSceneLoad() {}
    void TearDown() override {
        presentation_.reset();
        engine_.reset();
    }

    std::filesystem::path shot_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::shell::IPresentation> presentation_;
};

}  // namespace testing_support
