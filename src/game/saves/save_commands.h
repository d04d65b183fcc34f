#pragma once
// The saves module's commands: three steps of the start sequence and the write of each save.
#include <memory>

#include "game/saves/conflict_solver.h"
#include "game/saves/save_holder.h"
#include "game/saves/save_pipeline.h"
#include "game/saves/save_signals.h"
#include "game/saves/save_writer.h"
#include "game/saves/saver.h"
#include "ioc/command.h"

namespace rumpus::saves {

// Reads the save (both sides), chooses one and puts it into the holder. Does not hold the
// sequence: the reads complete at once.
class StartProcessingSavesCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    std::shared_ptr<SavePipeline> pipeline_;
    std::shared_ptr<ISaveIoWorker> online_;
    std::shared_ptr<ISaveIoWorker> offline_;
    std::shared_ptr<IAutoConflictSolver> solver_;
    std::shared_ptr<SaveHolder> holder_;
    std::shared_ptr<SaveFileStore> store_;
};

// Applies the chosen save to every service. A save that could not be fully applied is kept aside
// before the next write replaces it; the sequence always goes on.
class WaitAndApplySaveCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override;
    void Execute() override;

  private:
    void Apply(const SaveDataPtr& save);

    std::shared_ptr<SaveHolder> holder_;
    std::shared_ptr<ISaver> saver_;
    std::shared_ptr<SaveFileStore> store_;
};

// Lifts the start-up blocker: saves are possible from here on.
class TryUnblockSavesCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override { changeSaveBehaviour_ = r.Get<ChangeSaveBehaviour>(); }
    void Execute() override {
        changeSaveBehaviour_->Dispatch(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    }

  private:
    std::shared_ptr<ChangeSaveBehaviour> changeSaveBehaviour_;
};

// Bound to SaveReady: hands the save to the writer (packed on the pool, written on the main
// thread).
class WriteSaveCommand : public ioc::Command {
  public:
    void Inject(ioc::Resolver& r) override {
        save_ = r.Get<SaveData>();
        writer_ = r.Get<SaveWriter>();
    }
    void Execute() override { writer_->Submit(save_); }

  private:
    std::shared_ptr<SaveData> save_;
    std::shared_ptr<SaveWriter> writer_;
};

}  // namespace rumpus::saves
