/*
 * Kicks by switching the foot on, tilting the pose and playing the clip, while a routine waits out
 * the clip's duration and switches the foot off. The live foot is also the lock that CanKick
 * tests.
 */
#include "game/gameplay/character/legs/kick_character_leg.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace rumpus::gameplay::character {

void KickCharacterLeg::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    FootCharacterLeg::Load(fields, ctx);
    engine::ReadField(fields, "kickRandomization", kickRandomization);
}

void KickCharacterLeg::Kick() {
    // A tap during a kick neither restarts it nor raises OnKick again.
    if (!CanKick()) return;
    // Fetched first because it throws before injection; thrown later, it would leave the foot live
    // and the leg locked.
    auto& routines = Routines();
    SetFootLive(true);
    KickPerformed();
    // A drawn value of 0.75 with a kickRandomization of 10 gives 5 degrees, here in radians.
    auto draw = [this] { return glm::radians(2.0f * (engine::Random::Value() - 0.5f) * kickRandomization); };
    const float x = draw(), y = draw(), z = draw();
    // Starts from the rest rotation, not the current one, so tilts do not add up from kick to
    // kick.
    GetTransform().SetLocalRotation(restRotation_ * glm::quat(glm::vec3(x, y, z)));
    const double duration = PlayFromStart(Animator(), kick, 0.1f, layer, -1.0f);
    if (switchOff_ && routines.IsRunning(switchOff_)) routines.Stop(switchOff_);
    switchOff_ =
        routines.Start(SwitchOffAfter(duration), engine::Ref<engine::Object>(this), "KickCharacterLeg");
}

engine::Routine KickCharacterLeg::SwitchOffAfter(double seconds) {
    co_await engine::WaitSeconds{seconds};
    SetFootLive(false);
}

}  // namespace rumpus::gameplay::character
