#pragma once
// SaveModel <-> the save's JSON document: "header" first, then one member per component, named by
// the component type's registered name, in the model's order.
#include <optional>

#include "game/saves/save_model.h"
#include "game/saves/save_types.h"

namespace rumpus::saves {

class ISaveParser {
  public:
    virtual ~ISaveParser() = default;
    virtual Json ToJson(const SaveModel& model) const = 0;
    // Nothing for no document. Throws SaveFormatError when the document does not fit the model.
    virtual SaveModelPtr FromJson(const std::optional<Json>& document) const = 0;
};

class SaveParser : public ISaveParser {
  public:
    SaveParser() : SaveParser(SaveTypes::Instance()) {}
    explicit SaveParser(const SaveTypes& types) : types_(types) {}

    // A component whose type has no registered name is left out; the model's kept members follow
    // the components.
    Json ToJson(const SaveModel& model) const override;
    // Members of unknown names make no component, but every member is kept in the model as read;
    // without a header the model gets one for now and the running version; a later member of an
    // already seen component type replaces the earlier one.
    SaveModelPtr FromJson(const std::optional<Json>& document) const override;

  private:
    const SaveTypes& types_;
};

}  // namespace rumpus::saves
