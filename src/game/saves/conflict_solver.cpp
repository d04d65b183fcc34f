/*
 * Settles the choice by elimination. Two failed reads or two empty sides give a status without
 * data, and a single empty side loses to the other. Two filled sides are compared by Meta, and the
 * timestamps decide only when both Metas are equal.
 */
#include "game/saves/conflict_solver.h"

namespace rumpus::saves {

ConflictSolveResult AutoConflictSolver::Solve(const SaveDataPtr& local, const SaveDataPtr& remote) const {
    if (local->HasErrors() && remote->HasErrors()) return {ConflictSolveStatus::BothCorrupted, nullptr};
    const bool localEmpty = local->IsEmpty();
    const bool remoteEmpty = remote->IsEmpty();
    if (localEmpty && remoteEmpty) return {ConflictSolveStatus::BothEmpty, nullptr};
    if (localEmpty) return {ConflictSolveStatus::Solved, remote};
    if (remoteEmpty) return {ConflictSolveStatus::Solved, local};

    const SaveModel& l = *local->Result();
    const SaveModel& r = *remote->Result();
    // Equal timestamps keep local.
    const SaveDataPtr& newest = l.TimeStamp() >= r.TimeStamp() ? local : remote;
    if (!l.Meta) return {ConflictSolveStatus::Solved, remote};
    if (r.Meta && l.Meta->IsEqualTo(*r.Meta)) return {ConflictSolveStatus::Solved, newest};
    const auto compared = r.Meta ? l.Meta->CompareTo(*r.Meta) : std::nullopt;
    // BestOne is matched by address, so it has to point at the Meta object itself, not at a copy.
    if (compared && (compared->AreEqual || compared->BestOne == l.Meta.get()))
        return {ConflictSolveStatus::Solved, local};
    return {ConflictSolveStatus::Solved, remote};
}

}  // namespace rumpus::saves
