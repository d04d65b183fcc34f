/*
 * Posts batches of event lines over HTTP. The constructor splits the collector URL into the part
 * that names the server and the request path, and throws DeliveryError if it cannot. Send makes
 * one blocking request per call and maps the outcome to a plain return, a retryable DeliveryError
 * or a refused one.
 */
#include "game/analytics/delivery/batch_transport.h"

#include <httplib.h>

#include <cmath>

namespace rumpus::analytics {

namespace {

std::chrono::microseconds ToDuration(double seconds) {
    return std::chrono::microseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace

HttpBatchTransport::HttpBatchTransport(const DeliverySettings& settings)
    : connectTimeout_(settings.connectTimeoutSeconds), readTimeout_(settings.readTimeoutSeconds) {
    const std::string& url = settings.url;
    const size_t schemeEnd = url.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? std::string() : url.substr(0, schemeEnd);
    const size_t hostStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    if ((scheme != "http" && scheme != "https") || hostStart >= url.size() || pathStart == hostStart) {
        // The URL itself stays out of the message: a collector's address may carry a token.
        throw DeliveryError("analytics collector URL must begin with http:// or https:// and name a host");
    }
    schemeHostPort_ = url.substr(0, pathStart);
    // The path keeps the query but loses the fragment, which is not part of a request: after the
    // scheme, host:81/in?k=1#top gives the server host:81 and the path /in?k=1.
    path_ =
        pathStart == std::string::npos ? "/" : url.substr(pathStart, url.find('#', pathStart) - pathStart);
    // A query or fragment may follow the host directly: ?k=1 becomes /?k=1, and #top, cut to
    // nothing above, becomes /.
    if (path_.empty() || path_.front() != '/') path_ = "/" + path_;
}

void HttpBatchTransport::Send(const std::string& body) {
    httplib::Client client(schemeHostPort_);
    client.set_connection_timeout(ToDuration(connectTimeout_));
    client.set_read_timeout(ToDuration(readTimeout_));
    client.set_write_timeout(ToDuration(readTimeout_));
    httplib::Result result = client.Post(path_, body, "application/x-ndjson");
    if (!result)
        throw DeliveryError("analytics collector unreachable: " + httplib::to_string(result.error()));
    const int status = result->status;
    if (status >= 200 && status < 300) return;
    // A timeout (408) or rate limit (429) can pass, so both stay retryable, as do 3xx and 5xx
    // answers.
    const bool refused = status >= 400 && status < 500 && status != 408 && status != 429;
    throw DeliveryError("analytics collector answered HTTP " + std::to_string(status), refused);
}

}  // namespace rumpus::analytics
