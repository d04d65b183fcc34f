/*
 * Builds the delivery settings from a JSON resource, the built-in defaults and an environment
 * variable, which has the final say on the URL. The resource is read into locals first and its
 * numbers replace the defaults only where they are usable, so a missing or invalid resource still
 * gives working values.
 */
#include "game/analytics/delivery/delivery_settings.h"

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/json_fields.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace rumpus::analytics {

DeliverySettings DeliverySettings::Load() {
    std::string url;
    // Zero stands for not given: a number that stays 0 fails the checks below and keeps its
    // default.
    double connectTimeout = 0, readTimeout = 0;
    int64_t queueCapacity = 0, batchSize = 0;
    try {
        if (auto data = engine::Resources::LoadJson(ResourcePath)) {
            engine::ReadField(*data, "Url", url);
            engine::ReadField(*data, "ConnectTimeoutSeconds", connectTimeout);
            engine::ReadField(*data, "ReadTimeoutSeconds", readTimeout);
            engine::ReadField(*data, "QueueCapacity", queueCapacity);
            engine::ReadField(*data, "BatchSize", batchSize);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("Analytics delivery settings in {0} are invalid, using defaults: {1}",
                             ResourcePath, error.what());
        // The throw may come after some fields were read, so all are reset to keep a half-read
        // resource from mixing with the defaults.
        url.clear();
        connectTimeout = readTimeout = 0;
        queueCapacity = batchSize = 0;
    }
    DeliverySettings settings;
    settings.folder = engine::Application::PersistentDataPath() / "analytics";
    settings.url = url;
    // Values that make no sense keep the defaults.
    if (connectTimeout > 0) settings.connectTimeoutSeconds = connectTimeout;
    if (readTimeout > 0) settings.readTimeoutSeconds = readTimeout;
    if (queueCapacity > 0) settings.queueCapacity = static_cast<size_t>(queueCapacity);
    if (batchSize > 0) settings.batchSize = static_cast<size_t>(batchSize);
    if (const char* url = std::getenv(UrlVariable)) settings.url = url;
    return settings;
}

}  // namespace rumpus::analytics
