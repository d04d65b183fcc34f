// What reporting one event costs the main thread: routing it to three platforms whose SDKs hand
// it to the delivery (files written on the worker thread), against routing to platforms that do
// nothing, which is the floor any routing pays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/analytics/analytics.h"
#include "game/analytics/delivery/delivering_sdks.h"
#include "game/analytics/platforms/analytics_platforms.h"

namespace {

using namespace rumpus::analytics;

class IdlePlatform : public IAnalyticsPlatform {
  public:
    explicit IdlePlatform(std::string tag) : tags_{std::move(tag)} {}
    const std::vector<std::string>& Tags() const override { return tags_; }
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        benchmark::DoNotOptimize(name.data());
        benchmark::DoNotOptimize(parameters.data());
    }

  private:
    std::vector<std::string> tags_;
};

const AnalyticsParameters& LevelFinish() {
    static const AnalyticsParameters parameters{{"level_number", int32_t{12}},
                                                {"level_name", std::string("level_12")},
                                                {"result", std::string("win")},
                                                {"time", int64_t{37}},
                                                {"progress", 100.0f}};
    return parameters;
}

// Routed untagged, so all three platforms take it.
void Dispatch(benchmark::State& state, Analytics& analytics, EventDelivery* delivery) {
    int64_t sinceFlush = 0;
    for (auto _ : state) {
        analytics.TrackGameEventWithTag(std::nullopt, "skin_unlock", LevelFinish());
        // A burst of play (a few hundred events) at a time, then the worker writes it untimed:
        // the worker's own cost is not the main thread's, and a game never reports millions
        // of events in a row.
        if (delivery && ++sinceFlush == 128) {
            state.PauseTiming();
            delivery->Flush();
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AnalyticsDispatchThreeDeliveringPlatforms(benchmark::State& state) {
    DeliverySettings settings;
    settings.folder =
        std::filesystem::temp_directory_path() / ("rumpus-analytics-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(settings.folder);
    {
        auto delivery = std::make_shared<EventDelivery>(settings, nullptr);
        Analytics analytics;
        analytics.RegisterPlatform(std::make_shared<YandexMetricaAnalyticsPlatform>(
            std::make_shared<DeliveringMetricaSdk>(delivery)));
        analytics.RegisterPlatform(
            std::make_shared<FirebaseAnalyticsPlatform>(std::make_shared<DeliveringFirebaseSdk>(delivery)));
        analytics.RegisterPlatform(std::make_shared<AppsFlyerPlatform>(
            std::make_shared<DeliveringAttributionSdk>(delivery, [] { return std::string("{}"); })));
        Dispatch(state, analytics, delivery.get());
    }  // the platforms hold the delivery: it is flushed and stopped here
    std::filesystem::remove_all(settings.folder);
}
BENCHMARK(BM_AnalyticsDispatchThreeDeliveringPlatforms);

void BM_AnalyticsDispatchThreeIdlePlatforms(benchmark::State& state) {
    Analytics analytics;
    for (const char* tag : {"am", "firebase", "af"})
        analytics.RegisterPlatform(std::make_shared<IdlePlatform>(tag));
    Dispatch(state, analytics, nullptr);
}
BENCHMARK(BM_AnalyticsDispatchThreeIdlePlatforms);

}  // namespace
