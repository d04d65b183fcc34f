// Writes seed inputs for the save fuzz targets from the JSON fixtures of the save tests:
// UTF-16 text for save_file_fuzz and BSON for save_plaintext_fuzz; and a deeply nested text save.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "game/saves/bson_json.h"
#include "game/saves/save_packer.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: save_fuzz_seeds FIXTURE_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path out = argv[2];
    fs::create_directories(out / "save_file");
    fs::create_directories(out / "save_plaintext");
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto document = rumpus::saves::Json::parse(in);
        const auto write = [](const fs::path& path, const std::vector<uint8_t>& bytes) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        };
        const std::string stem = entry.path().stem().string();
        write(out / "save_file" / (stem + ".utf16"), rumpus::saves::ToUtf16Le(document.dump()));
        write(out / "save_plaintext" / (stem + ".bson"), rumpus::saves::JsonToBson(document));
    }
    // A hand-made text save nested far deeper than any save may be (deep enough to have overflowed
    // the stack of a recursive reader, short enough for the target's -max_len).
    const int depth = 16'000;
    std::ofstream deep(out / "save_file" / "deep_nesting.utf16", std::ios::binary);
    const auto bytes = rumpus::saves::ToUtf16Le(R"({"header":{"serializationVersion":10},"Deep":)" +
                                                std::string(depth, '[') + std::string(depth, ']') + "}");
    deep.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return 0;
}
