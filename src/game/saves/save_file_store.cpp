/*
 * Replaces the save file through a synced temporary file and renames that rotate the old file into
 * the backup. Set-aside requests only record what is pending; the next Write carries them out
 * after the new bytes are synced and before the rotation. One mutex guards the pending state and
 * is held for the whole write, so a request lands either before a write or after it.
 */
#include "game/saves/save_file_store.h"

#include "engine/log/log.h"
#include "game/saves/save_errors.h"

namespace rumpus::saves {

SaveFileStore::SaveFileStore(std::filesystem::path file, std::shared_ptr<ISaveFileSystem> fileSystem)
    : file_(std::move(file)), fileSystem_(std::move(fileSystem)) {
    // A path such as "saves/" has an empty file name, and its neighbours would become "saves/.tmp"
    // and the like.
    if (file_.empty() || file_.filename().empty()) throw std::invalid_argument("The save file needs a name");
}

std::filesystem::path SaveFileStore::Neighbour(const char* suffix) const {
    auto path = file_;
    // Appends to the name itself, so "save.dat" becomes "save.dat.tmp"; the /= operator would make
    // a path below the file.
    path += suffix;
    return path;
}

void SaveFileStore::WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    auto out = fileSystem_->Create(path);
    try {
        out->Write(bytes);
        out->Sync();
        out->Close();
    } catch (const SaveIoError&) {
        // Releases the file object, and with it a descriptor that is still open, before the name
        // is removed.
        out.reset();
        try {
            fileSystem_->Remove(path);
        } catch (const SaveIoError& e) {
            engine::Log::Warning("Can not remove the unfinished \"{}\": {}", path.string(), e.what());
        }
        throw;
    }
}

void SaveFileStore::CopyAsideBeforeNextWrite(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    std::lock_guard lock(mutex_);
    // A null request leaves an earlier pending copy alone; a later non-null one replaces it.
    if (bytes) pendingCopy_ = std::move(bytes);
}

void SaveFileStore::MoveDamagedFileAsideBeforeNextWrite() {
    std::lock_guard lock(mutex_);
    pendingMoveDamaged_ = true;
}

bool SaveFileStore::HasPendingSetAside() const {
    std::lock_guard lock(mutex_);
    return HasPendingSetAsideLocked();
}

// The copies made here are for bug reports only: a failure to make one is logged once and the
// copy is given up, so that it never stands between the player and a progress save. What must
// hold either way is that an unreadable file never rotates over a good backup.
bool SaveFileStore::SetAside() {
    bool copyKept = false;
    if (pendingCopy_) {
        const auto temp = BadFile().string() + ".tmp";
        try {
            WriteSynced(temp, *pendingCopy_);
            fileSystem_->Rename(temp, BadFile());
            copyKept = true;
            engine::Log::Warning("The save that could not be applied is kept as \"{}\"", BadFile().string());
        } catch (const SaveIoError& e) {
            engine::Log::Warning(
                "The save that could not be applied is not kept for diagnosis ({}); saving goes on",
                e.what());
        }
    }
    bool replaceCurrent = false;
    if (pendingMoveDamaged_ && fileSystem_->Exists(file_)) {
        replaceCurrent = true;
        // A copy just made must not be overwritten by the damaged file, which then stays in place
        // until Write renames the new save over it.
        if (!copyKept) {
            try {
                fileSystem_->Rename(file_, BadFile());
                engine::Log::Warning("The unreadable save file is kept as \"{}\"", BadFile().string());
            } catch (const SaveIoError& e) {
                engine::Log::Warning(
                    "The unreadable save file is not kept for diagnosis ({}); saving goes on", e.what());
            }
        }
    }
    // Cleared even when keeping a copy failed, so the next write does not try again.
    pendingCopy_.reset();
    pendingMoveDamaged_ = false;
    return replaceCurrent;
}

void SaveFileStore::Write(std::span<const uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    const auto temp = TempFile();
    // This comes first: if it throws, the current file, the backup and the pending requests are
    // unchanged.
    WriteSynced(temp, bytes);
    // An unreadable current file is overwritten in place rather than rotated into the backup.
    const bool replaceCurrent = HasPendingSetAsideLocked() && SetAside();
    const bool rotated = !replaceCurrent && fileSystem_->Exists(file_);
    if (rotated) fileSystem_->Rename(file_, BackupFile());
    try {
        fileSystem_->Rename(temp, file_);
    } catch (const SaveIoError&) {
        // Undoes the rotation so that the previous save gets its own name back; without a rotation
        // there is nothing to undo.
        if (rotated) {
            try {
                fileSystem_->Rename(BackupFile(), file_);
            } catch (const SaveIoError& e) {
                engine::Log::Error("The previous save stays as \"{}\": {}", BackupFile().string(), e.what());
            }
        }
        throw;
    }
    // Makes the renames themselves durable; a bare "save.dat" has no parent path, so the current
    // directory is synced.
    fileSystem_->SyncDirectory(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."));
}

}  // namespace rumpus::saves
