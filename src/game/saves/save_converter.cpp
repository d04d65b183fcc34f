/*
 * Brings a parsed save document up to date in one pass over the converters. Each converter sees
 * the version left by those before it, so NewContentSaveConverter(8, 9) followed by
 * TaskSaveConverter takes a version-8 save to 10. The converters edit or replace the document
 * itself, and a document without a header object passes through unchanged.
 */
#include "game/saves/save_converter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/log/log.h"
#include "game/saves/serialization_version.h"

namespace rumpus::saves {

void SaveConverter::AddConverter(std::shared_ptr<const IncrementalSaveConverter> converter) {
    converters_.push_back(std::move(converter));
}

void SaveConverter::ConvertToLatest(std::optional<Json>& document) const {
    if (!document) return;
    // A copy is sorted, because the method is const and the order of adding must survive to settle
    // ties.
    auto ordered = converters_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
    for (const auto& converter : ordered) {
        if (!document->is_object()) return;
        // Looked up anew for each converter, since the one before may have replaced the whole
        // document. Once the header is gone, the remaining converters are skipped.
        const auto header = document->find("header");
        if (header == document->end() || !header->is_object()) continue;
        const auto version = header->find("serializationVersion");
        if (version == header->end()) throw SaveFormatError("The save header has no serializationVersion");
        if (!converter->CanConvertFromVersion(ReadVersion(*version))) continue;
        engine::Log::Info(
            "Using <color=yellow>{}</color> to convert save into <color=green>{}</color> version",
            converter->Name(), converter->GoalVersion());
        (*header)["serializationVersion"] = std::to_string(converter->GoalVersion());
        // Runs after the version is written, because it may replace the document and leave the
        // header iterator dangling.
        converter->ConvertInternal(*document);
    }
}

// The header already carries the goal version here: with a running version of 10, a version-12
// save ends as a lone header marked 11.
void SaveFromNewVersionConverter::ConvertInternal(Json& document) const {
    Json kept = Json::object();
    if (auto header = document.find("header"); header != document.end()) kept["header"] = *header;
    document = std::move(kept);
}

namespace {

// The reward's id, when the element has one a reward can hold.
std::optional<int32_t> TaskId(const Json& item) {
    const auto id = item.find("Id");
    if (id == item.end() || !id->is_number_integer()) return std::nullopt;
    // Unsigned values are compared as uint64_t, since a huge one would turn negative when read as
    // int64_t. An Id of 3000000000 exceeds 2147483647 and gives no id.
    if (id->is_number_unsigned()) {
        const auto value = id->get<uint64_t>();
        if (value > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int32_t>(value);
    }
    const auto value = id->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// A missing or non-boolean member counts as false, even the number 1.
bool Flag(const Json& data, const char* name) {
    const auto flag = data.find(name);
    return flag != data.end() && flag->is_boolean() && flag->get<bool>();
}

}  // namespace

void TaskSaveConverter::ConvertInternal(Json& document) const {
    const auto tasks = document.find("Tasks");
    if (tasks == document.end()) return;
    // Stays empty when "Tasks" is no object or has no "TaskItems" array; the "Rewards" member is
    // written all the same.
    Json rewards = Json::array();
    if (tasks->is_object()) {
        if (auto items = tasks->find("TaskItems"); items != tasks->end() && items->is_array()) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                const Json& item = (*items)[i];
                // A task without its id cannot be told apart from another: it is dropped, not given id 0.
                const auto id = item.is_object() ? TaskId(item) : std::nullopt;
                if (!id) {
                    engine::Log::Warning("Task {} of the version-9 save has no integer Id: dropped", i);
                    continue;
                }
                const auto data = item.find("RewardSaveData");
                const bool hasData = data != item.end() && data->is_object();
                rewards.push_back(Json{{"Id", *id},
                                       {"IsTaken", hasData && Flag(*data, "IsTaken")},
                                       {"IsWatched", hasData && Flag(*data, "IsWatched")}});
            }
        }
    }
    // Erased only after the loop, which reads its items from inside "Tasks".
    document.erase("Tasks");
    // The outer name is the component, the inner one its list. A "Rewards" member already present
    // is overwritten.
    document["Rewards"] = Json{{"Rewards", std::move(rewards)}};
}

}  // namespace rumpus::saves
