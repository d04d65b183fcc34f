#pragma once
// The category a campaign name carries, by the naming rules of the marketing team.
#include <string>
#include <string_view>

namespace rumpus::analytics {

// "0|a|b|Shooter|x" -> "shooter"; "[install…]" -> "install" (also "purch", "value");
// "[a][b][c][Puzzle]" -> "Puzzle"; anything else -> "other". Linear in the text's length.
std::string ExtractCategory(std::string_view campaign);

}  // namespace rumpus::analytics
