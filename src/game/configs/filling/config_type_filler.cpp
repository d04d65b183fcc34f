/*
 * Assigns each property through the applier in declaration order, then runs the post-processors by
 * priority, and last the object's own PostProcess. Processors can therefore rely on assignment
 * having been tried for the whole object, though some properties may still hold their initial
 * values.
 */
#include "game/configs/filling/config_type_filler.h"

#include <algorithm>

#include "engine/log/log.h"

namespace rumpus::configs {

ConfigTypeFiller::ConfigTypeFiller(BackedUpConfigApplier applier) : applier_(std::move(applier)) {}

void ConfigTypeFiller::Fill(IConfigurable& object) {
    std::vector<ConfigProperty> properties = object.ConfigProperties();
    for (const auto& property : properties) FillProperty(property);

    // Stable, so equal priorities keep declaration order: priorities 1, 5, 1 run as second, first,
    // third.
    std::stable_sort(
        properties.begin(), properties.end(),
        [](const ConfigProperty& a, const ConfigProperty& b) { return a.priority > b.priority; });
    for (const auto& property : properties) {
        if (!property.postProcessor) continue;
        try {
            property.postProcessor->Process(object, property.name);
        } catch (const std::exception& error) {
            engine::Log::Error("Post-processing of config property {0} of {1} failed: {2}", property.name,
                               object.ConfigTypeName(), error.what());
        }
    }
    // Outside any try block, so an exception from the object's own step leaves Fill.
    if (auto* postProcessable = dynamic_cast<IPostProcessable*>(&object)) postProcessable->PostProcess();
}

void ConfigTypeFiller::FillProperty(const ConfigProperty& property) {
    const std::string& key = property.Key();
    // An error arrives here after both sources failed, and is the secondary's. The missing-key
    // handler must come first, since the general one would catch that type too.
    try {
        applier_.ApplyConfigOf(key, property.assign, property.isMultiConfig);
    } catch (const ConfigKeyNotFoundError& error) {
        engine::Log::Error("No such key in ConfigFetcher: " + key + ". The property will be unassigned.\r\n" +
                           error.what());
    } catch (const std::exception& error) {
        engine::Log::Error("Failed to fill property with key \"" + key +
                           "\". The property will be unassigned.\r\n" + error.what());
    }
}

}  // namespace rumpus::configs
