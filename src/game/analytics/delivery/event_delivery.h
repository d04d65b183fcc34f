#pragma once
// Carries platform events off the main thread: one worker appends each event to its platform's
// JSON-lines file and feeds the collector's sender. Posting only queues, so reporting costs the
// main thread a copy and a lock.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "game/analytics/delivery/batch_sender.h"
#include "game/analytics/delivery/delivery_settings.h"
#include "game/analytics/delivery/event_record.h"

namespace rumpus::analytics {

class EventDelivery {
  public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // A null transport means no collector: files only.
    EventDelivery(
        DeliverySettings settings, std::unique_ptr<IBatchTransport> transport,
        WallClock wallClock = [] { return std::chrono::system_clock::now(); });
    // Flushes, then stops the worker.
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Made from the settings file and the environment; files go under the data folder.
    static std::shared_ptr<EventDelivery> FromSettings(const DeliverySettings& settings);

    void Post(const std::string& platform, const std::string& name, AnalyticsParameters parameters);
    // Asks the worker to send what is queued now instead of waiting for a full batch.
    void SendSoon();
    // Blocks until every posted event is in its file and the collector has it, or the exit
    // attempts are spent on an unreachable collector. Used at shutdown.
    void Flush();

    // Every delivery alive: the program's exit flushes them next to the preferences.
    static void FlushAll();

    std::filesystem::path FileOf(const std::string& platform) const;

  private:
    // How long written events may wait to be gathered into one write, and the backlog that
    // wakes the worker sooner.
    static constexpr double kWriteInterval = 0.05;
    static constexpr size_t kWakeBacklog = 512;

    void Work();
    void WriteToFiles(const std::deque<EventRecord>& records);
    double SteadyNow() const;

    DeliverySettings settings_;
    WallClock wallClock_;
    std::unique_ptr<BatchSender> sender_;  // only the worker touches it
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<EventRecord> incoming_;
    bool urgent_ = false;
    uint64_t flushesAsked_ = 0;
    uint64_t flushesServed_ = 0;
    bool stopping_ = false;
    bool fileErrorLogged_ = false;
    size_t backlogDropped_ = 0;
    bool workerIdle_ = false;
    std::thread worker_;
};

}  // namespace rumpus::analytics
