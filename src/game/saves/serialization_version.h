#pragma once
// The serialization version pair. SerializationVersion is the packaged settings asset
// "Settings/SerializationVersion"; Serialization holds the running pair, read from the asset on
// first use (the saves module checks the asset at installation, so a missing asset never gets here
// in the game).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/saves/save_json.h"

namespace rumpus::saves {

struct SerializationVersion {
    int32_t currentVersion = 8;
    int32_t minimumVersion = 8;

    static constexpr const char* kResourcePath = "Settings/SerializationVersion";
    // The packaged asset, or nothing when it is absent. A malformed asset throws SaveFormatError.
    static std::optional<SerializationVersion> Load();
    static SerializationVersion FromJson(const Json& json);
    // The installation checks, in order; empty when the pair is sound.
    static std::vector<std::string> FindErrors(const std::optional<SerializationVersion>& asset);
};

class Serialization {
  public:
    static int32_t CurrentVersion();
    static int32_t MinimumVersion();
    // Replaces the running pair (tests, tools).
    static void Override(SerializationVersion version);
    static void ResetToAsset();
};

// The header's "serializationVersion": a number, or numeric text (a converted header holds text).
int32_t ReadVersion(const Json& value);

}  // namespace rumpus::saves
