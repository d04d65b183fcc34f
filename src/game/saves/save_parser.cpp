#include "game/saves/save_parser.h"

#include <fmt/format.h>

#include <typeindex>

namespace rumpus::saves {

Json SaveParser::ToJson(const SaveModel& model) const {
    Json document = Json::object();
    document["header"] = model.Header.ToJson();
    for (const auto& component : model.Components) {
        if (!component) continue;
        const ISaveComponent& stored = *component;
        if (auto entry = types_.FindByType(typeid(stored))) document[entry->name] = stored.ToJson();
    }
    return document;
}

SaveModelPtr SaveParser::FromJson(const std::optional<Json>& document) const {
    if (!document) return nullptr;
    RequireObject(*document, "The save document");
    std::optional<SerializationHeader> header;
    std::vector<std::pair<std::type_index, SaveComponentPtr>> components;
    for (const auto& [name, value] : document->items()) {
        if (name == "header") {
            if (header) throw SaveFormatError("Duplicate header in save file");
            header = SerializationHeader::FromJson(value);
            continue;
        }
        const auto entry = types_.FindByName(name);
        if (!entry) continue;
        auto component = entry->create();
        try {
            component->FromJson(value);
        } catch (const SaveFormatError& e) {
            throw SaveFormatError(fmt::format("Component \"{}\": {}", name, e.what()));
        }
        const auto same = std::find_if(components.begin(), components.end(),
                                       [&](const auto& c) { return c.first == entry->type; });
        if (same != components.end()) {
            same->second = std::move(component);
        } else {
            components.emplace_back(entry->type, std::move(component));
        }
    }
    auto model = std::make_shared<SaveModel>(SaveModel{header ? *header : SerializationHeader(UtcNow()), {}, nullptr});
    for (auto& [type, component] : components) model->Components.push_back(std::move(component));
    return model;
}

}  // namespace rumpus::saves
