#pragma once
// Where batches of event lines go: a collector over HTTP, or a test double.
#include <stdexcept>
#include <string>

#include "game/analytics/delivery/delivery_settings.h"

namespace rumpus::analytics {

class DeliveryError : public std::runtime_error {
  public:
    // A refused batch (the collector will never take it) is dropped instead of retried.
    explicit DeliveryError(const std::string& message, bool refused = false)
        : std::runtime_error(message), refused_(refused) {}
    bool Refused() const { return refused_; }

  private:
    bool refused_;
};

class IBatchTransport {
  public:
    virtual ~IBatchTransport() = default;
    // Sends newline-separated JSON lines; throws DeliveryError when they were not accepted.
    virtual void Send(const std::string& body) = 0;
};

// POSTs to the collector URL; a 2xx answer is acceptance, a 4xx other than 408 and 429 a refusal.
class HttpBatchTransport : public IBatchTransport {
  public:
    explicit HttpBatchTransport(const DeliverySettings& settings);
    void Send(const std::string& body) override;

  private:
    std::string schemeHostPort_;
    std::string path_;
    double connectTimeout_;
    double readTimeout_;
};

}  // namespace rumpus::analytics
