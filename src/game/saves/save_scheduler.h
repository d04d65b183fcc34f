#pragma once
// Turns save requests into at most one save per frame, made after the frame's updates. Saving is
// blocked from creation until the start-up blocker is lifted; a request whose frame ends while
// any blocker is present is dropped, not deferred.
#include <vector>

#include "game/core/framework/coroutine_provider.h"
#include "game/saves/save_signals.h"
#include "game/saves/saver.h"
#include "ioc/connection.h"

namespace rumpus::saves {

class SaveScheduler : public virtual ioc::Injectable {
  public:
    ~SaveScheduler() override;
    void Inject(ioc::Resolver& r) override;
    void PostConstruct() override;

    bool IsBlocked() const { return !saveBlockers_.empty(); }

  private:
    void OnLateUpdate();
    void OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context);

    bool frameSaveRequested_ = false;
    std::vector<SaveBlockingContext> saveBlockers_{SaveBlockingContext::Initial};
    std::shared_ptr<SaveRequested> saveRequested_;
    std::shared_ptr<core::ICoroutineProvider> coroutines_;
    std::shared_ptr<ChangeSaveBehaviour> changeSaveBehaviour_;
    std::shared_ptr<SaveReady> saveReady_;
    std::shared_ptr<ISaver> saver_;
    ioc::ScopedConnection requestConnection_;
    ioc::ScopedConnection behaviourConnection_;
    core::ActionHandle lateUpdate_;
};

}  // namespace rumpus::saves
