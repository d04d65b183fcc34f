#pragma once
// The configuration steps of the start sequence: fetching starts early (third step), and the objects
// are filled later (sixth step) from what has arrived by then, waiting at most kTimeout for the remote.
#include <chrono>
#include <memory>

#include "engine/async/routine.h"
#include "engine/core/clock.h"
#include "game/configs/fetching/config_fetcher.h"
#include "game/configs/filling/config_type_filler.h"
#include "game/configs/filling/configurable_provider.h"
#include "game/core/framework/coroutine_provider.h"
#include "ioc/command.h"
#include "ioc/resolver.h"

namespace rumpus::configs {

// Reads the packaged values at once, hands them to the remote fetcher as defaults and starts it.
class InitConfigsFetchingCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    std::shared_ptr<IConfigFetcher> localFetcher_;
    std::shared_ptr<IConfigFetcher> remoteFetcher_;
};

// Holds the sequence until the remote fetch has ended or timed out (polled once per frame, so the
// splash keeps running), fills every configuration object, and releases the sequence in every case.
class ApplyFetchedConfigsCommand : public ioc::Command {
  public:
    static constexpr std::chrono::milliseconds kTimeout{5000};

    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    static engine::Routine WaitThenFill(std::shared_ptr<ConfigWait> wait,
                                        ApplyFetchedConfigsCommand* command);
    void FillAndRelease();
    // Which source each applied key came from (packaged or remote), for bug reports.
    void LogSources();

    std::shared_ptr<IConfigFetcher> remoteFetcher_;
    std::shared_ptr<IConfigFetcher> localFetcher_;
    std::shared_ptr<ConfigTypeFiller> configTypeFiller_;
    std::shared_ptr<IConfigurableProvider> configurableProvider_;
    std::shared_ptr<core::ICoroutineProvider> coroutines_;
    // Null without an engine: then nothing tells a simulated run apart.
    std::shared_ptr<engine::IClock> clock_;
};

}  // namespace rumpus::configs
