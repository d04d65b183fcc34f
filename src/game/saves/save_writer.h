#pragma once
// Packs saves on the thread pool and writes them on the main thread. Saves are numbered as they
// arrive; packing may finish out of order, but a save is never written over a newer one (the
// older one is dropped). Writing takes the process-wide save lock. When the writer goes away (the
// process ends), saves still being packed are waited for and the newest is written.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game/saves/save_data.h"
#include "game/saves/save_io.h"
#include "game/saves/save_packer.h"
#include "game/saves/save_parser.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace engine {
class ThreadPool;
}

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
             std::shared_ptr<ISaveIoWorker> offline, std::shared_ptr<ISaveIoWorker> online, engine::ThreadPool& pool);

    // Main thread.
    void Submit(SaveDataPtr save);
    // Main thread: waits for every save still being packed, then writes the newest one not yet
    // written.
    void Flush();
    size_t PendingCount() const { return pending_.size(); }
    uint64_t LastWritten() const { return lastWritten_; }

private:
    struct Job {
        uint64_t number = 0;
        SaveDataPtr save;
        std::mutex mutex;
        std::condition_variable packedSignal;
        bool packed = false;
        std::vector<uint8_t> bytes;
        std::exception_ptr error;
        bool handled = false;
    };
    struct Shared {
        SaveWriter* owner = nullptr;  // cleared when the writer goes away; main thread only
    };

    void Complete(const std::shared_ptr<Job>& job);
    void Write(const Job& job);

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<const ISavePacker> packer_;
    std::shared_ptr<const ISaveParser> parser_;
    std::shared_ptr<ISaveIoWorker> offline_;
    std::shared_ptr<ISaveIoWorker> online_;
    engine::ThreadPool* pool_ = nullptr;
    std::vector<std::shared_ptr<Job>> pending_;
    uint64_t lastNumber_ = 0;
    uint64_t lastWritten_ = 0;
};

}  // namespace rumpus::saves
