#pragma once
// The debug panel's "Sound" page: the player switches, a mute per mixer group, and a button per
// packaged sound.
#include <memory>
#include <string>
#include <vector>

#include "game/sound/game_sounds.h"
#include "ioc/injectable.h"

namespace rumpus::sound {

class SoundDebugView : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override;
    // The packaged clips ("Audio/kick_1"...), without the sound object template.
    static std::vector<std::string> Clips();
    void Draw();

  private:
    std::shared_ptr<GameSounds> game_;
    std::shared_ptr<ISounds> sounds_;
    std::shared_ptr<IVibrations> vibrations_;
};

}  // namespace rumpus::sound
