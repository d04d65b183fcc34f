#include "game/saves/save_pipeline.h"

#include <cxxabi.h>

#include "engine/log/log.h"

namespace rumpus::saves {

namespace {

std::string RuntimeTypeName(const ISaveIoReader& reader) {
    int status = 0;
    const char* mangled = typeid(reader).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

struct Attempt {
    std::shared_ptr<const Bytes> bytes;
    SaveModelPtr model;
    bool failed = false;
};

template <class ReadFn>
Attempt Try(const SavePipeline& pipeline, const std::string& who, ReadFn&& read) {
    Attempt attempt;
    try {
        auto bytes = read();
        if (!bytes) return attempt;
        attempt.bytes = std::make_shared<const Bytes>(std::move(*bytes));
        attempt.model = pipeline.Decode(*attempt.bytes);
    } catch (const std::exception& e) {
        engine::Log::Error("Error while processing save by {}: {}", who, e.what());
        attempt.failed = true;
        attempt.model = nullptr;
    }
    return attempt;
}

}  // namespace

SaveModelPtr SavePipeline::Decode(std::span<const uint8_t> bytes) const {
    std::optional<Json> document = packer_->Unpack(bytes);
    converter_->ConvertToLatest(document);
    return parser_->FromJson(document);
}

std::string SavePipeline::ToJson(const SaveModel& model) const { return parser_->ToJson(model).dump(2); }

SaveParsingResult SavePipeline::GetSaveModel(ISaveIoReader& reader, const std::string& key) const {
    const std::string who = RuntimeTypeName(reader);
    const std::string where = reader.Location().empty() ? who : "\"" + reader.Location() + "\"";
    const Attempt primary = Try(*this, who, [&] { return reader.Read(key); });
    if (primary.model) return {primary.model, false, SaveSource::Primary, false, primary.bytes};

    const Attempt backup = Try(*this, who, [&] { return reader.ReadBackup(key); });
    if (backup.model) {
        engine::Log::Warning("The save {} {}; loaded the previous save from its backup", where,
                             primary.failed ? "can not be read" : "is missing");
        return {backup.model, false, SaveSource::Backup, primary.failed, backup.bytes};
    }
    if (!primary.failed && !backup.failed) return SaveParsingResult::Empty();
    engine::Log::Error("The save {} and its backup can not be read; starting from a new save", where);
    SaveParsingResult corrupted = SaveParsingResult::Corrupted();
    corrupted.PrimaryRejected = primary.failed;
    return corrupted;
}

}  // namespace rumpus::saves
