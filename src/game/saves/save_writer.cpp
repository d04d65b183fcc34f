#include "game/saves/save_writer.h"

#include <algorithm>

#include "engine/async/main_thread.h"
#include "engine/async/thread_pool.h"
#include "engine/log/log.h"

namespace rumpus::saves {

std::mutex& SaveWriteLock() {
    static std::mutex lock;
    return lock;
}

SaveWriter::SaveWriter() : shared_(std::make_shared<Shared>()) { shared_->owner = this; }

SaveWriter::~SaveWriter() {
    try {
        Flush();
    } catch (const std::exception& e) {
        engine::Log::Error("Saves still being written at exit were lost: {}", e.what());
    }
    shared_->owner = nullptr;
}

void SaveWriter::Inject(ioc::Resolver& r) {
    packer_ = r.Get<ISavePacker>();
    parser_ = r.Get<ISaveParser>();
    offline_ = r.Get<ISaveIoWorker>("Offline");
    online_ = r.Get<ISaveIoWorker>("Online");
    pool_ = &engine::ThreadPool::Shared();
}

void SaveWriter::Use(std::shared_ptr<const ISavePacker> packer, std::shared_ptr<const ISaveParser> parser,
                     std::shared_ptr<ISaveIoWorker> offline, std::shared_ptr<ISaveIoWorker> online,
                     engine::ThreadPool& pool) {
    packer_ = std::move(packer);
    parser_ = std::move(parser);
    offline_ = std::move(offline);
    online_ = std::move(online);
    pool_ = &pool;
}

void SaveWriter::Submit(SaveDataPtr save) {
    if (!save || !save->Result()) {
        engine::Log::Error("A save without content was handed to the writer; nothing is written");
        return;
    }
    auto job = std::make_shared<Job>();
    job->number = ++lastNumber_;
    job->save = std::move(save);
    pending_.push_back(job);
    pool_->Submit([job, packer = packer_, parser = parser_, shared = shared_] {
        std::vector<uint8_t> bytes;
        std::exception_ptr error;
        try {
            bytes = packer->Pack(parser->ToJson(*job->save->Result()));
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(job->mutex);
            job->bytes = std::move(bytes);
            job->error = error;
            job->packed = true;
        }
        job->packedSignal.notify_all();
        engine::MainThread::Post([job, shared] {
            if (shared->owner) shared->owner->Complete(job);
        });
    });
}

void SaveWriter::Complete(const std::shared_ptr<Job>& job) {
    if (job->handled) return;
    job->handled = true;
    std::erase(pending_, job);
    if (job->error) {
        try {
            std::rethrow_exception(job->error);
        } catch (const std::exception& e) {
            engine::Log::Error("Packing save #{} failed: {}", job->number, e.what());
        }
        return;
    }
    if (job->number <= lastWritten_) {
        engine::Log::Info("Save #{} finished packing after the newer save #{} was written; it is dropped", job->number,
                          lastWritten_);
        return;
    }
    Write(*job);
}

void SaveWriter::Write(const Job& job) {
    bool written = false;
    {
        std::lock_guard lock(SaveWriteLock());
        written = offline_->Write(job.bytes, {});
    }
    // Both workers may stand for the same file; writing it twice would only turn the backup into
    // a second copy of the new save.
    if (online_ && online_ != offline_ && online_->Location() != offline_->Location()) {
        written = online_->Write(job.bytes, {}) && written;
    }
    if (written) lastWritten_ = job.number;
}

void SaveWriter::Flush() {
    auto jobs = pending_;
    for (const auto& job : jobs) {
        std::unique_lock lock(job->mutex);
        job->packedSignal.wait(lock, [&] { return job->packed; });
    }
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a->number > b->number; });
    bool wroteNewest = false;
    for (const auto& job : jobs) {
        if (wroteNewest || job->handled) {
            job->handled = true;
            continue;
        }
        Complete(job);
        wroteNewest = !job->error && lastWritten_ == job->number;
    }
    pending_.clear();
}

}  // namespace rumpus::saves
