/*
 * Downloads the remote document with one blocking GET and hands the body to the parser. The URL is
 * split first, because httplib takes the host part and the path separately. Bad URL, cancellation,
 * transport failure and wrong status all leave as RemoteConfigError.
 */
#include "game/configs/remote/http_remote_config_client.h"

#include <httplib.h>

#include <cmath>

namespace rumpus::configs {

ParsedUrl ParseRemoteUrl(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? std::string() : url.substr(0, schemeEnd);
    // Also catches a URL without "://", whose scheme is empty, before schemeEnd is used for
    // arithmetic. The comparison is case-sensitive.
    if (scheme != "http" && scheme != "https") {
        throw RemoteConfigError(0, "remote config URL must begin with http:// or https://: " + url);
    }
    const size_t hostStart = schemeEnd + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    if (pathStart == hostStart || hostStart >= url.size()) {
        throw RemoteConfigError(0, "remote config URL has no host: " + url);
    }
    ParsedUrl parsed;
    parsed.schemeHostPort = url.substr(0, pathStart);
    parsed.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    // A query may follow the host directly: "?v=2#top" becomes "/?v=2#top" here and "/?v=2" below,
    // since a fragment is not sent to a server.
    if (parsed.path.front() != '/') parsed.path = "/" + parsed.path;
    const size_t fragment = parsed.path.find('#');
    if (fragment != std::string::npos) parsed.path.erase(fragment);
    return parsed;
}

HttpRemoteConfigClient::HttpRemoteConfigClient(RemoteConfigSettings settings)
    : settings_(std::move(settings)) {}

namespace {

// Keeps fractions of a second: 2.5 becomes 2500000 microseconds.
std::chrono::microseconds ToDuration(double seconds) {
    return std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace

RemoteDocument HttpRemoteConfigClient::Fetch(RequestCanceller& canceller) const {
    const ParsedUrl url = ParseRemoteUrl(settings_.Url);
    if (canceller.IsCancelled())
        throw RemoteConfigError(0, "remote config request cancelled before it began");
    httplib::Client client(url.schemeHostPort);
    // httplib calls this for a new socket before connecting it, so a cancellation can also end the
    // connecting phase. The canceller is held by reference and must outlive the client.
    client.set_socket_options([&canceller](socket_t socket) { canceller.Adopt(socket); });
    client.set_connection_timeout(ToDuration(settings_.ConnectTimeoutSeconds));
    client.set_read_timeout(ToDuration(settings_.ReadTimeoutSeconds));
    client.set_write_timeout(ToDuration(settings_.ReadTimeoutSeconds));
    client.set_follow_location(true);
    httplib::Result result = client.Get(url.path, httplib::Headers{{"Accept", "application/json"}});
    // Done before the result is examined, so the duplicated sockets are closed on the error paths
    // below too.
    canceller.CloseAdopted();
    if (!result) {
        throw RemoteConfigError(0, "remote config request to " + settings_.Url +
                                       " failed: " + httplib::to_string(result.error()));
    }
    // Redirects have been followed by now, so this is the final answer's status. Other success
    // codes, such as 204, are refused as well.
    if (result->status != 200) {
        throw RemoteConfigError(result->status, "remote config request to " + settings_.Url +
                                                    " answered HTTP " + std::to_string(result->status));
    }
    return ParseRemoteDocument(result->body);
}

}  // namespace rumpus::configs
