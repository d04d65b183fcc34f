#pragma once
// A local HTTP server for remote-config tests. A handler may hold its answer until the server stops.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace rumpus::configs::testing {

class LoopbackServer {
  public:
    using Handler = std::function<void(LoopbackServer&, httplib::Response&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        server_.Get("/.*", [this](const httplib::Request&, httplib::Response& response) {
            ++requests_;
            handler_(*this, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Held handlers are woken before the join, because the listening thread ends only after
        // its workers do. Without this, Stop() would last as long as the longest hold.
        stopped_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // Blocks the answering thread for up to the given time, or until the server stops.
    void HoldFor(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        stopped_.wait_for(lock, time, [&] { return stopping_; });
    }

    std::string Url(const std::string& path = "/configs.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Requests() const { return requests_; }

  private:
    Handler handler_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::atomic<int> requests_ = 0;
};

inline LoopbackServer::Handler Answer(std::string body, int status = 200,
                                      std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    return [=](LoopbackServer& server, httplib::Response& response) {
        if (delay.count() > 0) server.HoldFor(delay);
        response.status = status;
        response.set_content(body, "application/json");
    };
}

}  // namespace rumpus::configs::testing
