/*
 * Gives the installation a random id that is made once and then read back. PostConstruct takes the
 * stored text as it is when the key exists; otherwise it draws 16 bytes, has MakeId shape and
 * encode them, and stores the result. Uuid() is therefore empty until PostConstruct has run.
 */
#include "game/core/framework/universal_user_id_storage.h"

#include <random>

#include "engine/prefs/prefs.h"

namespace rumpus::core {
namespace {

std::string Base64(const uint8_t* data, size_t size) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Three bytes form 24 bits, cut into four 6-bit indexes from the top: 15 bytes give 5 groups,
    // so 20 characters.
    for (; i + 2 < size; i += 3) {
        uint32_t n = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(n >> shift) & 63];
    }
    // One byte left over gives two characters and "==", two give three and "=".
    if (i < size) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < size) n |= uint32_t(data[i + 1]) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += (i + 1 < size) ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string PlayerPrefsUniversalUserIdStorage::MakeId(const std::array<uint8_t, 16>& randomBytes) {
    // Canonical (big-endian) UUID layout with the version and variant bits set...
    std::array<uint8_t, 16> b = randomBytes;
    // The high half of byte 6 becomes 4, so 0xAB turns into 0x4B.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    // The top two bits become 10, so 0xFF turns into 0xBF.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    // ...then the first three fields turned little-endian.
    std::array<uint8_t, 16> mixed = {b[3], b[2], b[1],  b[0],  b[5],  b[4],  b[7],  b[6],
                                     b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
    return "u" + Base64(mixed.data(), 15);
}

void PlayerPrefsUniversalUserIdStorage::PostConstruct() {
    if (engine::Prefs::HasKey(kKey)) {
        uuid_ = engine::Prefs::GetString(kKey);
        return;
    }
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<uint8_t>(device());
    uuid_ = MakeId(bytes);
    engine::Prefs::SetString(kKey, uuid_);
    engine::Prefs::Save();
}

}  // namespace rumpus::core
