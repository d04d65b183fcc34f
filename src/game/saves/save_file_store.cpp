#include "game/saves/save_file_store.h"

#include "engine/log/log.h"
#include "game/saves/save_errors.h"

namespace rumpus::saves {

SaveFileStore::SaveFileStore(std::filesystem::path file, std::shared_ptr<ISaveFileSystem> fileSystem)
    : file_(std::move(file)), fileSystem_(std::move(fileSystem)) {
    if (file_.empty() || file_.filename().empty()) throw std::invalid_argument("The save file needs a name");
}

std::filesystem::path SaveFileStore::Neighbour(const char* suffix) const {
    auto path = file_;
    path += suffix;
    return path;
}

void SaveFileStore::WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    auto out = fileSystem_->Create(path);
    out->Write(bytes);
    out->Sync();
    out->Close();
}

void SaveFileStore::CopyAsideBeforeNextWrite(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    if (bytes) pendingCopy_ = std::move(bytes);
}

void SaveFileStore::MoveDamagedFileAsideBeforeNextWrite() { pendingMoveDamaged_ = true; }

void SaveFileStore::SetAside() {
    if (pendingCopy_) {
        const auto temp = BadFile().string() + ".tmp";
        WriteSynced(temp, *pendingCopy_);
        fileSystem_->Rename(temp, BadFile());
        engine::Log::Warning("The save that could not be applied is kept as \"{}\"", BadFile().string());
        if (pendingMoveDamaged_) fileSystem_->Remove(file_);
    } else if (pendingMoveDamaged_ && fileSystem_->Exists(file_)) {
        fileSystem_->Rename(file_, BadFile());
        engine::Log::Warning("The unreadable save file is kept as \"{}\"", BadFile().string());
    }
    pendingCopy_.reset();
    pendingMoveDamaged_ = false;
}

void SaveFileStore::Write(std::span<const uint8_t> bytes) {
    const auto temp = TempFile();
    try {
        WriteSynced(temp, bytes);
    } catch (const SaveIoError&) {
        try {
            fileSystem_->Remove(temp);
        } catch (const SaveIoError& e) {
            engine::Log::Warning("Can not remove the unfinished \"{}\": {}", temp.string(), e.what());
        }
        throw;
    }
    if (HasPendingSetAside()) SetAside();
    const bool rotated = fileSystem_->Exists(file_);
    if (rotated) fileSystem_->Rename(file_, BackupFile());
    try {
        fileSystem_->Rename(temp, file_);
    } catch (const SaveIoError&) {
        if (rotated) {
            try {
                fileSystem_->Rename(BackupFile(), file_);
            } catch (const SaveIoError& e) {
                engine::Log::Error("The previous save stays as \"{}\": {}", BackupFile().string(), e.what());
            }
        }
        throw;
    }
    fileSystem_->SyncDirectory(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."));
}

}  // namespace rumpus::saves
