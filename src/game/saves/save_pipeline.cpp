/*
 * Loads a save through a reader, trying the primary file and then the backup, and sums up the
 * outcome in one result. Try runs each read together with Decode and turns exceptions into an
 * Attempt, so GetSaveModel chooses between plain values. An Attempt with neither a model nor a
 * failure means there was nothing to load. The packer, converter and parser must be set, by the
 * constructor or Inject, before any decoding.
 */
#include "game/saves/save_pipeline.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include "engine/log/log.h"

namespace rumpus::saves {

namespace {

std::string RuntimeTypeName(const ISaveIoReader& reader) {
    int status = 0;
    const char* mangled = typeid(reader).name();
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. The returned
    // string copies the text before the buffer goes, and if demangling fails the mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : mangled;
}

struct Attempt {
    std::shared_ptr<const Bytes> bytes;
    SaveModelPtr model;
    bool failed = false;
    std::string error;
};

template <class ReadFn>
Attempt Try(const SavePipeline& pipeline, ReadFn&& read) {
    Attempt attempt;
    try {
        // Reading happens inside the try block, so an I/O exception counts as a failed attempt
        // just as undecodable bytes do.
        auto bytes = read();
        if (!bytes) return attempt;
        attempt.bytes = std::make_shared<const Bytes>(std::move(*bytes));
        attempt.model = pipeline.Decode(*attempt.bytes);
    } catch (const std::exception& e) {
        attempt.failed = true;
        attempt.error = e.what();
        attempt.model = nullptr;
    }
    return attempt;
}

std::string Quoted(const std::string& location, const std::string& otherwise) {
    return location.empty() ? otherwise : "\"" + location + "\"";
}

}  // namespace

SaveModelPtr SavePipeline::Decode(std::span<const uint8_t> bytes) const {
    std::optional<Json> document = packer_->Unpack(bytes);
    // Conversion works on the document in place and must come before the parser, whose components
    // then read the latest layout. If it leaves no document, the parser returns null and Try
    // reports nothing to load.
    converter_->ConvertToLatest(document);
    return parser_->FromJson(document);
}

std::string SavePipeline::ToJson(const SaveModel& model) const {
    return WithDatesAsText(parser_->ToJson(model)).dump(2);
}

// Whatever went wrong is told in one line: which file, why, and what the game uses instead.
SaveParsingResult SavePipeline::GetSaveModel(ISaveIoReader& reader, const std::string& key) const {
    const std::string who = RuntimeTypeName(reader);
    const std::string where = Quoted(reader.Location(), "read by " + who);
    const std::string backupWhere = Quoted(reader.BackupLocation(), "its backup");
    const Attempt primary = Try(*this, [&] { return reader.Read(key); });
    if (primary.model) return {primary.model, false, SaveSource::Primary, false, primary.bytes};

    // Reached only when the primary gave no model, so a good primary never touches the backup.
    const Attempt backup = Try(*this, [&] { return reader.ReadBackup(key); });
    const std::string primaryStory =
        primary.failed ? fmt::format("Error while processing save by {}: the save {} can not be read ({})",
                                     who, where, primary.error)
                       : fmt::format("The save {} is missing", where);
    if (backup.model) {
        engine::Log::Warning("{}; loaded the previous save from its backup {}", primaryStory, backupWhere);
        return {backup.model, false, SaveSource::Backup, primary.failed, backup.bytes};
    }
    // Both files are absent, as on a first start: an empty result and no log line.
    if (!primary.failed && !backup.failed) return SaveParsingResult::Empty();
    // The return above leaves only cases with a failure, so a backup that did not fail here means
    // the primary did.
    if (!backup.failed) {
        engine::Log::Error("{}, and there is no backup; starting from a new save", primaryStory);
    } else if (primary.failed) {
        engine::Log::Error("{}, nor can its backup {} ({}); starting from a new save", primaryStory,
                           backupWhere, backup.error);
    } else {
        engine::Log::Error(
            "Error while processing save by {}: the save {} is missing and its backup {} can not be read "
            "({}); starting from a new save",
            who, where, backupWhere, backup.error);
    }
    SaveParsingResult corrupted = SaveParsingResult::Corrupted();
    // False when the primary was merely missing and only the backup was damaged.
    corrupted.PrimaryRejected = primary.failed;
    return corrupted;
}

}  // namespace rumpus::saves
