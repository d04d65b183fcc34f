#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "ioc/injectable.h"

namespace rumpus::core {

class IUniversalUserIdStorage {
  public:
    virtual ~IUniversalUserIdStorage() = default;
    virtual const std::string& Uuid() const = 0;
};

// A persistent id per installation, kept in the preferences under "lodestar.core.uuid".
class PlayerPrefsUniversalUserIdStorage : public IUniversalUserIdStorage, public ioc::Injectable {
  public:
    static constexpr const char* kKey = "lodestar.core.uuid";
    void PostConstruct() override;
    const std::string& Uuid() const override { return uuid_; }

    // "u" + Base64 of the first 15 bytes of a version-4 UUID in the byte order whose first three
    // fields are little-endian: 21 characters.
    static std::string MakeId(const std::array<uint8_t, 16>& randomBytes);

  private:
    std::string uuid_;
};

}  // namespace rumpus::core
