// rumpus-collector --port N FILE: a loopback collector of analytics events. It appends every
// event line the game POSTs to FILE, for trying the game's delivery by hand and for tests:
//
//   rumpus-collector --port 8124 events.jsonl &
//   RUMPUS_ANALYTICS_URL=http://127.0.0.1:8124/events rumpus --headless --frames 120
//   rumpus-collector summary events.jsonl
//
// "summary FILE" prints what a run reported: events per name and per platform, first and last
// time. It reads the collector's file as well as the game's own files in <data>/analytics/.
#include <httplib.h>
#include <pthread.h>
#include <sys/socket.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "event_summary.h"

namespace {

constexpr size_t kMaxBodyBytes = 8u << 20;

// SIGINT and SIGTERM end the collector. The server's stop() does nothing until its listening loop
// has begun, so a signal that comes just after the port file appeared would be lost and the
// collector would run for ever: a thread of its own waits for the signal and asks again until the
// loop has ended. The signals are blocked in every other thread, so that thread is the one that
// receives them.
class StopOnSignals {
  public:
    explicit StopOnSignals(httplib::Server& server) : server_(server) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        waiter_ = std::thread([this] {
            int signal = 0;
            sigwait(&signals_, &signal);
            while (!ended_) {
                server_.stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    // After the server has ended for any reason: wakes the waiter if no signal came.
    ~StopOnSignals() {
        ended_ = true;
        pthread_kill(waiter_.native_handle(), SIGTERM);
        waiter_.join();
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

  private:
    httplib::Server& server_;
    sigset_t signals_{};
    std::atomic<bool> ended_ = false;
    std::thread waiter_;
};

// Every line must be an event object; a batch with a broken line is refused whole, so the file
// never holds half a batch.
bool AllLinesAreEvents(const std::string& body, size_t& count) {
    std::istringstream lines(body);
    std::string line;
    count = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t,
                                                     nlohmann::json&) { return depth <= 16; };
        if (!nlohmann::json::parse(line, limit, false).is_object()) return false;
        ++count;
    }
    return true;
}

int Collect(const std::string& file, const std::string& host, int port, const std::string& portFile) {
    httplib::Server server;
    std::mutex fileMutex;
    server.set_payload_max_length(kMaxBodyBytes);
    server.Post("/.*", [&](const httplib::Request& request, httplib::Response& response) {
        size_t count = 0;
        if (!AllLinesAreEvents(request.body, count)) {
            std::cerr << request.path << ": refused a batch with a line that is not a JSON object\n";
            response.status = 400;
            response.set_content("every line must be a JSON object\n", "text/plain");
            return;
        }
        std::lock_guard lock(fileMutex);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << request.body;
        if (!request.body.empty() && request.body.back() != '\n') out << '\n';
        out.flush();
        if (!out) {
            response.status = 500;
            response.set_content("cannot append to the collector's file\n", "text/plain");
            return;
        }
        std::cerr << request.path << ": collected " << count << " events\n";
        response.status = 204;
    });
    StopOnSignals stopOnSignals(server);
    // Only re-binding after a restart is allowed, never sharing a port another server holds.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    const int bound =
        port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        const int error = errno;
        std::cerr << "Cannot listen on " << host << ":" << port << ": "
                  << (error == EADDRINUSE ? "the port is already in use" : std::strerror(error)) << "\n";
        return 1;
    }
    if (!portFile.empty()) {
        // Written whole under another name, then renamed: a reader never sees half a number.
        const std::string partial = portFile + ".partial";
        std::ofstream(partial) << bound << "\n";
        std::filesystem::rename(partial, portFile);
    }
    std::cerr << "Collecting into " << file << " on http://" << host << ":" << bound << "/" << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}

int Summary(const std::string& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        std::cerr << file << " is not a regular file\n";
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    std::cout << collector::Format(collector::Summarise(in));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Collects analytics events over HTTP, or summarises an event file"};
    std::string file;
    std::string host = "127.0.0.1";
    std::string portFile;
    int port = 8124;
    app.add_option("FILE", file, "JSON-lines file the events are appended to");
    app.add_option("--port", port, "Port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--host", host, "Address to listen on (loopback unless told otherwise)");
    app.add_option("--port-file", portFile, "Write the port listened on to this file");
    std::string summaryFile;
    CLI::App* summary =
        app.add_subcommand("summary", "Events per name and per platform, first and last time");
    summary->add_option("FILE", summaryFile, "JSON-lines event file")->required();
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);

    if (summary->parsed()) return Summary(summaryFile);
    if (file.empty()) {
        std::cerr << "FILE is required\n" << app.help();
        return 2;
    }
    return Collect(file, host, port, portFile);
}
