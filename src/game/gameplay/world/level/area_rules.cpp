/*
 * Turns an area's JSON into a flat index from object path to node, with nested templates expanded,
 * and runs the authoring rules over it. CheckArea builds the index first, then a Checker that
 * borrows it and gathers the findings in one list. Run needs a RumpusLevel before it checks
 * references, clip events and numbers, and a RoomOrdering before it goes on to the rooms and the
 * end trigger. Nodes hold pointers into the document and the loaded templates, so both must stay
 * alive and unchanged while the index is in use.
 */
#include "game/gameplay/world/level/area_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>

#include "engine/physics/layers.h"

namespace rumpus::gameplay::world {
namespace {

using nlohmann::json;

constexpr int kBossHealth = 3;
// Counts levels of children, from a template or not: the root is depth 0 and an object at depth 9
// is left out. This also ends the recursion of a template that contains itself.
constexpr int kMaxTemplateDepth = 8;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// One object of the area with the components it ends up with (its own, then its template's).
struct Node {
    // Names joined with '/', starting with the root's own name; also the key in AreaIndex.
    std::string path;
    // Kept even when the loader finds no such template, since IsBoss reads it.
    std::string templatePath;
    int layer = 0;
    std::vector<const json*> components;
    // Taken from the placing object alone, never from the template's root.
    std::vector<const json*> overrides;
};

class AreaIndex {
  public:
    AreaIndex(const json& root, const TemplateLoad& load) : load_(load) { Add(root, ""); }

    const Node* Find(const std::string& path) const {
        auto it = nodes_.find(path);
        return it == nodes_.end() ? nullptr : &it->second;
    }
    // An object field: below the owner first, else from the file's root.
    const Node* Resolve(const Node& owner, const std::string& ref) const {
        // For the owner "Level/RoomA" and the reference "Door" this tries "Level/RoomA/Door", then
        // "Door". A reference from the root must therefore begin with the root's name.
        if (auto* below = Find(owner.path + "/" + ref)) return below;
        return Find(ref);
    }
    const std::map<std::string, Node>& Nodes() const { return nodes_; }
    bool HasChildren(const Node& node) const {
        // Keys are sorted, so whatever lies below "A" follows directly after "A/", and looking at
        // one key is enough. The slash keeps "AB/C" from counting as a child of "A".
        auto it = nodes_.upper_bound(node.path + "/");
        return it != nodes_.end() && it->first.rfind(node.path + "/", 0) == 0;
    }

  private:
    // Adds one object and then its children, depth first. Without a loader, or when it returns
    // nothing, the object is indexed with just its own data.
    void Add(const json& object, const std::string& parent, int depth = 0) {
        if (!object.is_object() || depth > kMaxTemplateDepth) return;
        const json* source = &object;
        std::string templatePath;
        if (auto t = object.find("template"); t != object.end() && t->is_string()) {
            templatePath = t->get<std::string>();
            if (auto loaded = load_ ? load_(templatePath) : std::nullopt) {
                // Each document gets its own allocation: the vector grows during the recursion,
                // and the pointers already stored in nodes must not move with it.
                templates_.push_back(std::make_unique<json>(std::move(*loaded)));
                const json& doc = *templates_.back();
                source = doc.contains("objects") && doc["objects"].is_array() && !doc["objects"].empty()
                             ? &doc["objects"][0]
                             : &doc;
            }
        }
        // The object's own name and layer win over those of the template's root; "?" and 0 stand
        // in when neither has one.
        const std::string name = object.value("name", source->value("name", std::string("?")));
        const std::string path = parent.empty() ? name : parent + "/" + name;
        Node node{path, templatePath, object.value("layer", source->value("layer", 0)), {}, {}};
        // The order matters: own components come first, so ComponentOf finds them before the
        // template's. The source is added only when it is another object, or everything would be
        // listed twice.
        std::vector<const json*> froms{&object};
        if (source != &object) froms.push_back(source);
        for (const json* from : froms)
            if (auto c = from->find("components"); c != from->end() && c->is_array())
                for (const auto& component : *c) node.components.push_back(&component);
        if (auto o = object.find("overrides"); o != object.end() && o->is_array())
            for (const auto& entry : *o) node.overrides.push_back(&entry);
        // emplace keeps the first node of a path, so an own child wins over a template child of
        // the same name. The children of the later one are still added below that path.
        nodes_.emplace(path, node);
        for (const json* from : froms)
            if (auto c = from->find("children"); c != from->end() && c->is_array())
                for (const auto& child : *c) Add(child, path, depth + 1);
    }

