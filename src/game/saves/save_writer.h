#pragma once
// The one background writer of save files. The main thread only hands a save over (no packing,
// no disk): a save still waiting when a newer one arrives is replaced by it, so the disk sees the
// saves in the order they were made and the newest always wins. The writer thread packs (JSON,
// BSON, AES) and makes the durable write under the process-wide save lock; a failure is reported
// on the main thread. When the writer goes away (the process ends), it first finishes the save in
// hand and the one waiting.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/saves/save_data.h"
#include "game/saves/save_io.h"
#include "game/saves/save_packer.h"
#include "game/saves/save_parser.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::saves {

// Held around every write of the save file.
std::mutex& SaveWriteLock();

class SaveWriter : public virtual ioc::Injectable {
  public:
    SaveWriter();
    ~SaveWriter() override;

    void Inject(ioc::Resolver& r) override;
    // Without the container (tests, tools). `online` may be the same file as `offline`.
    void Use(std::shared_ptr<const ISavePacker> packer, std::shared_ptr<const ISaveParser> parser,
             std::shared_ptr<ISaveIoWorker> offline, std::shared_ptr<ISaveIoWorker> online);

    // Main thread; never waits for the disk.
    void Submit(SaveDataPtr save);
    // Blocks until every save handed over so far is written or has failed.
    void WaitUntilWritten();
    // Main thread: WaitUntilWritten, then reports what failed.
    void Flush();
    // Main thread: logs the failures the writer has had since the last report.
    void ReportFailures();

    // Handed over and not yet written or failed.
    size_t PendingCount() const;
    // The number of the newest save on disk (saves are numbered from 1 as they are handed over).
    uint64_t LastWritten() const;
    // Saves replaced by a newer one before the writer took them.
    uint64_t Superseded() const;

  private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        SaveDataPtr waiting;
        uint64_t waitingNumber = 0;
        bool busy = false;
        bool stopping = false;
        uint64_t lastWritten = 0;
        uint64_t superseded = 0;
        std::vector<std::string> failures;
        SaveWriter* owner = nullptr;  // cleared when the writer goes away; main thread only
    };

    void Run();
    void WriteOne(uint64_t number, const SaveData& save);

    std::shared_ptr<State> state_;
    std::shared_ptr<const ISavePacker> packer_;
    std::shared_ptr<const ISaveParser> parser_;
    std::shared_ptr<ISaveIoWorker> offline_;
    std::shared_ptr<ISaveIoWorker> online_;
    uint64_t lastNumber_ = 0;
    std::thread thread_;
};

}  // namespace rumpus::saves
