/*
 * Turns plaintext into a vector-prefixed AES buffer and back. Encrypt draws the vector and leaves
 * the rest to EncryptWithIv, while Decrypt takes it from the first block. Both check the key
 * through CipherFor, feed OpenSSL in chunks that fit an int, and cut the output to the bytes
 * really produced. The fetched ciphers are shared between calls under a lock, but each call owns
 * its context.
 */
#include "game/saves/encryption_helper.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace rumpus::saves {

namespace {

// Lets the context be freed on every way out of a call, the throwing ones included.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Reports the oldest entry of the calling thread's error queue and drops the rest, so that a stale
// entry is not blamed for a later failure.
std::string TakeOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

// Fetched once: an implicit fetch on every call costs more than encrypting a small save.
const EVP_CIPHER* Fetched(const char* name) {
    struct CipherFree {
        void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
    };
    // The map owns the ciphers for the life of the process, so the raw pointer handed out stays
    // valid after the lock is released.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<EVP_CIPHER, CipherFree>> ciphers;
    std::lock_guard lock(mutex);
    // A failed fetch leaves a null entry behind, and the next call with this name tries again.
    auto& cipher = ciphers[name];
    if (!cipher) cipher.reset(EVP_CIPHER_fetch(nullptr, name, nullptr));
    if (!cipher)
        throw std::runtime_error(fmt::format("The cipher {} is not available: {}", name, TakeOpenSslError()));
    return cipher.get();
}

const EVP_CIPHER* CipherFor(int keySizeBits, size_t keyBytes) {
    if (keySizeBits != 128 && keySizeBits != 192 && keySizeBits != 256) {
        throw std::invalid_argument(fmt::format("Unsupported AES key size {}", keySizeBits));
    }
    // EVP takes the key as a bare pointer without a length, so a short key would be read past its
    // end. A 16-byte key gives 16 * 8 = 128 and passes for AES-128 only.
    if (keyBytes * 8 != static_cast<size_t>(keySizeBits)) {
        throw std::invalid_argument(
            fmt::format("AES-{} needs a {}-byte key, got {}", keySizeBits, keySizeBits / 8, keyBytes));
    }
    // The first valid call fetches all three, whatever size it asked for. If a fetch throws, its
    // static stays uninitialised and the next call repeats it.
    static const EVP_CIPHER* const aes128 = Fetched("AES-128-CBC");
    static const EVP_CIPHER* const aes192 = Fetched("AES-192-CBC");
    static const EVP_CIPHER* const aes256 = Fetched("AES-256-CBC");
    return keySizeBits == 128 ? aes128 : keySizeBits == 192 ? aes192 : aes256;
}

// EVP counts bytes in int. An update can produce up to one block more than it was given, so the
// limit stays a block below the int maximum to keep that count in range as well.
int ChunkLength(size_t remaining) {
    return static_cast<int>(std::min<size_t>(remaining, std::numeric_limits<int>::max() - kAesBlockBytes));
}

}  // namespace

std::vector<uint8_t> EncryptionHelper::Encrypt(std::span<const uint8_t> key,
                                               std::span<const uint8_t> plaintext, int keySizeBits) {
    std::array<uint8_t, kAesBlockBytes> iv{};
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        throw std::runtime_error("Can not draw an initialisation vector: " + TakeOpenSslError());
    }
    return EncryptWithIv(key, iv, plaintext, keySizeBits);
}

