#include "game/configs/module/configs_commands.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/configs/module/configs_module_installer.h"

namespace rumpus::configs {

void InitConfigsFetchingCommand::Inject(ioc::Resolver& r) {
    LocalFetcher = r.Get<IConfigFetcher>(kLocalFetcher);
    RemoteFetcher = r.Get<IConfigFetcher>(kRemoteFetcher);
}

void InitConfigsFetchingCommand::Execute() {
    engine::Log::Info("Init config fetching command");
    LocalFetcher->StartFetching();
    LocalFetcher->Wait();
    RemoteFetcher->SetDefault(LocalFetcher->GetAllConfigPairs(), LocalFetcher->SourceName());
    RemoteFetcher->StartFetching();
}

void ApplyFetchedConfigsCommand::Inject(ioc::Resolver& r) {
    RemoteFetcher = r.Get<IConfigFetcher>(kRemoteFetcher);
    ConfigTypeFiller_ = r.Get<ConfigTypeFiller>();
    ConfigurableProvider_ = r.Get<IConfigurableProvider>();
    CoroutineProvider = r.Get<core::ICoroutineProvider>();
}

void ApplyFetchedConfigsCommand::Execute() {
    Retain();
    try {
        ConfigWait wait = RemoteFetcher->WaitFor(kTimeout);
        // A simulated frame takes no wall time: polling would run thousands of frames past a network
        // answer, so headless runs wait here and keep their frame counts.
        if (!wait.IsDone() && engine::Engine::HasCurrent() &&
            engine::Engine::Current().Clock().IsSimulated()) {
            wait.Block();
        }
        if (!wait.IsDone()) {
            CoroutineProvider->StartCoroutine(
                WaitThenFill(std::make_shared<ConfigWait>(std::move(wait)), this));
            return;
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Waiting for the configs failed: {0}", error.what());
    }
    FillAndRelease();
}

engine::Routine ApplyFetchedConfigsCommand::WaitThenFill(std::shared_ptr<ConfigWait> wait,
                                                         ApplyFetchedConfigsCommand* command) {
    co_await engine::WaitUntil{[wait] { return wait->IsDone(); }};
    command->FillAndRelease();
}

void ApplyFetchedConfigsCommand::FillAndRelease() {
    // One object that fails does not leave the others unfilled.
    for (const auto& configurable : ConfigurableProvider_->Configurables()) {
        try {
            ConfigTypeFiller_->Fill(*configurable);
        } catch (const std::exception& error) {
            engine::Log::Error("Filling {0} failed: {1}", configurable->ConfigTypeName(), error.what());
        }
    }
    LogSources();
    // Release may end this command: nothing of it is touched afterwards.
    Release();
}

void ApplyFetchedConfigsCommand::LogSources() {
    std::map<std::string, std::vector<std::string>> keysBySource;
    for (const auto& entry : RemoteFetcher->GetAllEntries()) keysBySource[entry.source].push_back(entry.key);
    std::string text = "Config sources:";
    for (auto& [source, keys] : keysBySource) {
        std::sort(keys.begin(), keys.end());
        text += " " + source + " (" + std::to_string(keys.size()) + "):";
        for (size_t i = 0; i < keys.size(); ++i) text += (i == 0 ? " " : ", ") + keys[i];
        text += ";";
    }
    engine::Log::Info(text);
}

}  // namespace rumpus::configs