    const TemplateLoad& load_;
    std::map<std::string, Node> nodes_;
    std::vector<std::unique_ptr<json>> templates_;
};

// Returns the first component of the type, or null. The is_object test comes first because
// json::value throws on anything but an object.
const json* ComponentOf(const Node& node, const std::string& type) {
    for (const json* c : node.components)
        if (c->is_object() && c->value("type", std::string()) == type) return c;
    return nullptr;
}

// A missing key or a value that is no array gives an empty list, and entries that are not strings
// are skipped without a finding.
std::vector<std::string> Strings(const json& component, const char* key) {
    std::vector<std::string> out;
    if (auto it = component.find(key); it != component.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Gives an empty string for a missing key or another type, where json::value would throw on the
// wrong type. Callers read empty as "names nothing".
std::string String(const json& component, const char* key) {
    auto it = component.find(key);
    return it != component.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The maximum health an entity ends with: a placement's override wins over the object's own.
int HealthOf(const Node& node) {
    // Entries with a "path" are passed over, and the first that sets health wins: an override of 3
    // over an Entity with 1 gives 3. Without a health field or an Entity the result is 1.
    for (const json* o : node.overrides)
        if (o->value("component", std::string()) == "Entity" && !o->contains("path"))
            if (auto f = o->find("fields"); f != o->end() && f->contains("health"))
                return (*f)["health"].get<int>();
    if (const json* entity = ComponentOf(node, "Entity")) return entity->value("health", 1);
    return 1;
}

// Looks at the template path and the last name of the object path, ignoring case, so
// "Level/BossRoom/Guard" is no boss by its parent. For a path without a slash, rfind gives npos
// and adding 1 wraps to 0, which takes the whole name.
bool IsBoss(const Node& node) {
    return Lower(node.templatePath).find("boss") != std::string::npos ||
           Lower(node.path.substr(node.path.rfind('/') + 1)).find("boss") != std::string::npos;
}

std::string LayerLabel(int layer) {
    const std::string name = engine::physics::Layers::LayerToName(layer);
    return name.empty() ? std::to_string(layer) : name;
}

// Matches without regard to case. The size test keeps the subtraction from wrapping below zero:
// "delayMultiplier" has 15 letters, so the comparison starts at 5 and matches, while a shorter key
// than "multiplier" is never compared.
bool MustBePositive(const std::string& key) {
    const std::string k = Lower(key);
    return k == "distancecoef" || k.find("blendspeed") != std::string::npos ||
           (k.size() >= 10 && k.compare(k.size() - 10, 10, "multiplier") == 0);
}

// Holds references to the index and to the clip lookup, so both must outlive it. The checks append
// to findings and carry on, so one run reports several problems.
class Checker {
  public:
    Checker(const AreaIndex& index, std::string areaId, const ClipEvents& clipEvents)
        : index_(index), areaId_(std::move(areaId)), clipEvents_(clipEvents) {}

    void Error(const std::string& object, const std::string& text) {
        findings.push_back({true, fmt::format("area {}: '{}': {}", areaId_, object, text)});
    }

    void Run() {
        const Node* levelNode = nullptr;
        // The loop does not stop at a match: with several level views, the last in path order is
        // the one checked.
        for (const auto& [path, node] : index_.Nodes())
            if (ComponentOf(node, "RumpusLevel")) levelNode = &node;
        // An area without a level view is only a backdrop; the level checks start with one.
        if (!levelNode) return;
        const json& level = *ComponentOf(*levelNode, "RumpusLevel");
        CheckReferences();
        CheckEvents();
        CheckNumbers();
        // Without a "roomOrdering" reference, the ordering is looked for on the level's own
        // object.
        const Node* orderingNode = levelNode;
        if (auto ref = String(level, "roomOrdering"); !ref.empty())
            orderingNode = index_.Resolve(*levelNode, ref);
        const json* ordering = orderingNode ? ComponentOf(*orderingNode, "RoomOrdering") : nullptr;
        // Without rooms the character walks straight to the end: nothing more to check.
        if (!ordering) return;
        CheckRooms(*levelNode, level, *orderingNode, *ordering);
        CheckEndTrigger(*levelNode, level);
    }

    std::vector<AreaFinding> findings;

  private:
    bool HasChildren(const Node& node) const { return index_.HasChildren(node); }

    // Every named object of the props and the rooms exists.
    void CheckReferences() {
        // Single-reference fields by component type. An empty or missing field is no error here;
        // only a name that resolves to nothing is.
        static const std::map<std::string, std::vector<const char*>> kFields = {
            {"RumpusLevel",
             {"character", "levelEndTrigger", "startElevator", "endElevator", "levelEndAnimation"}},
            {"Room", {"poi", "door"}},
            {"RoomCollider", {"poi", "collider"}},
            {"Door", {"destroyable"}},
            {"TriggerPoi", {"source", "target"}},
        };
        for (const auto& [path, node] : index_.Nodes())
            for (const json* c : node.components) {
                const std::string type = c->value("type", std::string());
                if (auto it = kFields.find(type); it != kFields.end())
                    for (const char* key : it->second)
                        if (auto ref = String(*c, key); !ref.empty() && !index_.Resolve(node, ref))
                            Error(path,
                                  fmt::format("{}.{} names '{}', which is not in the area", type, key, ref));
                if (type == "Stairs") {
                    const std::string parent = String(*c, "pointParent");
                    // Stairs need a point parent that resolves and has at least one child, so a
                    // missing field, a wrong name and an empty parent give the same error.
                    const Node* points = parent.empty() ? nullptr : index_.Resolve(node, parent);
                    if (!points || !HasChildren(*points)) Error(path, "the stairs have no step points");
                }
                if (type == "WeaponCreator" && c->contains("parents") && (*c)["parents"].is_array())
                    for (const auto& parent : (*c)["parents"])
                        if (auto ref = parent.is_object() ? String(parent, "transform") : std::string();
                            !ref.empty() && !index_.Resolve(node, ref))
                            Error(path, fmt::format("the weapon parent '{}' is not in the area", ref));
            }
    }

    // An enemy's move waits for a named event of its clip; a clip without it would hold the enemy
    // in that move for good, so each awaited event must be in the clip the transition names.
    void CheckEvents() {
        struct Awaited {
            const char* type;
            const char* field;
            // Whether a missing clip is itself an error; the helicopter's death clip may be left
            // out.
            bool required;
            std::vector<const char*> events;
        };
        static const Awaited kAwaited[] = {
            {"KickAnimatorComponent", "kick", true, {"Kick"}},
            {"ThrowAnimatorComponent", "throwAnimation", true, {"Throw"}},
            {"HelicopterAnimatorComponent",
             "death",
             false,
             {"Explosion1", "Explosion2", "Explosion3", "Explosion4"}},
        };
        if (!clipEvents_) return;
        for (const auto& [path, node] : index_.Nodes())
            for (const json* c : node.components)
                for (const auto& awaited : kAwaited) {
                    if (c->value("type", std::string()) != awaited.type) continue;
                    auto it = c->find(awaited.field);
                    const std::string clip =
                        it != c->end() && it->is_object() ? String(*it, "clip") : std::string();
                    if (clip.empty()) {
                        if (awaited.required)
                            Error(path, fmt::format("{}.{} names no clip", awaited.type, awaited.field));
                        continue;
                    }
                    // An unknown clip gives one error and skips the events. A known clip gives one
                    // error per absent event, so a helicopter clip with just Explosion1 and
                    // Explosion2 gives two.
                    const auto names = clipEvents_(clip);
                    if (!names) {
                        Error(path, fmt::format("{}.{} names the clip '{}', which is not in the content",
                                                awaited.type, awaited.field, clip));
                        continue;
                    }
                    for (const char* event : awaited.events)
                        if (std::find(names->begin(), names->end(), event) == names->end())
                            Error(path, fmt::format("{}.{}: the clip '{}' has no '{}' event", awaited.type,
                                                    awaited.field, clip, event));
                }
    }

    void CheckNumbers() {
        for (const auto& entry : index_.Nodes()) {
            // Named, not bound: a lambda below captures it.
            const std::string& path = entry.first;
            const Node& node = entry.second;
            // Checks only top-level fields and ignores values that are not numbers. Zero is
            // rejected along with negatives.
            auto check = [&](const json& fields, const std::string& type) {
                for (const auto& [key, value] : fields.items())
                    if (value.is_number() && MustBePositive(key) && !(value.get<double>() > 0.0))
                        Error(path, fmt::format("{}.{} is {}, and must be above 0", type, key, value.dump()));
            };
            for (const json* c : node.components)
                if (c->is_object()) check(*c, c->value("type", std::string()));
            // Overrides are checked as entries of their own, so a zero in a component is reported
            // even where an override replaces it.
            for (const json* o : node.overrides)
                if (auto f = o->find("fields"); f != o->end() && f->is_object())
                    check(*f, o->value("component", std::string()));
        }
    }

    void CheckRooms(const Node& levelNode, const json& level, const Node& orderingNode,
                    const json& ordering) {
        if (ordering.contains("visibleRoomsAhead") && ordering["visibleRoomsAhead"].is_number() &&
            ordering["visibleRoomsAhead"].get<double>() < 1)
            Error(orderingNode.path, "visibleRoomsAhead must be at least 1");
        const auto roomRefs = Strings(ordering, "rooms");
        // No return is needed: the loops below do nothing on an empty list, and the enemy checks
        // still run.
        if (roomRefs.empty()) Error(orderingNode.path, "the level has no rooms");
        struct RoomInfo {
            const Node* node;
            std::vector<std::string> enemies;  // resolved paths
            bool door;
        };
        std::vector<RoomInfo> rooms;
        // How often each enemy is listed over the rooms, keyed by resolved path, so two spellings
        // of one enemy count together and a repeat within one room counts twice.
        std::map<std::string, int> listings;
        for (const auto& ref : roomRefs) {
            const Node* node = index_.Resolve(orderingNode, ref);
            const json* room = node ? ComponentOf(*node, "Room") : nullptr;
            if (!room) {
                Error(ref, "a room of the level has no Room");
                continue;
            }
            RoomInfo info{node, {}, !String(*room, "door").empty()};
            for (const auto& e : Strings(*room, "enemies")) {
                const Node* enemy = index_.Resolve(*node, e);
                if (!enemy) {
                    Error(node->path, fmt::format("the enemy '{}' is not in the area", e));
                    continue;
                }
                info.enemies.push_back(enemy->path);
                ++listings[enemy->path];
                // rfind from position 0 is a prefix test; the slash keeps "RoomA2/Guard" from
                // passing as below "RoomA".
                if (enemy->path.rfind(node->path + "/", 0) != 0)
                    Error(enemy->path, "is listed by a room it is not below");
            }
            rooms.push_back(std::move(info));
        }
        if (rooms.size() == 1 && rooms[0].enemies.empty() && !rooms[0].door)
            Error(rooms[0].node->path, "the only room holds no target");
        // One room without enemies or door may stand between others, but two in a row may not:
        // three such rooms give two errors, on the first and the second. Writing i + 1 < size
        // avoids the unsigned wrap of size - 1 on an empty list.
        for (size_t i = 0; i + 1 < rooms.size(); ++i)
            if (rooms[i].enemies.empty() && !rooms[i].door && rooms[i + 1].enemies.empty() &&
                !rooms[i + 1].door)
                Error(rooms[i].node->path,
                      fmt::format("neither it nor '{}' holds a target", rooms[i + 1].node->path));
        // Resolved from the level's object, so that the paths compare with the index keys below.
        std::set<std::string> levelEnemies;
        for (const auto& e : Strings(level, "enemies"))
            if (const Node* n = index_.Resolve(levelNode, e)) levelEnemies.insert(n->path);
        for (const auto& [path, node] : index_.Nodes()) {
            if (!ComponentOf(node, "Enemy")) continue;
            // Tests with count first, since operator[] alone would insert an entry for an unlisted
            // enemy.
            const int count = listings.count(path) ? listings[path] : 0;
            if (count != 1) Error(path, fmt::format("is in {} rooms' lists, and must be in one", count));
            if (!levelEnemies.count(path)) Error(path, "is not in the level's enemies");
            if (IsBoss(node) && HealthOf(node) != kBossHealth)
                Error(path, fmt::format("a boss has {} health; the rails follow only one of {} to its death",
                                        HealthOf(node), kBossHealth));
        }
    }

    void CheckEndTrigger(const Node& levelNode, const json& level) {
        const Node* trigger = index_.Resolve(levelNode, String(level, "levelEndTrigger"));
        const Node* character = index_.Resolve(levelNode, String(level, "character"));
        if (!trigger || !character) {
            Error(levelNode.path, "the level needs its character and its end trigger");
            return;
        }
        using engine::physics::Layers;
        if (!Layers::Collides(trigger->layer, character->layer))
            Error(trigger->path,
                  fmt::format("the end trigger's layer {} does not meet the character's layer {}",
                              LayerLabel(trigger->layer), LayerLabel(character->layer)));
        // The trigger may meet the character's layer alone, so the other named layers, its own
        // included, are each tested. Layers without a name are left out.
        for (int layer = 0; layer < 32; ++layer)
            if (layer != character->layer && !Layers::LayerToName(layer).empty() &&
                Layers::Collides(trigger->layer, layer))
                Error(trigger->path, fmt::format("the end trigger's layer {} also meets layer {}",
                                                 LayerLabel(trigger->layer), LayerLabel(layer)));
    }

    const AreaIndex& index_;
    std::string areaId_;
    const ClipEvents& clipEvents_;
};

}  // namespace

std::vector<AreaFinding> CheckArea(const json& document, const std::string& areaId,
                                   const TemplateLoad& loadTemplate, const ClipEvents& clipEvents) {
    // The area is the first entry of "objects", or the document itself when there is no such list;
    // further entries are not read.
    const json& root =
        document.contains("objects") && document["objects"].is_array() && !document["objects"].empty()
            ? document["objects"][0]
            : document;
    AreaIndex index(root, loadTemplate);
    Checker checker(index, areaId, clipEvents);
    checker.Run();
    return checker.findings;
}

}  // namespace rumpus::gameplay::world
