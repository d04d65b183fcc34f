#pragma once
// Where save bytes come from and go to. Both operations complete before they return.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/saves/save_errors.h"
#include "game/saves/save_file_store.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::saves {

class ISaveIoReader {
  public:
    virtual ~ISaveIoReader() = default;
    // The save's bytes, or nothing when there is no save. Throws when the source can not be read.
    virtual std::optional<std::vector<uint8_t>> Read(const std::string& key) = 0;
    // The previous save, for when the current one is missing or unreadable.
    virtual std::optional<std::vector<uint8_t>> ReadBackup(const std::string& /*key*/) {
        return std::nullopt;
    }
    // Readers with the same non-empty location read the same save.
    virtual std::string Location() const { return {}; }
    // Where ReadBackup reads from, for messages.
    virtual std::string BackupLocation() const { return {}; }
};

class ISaveIoWriter {
  public:
    virtual ~ISaveIoWriter() = default;
    // True only when every byte reached the disk; a failure is logged and keeps the previous save.
    virtual bool Write(std::span<const uint8_t> bytes, const std::string& key) = 0;
    // The same, but a failure throws (for a caller that reports it elsewhere) instead of logging.
    virtual void WriteOrThrow(std::span<const uint8_t> bytes, const std::string& key) {
        if (!Write(bytes, key)) throw SaveIoError("the save was not written");
    }
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

// The save file of the persistent-data directory (the key is not used).
class LocalSaveWorker : public ISaveIoWorker, public virtual ioc::Injectable {
  public:
    LocalSaveWorker() = default;
    void Inject(ioc::Resolver& r) override { store_ = r.Get<SaveFileStore>(); }
    explicit LocalSaveWorker(std::shared_ptr<SaveFileStore> store) : store_(std::move(store)) {}

    std::optional<std::vector<uint8_t>> Read(const std::string& key) override;
    std::optional<std::vector<uint8_t>> ReadBackup(const std::string& key) override;
    bool Write(std::span<const uint8_t> bytes, const std::string& key) override;
    void WriteOrThrow(std::span<const uint8_t> bytes, const std::string&) override { store_->Write(bytes); }
    std::string Location() const override { return store_->File().string(); }
    std::string BackupLocation() const override { return store_->BackupFile().string(); }
    SaveFileStore& Store() { return *store_; }

  private:
    std::shared_ptr<SaveFileStore> store_;
};

// A save handed over as Base64 text in the key (testers' tooling; the game does not use it).
class StringSaveReader : public ISaveIoReader {
  public:
    // An empty key is an std::invalid_argument; text that is not Base64 is a SaveFormatError.
    std::optional<std::vector<uint8_t>> Read(const std::string& key) override;
};

}  // namespace rumpus::saves
