#include "game/saves/save_converter.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/saves/serialization_version.h"

namespace rumpus::saves {

void SaveConverter::AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) {
    converters_.push_back(std::move(converter));
}

void SaveConverter::ConvertToLatest(std::optional<Json>& document) const {
    if (!document) return;
    auto ordered = converters_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
    for (const auto& converter : ordered) {
        if (!document->is_object()) return;
        const auto header = document->find("header");
        if (header == document->end() || !header->is_object()) continue;
        const auto version = header->find("serializationVersion");
        if (version == header->end()) throw SaveFormatError("The save header has no serializationVersion");
        if (!converter->CanConvertFromVersion(ReadVersion(*version))) continue;
        engine::Log::Info(
            "Using <color=yellow>{}</color> to convert save into <color=green>{}</color> version",
            converter->Name(), converter->GoalVersion());
        (*header)["serializationVersion"] = std::to_string(converter->GoalVersion());
        converter->ConvertInternal(*document);
    }
}

void SaveFromNewVersionConverter::ConvertInternal(Json& document) const {
    Json kept = Json::object();
    if (auto header = document.find("header"); header != document.end()) kept["header"] = *header;
    document = std::move(kept);
}

void TaskSaveConverter::ConvertInternal(Json& document) const {
    const auto tasks = document.find("Tasks");
    if (tasks == document.end()) return;
    Json rewards = Json::array();
    if (tasks->is_object()) {
        if (auto items = tasks->find("TaskItems"); items != tasks->end() && items->is_array()) {
            for (const auto& item : *items) {
                Json reward = Json::object();
                Json data = item.is_object() ? item.value("RewardSaveData", Json::object()) : Json::object();
                if (!data.is_object()) data = Json::object();
                reward["Id"] = item.is_object() ? item.value("Id", Json(0)) : Json(0);
                reward["IsTaken"] = data.value("IsTaken", Json(false));
                reward["IsWatched"] = data.value("IsWatched", Json(false));
                rewards.push_back(std::move(reward));
            }
        }
    }
    document.erase("Tasks");
    document["Rewards"] = Json{{"Rewards", std::move(rewards)}};
}

}  // namespace rumpus::saves
