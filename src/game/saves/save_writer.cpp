/*
 * Moves saves from the main thread to one background thread through a single waiting slot in
 * State. Submit fills the slot and wakes Run, which empties it and passes the save to WriteOne for
 * packing and writing. Failure texts collect in State until ReportFailures logs them. The packer,
 * parser and workers must be set, by Inject or Use, before the first Submit, because the thread
 * reads them without a lock.
 */
#include "game/saves/save_writer.h"

#include <fmt/format.h>

#include "engine/async/main_thread.h"
#include "engine/log/log.h"

namespace rumpus::saves {

std::mutex& SaveWriteLock() {
    static std::mutex lock;
    return lock;
}

SaveWriter::SaveWriter() : state_(std::make_shared<State>()) { state_->owner = this; }

SaveWriter::~SaveWriter() {
    {
        // Set under the mutex so that the flag can not slip in between Run's test of its condition
        // and its sleep; the wake-up would then be lost and the join would hang.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    if (thread_.joinable()) thread_.join();  // the thread finishes what it holds and what waits
    ReportFailures();
    // Reports still queued on the main thread keep State alive through their own pointer and find
    // no owner to call.
    state_->owner = nullptr;
}

void SaveWriter::Inject(ioc::Resolver& r) {
    packer_ = r.Get<ISavePacker>();
    parser_ = r.Get<ISaveParser>();
    offline_ = r.Get<ISaveIoWorker>("Offline");
    online_ = r.Get<ISaveIoWorker>("Online");
}

void SaveWriter::Use(std::shared_ptr<const ISavePacker> packer, std::shared_ptr<const ISaveParser> parser,
                     std::shared_ptr<ISaveIoWorker> offline, std::shared_ptr<ISaveIoWorker> online) {
    packer_ = std::move(packer);
    parser_ = std::move(parser);
    offline_ = std::move(offline);
    online_ = std::move(online);
}

void SaveWriter::Submit(SaveDataPtr save) {
    if (!save || !save->Result()) {
        engine::Log::Error("A save without content was handed to the writer; nothing is written");
        return;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    {
        std::lock_guard lock(state_->mutex);
        // With save 1 being written and 2 waiting, the arrival of 3 drops 2: superseded becomes 1,
        // and the written numbers go from 1 to 3.
        if (state_->waiting) ++state_->superseded;
        state_->waiting = std::move(save);
        state_->waitingNumber = ++lastNumber_;
    }
    state_->wake.notify_one();
}

void SaveWriter::Run() {
    for (;;) {
        SaveDataPtr save;
        uint64_t number = 0;
        {
            std::unique_lock lock(state_->mutex);
            state_->wake.wait(lock, [&] { return state_->waiting || state_->stopping; });
            // A stop request ends the loop only once the slot is empty, so a waiting save still
            // gets its turn.
            if (!state_->waiting) return;
            save = std::move(state_->waiting);
            state_->waiting = nullptr;
            number = state_->waitingNumber;
            // Set under the same lock that empties the slot; otherwise WaitUntilWritten could see
            // neither a waiting nor a busy save and return early.
            state_->busy = true;
        }
        WriteOne(number, *save);
    }
}

void SaveWriter::WriteOne(uint64_t number, const SaveData& save) {
    std::string failure;
    try {
        std::vector<uint8_t> bytes;
        try {
            bytes = packer_->Pack(parser_->ToJson(*save.Result()));
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("Packing save #{} failed: {}", number, e.what()));
        }
        try {
            {
                std::lock_guard lock(SaveWriteLock());
                offline_->WriteOrThrow(bytes, {});
            }
            // Both workers may stand for the same file; writing it twice would only turn the
            // backup into a second copy of the new save.
            if (online_ && online_ != offline_ && online_->Location() != offline_->Location()) {
                online_->WriteOrThrow(bytes, {});
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(fmt::format("Can not write the save #{}: {}", number, e.what()));
        }
    } catch (const std::runtime_error& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        {
            std::lock_guard lock(state_->mutex);
            state_->failures.push_back(failure);
        }
        // Posted while still busy: whoever waits for the writer to go idle and then drains the
        // main thread must find the report already queued.
        engine::MainThread::Post([state = state_] {
            if (state->owner) state->owner->ReportFailures();
        });
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->busy = false;
        // A failed save leaves this at the last number that succeeded, while busy is cleared
        // either way so that waiters can go on.
        if (failure.empty()) state_->lastWritten = number;
    }
    state_->idle.notify_all();
}

void SaveWriter::WaitUntilWritten() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [&] { return !state_->waiting && !state_->busy; });
}

void SaveWriter::Flush() {
    WaitUntilWritten();
    ReportFailures();
}

void SaveWriter::ReportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(state_->mutex);
        // Taking the whole list out logs each failure once, even if Flush runs before the posted
        // report, and keeps the logging outside the lock.
        failures.swap(state_->failures);
    }
    for (const auto& failure : failures) engine::Log::Error(failure);
}

size_t SaveWriter::PendingCount() const {
    std::lock_guard lock(state_->mutex);
    return (state_->waiting ? 1u : 0u) + (state_->busy ? 1u : 0u);
}

uint64_t SaveWriter::LastWritten() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastWritten;
}

uint64_t SaveWriter::Superseded() const {
    std::lock_guard lock(state_->mutex);
    return state_->superseded;
}

}  // namespace rumpus::saves
