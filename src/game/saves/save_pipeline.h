#pragma once
// Reading a save: bytes -> document (decrypt, or the text fallback) -> version conversion -> model.
// A save that is missing, truncated, undecryptable or does not fit the model is not the end: the
// backup (the previous save) is tried next, and only then is the read empty (no save at all) or
// corrupted. Every fallback logs one line.
#include <memory>
#include <string>

#include "game/saves/save_converter.h"
#include "game/saves/save_data.h"
#include "game/saves/save_io.h"
#include "game/saves/save_packer.h"
#include "game/saves/save_parser.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::saves {

class SavePipeline : public virtual ioc::Injectable {
  public:
    SavePipeline() = default;
    SavePipeline(std::shared_ptr<const ISavePacker> packer, std::shared_ptr<const ISaveParser> parser,
                 std::shared_ptr<const ISaveConverter> converter)
        : packer_(std::move(packer)), parser_(std::move(parser)), converter_(std::move(converter)) {}

    void Inject(ioc::Resolver& r) override {
        packer_ = r.Get<ISavePacker>();
        parser_ = r.Get<ISaveParser>();
        converter_ = r.Get<ISaveConverter>();
    }

    SaveParsingResult GetSaveModel(ISaveIoReader& reader, const std::string& key = {}) const;
    // One file's bytes to a model (throws on any failure).
    SaveModelPtr Decode(std::span<const uint8_t> bytes) const;
    // Diagnostics: the model as pretty JSON text.
    std::string ToJson(const SaveModel& model) const;

  private:
    std::shared_ptr<const ISavePacker> packer_;
    std::shared_ptr<const ISaveParser> parser_;
    std::shared_ptr<const ISaveConverter> converter_;
};

}  // namespace rumpus::saves
