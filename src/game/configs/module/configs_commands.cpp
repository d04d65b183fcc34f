#include "game/configs/module/configs_commands.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "game/configs/module/configs_module_installer.h"

namespace rumpus::configs {

void InitConfigsFetchingCommand::Inject(ioc::Resolver& r) {
    localFetcher_ = r.Get<IConfigFetcher>(kLocalFetcher);
    remoteFetcher_ = r.Get<IConfigFetcher>(kRemoteFetcher);
}

void InitConfigsFetchingCommand::Execute() {
    engine::Log::Info("Init config fetching command");
    localFetcher_->StartFetching();
    localFetcher_->Wait();
    remoteFetcher_->SetDefault(localFetcher_->GetAllConfigPairs(), localFetcher_->SourceName());
    remoteFetcher_->StartFetching();
}

void ApplyFetchedConfigsCommand::Inject(ioc::Resolver& r) {
    remoteFetcher_ = r.Get<IConfigFetcher>(kRemoteFetcher);
    localFetcher_ = r.Get<IConfigFetcher>(kLocalFetcher);
    configTypeFiller_ = r.Get<ConfigTypeFiller>();
    configurableProvider_ = r.Get<IConfigurableProvider>();
    coroutines_ = r.Get<core::ICoroutineProvider>();
    if (r.IsBound<engine::IClock>()) clock_ = r.Get<engine::IClock>();
}

void ApplyFetchedConfigsCommand::Execute() {
    Retain();
    try {
        ConfigWait wait = remoteFetcher_->WaitFor(kTimeout);
        // A simulated frame takes no wall time: polling would run thousands of frames past a network
        // answer, so headless runs wait here and keep their frame counts.
        if (!wait.IsDone() && clock_ && clock_->IsSimulated()) {
            wait.Block();
        }
        if (!wait.IsDone()) {
            coroutines_->StartCoroutine(WaitThenFill(std::make_shared<ConfigWait>(std::move(wait)), this));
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
    for (const auto& configurable : configurableProvider_->Configurables()) {
        try {
            configTypeFiller_->Fill(*configurable);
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
    const std::vector<ConfigEntry> remoteEntries = remoteFetcher_->GetAllEntries();
    const std::vector<ConfigEntry> localEntries = localFetcher_->GetAllEntries();
    const auto blank = [](const std::string& value) {
        return value.find_first_not_of(" \t\r\n") == std::string::npos;
    };
    std::map<std::string, std::set<std::string>> keysBySource;
    for (const auto& applied : configTypeFiller_->Applier().Applied()) {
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
