// The real program reporting to its event files and to the real collector tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/run_program.h"
#include "support/scratch_dir.h"

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// rumpus-collector on a free loopback port, stopped (SIGTERM) at the end of the test.
class Collector {
  public:
    explicit Collector(const std::filesystem::path& dir) : file_(dir / "collected.jsonl") {
        const std::string portFile = (dir / "port").string();
        std::vector<std::string> args{RUMPUS_COLLECTOR, "--port", "0",
                                      "--port-file",    portFile, file_.string()};
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        // The port file appears whole once the collector listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && !std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream(portFile) >> port_;
    }
    ~Collector() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    std::string Received() const { return ReadAll(file_); }
    const std::filesystem::path& File() const { return file_; }
    int Port() const { return port_; }

  private:
    std::filesystem::path file_;
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(AnalyticsDelivery, AHeadlessRunLeavesTheFirstLaunchInTheFilesAndAtTheCollector) {
    const auto dir = testing_support::ScratchDir("analytics");
    Collector collector(dir);
    ASSERT_GT(collector.Port(), 0);
    const std::string run = "RUMPUS_ANALYTICS_URL='" + collector.Url() + "' " + std::string(RUMPUS_EXE) +
                            " --headless --frames 120 --data-dir " + (dir / "data").string();

    auto first = testing_support::RunProgram(run);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string firstOpen =
        R"("platform":"firebase","name":"af_first_open","parameters":{"campaign":"",)"
        R"("source":"","status":"Organic","cost_cents_usd":0.0,"orig_cost":0.0})";
    const std::string files = ReadAll(dir / "data" / "analytics" / "firebase.jsonl");
    EXPECT_EQ(CountOf(files, firstOpen), 1u) << files;
    EXPECT_EQ(CountOf(files, R"("name":"app_open")"), 1u) << files;
    // The collector holds exactly what the files hold: nothing lost, nothing twice.
    const std::string received = collector.Received();
    EXPECT_EQ(received, files + ReadAll(dir / "data" / "analytics" / "facebook.jsonl")) << received;
    EXPECT_EQ(first.output.find("[warning]"), std::string::npos) << first.output;

    // The next launch is not a first one.
    auto second = testing_support::RunProgram(run);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(CountOf(collector.Received(), R"("name":"af_first_open")"), 1u);
    EXPECT_EQ(CountOf(collector.Received(), R"("name":"app_open")"), 2u);

    auto summary =
        testing_support::RunProgram(std::string(RUMPUS_COLLECTOR) + " summary " + collector.File().string());
    EXPECT_EQ(summary.exitCode, 0) << summary.output;
    EXPECT_NE(summary.output.find("af_first_open            1\n"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("app_open                 2\n"), std::string::npos) << summary.output;
    EXPECT_NE(summary.output.find("first: 20"), std::string::npos) << summary.output;
}

TEST(AnalyticsDelivery, AnUnreachableCollectorNeverStopsTheGame) {
    const auto dir = testing_support::ScratchDir("analytics-down");
    int port = 0;
    {
        Collector gone(dir);
        port = gone.Port();
    }
    auto run = testing_support::RunProgram("RUMPUS_ANALYTICS_URL=http://127.0.0.1:" + std::to_string(port) +
                                           "/events " + std::string(RUMPUS_EXE) +
                                           " --headless --frames 120 --data-dir " + (dir / "data").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("could not reach the collector before exit; they are kept in the event files"),
              std::string::npos)
        << run.output;
    EXPECT_NE(ReadAll(dir / "data" / "analytics" / "firebase.jsonl").find("af_first_open"),
              std::string::npos);
}

// A stop signal that comes after the collector has bound its port but before it listens must still
// end it. The port file is written under a ".partial" name first; made a FIFO, that write holds the
// collector in exactly that window until the test reads the port.
TEST(AnalyticsDelivery, TheCollectorStopsOnASignalThatComesBeforeItListens) {
    const auto dir = testing_support::ScratchDir("collector-early-stop");
    const std::string portFile = (dir / "port").string();
    ASSERT_EQ(mkfifo((portFile + ".partial").c_str(), 0600), 0);
    std::vector<std::string> args{RUMPUS_COLLECTOR, "--port", "0",
                                  "--port-file",    portFile, (dir / "c.jsonl").string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    // Opening the FIFO for reading waits until the collector opens it to write the port: by then
    // it has set up its signal handling and bound the port, and it is not listening yet.
    const int fifo = open((portFile + ".partial").c_str(), O_RDONLY);
    ASSERT_GE(fifo, 0);
    kill(pid, SIGTERM);
    char port[16] = {};
    while (read(fifo, port, sizeof port - 1) > 0) {
    }
    close(fifo);

    // Not a timing check: a collector that lost the signal never exits, and the bound only turns
    // that hang into a failure. The process descriptor becomes readable when the process ends.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    ASSERT_GE(process, 0);
    pollfd ended{process, POLLIN, 0};
    const bool exited = poll(&ended, 1, 20000) == 1;
    close(process);
    int status = 0;
    if (exited) {
        waitpid(pid, &status, 0);
    } else {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(exited) << "the collector ignored a stop signal that came before it listened";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
