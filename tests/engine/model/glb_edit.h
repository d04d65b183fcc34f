#pragma once
// Opens a binary glTF into its JSON and binary chunks and packs it again, so that tests can
// damage one thing of a good file.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

struct Glb {
    nlohmann::json json;
    std::vector<uint8_t> bin;

    static Glb Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        uint32_t jsonLength, binLength;
        std::memcpy(&jsonLength, &bytes[12], 4);
        std::memcpy(&binLength, &bytes[20 + jsonLength], 4);
        Glb glb;
        glb.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        glb.bin.assign(bytes.begin() + 28 + jsonLength, bytes.begin() + 28 + jsonLength + binLength);
        return glb;
    }

    std::vector<uint8_t> Pack() const { return PackText(json.dump()); }

    // Packs any JSON text (also one that is not valid JSON) with this binary chunk.
    std::vector<uint8_t> PackText(std::string text) const {
        while (text.size() % 4) text += ' ';
        std::vector<uint8_t> out;
        auto u32 = [&](uint32_t v) {
            uint8_t b[4];
            std::memcpy(b, &v, 4);
            out.insert(out.end(), b, b + 4);
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        u32(static_cast<uint32_t>(text.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), text.begin(), text.end());
        u32(static_cast<uint32_t>(bin.size()));
        out.insert(out.end(), {'B', 'I', 'N', 0});
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }

    // The byte offset in bin of an accessor's first element.
    size_t Offset(int accessor) const {
        const auto& a = json["accessors"][accessor];
        return json["bufferViews"][a["bufferView"].get<int>()].value("byteOffset", 0) +
               a.value("byteOffset", 0);
    }
};

}  // namespace testing_support
