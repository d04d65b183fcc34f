// rumpus-config-server FILE --port N: serves a remote configuration document for trying the game's
// remote configs by hand. FILE is a JSON object of key -> value (a value may be JSON or its text);
// it is read again on every request, so edits show up at the next start of the game:
//
//   rumpus-config-server my-configs.json --port 8123 &
//   RUMPUS_REMOTE_CONFIG_URL=http://127.0.0.1:8123/ rumpus
#include <httplib.h>
#include <sys/socket.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace {

httplib::Server* running = nullptr;

void StopOnSignal(int) {
    if (running != nullptr) running->stop();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a remote configuration document over HTTP"};
    std::string file;
    std::string host = "127.0.0.1";
    int port = 8123;
    double delay = 0.0;
    app.add_option("FILE", file, "JSON object of configuration key -> value")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--port", port, "Port to listen on")->check(CLI::Range(1, 65535));
    app.add_option("--host", host, "Address to listen on (loopback unless told otherwise)");
    app.add_option("--delay", delay, "Seconds to wait before each answer (to try a slow service)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    httplib::Server server;
    server.Get("/.*", [&](const httplib::Request& request, httplib::Response& response) {
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Checked on every request: the game would reject a malformed document anyway, but here the
        // person editing it sees why.
        if (!in || !nlohmann::json::accept(text.str())) {
            std::cerr << request.path << ": " << file << " is not valid JSON; answering 500\n";
            response.status = 500;
            response.set_content("configuration file is not valid JSON\n", "text/plain");
            return;
        }
        std::cerr << request.path << ": served " << file << "\n";
        response.set_content(text.str(), "application/json");
    });
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    // The library's default lets a second server share a port that one already listens on (and the
    // system hands each request to either): only re-binding after a restart is allowed here.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    if (!server.bind_to_port(host, port)) {
        const int error = errno;
        std::cerr << "Cannot listen on " << host << ":" << port << ": "
                  << (error == EADDRINUSE ? "the port is already in use" : std::strerror(error)) << "\n";
        return 1;
    }
    std::cerr << "Serving " << file << " on http://" << host << ":" << port << "/\n";
    if (!server.listen_after_bind()) {
        std::cerr << "Cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    return 0;
}
