/*
 * Maps a SaveModel to its JSON document and back, using the registered types to pair member names
 * with component types. Reading makes components from the names it knows and also keeps the raw
 * members. Writing puts the components down first and fills in only the kept members whose names
 * are still free. A subsystem this build lacks thus survives a load followed by a save, as long as
 * the kept members travel with the model.
 */
#include "game/saves/save_parser.h"

#include <fmt/format.h>

#include <typeindex>

#include "engine/log/log.h"
#include "game/saves/bson_json.h"

namespace rumpus::saves {

Json SaveParser::ToJson(const SaveModel& model) const {
    Json document = Json::object();
    document.get_ref<Json::object_t&>().reserve(1 + model.Components.size() +
                                                (model.Members ? model.Members->size() : 0));
    document["header"] = model.Header.ToJson();
    for (const auto& component : model.Components) {
        if (!component) continue;
        const ISaveComponent& stored = *component;
        // typeid on the reference gives the component's own class, not ISaveComponent, so the name
        // found is that of the concrete type.
        if (auto entry = types_.FindByType(typeid(stored))) document[entry->name] = stored.ToJson();
    }
    if (model.Members) {
        for (const auto& member : *model.Members) {
            // A read model holds a known component twice, as an object and as its raw member. The
            // test lets the component's present state win over the stale copy, and it protects the
            // header too.
            if (!document.contains(member.Name)) document[member.Name] = member.Value;
        }
    }
    return document;
}

namespace {

// A member kept as read is written again with every later save: one that has no stored form
// (a text "$date" that is no date, a number beyond 64 bits) would make every later save fail.
bool Storable(const std::string& name, const Json& value) {
    try {
        // A trial run whose result is thrown away. The value is wrapped in an object because a
        // BSON document is one at its top level.
        JsonToBson(Json::object({{name, value}}));
        return true;
    } catch (const SaveFormatError& e) {
        engine::Log::Warning(
            "The stored member \"{}\" can not be written again ({}); later saves leave it out", name,
            e.what());
        return false;
    }
}

}  // namespace

SaveModelPtr SaveParser::FromJson(const std::optional<Json>& document) const {
    if (!document) return nullptr;
    RequireObject(*document, "The save document");
    std::optional<SerializationHeader> header;
    std::vector<std::pair<std::type_index, SaveComponentPtr>> components;
    auto members = std::make_shared<StoredMembers>();
    for (const auto& [name, value] : document->items()) {
        if (name == "header") {
            if (header) throw SaveFormatError("Duplicate header in save file");
            header = SerializationHeader::FromJson(value);
            continue;
        }
        // This decides only whether the raw member is kept; a component of that name is still read
        // below.
        if (Storable(name, value)) members->push_back({name, value});
        const auto entry = types_.FindByName(name);
        if (!entry) continue;
        auto component = entry->create();
        try {
            component->FromJson(value);
        } catch (const SaveFormatError& e) {
            throw SaveFormatError(fmt::format("Component \"{}\": {}", name, e.what()));
        }
        // Types are compared, not names: two names registered for one type give one component,
        // holding the later value at the earlier one's place.
        const auto same = std::find_if(components.begin(), components.end(),
                                       [&](const auto& c) { return c.first == entry->type; });
        if (same != components.end()) {
            same->second = std::move(component);
        } else {
            components.emplace_back(entry->type, std::move(component));
        }
    }
    auto model = std::make_shared<SaveModel>(
        SaveModel{header ? *header : SerializationHeader(UtcNow()), {}, nullptr, std::move(members)});
    for (auto& [type, component] : components) model->Components.push_back(std::move(component));
    return model;
}

}  // namespace rumpus::saves
