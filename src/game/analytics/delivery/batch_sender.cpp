/*
 * Holds event lines in a queue and sends them oldest first in batches. Enqueue stamps each line
 * with the caller's time, NextDue turns those stamps and the failure state into a wake-up time,
 * and Pump and SendAllNow loop over SendOne. Lines leave the queue on acceptance, refusal or
 * overflow; other delivery errors keep them for a retry.
 */
#include "game/analytics/delivery/batch_sender.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/log.h"

namespace rumpus::analytics {

BatchSender::BatchSender(std::unique_ptr<IBatchTransport> transport, BatchSenderOptions options)
    : transport_(std::move(transport)), options_(options) {
    // At least 1 each: a capacity of 0 would make Enqueue pop an empty queue, and with a batch
    // size of 0 SendOne would take nothing off it, so Pump could loop without end.
    options_.capacity = std::max<size_t>(options_.capacity, 1);
    options_.batchSize = std::max<size_t>(options_.batchSize, 1);
}

void BatchSender::Enqueue(std::string line, double now) {
    if (queue_.size() >= options_.capacity) {
        // Losing the oldest keeps the latest picture of the run when the collector stays away.
        if (dropped_ == 0)
            engine::Log::Warning("Analytics collector queue is full; dropping the oldest events");
        queue_.pop_front();
        ++dropped_;
    }
    queue_.push_back({std::move(line), now});
}

double BatchSender::NextDue() const {
    if (queue_.empty()) return std::numeric_limits<double>::infinity();
    if (failures_ > 0) return retryAt_;
    if (queue_.size() >= options_.batchSize) return queue_.front().since;
    return queue_.front().since + options_.lingerSeconds;
}

void BatchSender::Pump(double now, bool urgent) {
    while (!queue_.empty()) {
        // Back-off holds even when urgent, which skips only the linger. Once retryAt_ has passed,
        // a partial batch goes out without lingering again.
        if (failures_ > 0 && now < retryAt_) return;
        if (!urgent && failures_ == 0 && now < NextDue()) return;
        if (!SendOne(now)) return;
    }
}

void BatchSender::SendAllNow(double now) {
    while (!queue_.empty() && SendOne(now)) {
    }
}

bool BatchSender::SendOne(double now) {
    const size_t count = std::min(queue_.size(), options_.batchSize);
    std::string body;
    for (size_t i = 0; i < count; ++i) {
        body += queue_[i].line;
        body += '\n';
    }
    try {
        transport_->Send(body);
    } catch (const DeliveryError& e) {
        if (e.Refused()) {
            engine::Log::Error("Analytics collector refused {} events, dropping them: {}", count, e.what());
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
            dropped_ += count;
            // Counts as progress, so the caller's loop goes on to the next batch; otherwise one
            // refused batch would hold up those behind it.
            return true;
        }
        ++failures_;
        // Doubles with each failure in a row up to the cap: with the defaults 0.5, 1, 2, 4, 8, 16,
        // then 30 seconds, as the seventh would be 32.
        const double delay =
            std::min(options_.maxRetrySeconds, options_.firstRetrySeconds * std::pow(2.0, failures_ - 1));
        retryAt_ = now + delay;
        if (failures_ == 1)
            engine::Log::Warning("Analytics events not delivered yet, will retry: {}", e.what());
        return false;
    }
    if (failures_ > 0)
        engine::Log::Info("Analytics collector reached again after {} failed tries", failures_);
    failures_ = 0;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

}  // namespace rumpus::analytics
