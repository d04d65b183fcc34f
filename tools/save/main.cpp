// rumpus-save: looks inside the game's save file, the way the game itself reads it.
//   rumpus-save decode FILE        prints the stored document as pretty JSON
//   rumpus-save encode JSON FILE   writes the JSON document (UTF-8 text, "-" for stdin) as a save
//   rumpus-save check FILE         says whether FILE reads and which fallback the game would use
// The key material is the game's: the packaged settings, or RUMPUS_SAVE_KEY_DATA / RUMPUS_SAVE_SALT.
// Dates appear as {"$date": "2024-05-01T12:00:00.000Z"}.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/bounded_json.h"
#include "engine/log/log_sinks.h"
#include "game/saves/save_converter.h"
#include "game/saves/save_io.h"
#include "game/saves/save_pipeline.h"
#include "game/saves/serialization_version.h"

namespace {

using namespace rumpus::saves;

// What the game reads with: its packer and parser, and its converters (the saves module's
// minimum-version drop and the game module's version-9 rewrite).
SavePipeline GamePipeline(const std::shared_ptr<SavePacker>& packer) {
    auto converter = std::make_shared<SaveConverter>();
    converter->AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
    converter->AddConverter(std::make_shared<TaskSaveConverter>());
    return SavePipeline(packer, std::make_shared<SaveParser>(), converter);
}

// At most the size a JSON text may have, so that a path such as /dev/zero ends with an error.
std::string ReadText(const std::string& path) {
    const size_t limit = engine::JsonLimits{}.maxBytes;
    std::ifstream file;
    if (path != "-") {
        file.open(path, std::ios::binary);
        if (!file) throw std::runtime_error("Can not open " + path);
    }
    std::istream& in = path == "-" ? std::cin : file;
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > limit) throw std::runtime_error(fmt::format("{} is larger than {} bytes", path, limit));
    return text;
}

int Decode(const std::string& file) {
    SaveFileStore store(file);
    const auto bytes = store.ReadFile();
    if (!bytes) throw std::runtime_error(file + " does not exist");
    std::cout << SavePacker().Unpack(*bytes).dump(2) << "\n";
    return 0;
}

int Encode(const std::string& jsonPath, const std::string& file) {
    const Json document = engine::ParseBoundedJson<Json>(ReadText(jsonPath));
    RequireObject(document, "The document");
    auto packer = std::make_shared<SavePacker>();
    const SavePipeline pipeline = GamePipeline(packer);
    const auto bytes = packer->Pack(document);
    pipeline.Decode(bytes);  // refuse to write what the game could not read
    SaveFileStore(file).Write(bytes);
    std::cout << fmt::format("Wrote {} bytes to {}\n", bytes.size(), file);
    return 0;
}

std::string Describe(const SaveModel& model) {
    std::string names;
    const Json document = SaveParser().ToJson(model);
    for (const auto& [name, value] : document.items()) {
        if (name != "header") names += (names.empty() ? "" : ", ") + name;
    }
    return fmt::format("version {}, saved {}, {} components ({})", model.Header.Version(),
                       FormatIsoUtc(model.TimeStamp()), model.Components.size(),
                       names.empty() ? "none" : names);
}

int Check(const std::string& file) {
    engine::ScopedLogCapture log;
    const SavePipeline pipeline = GamePipeline(std::make_shared<SavePacker>());
    LocalSaveWorker worker(std::make_shared<SaveFileStore>(file));
    const SaveParsingResult result = pipeline.GetSaveModel(worker);
    for (const auto& entry : log->Entries()) {
        std::cout << fmt::format("[{}] {}\n", engine::ToString(entry.level),
                                 engine::TranslateColourTags(entry.message, false));
    }
    if (result.Model && result.Source == SaveSource::Primary) {
        std::cout << fmt::format("OK: {} reads: {}\n", file, Describe(*result.Model));
        return 0;
    }
    if (result.Model) {
        std::cout << fmt::format("FALLBACK: {} {}; the game would load the backup {}.bak: {}\n", file,
                                 result.PrimaryRejected ? "does not read" : "is missing", file,
                                 Describe(*result.Model));
        return 2;
    }
    if (result.HasErrors) {
        const std::string which = std::filesystem::exists(worker.BackupLocation())
                                      ? fmt::format("neither {} nor its backup reads", file)
                                      : fmt::format("{} does not read and there is no backup", file);
        std::cout << fmt::format(
            "UNREADABLE: {}; the game would start from a new save{}\n", which,
            result.PrimaryRejected ? fmt::format(" and keep the file as {}.bad", file) : "");
        return 1;
    }
    std::cout << fmt::format("EMPTY: no save at {}; the game would start from a new save\n", file);
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Reads and writes the game's save files"};
    cli.require_subcommand(1);
    std::string file, json;
    auto* decode = cli.add_subcommand("decode", "Print the stored document of FILE as pretty JSON");
    decode->add_option("FILE", file)->required();
    auto* encode =
        cli.add_subcommand("encode", "Write the JSON document (\"-\" for stdin) to FILE as a save");
    encode->add_option("JSON", json)->required();
    encode->add_option("FILE", file)->required();
    auto* check = cli.add_subcommand("check", "Say whether FILE reads and which fallback the game would use");
    check->add_option("FILE", file)->required();
    CLI11_PARSE(cli, argc, argv);

    try {
        if (*decode) return Decode(file);
        if (*encode) return Encode(json, file);
        return Check(file);
    } catch (const std::exception& e) {
        std::cerr << "rumpus-save: " << e.what() << "\n";
        return 1;
    }
}
