/*
 * Adapts the HTTP client to the steps a configuration fetcher expects. Fetch downloads a document
 * into fetched_, ApplyFetched copies its pairs to active_, and GetKeys and GetValue read only
 * active_, so new values stay invisible until they are applied. The mutex guards both copies,
 * while cancelling goes through the canceller, which has a lock of its own.
 */
#include "game/configs/remote/firebase_remote_configs.h"

#include "engine/log/log.h"
#include "game/configs/fetching/resources_configs.h"

namespace rumpus::configs {

FirebaseRemoteConfigWrapper::FirebaseRemoteConfigWrapper(RemoteConfigSettings settings)
    : client_(std::move(settings)) {}

void FirebaseRemoteConfigWrapper::BeforeFetch() {
    engine::Log::Info("FBRC FetchAsync called");
    if (client_.Settings().Url.empty()) {
        engine::Log::Info("No remote config URL set ({0} or {1}): using the packaged configs only.",
                          RemoteConfigSettings::ResourcePath, RemoteConfigSettings::UrlVariable);
    }
}

void FirebaseRemoteConfigWrapper::Fetch() {
    if (client_.Settings().Url.empty()) return;
    RemoteDocument document;
    try {
        // The request runs without mutex_ held; otherwise readers of the active values would block
        // until the answer or a time-out.
        document = client_.Fetch(canceller_);
    } catch (const RemoteConfigError&) {
        // Breaking the socket off surfaces as an ordinary request error, so the canceller's flag
        // is what tells a cancellation from a real failure. Other errors are passed on unchanged,
        // with their code.
        if (canceller_.IsCancelled()) throw FetchCanceledError("the remote config request was cancelled");
        throw;
    }
    std::lock_guard lock(mutex_);
    // Reached only after a complete parse, so a failed fetch leaves the earlier document in place.
    fetched_ = std::move(document);
}

bool FirebaseRemoteConfigWrapper::ApplyFetched() {
    engine::Log::Info("FBRC ApplyFetched called");
    std::lock_guard lock(mutex_);
    for (const auto& [key, reason] : fetched_.rejected) {
        engine::Log::Warning("Remote config value of {0} is not used ({1}); its packaged value stays.", key,
                             reason);
    }
    // Replaces the whole active list, so a key absent from the new document disappears. With no
    // URL fetched_ is empty, and so is the result.
    active_ = fetched_.pairs;
    return true;
}

std::vector<std::string> FirebaseRemoteConfigWrapper::GetKeys(std::string_view prefix) {
    std::vector<std::string> keys;
    std::string joined;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : active_) {
            if (!key.starts_with(prefix)) continue;
            keys.push_back(key);
            joined += (joined.empty() ? "" : ", ") + key;
        }
    }
    engine::Log::Info("<color=yellow>Keys from FBRC</color>: " + joined);
    return keys;
}

// The namespace is ignored. An unknown key gives an empty string, just as a stored empty value
// does; GetKeys tells the two apart.
std::string FirebaseRemoteConfigWrapper::GetValue(std::string_view key, std::string_view) {
    std::lock_guard lock(mutex_);
    for (const auto& [stored, value] : active_) {
        if (stored == key) return ReplaceNewlineMarks(value);
    }
    return {};
}

void FirebaseRemoteConfigWrapper::LogExceptionDetails(const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to get at the type behind the pointer, which must not be null.
        std::rethrow_exception(error);
    } catch (const RemoteConfigError& remote) {
        engine::Log::Info("Firebase remote configs error code {0}. See next error for exception details.",
                          remote.Code());
        engine::Log::Warning("Remote configs not used, keeping the packaged ones: {0}", remote.what());
    } catch (...) {
        engine::Log::Warning("Remote configs not used, keeping the packaged ones: {0}",
                             DescribeException(error));
    }
}

}  // namespace rumpus::configs
