#include "game/saves/save_writer.h"

#include <condition_variable>
#include <set>
#include <thread>

#include "engine/async/main_thread.h"
#include "saves_test_support.h"

namespace {

using namespace saves_test;

// Packs like the game, but a save may be held back until released, or fail; tells which saves it
// packed and lets a test wait until the writer is inside a given one.
class ControlledPacker : public ISavePacker {
  public:
    explicit ControlledPacker(std::shared_ptr<ISavePacker> real) : real_(std::move(real)) {}
    std::vector<uint8_t> Pack(const Json& document) const override {
        const int32_t level = document["LevelSave"]["Level"];
        std::unique_lock lock(mutex_);
        packed_.push_back(level);
        changed_.notify_all();
        changed_.wait(lock, [&] { return held_.count(level) == 0; });
        if (level == failing_) throw std::runtime_error("packing broke");
        return real_->Pack(document);
    }
    Json Unpack(std::span<const uint8_t> bytes) const override { return real_->Unpack(bytes); }

    void Hold(int32_t level) {
        std::lock_guard lock(mutex_);
        held_.insert(level);
    }
    void Release(int32_t level) {
        std::lock_guard lock(mutex_);
        held_.erase(level);
        changed_.notify_all();
    }
    void WaitUntilPacking(int32_t level) const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock,
                      [&] { return std::find(packed_.begin(), packed_.end(), level) != packed_.end(); });
    }
    std::vector<int32_t> Packed() const {
        std::lock_guard lock(mutex_);
        return packed_;
    }
    void Fail(int32_t level) { failing_ = level; }

  private:
    std::shared_ptr<ISavePacker> real_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::set<int32_t> held_;
    mutable std::vector<int32_t> packed_;
    std::atomic<int32_t> failing_{INT32_MIN};
};

class SaveWriterTest : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        engine::MainThread::SetCurrentThread();
        controlled_ = std::make_shared<ControlledPacker>(packer_);
        worker_ = std::make_shared<LocalSaveWorker>(std::make_shared<SaveFileStore>(SaveFile()));
        writer_ = std::make_unique<SaveWriter>();
        writer_->Use(controlled_, parser_, worker_, worker_);
    }
    void Submit(int32_t level) {
        writer_->Submit(std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(LevelModel(level))));
    }

    std::shared_ptr<ControlledPacker> controlled_;
    std::shared_ptr<LocalSaveWorker> worker_;
    std::unique_ptr<SaveWriter> writer_;
};

// While the writer is busy with one save, the newer ones wait; only the newest of them is written,
// after the one in hand: the disk never goes back to an older save.
TEST_F(SaveWriterTest, SavesMadeWhileTheWriterIsBusyAreWrittenInOrderAndOnlyTheNewestOfThem) {
    controlled_->Hold(1);
    Submit(1);
    controlled_->WaitUntilPacking(1);
    Submit(2);
    Submit(3);
    EXPECT_EQ(writer_->PendingCount(), 2u) << "one in hand, one waiting";
    controlled_->Release(1);
    writer_->Flush();
    EXPECT_EQ(controlled_->Packed(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(writer_->Superseded(), 1u);
    EXPECT_EQ(writer_->LastWritten(), 3u);
    EXPECT_EQ(ReadLevelAtStartUp(), 3);
    EXPECT_EQ(pipeline_->Decode(ReadBytes(SaveFile().string() + ".bak"))->Get<LevelSave>().level, 1);
    EXPECT_EQ(writer_->PendingCount(), 0u);
}

TEST_F(SaveWriterTest, SavesInOrderAreAllWrittenAndOneFileIsWrittenOncePerSave) {
    Submit(1);
    writer_->Flush();
    Submit(2);
    writer_->Flush();
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    // "Online" and "Offline" are the same file: one write per save keeps the previous one as .bak.
    EXPECT_EQ(pipeline_->Decode(ReadBytes(SaveFile().string() + ".bak"))->Get<LevelSave>().level, 1);
}

TEST_F(SaveWriterTest, AtExitTheSaveInHandAndTheOneWaitingAreWritten) {
    controlled_->Hold(1);
    Submit(1);
    controlled_->WaitUntilPacking(1);
    Submit(2);
    // Whenever the release comes, the writer's end waits for it and then writes the newest.
    std::thread releaser([&] { controlled_->Release(1); });
    writer_.reset();  // the process ends
    releaser.join();
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    engine::MainThread::Drain(0);  // nothing was posted that needs the writer
}

// The writer thread never logs; a failure reaches the log on the main thread, once.
TEST_F(SaveWriterTest, FailuresAreReportedOnTheMainThreadAndKeepTheFile) {
    Submit(1);
    writer_->Flush();
    controlled_->Fail(2);
    Submit(2);
    writer_->WaitUntilWritten();
    EXPECT_FALSE(log_->Contains("Packing save #2 failed")) << "not logged from the writer thread";
    engine::MainThread::Drain(0);
    EXPECT_EQ(log_->Count("Packing save #2 failed: packing broke"), 1);
    EXPECT_EQ(ReadLevelAtStartUp(), 1);
    EXPECT_EQ(writer_->LastWritten(), 1u);

    std::filesystem::create_directories(SaveFile().string() + ".tmp");  // the disk refuses the write
    Submit(3);
    writer_->WaitUntilWritten();
    engine::MainThread::Drain(0);
    EXPECT_EQ(log_->Count("Can not write the save #3"), 1);
    EXPECT_EQ(ReadLevelAtStartUp(), 1);
    std::filesystem::remove_all(SaveFile().string() + ".tmp");
}

}  // namespace
