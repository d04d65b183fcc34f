#pragma once
// Chooses between the two sides of a start-up read. Both sides are the same file in this game,
// but the rules hold for any pair.
#include "game/saves/save_data.h"

namespace rumpus::saves {

enum class ConflictSolveStatus : int32_t {
    Solved = 0,
    Forced = 1,
    NotSolved = 2,
    BothCorrupted = 3,
    BothEmpty = 4
};

struct ConflictSolveResult {
    ConflictSolveStatus Status = ConflictSolveStatus::NotSolved;
    SaveDataPtr Result;
};

class IAutoConflictSolver {
  public:
    virtual ~IAutoConflictSolver() = default;
    virtual ConflictSolveResult Solve(const SaveDataPtr& local, const SaveDataPtr& remote) const = 0;
};

class AutoConflictSolver : public IAutoConflictSolver {
  public:
    ConflictSolveResult Solve(const SaveDataPtr& local, const SaveDataPtr& remote) const override;
};

class LocalOnlyConflictSolver : public IAutoConflictSolver {
  public:
    ConflictSolveResult Solve(const SaveDataPtr& local, const SaveDataPtr&) const override {
        return {ConflictSolveStatus::Forced, local};
    }
};

class RemoteOnlyConflictSolver : public IAutoConflictSolver {
  public:
    ConflictSolveResult Solve(const SaveDataPtr&, const SaveDataPtr& remote) const override {
        return {ConflictSolveStatus::Forced, remote};
    }
};

}  // namespace rumpus::saves
