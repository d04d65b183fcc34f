#pragma once
// A local collector double: answers POSTs with a chosen status, or holds them until released.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rumpus::analytics::testing {

class LoopbackCollector {
  public:
    LoopbackCollector() {
        server_.Post("/.*", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests_;
            std::unique_lock lock(mutex_);
            // The wait gives up the mutex, so the test can still change the status meanwhile. The
            // status is read after waking, so a held request gets the latest one.
            released_.wait(lock, [&] { return !holding_ || stopping_; });
            response.status = status_;
            if (status_ >= 200 && status_ < 300) body_ += request.body;
        });
        // Binding comes before the thread starts, so the port is known when the constructor
        // returns. The loop below then waits until the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackCollector() { Stop(); }

    // Held handlers must be woken before the server stops and the thread is joined, or the join
    // could wait on them forever. A second call, as from the destructor, finds nothing left to
    // join.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    void Answer(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    // Holds every answer until Release (or Stop): a collector slower than any read timeout.
    void Hold() {
        std::lock_guard lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            holding_ = false;
        }
        released_.notify_all();
    }
    std::string Received() {
        std::lock_guard lock(mutex_);
        return body_;
    }
    int Requests() const { return requests_; }
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    bool stopping_ = false;
    int status_ = 204;
    std::string body_;
    // Atomic because Requests() reads it without the mutex. It is raised before the hold, so a
    // request still being held is already counted.
    std::atomic<int> requests_ = 0;
};

}  // namespace rumpus::analytics::testing
