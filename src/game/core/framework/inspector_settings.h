#pragma once
// Base of settings services whose data is an authored asset at "Settings/" + the data type's
// simple name (HandsSettings, whose data is HandsSettingsData, reads "Settings/HandsSettingsData").
// T is read from JSON with nlohmann's from_json.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "ioc/injectable.h"
#include "ioc/type_name.h"

namespace rumpus::core {

// "rumpus::levels::HandsSettingsData" -> "HandsSettingsData".
inline std::string SimpleTypeName(std::string full) {
    if (auto angle = full.find('<'); angle != std::string::npos) full = full.substr(0, angle);
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// A settings service whose data T is an authored asset loaded once it is injected.
template <typename T>
class InspectorSettings : public virtual ioc::Injectable {
  public:
    static std::string ResourcePath() { return "Settings/" + SimpleTypeName(ioc::TypeName<T>()); }

    void PostConstruct() override { Prepare(); }

    void Prepare() {
        const std::string path = ResourcePath();
        std::optional<nlohmann::json> asset;
        try {
            asset = engine::Resources::LoadJson(path);
        } catch (const std::exception& e) {
            engine::Log::Error("Error while loading settings from path {}: {}", path, e.what());
            return;
        }
        if (!asset) {
            engine::Log::Error("Error while loading settings from path " + path);
            return;
        }
        try {
            Data = asset->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Error while loading settings from path {}: {}", path, e.what());
            return;
        }
        OnLoaded();
    }

    bool HasData() const { return Data.has_value(); }
    std::optional<T> Data;

  protected:
    virtual void OnLoaded() {}
};

}  // namespace rumpus::core
