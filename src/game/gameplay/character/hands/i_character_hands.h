#pragma once
// The hands as the character sees them: a gun held by a pair of arms, fired, refilled, moved out
// of a kick's way and, once spent, thrown away. HandsType names the kind of gun the hands hold
// (and the slot of a weapon skin).
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace engine {
class Component;
class RoutineRunner;
}  // namespace engine

namespace rumpus::gameplay::hands {

enum class HandsType : int32_t { Pistol = 0, Uzi = 1, Shotgun = 2, None = 3, Any = 4 };

class ICharacterHands {
  public:
    virtual ~ICharacterHands() = default;
    virtual engine::Component& AsComponent() = 0;
    virtual bool CanAttack() const = 0;
    virtual void Attack() = 0;
    virtual void Refill(int32_t amount) = 0;
    virtual bool HasTargetInRange() const = 0;
    // Lifts the hands by their move distance and back within 0.95 of time.
    virtual void MoveOutWay(float time) = 0;
    // The throw animation and the throw of the gun, whose flight runs on the runner; ends when
    // the animation is over.
    virtual engine::Task<> Throw(engine::RoutineRunner& routines) = 0;
    // Raised when an attack has left the gun without ammunition.
    engine::Event<> OnWeaponBecomeUseless;
};

}  // namespace rumpus::gameplay::hands

namespace engine {

template <>
struct EnumNames<rumpus::gameplay::hands::HandsType> {
    using T = rumpus::gameplay::hands::HandsType;
    static constexpr std::pair<T, std::string_view> members[] = {
        {T::Pistol, "Pistol"}, {T::Uzi, "Uzi"}, {T::Shotgun, "Shotgun"}, {T::None, "None"}, {T::Any, "Any"}};
};

}  // namespace engine
