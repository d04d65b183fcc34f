// A headless run stopped from outside (Ctrl-C, a service manager) ends cleanly at the next frame.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// The program with its stdout and stderr on one pipe.
class Running {
  public:
    explicit Running(std::vector<std::string> arguments) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (auto& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Running() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    // Reads until the output holds `text` or ends. The deadline bounds only a failing run.
    bool ReadUntil(const std::string& text, int deadlineMs = 60000) {
        while (output.find(text) == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, deadlineMs) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) {
                ended_ = true;
                return false;
            }
            output.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // The exit code, or -1 when it did not end on its own before the deadline (then it is killed).
    int Wait() {
        ReadUntil("\x01 never printed");  // to the end of the output
        if (!ended_) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Signal(int signal) { kill(pid_, signal); }

    std::string output;

  private:
    pid_t pid_ = 0;
    int out_ = -1;
    bool ended_ = false;
};

TEST(StopSignal, AHeadlessRunEndsCleanlyOnSigintAndSigterm) {
    for (const auto& [signal, name, exitCode] :
         {std::tuple{SIGINT, "SIGINT", 130}, std::tuple{SIGTERM, "SIGTERM", 143}}) {
        SCOPED_TRACE(name);
        const auto dir = testing_support::ScratchDir(std::string("stop-") + name);
        // Far more frames than the test needs: it is stopped long before they are run.
        Running run({RUMPUS_EXE, "--headless", "--frames", "100000000", "--data-dir", dir.string()});
        ASSERT_TRUE(run.ReadUntil("The game scene runs after")) << run.output;
        run.Signal(signal);
        EXPECT_EQ(run.Wait(), exitCode) << run.output;
        EXPECT_NE(run.output.find(std::string(name) + " received: the run ends after this frame"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        // The preferences were written on the way out, whole.
        std::ifstream prefs(dir / "prefs.json");
        ASSERT_TRUE(prefs) << "no preferences file";
        EXPECT_TRUE(nlohmann::json::parse(prefs).contains("local:Lang"));
    }
}

}  // namespace
