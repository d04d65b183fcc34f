#include <condition_variable>
#include <thread>

#include "engine/async/main_thread.h"
#include "engine/async/thread_pool.h"
#include "game/saves/save_writer.h"

#include <set>
#include "saves_test_support.h"

namespace {

using namespace saves_test;

// Packs like the game, but a save may be held back until released, or fail.
class ControlledPacker : public ISavePacker {
public:
    explicit ControlledPacker(std::shared_ptr<ISavePacker> real) : real_(std::move(real)) {}
    std::vector<uint8_t> Pack(const Json& document) const override {
        const int32_t level = document["LevelSave"]["Level"];
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return held_.count(level) == 0; });
        if (level == failing_) throw std::runtime_error("packing broke");
        return real_->Pack(document);
    }
    Json Unpack(std::span<const uint8_t> bytes) const override { return real_->Unpack(bytes); }

    void Hold(int32_t level) {
        std::lock_guard lock(mutex_);
        held_.insert(level);
    }
    void Release(int32_t level) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(level);
        }
        released_.notify_all();
    }
    void Fail(int32_t level) { failing_ = level; }

private:
    std::shared_ptr<ISavePacker> real_;
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    std::set<int32_t> held_;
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
        writer_->Use(controlled_, parser_, worker_, worker_, pool_);
    }
    void Submit(int32_t level) { writer_->Submit(std::make_shared<LocalSaveData>(std::make_shared<SaveModel>(LevelModel(level)))); }
    // Lets the pool finish, then runs the main-thread continuations.
    void Settle() {
        pool_.WaitIdle();
        engine::MainThread::Drain(0);
    }

    engine::ThreadPool pool_{2};
    std::shared_ptr<ControlledPacker> controlled_;
    std::shared_ptr<LocalSaveWorker> worker_;
    std::unique_ptr<SaveWriter> writer_;
};

TEST_F(SaveWriterTest, AnOlderSaveThatFinishesPackingLateIsNeverWrittenOverANewerOne) {
    controlled_->Hold(1);
    Submit(1);
    Submit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine::MainThread::Drain(0);
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    controlled_->Release(1);
    Settle();
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    EXPECT_TRUE(log_->Contains("Save #1 finished packing after the newer save #2 was written; it is dropped"));
    EXPECT_EQ(writer_->PendingCount(), 0u);
}

TEST_F(SaveWriterTest, SavesInOrderAreAllWrittenAndOneFileIsWrittenOncePerSave) {
    Submit(1);
    Settle();
    Submit(2);
    Settle();
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    // "Online" and "Offline" are the same file: one write per save keeps the previous one as .bak.
    EXPECT_EQ(pipeline_->Decode(ReadBytes(SaveFile().string() + ".bak"))->Get<LevelSave>().level, 1);
}

TEST_F(SaveWriterTest, AtExitSavesStillBeingPackedAreWaitedForAndTheNewestIsWritten) {
    controlled_->Hold(1);
    controlled_->Hold(2);
    Submit(1);
    Submit(2);
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        controlled_->Release(2);
        controlled_->Release(1);
    });
    writer_.reset();  // the process ends
    releaser.join();
    EXPECT_EQ(ReadLevelAtStartUp(), 2);
    pool_.WaitIdle();
    engine::MainThread::Drain(0);  // the late continuations find no writer and do nothing
}

TEST_F(SaveWriterTest, APackingFailureIsLoggedAndKeepsTheFile) {
    Submit(1);
    Settle();
    controlled_->Fail(2);
    Submit(2);
    Settle();
    EXPECT_TRUE(log_->Contains("Packing save #2 failed: packing broke"));
    EXPECT_EQ(ReadLevelAtStartUp(), 1);
    EXPECT_EQ(writer_->LastWritten(), 1u);
}

}  // namespace
