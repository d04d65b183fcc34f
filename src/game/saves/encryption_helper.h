#pragma once
// AES-CBC with PKCS#7 padding behind OpenSSL's EVP interface, and the PBKDF2-HMAC-SHA1 key
// derivation. An encrypted buffer is the 16-byte initialisation vector in plain followed by the
// ciphertext; every encryption draws a fresh vector from OpenSSL's CSPRNG. No state is kept between
// calls, so any thread may use these at once.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace rumpus::saves {

inline constexpr size_t kAesBlockBytes = 16;

// Decryption failed: too short, not block-aligned, or the padding did not check out (wrong key,
// damaged bytes).
class DecryptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EncryptionHelper {
  public:
    // keySizeBits: 128, 192 or 256; key.size() must be keySizeBits / 8.
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> key, std::span<const uint8_t> plaintext,
                                        int keySizeBits = 128);
    // The same with a given vector (fixtures and benchmarks; the game always draws one).
    static std::vector<uint8_t> EncryptWithIv(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                              std::span<const uint8_t> plaintext, int keySizeBits = 128);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                        int keySizeBits = 128);
    // PBKDF2 with HMAC-SHA1, 1000 iterations.
    static std::vector<uint8_t> GenerateKey(std::span<const uint8_t> keyData, std::span<const uint8_t> salt,
                                            size_t sizeBytes, int iterations = 1000);
};

}  // namespace rumpus::saves
