#pragma once
// The file operations the save store is made of, one call per system call, so that a test can
// stop the sequence after any of them (see the crash tests). Every failure throws SaveIoError with
// the operation, the path and the system's reason.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rumpus::saves {

class IWritableFile {
  public:
    virtual ~IWritableFile() = default;
    // Writes all bytes (repeating short writes); throws if any byte did not go out.
    virtual void Write(std::span<const uint8_t> bytes) = 0;
    virtual void Sync() = 0;
    virtual void Close() = 0;
};

class ISaveFileSystem {
  public:
    virtual ~ISaveFileSystem() = default;
    // Creates or truncates the file for writing.
    virtual std::unique_ptr<IWritableFile> Create(const std::filesystem::path& path) = 0;
    // Atomically replaces `to` when it exists.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removing a missing file is not an error.
    virtual void Remove(const std::filesystem::path& path) = 0;
    virtual void SyncDirectory(const std::filesystem::path& directory) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // The whole file, or nothing when it does not exist. Only a regular file of at most
    // kMaxFileBytes is read; anything else throws SaveIoError.
    virtual std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) = 0;

    // Far above any real save (a long-played one is a few kilobytes).
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;
};

// The real thing, over POSIX calls.
class PosixSaveFileSystem : public ISaveFileSystem {
  public:
    std::unique_ptr<IWritableFile> Create(const std::filesystem::path& path) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& path) override;
    void SyncDirectory(const std::filesystem::path& directory) override;
    bool Exists(const std::filesystem::path& path) override;
    std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) override;
};

}  // namespace rumpus::saves
