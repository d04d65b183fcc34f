#pragma once
// Optional save metadata for choosing between two saves. The game sets none; the conflict solver
// still honours it.
#include <optional>

#include "game/saves/save_time.h"

namespace rumpus::saves {

class SaveMeta;

struct CompareResult {
    bool AreEqual = false;
    const SaveMeta* BestOne = nullptr;  // one of the two compared metas
};

class SaveMeta {
  public:
    virtual ~SaveMeta() = default;
    virtual bool IsEqualTo(const SaveMeta& other) const = 0;
    // Nothing when the two metas are of different kinds.
    virtual std::optional<CompareResult> CompareTo(const SaveMeta& other) const = 0;
};

// Metadata compared only with metadata of its own type T (T derives from TypedSaveMeta<T>).
template <class T>
class TypedSaveMeta : public SaveMeta {
  public:
    bool IsEqualTo(const SaveMeta& other) const final {
        const auto* o = dynamic_cast<const T*>(&other);
        return o != nullptr && Equals(*o);
    }
    std::optional<CompareResult> CompareTo(const SaveMeta& other) const final {
        const auto* o = dynamic_cast<const T*>(&other);
        if (o == nullptr) return std::nullopt;
        return Compare(*o);
    }

  protected:
    virtual bool Equals(const T& other) const = 0;
    virtual CompareResult Compare(const T& other) const = 0;
};

struct SaveMetaInfo {
    UtcTime LastSave{};
};

}  // namespace rumpus::saves
