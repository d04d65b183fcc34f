#pragma once
// A real file system that stops after a chosen number of mutating calls. Crash mode models a
// power cut: the interrupted call does half its work (a write puts out half of its bytes) and every
// later call fails without touching the disk, so no clean-up runs. Fail mode makes only the chosen
// call fail with an error, as a full disk would.
#include <string>
#include <vector>

#include "game/saves/save_errors.h"
#include "game/saves/save_file_system.h"

namespace saves_test {

struct SimulatedCrash : std::runtime_error {
    SimulatedCrash() : std::runtime_error("simulated crash") {}
};

class FaultInjectingFileSystem : public rumpus::saves::ISaveFileSystem {
  public:
    enum class Mode { Crash, Fail };
    static constexpr int kNever = -1;

    explicit FaultInjectingFileSystem(int stopAtCall = kNever, Mode mode = Mode::Crash)
        : stopAt_(stopAtCall), mode_(mode) {}

    std::unique_ptr<rumpus::saves::IWritableFile> Create(const std::filesystem::path& path) override {
        Step("create " + path.filename().string());
        return std::make_unique<File>(*this, real_.Create(path), path.filename().string());
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step("rename " + from.filename().string() + " -> " + to.filename().string());
        real_.Rename(from, to);
    }
    void Remove(const std::filesystem::path& path) override {
        Step("remove " + path.filename().string());
        real_.Remove(path);
    }
    void SyncDirectory(const std::filesystem::path& directory) override {
        Step("fsync directory");
        real_.SyncDirectory(directory);
    }
    bool Exists(const std::filesystem::path& path) override {
        if (dead_) throw SimulatedCrash();
        return real_.Exists(path);
    }
    std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) override {
        if (dead_) throw SimulatedCrash();
        return real_.ReadAll(path);
    }

    const std::vector<std::string>& Calls() const { return calls_; }

  private:
    class File : public rumpus::saves::IWritableFile {
      public:
        File(FaultInjectingFileSystem& fs, std::unique_ptr<rumpus::saves::IWritableFile> real,
             std::string name)
            : fs_(fs), real_(std::move(real)), name_(std::move(name)) {}
        void Write(std::span<const uint8_t> bytes) override {
            if (fs_.Stops()) {
                real_->Write(bytes.first(bytes.size() / 2));
                fs_.Stop("write " + name_);
            }
            fs_.Step("write " + name_);
            real_->Write(bytes);
        }
        void Sync() override {
            fs_.Step("fsync " + name_);
            real_->Sync();
        }
        void Close() override {
            fs_.Step("close " + name_);
            real_->Close();
        }

      private:
        FaultInjectingFileSystem& fs_;
        std::unique_ptr<rumpus::saves::IWritableFile> real_;
        std::string name_;
    };

    bool Stops() const { return !dead_ && !fired_ && static_cast<int>(calls_.size()) == stopAt_; }
    [[noreturn]] void Stop(const std::string& call) {
        calls_.push_back(call + " (stopped)");
        if (mode_ == Mode::Crash) {
            dead_ = true;
            throw SimulatedCrash();
        }
        fired_ = true;  // only this one call fails
        throw rumpus::saves::SaveIoError("injected failure of " + call);
    }
    void Step(const std::string& call) {
        if (dead_) throw SimulatedCrash();
        if (Stops()) Stop(call);
        calls_.push_back(call);
    }

    rumpus::saves::PosixSaveFileSystem real_;
    int stopAt_;
    Mode mode_;
    bool dead_ = false;
    bool fired_ = false;
    std::vector<std::string> calls_;
};

}  // namespace saves_test
