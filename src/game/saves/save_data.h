#pragma once
// A save as handed between the steps of reading, choosing, applying and writing.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/saves/save_model.h"

namespace rumpus::saves {

using Bytes = std::vector<uint8_t>;

// Which file a read took its save from.
enum class SaveSource { None, Primary, Backup };

struct SaveParsingResult {
    SaveModelPtr Model;
    bool HasErrors = false;
    SaveSource Source = SaveSource::None;
    // The main file existed but could not be read (the backup, if any, was used instead).
    bool PrimaryRejected = false;
    // The bytes of the file the model came from, kept to set them aside if they cannot be applied.
    std::shared_ptr<const Bytes> RawBytes;

    static SaveParsingResult Empty() { return {}; }
    static SaveParsingResult Corrupted() {
        SaveParsingResult r;
        r.HasErrors = true;
        return r;
    }
    static SaveParsingResult Of(SaveModelPtr model) {
        SaveParsingResult r;
        r.Model = std::move(model);
        return r;
    }
    bool IsEmpty() const { return Model == nullptr; }
};

class SaveData {
  public:
    virtual ~SaveData() = default;

    const SaveModelPtr& Result() const { return result_; }
    bool HasErrors() const { return hasErrors_; }
    bool IsLocalSave() const { return isLocal_; }
    bool IsInitial() const { return isInitial_; }
    // Members kept as read count too: a save of only unknown members is still someone's progress.
    bool IsEmpty() const {
        return result_ == nullptr ||
               (result_->Components.empty() && (!result_->Members || result_->Members->empty()));
    }
    bool SaveCameFromNewerBuild() const { return result_ != nullptr && result_->CameFromNewBuild(); }

    // How the save was read (reads only).
    const SaveParsingResult& Origin() const { return origin_; }

  protected:
    SaveData(SaveParsingResult origin, bool isLocal, bool isInitial)
        : result_(origin.Model),
          hasErrors_(origin.HasErrors),
          isLocal_(isLocal),
          isInitial_(isInitial),
          origin_(std::move(origin)) {}

  private:
    SaveModelPtr result_;
    bool hasErrors_;
    bool isLocal_;
    bool isInitial_;
    SaveParsingResult origin_;
};

// Start from defaults.
class InitialSaveData : public SaveData {
  public:
    InitialSaveData() : SaveData(SaveParsingResult::Empty(), false, true) {}
};

class LocalSaveData : public SaveData {
  public:
    explicit LocalSaveData(SaveModelPtr model)
        : SaveData(SaveParsingResult::Of(std::move(model)), true, false) {}
    explicit LocalSaveData(SaveParsingResult parsed) : SaveData(std::move(parsed), true, false) {}
};

class RemoteSaveData : public SaveData {
  public:
    explicit RemoteSaveData(SaveModelPtr model)
        : SaveData(SaveParsingResult::Of(std::move(model)), false, false) {}
    explicit RemoteSaveData(SaveParsingResult parsed) : SaveData(std::move(parsed), false, false) {}
};

using SaveDataPtr = std::shared_ptr<const SaveData>;

}  // namespace rumpus::saves
