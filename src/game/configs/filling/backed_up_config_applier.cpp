/*
 * Reads a key's text and hands it to the caller's action, first from the primary source and, if
 * either step throws, again from the secondary. A key is recorded once its action has returned.
 */
#include "game/configs/filling/backed_up_config_applier.h"

#include "engine/log/log.h"

namespace rumpus::configs {

namespace {

void Apply(IConfigProvider& provider, std::string_view key,
           const std::function<void(std::string_view)>& action, bool multi) {
    // The action gets a view of this local string, so it must not keep the view after returning.
    const std::string text = multi ? provider.GetMultiConfigOf(key) : provider.GetConfigOf(key);
    action(text);
}

}  // namespace

BackedUpConfigApplier::BackedUpConfigApplier(std::shared_ptr<IConfigProvider> primary,
                                             std::shared_ptr<IConfigProvider> secondary)
    : primary_(std::move(primary)), secondary_(std::move(secondary)) {}

void BackedUpConfigApplier::ApplyConfigOf(std::string_view key,
                                          const std::function<void(std::string_view)>& action, bool multi) {
    const char* mc = multi ? "True" : "False";
    try {
        Apply(*primary_, key, action, multi);
        applied_.push_back({std::string(key), multi, false});
        return;
    } catch (const std::exception& error) {
        engine::Log::Warning("Exception while applying primary config values for key {0}, mc: {1}:\r\n{2}",
                             key, mc, error.what());
    }
    try {
        // The action may run a second time here, so a failed first run should leave its target
        // unchanged, as JsonProperty's assign does.
        Apply(*secondary_, key, action, multi);
        applied_.push_back({std::string(key), multi, true});
    } catch (const std::exception& error) {
        engine::Log::Error(
            "Exception while applying secondary (!!!) config values for key {0}, mc: {1}:\r\n{2}", key, mc,
            error.what());
        // Passed on so that the caller learns the key was not applied.
        throw;
    }
}

}  // namespace rumpus::configs
