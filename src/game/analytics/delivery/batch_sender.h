#pragma once
// The queue of lines bound for the collector, and when to try again. It is driven by Pump(now)
// with a time from the caller, so back-off is tested without waiting for it.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "game/analytics/delivery/batch_transport.h"

namespace rumpus::analytics {

struct BatchSenderOptions {
    size_t capacity = 5000;
    size_t batchSize = 100;
    double lingerSeconds = 1.0;
    double firstRetrySeconds = 0.5;
    double maxRetrySeconds = 30.0;
};

class BatchSender {
  public:
    BatchSender(std::unique_ptr<IBatchTransport> transport, BatchSenderOptions options);

    // Queues one line; at capacity the oldest line is dropped (and counted).
    void Enqueue(std::string line, double now);
    // Sends the batches that are due: full ones, or any once the linger has passed or
    // `urgent` is set. Stops at the first failure and schedules the retry.
    void Pump(double now, bool urgent = false);
    // One try to send everything, back-off or not (the exit's last chances); stops at a failure.
    void SendAllNow(double now);
    // When Pump has something to do next; infinity when the queue is empty.
    double NextDue() const;

    size_t Pending() const { return queue_.size(); }
    size_t Dropped() const { return dropped_; }
    int ConsecutiveFailures() const { return failures_; }

  private:
    bool SendOne(double now);

    std::unique_ptr<IBatchTransport> transport_;
    BatchSenderOptions options_;
    struct Queued {
        std::string line;
        double since;  // a partial batch waits its linger from its oldest line
    };
    std::deque<Queued> queue_;
    double retryAt_ = 0.0;
    int failures_ = 0;
    size_t dropped_ = 0;
};

}  // namespace rumpus::analytics
