/*
 * Supplies save bytes either from the file store or from Base64 text passed as the key. The file
 * worker forwards to the store, and its Write turns exceptions into a logged false, while the text
 * reader lets its errors reach the caller.
 */
#include "game/saves/save_io.h"

#include <openssl/evp.h>

#include "engine/log/log.h"
#include "game/saves/save_errors.h"

namespace rumpus::saves {

std::optional<std::vector<uint8_t>> LocalSaveWorker::Read(const std::string&) { return store_->ReadFile(); }

std::optional<std::vector<uint8_t>> LocalSaveWorker::ReadBackup(const std::string&) {
    return store_->ReadBackup();
}

bool LocalSaveWorker::Write(std::span<const uint8_t> bytes, const std::string&) {
    try {
        store_->Write(bytes);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Can not write the save: {}", e.what());
        return false;
    }
}

std::optional<std::vector<uint8_t>> StringSaveReader::Read(const std::string& key) {
    if (key.empty()) throw std::invalid_argument("key");
    std::string text;
    // Line breaks and spaces are dropped first, so wrapped text passes the length check.
    for (char c : key) {
        if (c != '\n' && c != '\r' && c != ' ') text += c;
    }
    if (text.size() % 4 != 0) throw SaveFormatError("The save text is not Base64");
    // Four characters decode to three bytes.
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) throw SaveFormatError("The save text is not Base64");
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives n = 3 with two '=' signs, so one
    // real byte remains.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    bytes.resize(static_cast<size_t>(n) - padding);
    return bytes;
}

}  // namespace rumpus::saves
