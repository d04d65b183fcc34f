/*
 * Builds the ad SDK settings from a JSON document with environment values laid over it, and checks
 * them before use. Load fetches the packaged JSON and wraps the process environment in a lookup;
 * Resolve does the merging and checking from its arguments alone, so it can be run with any
 * document and any lookup.
 */
#include "game/ads/mediation/ad_sdk_settings.h"

#include <cstdlib>

#include "engine/resources/resources.h"

namespace rumpus::ads {

namespace {

// A missing member, or settings that are not an object, gives an empty text; a member of another
// type throws, naming the member but not its value.
std::string Text(const nlohmann::json& settings, const char* member) {
    if (!settings.is_object() || !settings.contains(member)) return {};
    const auto& value = settings.at(member);
    if (!value.is_string())
        throw AdSdkSettingsError(std::string("\"") + member + "\" in " + AdSdkSettings::kResourcePath +
                                 " must be a text");
    return value.get<std::string>();
}

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void Require(bool ok, const std::string& what) {
    if (!ok) throw AdSdkSettingsError(what);
}

// True for an empty text, which is why the callers check the length as well.
bool All(const std::string& text, bool (*pred)(char)) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

}  // namespace

AdSdkSettings AdSdkSettings::Resolve(const nlohmann::json& settings, const EnvironmentLookup& environment) {
    AdSdkSettings out;
    out.backend = Text(settings, "backend");
    // Any value the lookup returns wins, even an empty one, so setting the variable to nothing
    // turns off a back end named in the JSON.
    if (auto backend = environment(kBackendVariable)) out.backend = *backend;
    out.sdkKey = Text(settings, "sdkKey");
    if (auto key = environment(kSdkKeyVariable)) out.sdkKey = *key;
    out.interstitialUnit = Text(settings, "interstitialUnit");
    out.rewardedUnit = Text(settings, "rewardedUnit");
    out.bannerUnit = Text(settings, "bannerUnit");
    if (settings.is_object() && settings.contains("simulated") && settings.at("simulated").is_object()) {
        const auto& s = settings.at("simulated");
        auto& sim = out.simulated;
        // Each absent member keeps the default from SimulatedSdkSettings.
        sim.fillRate = s.value("fillRate", sim.fillRate);
        sim.latency = s.value("latency", sim.latency);
        sim.failLoads = s.value("failLoads", sim.failLoads);
        sim.failDisplay = s.value("failDisplay", sim.failDisplay);
        sim.adSeconds = s.value("adSeconds", sim.adSeconds);
        sim.seed = s.value("seed", sim.seed);
    }
    // With no back end the key and units are not used, so their length and characters go
    // unchecked.
    if (!out.HasBackend()) return out;
    Require(out.backend == "simulated",
            "The ad back end \"" + out.backend + "\" is unknown (known: simulated)");
    // The message gives the setting's names and expected form but leaves the key itself out, as it
    // may end up in a log.
    Require(out.sdkKey.size() == kSdkKeyLength && All(out.sdkKey, IsKeyCharacter),
            std::string("The ad SDK key (") + kSdkKeyVariable + " or \"sdkKey\") must be " +
                std::to_string(kSdkKeyLength) + " letters, digits, '-' or '_'");
    for (auto [name, unit] :
         {std::pair{"interstitialUnit", &out.interstitialUnit}, std::pair{"rewardedUnit", &out.rewardedUnit},
          std::pair{"bannerUnit", &out.bannerUnit}})
        Require(
            unit->size() == kUnitLength && All(*unit, IsHex),
            std::string("\"") + name + "\" must be " + std::to_string(kUnitLength) + " hexadecimal digits");
    return out;
}

AdSdkSettings AdSdkSettings::Load() {
    // Stays null when no document is found; Resolve then reads every text as empty, so only the
    // environment can name a back end.
    nlohmann::json settings;
    try {
        if (auto json = engine::Resources::LoadJson(kResourcePath)) settings = nlohmann::json(*json);
    } catch (const engine::ResourceNotFoundError&) {
        throw AdSdkSettingsError(std::string(kResourcePath) + " is not valid JSON");
    }
    return Resolve(settings, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // An unset variable must stay distinct from one set to an empty text, since only the
        // latter overrides the JSON.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

}  // namespace rumpus::ads
