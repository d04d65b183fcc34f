#include "game/analytics/delivery/delivery_settings.h"

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "game/configs/json/json_reader.h"

namespace rumpus::analytics {

namespace {

struct SettingsData {
    std::string Url;
    double ConnectTimeoutSeconds = 2.0;
    double ReadTimeoutSeconds = 3.0;
    int64_t QueueCapacity = 5000;
    int64_t BatchSize = 100;

    static constexpr auto JsonMembers() {
        using configs::Member;
        return std::make_tuple(Member("Url", &SettingsData::Url),
                               Member("ConnectTimeoutSeconds", &SettingsData::ConnectTimeoutSeconds),
                               Member("ReadTimeoutSeconds", &SettingsData::ReadTimeoutSeconds),
                               Member("QueueCapacity", &SettingsData::QueueCapacity),
                               Member("BatchSize", &SettingsData::BatchSize));
    }
};

}  // namespace

DeliverySettings DeliverySettings::Load() {
    SettingsData data;
    if (auto text = engine::Resources::LoadText(ResourcePath)) {
        try {
            data = configs::ParseJson<SettingsData>(*text);
        } catch (const std::exception& error) {
            engine::Log::Warning("Analytics delivery settings in {0} are invalid, using defaults: {1}",
                                 ResourcePath, error.what());
        }
    }
    DeliverySettings settings;
    settings.folder = engine::Application::PersistentDataPath() / "analytics";
    settings.url = data.Url;
    if (data.ConnectTimeoutSeconds > 0) settings.connectTimeoutSeconds = data.ConnectTimeoutSeconds;
    if (data.ReadTimeoutSeconds > 0) settings.readTimeoutSeconds = data.ReadTimeoutSeconds;
    if (data.QueueCapacity > 0) settings.queueCapacity = static_cast<size_t>(data.QueueCapacity);
    if (data.BatchSize > 0) settings.batchSize = static_cast<size_t>(data.BatchSize);
    if (const char* url = std::getenv(UrlVariable)) settings.url = url;
    return settings;
}

}  // namespace rumpus::analytics
