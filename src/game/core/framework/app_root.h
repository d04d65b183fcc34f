#pragma once
// The root scene object: lives for the whole run, owns the application context and is the
// per-frame scheduler every service uses.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/framework/app_context.h"
#include "game/core/framework/coroutiner_context_view.h"

namespace rumpus::core {

class AppRoot : public CoroutinerContextView {
  public:
    ~AppRoot() override;

    // False until a root has created its context; never reset while the process runs.
    static bool Inited() { return inited_; }
    AppContext* Context() const { return context_.get(); }

    // Where installers come from (the game's catalog unless a test says otherwise).
    static void UseCatalog(std::function<std::vector<ModuleEntry>()> catalog,
                           BuildType build = CurrentBuildType());
    // Forgets the process-wide state so the next test can start an application again.
    static void ResetForTesting();

  protected:
    void Start() override;

  private:
    std::unique_ptr<AppContext> context_;
    static inline bool inited_ = false;
};

}  // namespace rumpus::core
