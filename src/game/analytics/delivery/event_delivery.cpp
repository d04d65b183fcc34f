/*
 * Queues posted events under mutex_ and lets one worker thread append them to a file per platform
 * and, if there is a transport, pass them to the batch sender. Post, SendSoon and Flush change
 * shared state and signal wake_; Work waits there, takes the whole queue at once and does its disk
 * and network work with the mutex released. Flush then waits on idle_ until its request is served.
 * Live deliveries are listed under a separate mutex so that FlushAll can reach them.
 */
#include "game/analytics/delivery/event_delivery.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/log/log.h"

namespace rumpus::analytics {

namespace {

std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<EventDelivery*>& Live() {
    static std::vector<EventDelivery*> live;
    return live;
}

}  // namespace

EventDelivery::EventDelivery(DeliverySettings settings, std::unique_ptr<IBatchTransport> transport,
                             WallClock wallClock)
    : settings_(std::move(settings)), wallClock_(std::move(wallClock)) {
    if (transport) {
        BatchSenderOptions options;
        options.capacity = settings_.queueCapacity;
        options.batchSize = settings_.batchSize;
        options.lingerSeconds = settings_.lingerSeconds;
        options.firstRetrySeconds = settings_.firstRetrySeconds;
        options.maxRetrySeconds = settings_.maxRetrySeconds;
        sender_ = std::make_unique<BatchSender>(std::move(transport), options);
    }
    // Started after sender_ is set, since Work reads it from its first round.
    worker_ = std::thread([this] { Work(); });
    std::lock_guard lock(LiveMutex());
    Live().push_back(this);
}

void EventDelivery::FlushAll() {
    std::lock_guard lock(LiveMutex());
    // The list lock is held through the waits, so a delivery being destroyed on another thread
    // stops at that lock and cannot vanish while it is flushed here.
    for (EventDelivery* delivery : Live()) delivery->Flush();
}

EventDelivery::~EventDelivery() {
    {
        std::lock_guard lock(LiveMutex());
        // Off the list first, so FlushAll cannot find a dying object. The flush comes before
        // stopping_ because it needs a running worker, and the join keeps the members alive until
        // that worker is done.
        std::erase(Live(), this);
    }
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::shared_ptr<EventDelivery> EventDelivery::FromSettings(const DeliverySettings& settings) {
    std::unique_ptr<IBatchTransport> transport;
    if (!settings.url.empty()) {
        try {
            transport = std::make_unique<HttpBatchTransport>(settings);
        } catch (const DeliveryError& e) {
            engine::Log::Error("{}; analytics events go to files only", e.what());
        }
    }
    return std::make_shared<EventDelivery>(settings, std::move(transport));
}

std::filesystem::path EventDelivery::FileOf(const std::string& platform) const {
    return settings_.folder / (platform + ".jsonl");
}

void EventDelivery::Post(const std::string& platform, const std::string& name,
                         AnalyticsParameters parameters) {
    EventRecord record{wallClock_(), platform, name, std::move(parameters)};
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (incoming_.size() >= settings_.backlogCapacity) {
            // A stalled disk must not grow the game's memory without end.
            if (backlogDropped_++ == 0)
                engine::Log::Warning("Analytics events are not being written; dropping the oldest");
            incoming_.pop_front();
        }
        incoming_.push_back(std::move(record));
        // Only an idle worker is woken: a busy run's events are picked up in batches, so
        // reporting does not cost the main thread a wake-up per event.
        wake = workerIdle_ || incoming_.size() == kWakeBacklog;
        // Cleared here as well as by the worker, so further posts before it wakes do not signal it
        // again.
        workerIdle_ = false;
    }
    if (wake) wake_.notify_one();
}

void EventDelivery::SendSoon() {
    {
        std::lock_guard lock(mutex_);
        urgent_ = true;
    }
    wake_.notify_one();
}

void EventDelivery::Flush() {
    std::unique_lock lock(mutex_);
    // Each request takes a number, and the worker serves up to the latest it saw. If 3 and 4 are
    // asked before a round begins, that one round releases both waiters.
    const uint64_t ticket = ++flushesAsked_;
    wake_.notify_one();
    idle_.wait(lock, [&] { return flushesServed_ >= ticket; });
}

double EventDelivery::SteadyNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void EventDelivery::WriteToFiles(const std::deque<EventRecord>& records) {
    std::map<std::string, std::ofstream> files;
    std::error_code error;
    std::filesystem::create_directories(settings_.folder, error);
    for (const auto& record : records) {
        const std::string line = ToJsonLine(record);
        // One stream per platform and batch. They close on return, so buffered lines are written
        // out before Work marks a flush as served, and a failed open is tried again with the next
        // batch.
        auto [it, made] = files.try_emplace(record.platform);
        if (made) it->second.open(FileOf(record.platform), std::ios::app | std::ios::binary);
        if (it->second) it->second << line << '\n';
        if (!it->second && !fileErrorLogged_) {
            fileErrorLogged_ = true;
            engine::Log::Error("Cannot append analytics events to {}", FileOf(record.platform).string());
        }
        if (sender_) sender_->Enqueue(line, SteadyNow());
    }
}

void EventDelivery::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto due = sender_ ? sender_->NextDue() : std::numeric_limits<double>::infinity();
        const auto ready = [&] {
            return stopping_ || urgent_ || flushesAsked_ > flushesServed_ || incoming_.size() >= kWakeBacklog;
        };
        // With events waiting, the wait is at most kWriteInterval; with none it lasts until the
        // sender is due, or without limit when the sender has nothing either.
        const double until = incoming_.empty() ? due : std::min(due, SteadyNow() + kWriteInterval);
        if (std::isinf(until)) {
            workerIdle_ = true;
            wake_.wait(lock, [&] { return ready() || !incoming_.empty(); });
            workerIdle_ = false;
            if (!ready()) continue;  // the first event after a quiet spell: gather its company
        } else {
            const auto wait = std::chrono::duration<double>(std::max(0.0, until - SteadyNow()));
            wake_.wait_for(lock, wait, ready);
        }
        std::deque<EventRecord> records;
        records.swap(incoming_);
        const bool urgent = urgent_;
        urgent_ = false;
        // Read under the same lock as the queue swap, so events still queued when a counted flush
        // was asked for belong to this batch.
        const uint64_t flushes = flushesAsked_;
        const bool flushing = flushes > flushesServed_;
        const bool stopping = stopping_;
        lock.unlock();

        WriteToFiles(records);
        if (sender_) {
            if (flushing) {
                // At exit the collector gets a few prompt tries rather than the full back-off.
                for (int attempt = 0; attempt < settings_.exitAttempts && sender_->Pending() > 0; ++attempt)
                    sender_->SendAllNow(SteadyNow());
                if (sender_->Pending() > 0)
                    engine::Log::Warning(
                        "{} analytics events could not reach the collector before exit; "
                        "they are kept in the event files",
                        sender_->Pending());
            } else {
                sender_->Pump(SteadyNow(), urgent);
            }
        }

        lock.lock();
        if (flushing) {
            // Requests that arrived while flushing are served by the next round.
            flushesServed_ = flushes;
            idle_.notify_all();
        }
        // Tests the value seen before the write: a stop that arrives during it gets another round,
        // and events posted meanwhile are written before the thread ends.
        if (stopping && incoming_.empty()) return;
    }
}

}  // namespace rumpus::analytics
