#pragma once
// What one save holds in memory: its header and its components (at most one per component type).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/saves/save_component.h"
#include "game/saves/save_meta.h"
#include "game/saves/save_time.h"
#include "ioc/type_name.h"

namespace rumpus::saves {

class SerializationHeader {
  public:
    // A header for a save made now: the given time and the running version.
    explicit SerializationHeader(UtcTime saveTimestamp);
    SerializationHeader(UtcTime saveTimestamp, int32_t version)
        : saveTimestamp_(saveTimestamp), version_(version) {}

    UtcTime SaveTimestamp() const { return saveTimestamp_; }
    int32_t Version() const { return version_; }

    Json ToJson() const;
    // "saveDate" (missing: the epoch) and "serializationVersion" (number or numeric text; required).
    static SerializationHeader FromJson(const Json& value);

  private:
    UtcTime saveTimestamp_;
    int32_t version_;
};

class MissingSaveComponentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A member of a stored document other than the header, as it was read.
struct StoredMember {
    std::string Name;
    Json Value;
};
using StoredMembers = std::vector<StoredMember>;

struct SaveModel {
    SerializationHeader Header;
    std::vector<SaveComponentPtr> Components;
    std::shared_ptr<const SaveMeta> Meta;  // optional; nothing in the game sets it
    // Members kept as they were read, so that a build without a subsystem (or one whose module
    // failed to start) does not erase that subsystem's progress. On writing, a member whose name a
    // component already wrote is skipped. A read model holds every member of its document.
    std::shared_ptr<const StoredMembers> Members = nullptr;

    UtcTime TimeStamp() const { return Header.SaveTimestamp(); }
    bool CameFromNewBuild() const;

    // The first component of type T; throws MissingSaveComponentError when there is none.
    template <class T>
    const T& Get() const {
        for (const auto& c : Components) {
            if (auto typed = dynamic_cast<const T*>(c.get())) return *typed;
        }
        throw MissingSaveComponentError("The save has no component " + ioc::TypeName<T>());
    }
};

using SaveModelPtr = std::shared_ptr<const SaveModel>;

}  // namespace rumpus::saves