std::vector<uint8_t> EncryptionHelper::EncryptWithIv(std::span<const uint8_t> key,
                                                     std::span<const uint8_t> iv,
                                                     std::span<const uint8_t> plaintext, int keySizeBits) {
    const EVP_CIPHER* cipher = CipherFor(keySizeBits, key.size());
    if (iv.size() != kAesBlockBytes)
        throw std::invalid_argument("The initialisation vector must be 16 bytes");
    CipherContext owned(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* ctx = owned.get();
    if (!ctx || EVP_EncryptInit_ex(ctx, cipher, nullptr, key.data(), iv.data()) != 1) {
        throw std::runtime_error("Can not start AES encryption: " + TakeOpenSslError());
    }
    // Room for the vector, the text and up to one block of padding. For 20 bytes of text this is
    // 52; the padded ciphertext takes 32, so the final resize leaves 48.
    std::vector<uint8_t> out(kAesBlockBytes + plaintext.size() + kAesBlockBytes);
    std::copy(iv.begin(), iv.end(), out.begin());
    size_t written = kAesBlockBytes;
    // Empty text skips the loop, yet the final call still writes one padding block. The result is
    // then 32 bytes, the smallest buffer Decrypt accepts.
    for (size_t offset = 0; offset < plaintext.size();) {
        const int chunk = ChunkLength(plaintext.size() - offset);
        int produced = 0;
        if (EVP_EncryptUpdate(ctx, out.data() + written, &produced, plaintext.data() + offset, chunk) != 1) {
            throw std::runtime_error("AES encryption failed: " + TakeOpenSslError());
        }
        offset += static_cast<size_t>(chunk);
        // The update holds back an incomplete block, so produced can differ from chunk and the two
        // positions advance separately.
        written += static_cast<size_t>(produced);
    }
    int produced = 0;
    if (EVP_EncryptFinal_ex(ctx, out.data() + written, &produced) != 1) {
        throw std::runtime_error("AES encryption failed: " + TakeOpenSslError());
    }
    out.resize(written + static_cast<size_t>(produced));
    return out;
}

std::vector<uint8_t> EncryptionHelper::Decrypt(std::span<const uint8_t> key, std::span<const uint8_t> data,
                                               int keySizeBits) {
    const EVP_CIPHER* cipher = CipherFor(keySizeBits, key.size());
    if (data.size() < 2 * kAesBlockBytes || data.size() % kAesBlockBytes != 0) {
        throw DecryptError(fmt::format("{} bytes are not a vector and whole cipher blocks", data.size()));
    }
    CipherContext owned(EVP_CIPHER_CTX_new());
    EVP_CIPHER_CTX* ctx = owned.get();
    // The first block of data serves as the vector; the size check above ensures that it is there.
    if (!ctx || EVP_DecryptInit_ex(ctx, cipher, nullptr, key.data(), data.data()) != 1) {
        throw std::runtime_error("Can not start AES decryption: " + TakeOpenSslError());
    }
    const auto ciphertext = data.subspan(kAesBlockBytes);
    // EVP_DecryptUpdate may need a block of room beyond its input.
    std::vector<uint8_t> out(ciphertext.size() + kAesBlockBytes);
    size_t written = 0;
    for (size_t offset = 0; offset < ciphertext.size();) {
        const int chunk = ChunkLength(ciphertext.size() - offset);
        int produced = 0;
        if (EVP_DecryptUpdate(ctx, out.data() + written, &produced, ciphertext.data() + offset, chunk) != 1) {
            throw DecryptError("AES decryption failed: " + TakeOpenSslError());
        }
        offset += static_cast<size_t>(chunk);
        written += static_cast<size_t>(produced);
    }
    int produced = 0;
    // The last block is held back until this call, which checks its padding and strips it.
    if (EVP_DecryptFinal_ex(ctx, out.data() + written, &produced) != 1) {
        throw DecryptError("AES decryption failed (wrong key or damaged data): " + TakeOpenSslError());
    }
    out.resize(written + static_cast<size_t>(produced));
    return out;
}

// The same inputs give the same key, so a buffer can be opened again only with the salt, size and
// iteration count used to encrypt it. For the default AES-128, sizeBytes must be 16.
std::vector<uint8_t> EncryptionHelper::GenerateKey(std::span<const uint8_t> keyData,
                                                   std::span<const uint8_t> salt, size_t sizeBytes,
                                                   int iterations) {
    std::vector<uint8_t> key(sizeBytes);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(keyData.data()), static_cast<int>(keyData.size()),
                          salt.data(), static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("Key derivation failed: " + TakeOpenSslError());
    }
    return key;
}

}  // namespace rumpus::saves
