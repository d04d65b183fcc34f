#include "game/configs/module/configs_commands.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/clock.h"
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
    LocalFetcher = r.Get<IConfigFetcher>(kLocalFetcher);
    ConfigTypeFiller_ = r.Get<ConfigTypeFiller>();
    ConfigurableProvider_ = r.Get<IConfigurableProvider>();
    CoroutineProvider = r.Get<core::ICoroutineProvider>();
    if (r.IsBound<engine::IClock>()) Clock_ = r.Get<engine::IClock>();
}

void ApplyFetchedConfigsCommand::Execute() {
    Retain();
    try {
        ConfigWait wait = RemoteFetcher->WaitFor(kTimeout);
        // A simulated frame takes no wall time: polling would run thousands of frames past a network
        // answer, so headless runs wait here and keep their frame counts.
        if (!wait.IsDone() && Clock_ && Clock_->IsSimulated()) {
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
    // A key that fell back to the packaged value is credited to the packaged source, even though the
    // remote fetcher's table holds the rejected remote text under it.
    const std::vector<ConfigEntry> remoteEntries = RemoteFetcher->GetAllEntries();
    const std::vector<ConfigEntry> localEntries = LocalFetcher->GetAllEntries();
    const auto blank = [](const std::string& value) {
        return value.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    std::map<std::string, std::set<std::string>> keysBySource;
    for (const auto& applied : ConfigTypeFiller_->Applier().Applied()) {
        const std::string key = LowerCaseKey(applied.key);
        for (const auto& entry : applied.fromSecondary ? localEntries : remoteEntries) {
            const bool used =
                applied.multi ? entry.key.starts_with(key) && !blank(entry.value) : entry.key == key;
            if (used) keysBySource[entry.source].insert(entry.key);
        }
    }
    std::string text = "Config sources:";
    for (const auto& [source, keys] : keysBySource) {
        text += " " + source + " (" + std::to_string(keys.size()) + "):";
        bool first = true;
        for (const auto& key : keys) text += std::exchange(first, false) ? " " + key : ", " + key;
        text += ";";
    }
    engine::Log::Info(text);
}

}  // namespace rumpus::configs
