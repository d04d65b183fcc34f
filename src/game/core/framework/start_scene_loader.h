#pragma once
#include <string>

#include "engine/core/component.h"

namespace rumpus::core {

// Lets any scene be opened first during development: when the application has not started
// yet, it loads the first scene in place of everything open.
class StartSceneLoader : public engine::Component {
  public:
    std::string defaultSceneToLoad = "Splash";
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    static void ResetForTesting() { redirected_ = false; }

  protected:
    void Awake() override;

  private:
    static inline bool redirected_ = false;  // once per process
};

}  // namespace rumpus::core
