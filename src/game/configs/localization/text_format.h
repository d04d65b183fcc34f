#pragma once
// Formatting of localized texts: composite format items ({0}, {1,5}, {{ and }}), plural constructions
// [n|single|plural2|plural5] chosen by the integer argument n, and the two characters \n as a line break.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rumpus::configs {

class TextFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// {index[,alignment][:format]}; the arguments are texts already, so a format part is accepted and
// ignored, as for any text argument. Unbalanced braces or an index without an argument: TextFormatError.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

enum class PluralForm { Single, Plural2, Plural5 };

// The form for an integer: ...1 (not ...11) single; ...2-4 (not ...12-14) plural2; otherwise plural5.
PluralForm ChoosePluralForm(int64_t value);

// Resolves every plural construction. Errors (missing argument, argument not an integer) are logged and
// the plural5 form is used. Stops when a pass changes nothing, so a form that reproduces itself ends.
std::string ApplyPluralForms(std::string text, const std::vector<std::string>& args);

std::string ReplaceEscapedNewlines(std::string text);

}  // namespace rumpus::configs
