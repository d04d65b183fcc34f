#pragma once
// A fresh engine on the simulated clock per test, a scratch content folder and data folder,
// and a log capture.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/log/log_sinks.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "support/scratch_dir.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content_ = ScratchDir("content");
        data_ = ScratchDir("data");
        previousContent_ = engine::Resources::Root();
        engine::Resources::SetRoot(content_);
        engine::Application::SetPersistentDataPath(data_);
        engine::Application::ResetQuit();
        engine::Prefs::Reload();
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine_.reset();
        engine::Resources::SetRoot(previousContent_);
        engine::Prefs::Reload();
    }
    // Writes a content file (path relative to the scratch content folder).
    void WriteContent(const std::string& path, const std::string& text) {
        auto file = content_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }
    void WriteJson(const std::string& path, const nlohmann::json& j) { WriteContent(path, j.dump()); }
    // Copies a file or folder of the real packaged content into the scratch content folder.
    void CopyPackagedContent(const std::string& path) {
        const auto target = content_ / path;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy(
            engine::Resources::PackagedRoot() / path, target,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        engine::Resources::ClearCache();
    }
    void Frames(int n) { engine_->Run(static_cast<uint64_t>(n)); }
    // Runs frames until done holds, waiting in real time: for work on other threads, which a
    // simulated frame loop would otherwise outrun. False after `seconds` of real time.
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 10.0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine_->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    engine::ScopedLogCapture log_;
    std::filesystem::path content_;
    std::filesystem::path data_;
    std::filesystem::path previousContent_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
