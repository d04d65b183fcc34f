#pragma once
// The save file and its neighbours in one directory: "save.dat", "save.dat.tmp" (the new content),
// "save.dat.bak" (the previous save) and "save.dat.bad" (a save that could not be used, kept for
// bug reports).
//
// Write: the new bytes go to .tmp and are synced; the current file is renamed over .bak (a rename
// replaces atomically, so no moment is without a readable previous save); .tmp is renamed to the
// file; the directory is synced. A failure at any step throws and leaves the previous save in place
// (as the file, or as .bak, which the reader falls back to). A failure to keep a diagnostic copy
// never fails the write. Writes may come from another thread than the set-aside requests.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "game/saves/save_file_system.h"

namespace rumpus::saves {

class SaveFileStore {
  public:
    static constexpr const char* kFileName = "save.dat";

    explicit SaveFileStore(std::filesystem::path file, std::shared_ptr<ISaveFileSystem> fileSystem =
                                                           std::make_shared<PosixSaveFileSystem>());

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path TempFile() const { return Neighbour(".tmp"); }
    std::filesystem::path BackupFile() const { return Neighbour(".bak"); }
    std::filesystem::path BadFile() const { return Neighbour(".bad"); }

    // Throws SaveIoError; see above.
    void Write(std::span<const uint8_t> bytes);
    std::optional<std::vector<uint8_t>> ReadFile() { return fileSystem_->ReadAll(file_); }
    std::optional<std::vector<uint8_t>> ReadBackup() { return fileSystem_->ReadAll(BackupFile()); }

    // Before the next write replaces anything, keep `bytes` (a save that was read but not applied)
    // as the .bad file.
    void CopyAsideBeforeNextWrite(std::shared_ptr<const std::vector<uint8_t>> bytes);
    // Before the next write, take the unreadable file out of the rotation so that it never replaces
    // a good backup: it becomes the .bad file (or is dropped when a copy already took that place).
    void MoveDamagedFileAsideBeforeNextWrite();
    bool HasPendingSetAside() const;

  private:
    std::filesystem::path Neighbour(const char* suffix) const;
    void WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    bool HasPendingSetAsideLocked() const { return pendingCopy_ != nullptr || pendingMoveDamaged_; }
    // Makes the pending copies; true when the current file must be replaced, not kept as backup.
    bool SetAside();

    std::filesystem::path file_;
    std::shared_ptr<ISaveFileSystem> fileSystem_;
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<uint8_t>> pendingCopy_;
    bool pendingMoveDamaged_ = false;
};

}  // namespace rumpus::saves
