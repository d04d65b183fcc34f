#pragma once

namespace rumpus::gameplay::character {

// The legs and the lightning view, by their names in templates.
void RegisterLegComponents();

}  // namespace rumpus::gameplay::character
