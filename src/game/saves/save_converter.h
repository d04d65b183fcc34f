#pragma once
// Version conversion of a read save document, before it is parsed into the model. Converters run
// in the order of their goal versions (ties keep the order of adding); each one that accepts the
// header's version sets the version to its goal and changes the document in place. The file keeps
// its old form until the next save writes the running version.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/saves/save_json.h"

namespace rumpus::saves {

class IncrementalSaveConverter {
  public:
    virtual ~IncrementalSaveConverter() = default;
    virtual int32_t GoalVersion() const = 0;
    virtual bool CanConvertFromVersion(int32_t version) const = 0;
    virtual void ConvertInternal(Json& document) const = 0;
    virtual std::string Name() const = 0;
};

class ISaveConverter {
  public:
    virtual ~ISaveConverter() = default;
    virtual void AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) = 0;
    virtual void ConvertToLatest(std::optional<Json>& document) const = 0;
};

class SaveConverter : public ISaveConverter {
  public:
    void AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) override;
    // The version may be stored as a number or as numeric text; a header whose version is neither
    // is a SaveFormatError.
    void ConvertToLatest(std::optional<Json>& document) const override;

  private:
    std::vector<std::shared_ptr<const IncrementalSaveConverter>> converters_;
};

// Saves older than the minimum lose every member (they then read as empty: a fresh start).
class DropOlderSavesConverter : public IncrementalSaveConverter {
  public:
    explicit DropOlderSavesConverter(int32_t minimumVersion) : minimum_(minimumVersion) {}
    int32_t GoalVersion() const override { return minimum_; }
    bool CanConvertFromVersion(int32_t version) const override { return version < minimum_; }
    void ConvertInternal(Json& document) const override { document = Json::object(); }
    std::string Name() const override { return "DropOlderSavesConverter"; }

  private:
    int32_t minimum_;
};

// A version step whose content did not change.
class NewContentSaveConverter : public IncrementalSaveConverter {
  public:
    NewContentSaveConverter(int32_t from, int32_t to) : from_(from), to_(to) {}
    int32_t GoalVersion() const override { return to_; }
    bool CanConvertFromVersion(int32_t version) const override { return version == from_; }
    void ConvertInternal(Json&) const override {}
    std::string Name() const override { return "NewContentSaveConverter"; }

  private:
    int32_t from_;
    int32_t to_;
};

// A save from a newer build keeps only its header.
class SaveFromNewVersionConverter : public IncrementalSaveConverter {
  public:
    explicit SaveFromNewVersionConverter(int32_t runningVersion) : running_(runningVersion) {}
    int32_t GoalVersion() const override { return running_ + 1; }
    bool CanConvertFromVersion(int32_t version) const override { return version > running_; }
    void ConvertInternal(Json& document) const override;
    std::string Name() const override { return "SaveFromNewVersionConverter"; }

  private:
    int32_t running_;
};

// Version 9 kept reward progress under "Tasks" -> "TaskItems"; version 10 stores it as the
// "Rewards" component. A version-9 save without "Tasks" only changes its version.
class TaskSaveConverter : public IncrementalSaveConverter {
  public:
    int32_t GoalVersion() const override { return 10; }
    bool CanConvertFromVersion(int32_t version) const override { return version == 9; }
    void ConvertInternal(Json& document) const override;
    std::string Name() const override { return "TaskSaveConverter"; }
};

}  // namespace rumpus::saves
