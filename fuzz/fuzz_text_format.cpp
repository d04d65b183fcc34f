// Any localized text formatted with arguments taken from the input: no crash, no endless plural loop.
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/configs/localization/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (engine::Log::ClearSinks(), true);
    (void)silenced;
    // The first line is the text, each further line an argument.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t firstEnd = input.find('\n');
    const std::string text = input.substr(0, firstEnd);
    std::vector<std::string> args;
    for (size_t at = firstEnd; at != std::string::npos && args.size() < 10;) {
        const size_t next = input.find('\n', at + 1);
        args.push_back(input.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    std::string formatted;
    try {
        formatted = rumpus::configs::FormatComposite(text, args);
    } catch (const rumpus::configs::TextFormatError&) {
        formatted = text;
    }
    rumpus::configs::ReplaceEscapedNewlines(rumpus::configs::ApplyPluralForms(formatted, args));
    return 0;
}
