/*
 * Keeps one process-wide table with the names of the layers and a matrix of bits saying which
 * layers meet. Reads outside the range answer quietly with false, 0 or an empty string, while
 * edits throw. SetName, SetCollides and Reset raise a version number that users of the table can
 * compare with the one they last saw, and Load works through the first two. The table has no lock,
 * so edits must not overlap with use on other threads.
 */
#include "engine/physics/layers.h"

#include <array>

#include "engine/log/log.h"
#include "engine/physics/physics_types.h"

namespace engine::physics {
namespace {

struct LayerTable {
    std::array<std::string, kLayerCount> names;
    std::array<LayerMask, kLayerCount> matrix;
    uint64_t version = 1;
    LayerTable() { Clear(); }
    // The version goes up here instead of starting again, so a reset also shows as a change. The
    // constructor runs this too, so the first version seen is 2.
    void Clear() {
        names.fill({});
        names[kDefaultLayer] = "Default";
        matrix.fill(kAllLayers);
        ++version;
    }
};

// Built on first use, so it is ready even for code that runs during static initialisation.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

int RequireLayer(std::string_view name) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) throw PhysicsError(fmt::format("Unknown physics layer \"{}\"", name));
    return layer;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    // Names need not be unique; the lowest layer with the name wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Table().names[static_cast<size_t>(layer)] : "";
}

void Layers::SetName(int layer, std::string name) {
    if (!InRange(layer)) throw PhysicsError(fmt::format("Physics layer {} is outside 0..31", layer));
    Table().names[static_cast<size_t>(layer)] = std::move(name);
    ++Table().version;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) Log::Warning("Unknown physics layer \"{}\" in a layer mask", name);
        // LayerBit(-1) is 0, so an unknown name leaves the mask alone. Names on layers 0 and 8
        // give 0x101.
        mask |= LayerBit(layer);
    }
    return mask;
}

bool Layers::Collides(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (Table().matrix[static_cast<size_t>(a)] & LayerBit(b)) != 0;
}

void Layers::SetCollides(int a, int b, bool collides) {
    if (!InRange(a) || !InRange(b))
        throw PhysicsError(fmt::format("Physics layers {} and {}: outside 0..31", a, b));
    auto& m = Table().matrix;
    // Both rows are written to keep the matrix symmetric, which lets Collides read just one.
    // Parting layers 0 and 8 clears bit 8 of row 0 and bit 0 of row 8.
    if (collides) {
        m[static_cast<size_t>(a)] |= LayerBit(b);
        m[static_cast<size_t>(b)] |= LayerBit(a);
    } else {
        m[static_cast<size_t>(a)] &= ~LayerBit(b);
        m[static_cast<size_t>(b)] &= ~LayerBit(a);
    }
    ++Table().version;
}

LayerMask Layers::CollisionMask(int layer) {
    return InRange(layer) ? Table().matrix[static_cast<size_t>(layer)] : 0;
}

void Layers::Load(const nlohmann::json& settings) {
    // Names are read first because the "ignore" pairs refer to them. Settings are added to the
    // current table, and entries applied before a bad one stay.
    if (auto it = settings.find("names"); it != settings.end()) {
        for (const auto& [key, value] : it->items()) SetName(std::stoi(key), value.get<std::string>());
    }
    if (auto it = settings.find("ignore"); it != settings.end()) {
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2)
                throw PhysicsError("Each \"ignore\" entry of the layer settings is a pair of layer names");
            SetCollides(RequireLayer(pair[0].get<std::string>()), RequireLayer(pair[1].get<std::string>()),
                        false);
        }
    }
}

void Layers::Reset() { Table().Clear(); }

uint64_t Layers::Version() { return Table().version; }

}  // namespace engine::physics
