#pragma once
// The enemies page of the debug panel: every enemy of the open scenes with the state it is in,
// its health and whether it sees the character, so a designer can watch a behaviour graph run.
#include <string>
#include <vector>

namespace rumpus::gameplay::world::enemies {

struct EnemyRow {
    std::string name;
    // "(not started)" before the level starts it, "(dead)" after its death.
    std::string state;
    int health = 0;
    int maxHealth = 0;
    bool seesTarget = false;
};

class EnemiesDebugView {
  public:
    // The enemies in scene order, inactive ones included (a room not yet reached).
    static std::vector<EnemyRow> Rows();
    void Draw();
};

}  // namespace rumpus::gameplay::world::enemies
