#pragma once
// What the phase cameras frame: the player's character of the level now placed. The character's
// side provides it; the cameras never reach into the character themselves.
namespace engine {
class Transform;
}

namespace rumpus::gameplay::cameras {

class ICameraSubject {
  public:
    virtual ~ICameraSubject() = default;
    // The character's root, or nullptr while no level character exists.
    virtual engine::Transform* Root() = 0;
    // The character's visual model, or nullptr.
    virtual engine::Transform* Model() = 0;
    // The transform whose rotation the character's model turns towards as it walks.
    virtual void SetInputSpace(engine::Transform* space) = 0;
};

}  // namespace rumpus::gameplay::cameras
