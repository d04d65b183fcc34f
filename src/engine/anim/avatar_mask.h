#pragma once
// A set of bones a layer may move, read from content ("Masks/UpperBody": {"bones": [names]}).
#include <memory>
#include <set>
#include <string>

namespace engine::anim {

class AvatarMask {
  public:
    std::string name;
    std::set<std::string, std::less<>> bones;

    bool Contains(std::string_view bone) const { return bones.find(bone) != bones.end(); }
    // Read once and cached; throws std::runtime_error naming the path when absent or malformed.
    static std::shared_ptr<const AvatarMask> Load(std::string_view contentPath);
};

}  // namespace engine::anim
