#pragma once
// Named physics layers (32) and the collision matrix. Process-wide settings, like the project's
// layer table: every world and every query reads them. A collider sits on one layer; queries and
// pairs are filtered by masks of layers. The colliders of one body keep their own layers: each pair
// of colliders (solid or trigger) meets only when their two layers collide.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::physics {

using LayerMask = uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kDefaultLayer = 0;

inline constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : 0;
}

class Layers {
  public:
    // The layer of that name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    // Names a layer; an empty name clears it. Throws PhysicsError for a layer outside 0..31.
    static void SetName(int layer, std::string name);
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // Whether colliders on layers a and b touch (symmetric). All pairs collide by default.
    static bool Collides(int a, int b);
    static void SetCollides(int a, int b, bool collides);
    // The layers that layer collides with.
    static LayerMask CollisionMask(int layer);

    // Reads {"names": {"8": "Character", ...}, "ignore": [["A", "B"], ...]} (both optional).
    static void Load(const nlohmann::json& settings);
    // Back to the start-up state: layer 0 is "Default", every pair collides.
    static void Reset();
    // Bumped on every change, so worlds know when to refresh their pair filters.
    static uint64_t Version();
};

}  // namespace engine::physics
