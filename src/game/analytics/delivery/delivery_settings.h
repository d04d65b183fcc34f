#pragma once
// How events leave the game: the data folder for the per-platform files, and the optional
// collector. Loaded from "Settings/AnalyticsDeliverySettings"; RUMPUS_ANALYTICS_URL overrides
// the URL (an empty variable turns the collector off).
#include <filesystem>
#include <string>

namespace rumpus::analytics {

struct DeliverySettings {
    static constexpr const char* ResourcePath = "Settings/AnalyticsDeliverySettings";
    static constexpr const char* UrlVariable = "RUMPUS_ANALYTICS_URL";

    std::filesystem::path folder;  // <persistent data>/analytics
    std::string url;               // empty: no collector
    double connectTimeoutSeconds = 2.0;
    double readTimeoutSeconds = 3.0;
    size_t queueCapacity = 5000;     // lines waiting for the collector; the oldest go first
    size_t backlogCapacity = 50000;  // events not yet written, should the disk stall
    size_t batchSize = 100;
    double lingerSeconds = 1.0;  // how long a partial batch waits for company
    double firstRetrySeconds = 0.5;
    double maxRetrySeconds = 30.0;
    int exitAttempts = 3;  // tries at shutdown before giving up on an unreachable collector

    static DeliverySettings Load();
};

}  // namespace rumpus::analytics
