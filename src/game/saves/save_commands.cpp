/*
 * Carries a save from disk to the services in two steps that meet in the SaveHolder.
 * StartProcessingSavesCommand reads both sides, lets the solver choose and stores the choice or
 * the initial data; WaitAndApplySaveCommand retrieves it and loads it through the ISaver. A
 * rejected file or an incomplete load is noted in the SaveFileStore, which acts on it before the
 * next write.
 */
#include "game/saves/save_commands.h"

#include "engine/log/log.h"

namespace rumpus::saves {

void StartProcessingSavesCommand::Inject(ioc::Resolver& r) {
    pipeline_ = r.Get<SavePipeline>();
    online_ = r.Get<ISaveIoWorker>("Online");
    offline_ = r.Get<ISaveIoWorker>("Offline");
    solver_ = r.Get<IAutoConflictSolver>();
    holder_ = r.Get<SaveHolder>();
    store_ = r.Get<SaveFileStore>();
}

void StartProcessingSavesCommand::Execute() {
    const SaveParsingResult remoteRead = pipeline_->GetSaveModel(*online_);
    // The two sides are one file here: read it once, so that every fallback is logged once.
    const bool sameFile = !online_->Location().empty() && online_->Location() == offline_->Location();
    const SaveParsingResult localRead = sameFile ? remoteRead : pipeline_->GetSaveModel(*offline_);
    auto remote = std::make_shared<const RemoteSaveData>(remoteRead);
    auto local = std::make_shared<const LocalSaveData>(localRead);

    if (localRead.PrimaryRejected) store_->MoveDamagedFileAsideBeforeNextWrite();

    const ConflictSolveResult result = solver_->Solve(local, remote);
    // The one-sided solvers pass their side on unchecked, so a Forced result may be null or empty
    // and needs its own test.
    const bool useDefaults =
        result.Status == ConflictSolveStatus::BothCorrupted ||
        result.Status == ConflictSolveStatus::BothEmpty ||
        (result.Status == ConflictSolveStatus::Forced && (!result.Result || result.Result->IsEmpty()));
    holder_->SetSave(useDefaults ? std::make_shared<const InitialSaveData>() : result.Result);
}

void WaitAndApplySaveCommand::Inject(ioc::Resolver& r) {
    holder_ = r.Get<SaveHolder>();
    saver_ = r.Get<ISaver>();
    store_ = r.Get<SaveFileStore>();
}

void WaitAndApplySaveCommand::Execute() {
    // Retained before Retrieve, so that the callback's Release has its match even if the save is
    // delivered at once.
    Retain();
    holder_->Retrieve([this](SaveDataPtr save) {
        // Apply catches standard exceptions from loading, so a failed load still reaches Release.
        Apply(save);
        Release();
    });
}

void WaitAndApplySaveCommand::Apply(const SaveDataPtr& save) {
    try {
        const SaveApplyReport report = saver_->LoadFromSave(*save);
        if (report.Complete()) return;
        engine::Log::Error("Critical error occured during save applying");
        for (const auto& service : report.failedServices) {
            engine::Log::Error("{} starts from its first-start state; the stored save is kept aside",
                               service);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Critical error occured during save applying");
        engine::Log::Error(e.what());
    }
    // Reached after an incomplete report and after an exception alike; only a complete load
    // returns earlier.
    store_->CopyAsideBeforeNextWrite(save->Origin().RawBytes);
}

}  // namespace rumpus::saves
