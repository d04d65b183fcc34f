/*
 * Converts between UTC instants and their stored text, and reads the clock for them. Parsing runs
 * one DateScanner from left to right, taking the fields in written order, then checks their ranges
 * and adds them up into an instant. Syntax and range errors both leave through the scanner's Fail,
 * so the caller gets a SaveFormatError that quotes the whole text.
 */
#include "game/saves/save_time.h"

#include <fmt/format.h>

#include <cctype>

#include "game/saves/save_errors.h"

namespace rumpus::saves {

using namespace std::chrono;

UtcTime UtcNow() { return floor<milliseconds>(system_clock::now()); }

double SecondsBetween(UtcTime from, UtcTime to) { return duration<double>(to - from).count(); }

std::string FormatIsoUtc(UtcTime time) {
    // Rounding down, not towards zero, keeps the time of day non-negative before 1970: one
    // millisecond before the epoch gives 1969-12-31 and 23:59:59.999.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> tod{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       tod.hours().count(), tod.minutes().count(), tod.seconds().count(),
                       tod.subseconds().count());
}

namespace {

class DateScanner {
  public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    int Digits(size_t count) {
        int value = 0;
        for (size_t i = 0; i < count; ++i) {
            // The cast is needed because isdigit is undefined for the negative values a plain char
            // can hold.
            if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) Fail();
            value = value * 10 + (text_[pos_++] - '0');
        }
        return value;
    }
    void Expect(char c) {
        if (!Accept(c)) Fail();
    }
    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtDigit() const {
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    bool AtEnd() const { return pos_ == text_.size(); }
    [[noreturn]] void Fail() const {
        throw SaveFormatError(fmt::format("Not a UTC date-time: \"{}\"", text_));
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

UtcTime ParseIsoUtc(std::string_view text) {
    DateScanner scan(text);
    const int y = scan.Digits(4);
    scan.Expect('-');
    const int mo = scan.Digits(2);
    scan.Expect('-');
    const int d = scan.Digits(2);
    if (!scan.Accept('T')) scan.Expect(' ');
    const int h = scan.Digits(2);
    scan.Expect(':');
    const int mi = scan.Digits(2);
    scan.Expect(':');
    const int s = scan.Digits(2);
    int millis = 0;
    if (scan.Accept('.')) {
        int scale = 100;
        if (!scan.AtDigit()) scan.Fail();
        // Digits past the third are consumed but add nothing, since scale has reached 0: ".1239"
        // gives 100 + 20 + 3 = 123 ms, and ".5" gives 500.
        while (scan.AtDigit()) {
            millis += scan.Digits(1) * scale;
            scale /= 10;
        }
    }
    minutes offset{0};
    if (scan.Accept('Z')) {
    } else if (!scan.AtEnd()) {
        const bool plus = scan.Accept('+');
        if (!plus) scan.Expect('-');
        const int oh = scan.Digits(2);
        scan.Expect(':');
        const int om = scan.Digits(2);
        offset = minutes{(plus ? 1 : -1) * (oh * 60 + om)};
    }
    if (!scan.AtEnd()) scan.Fail();
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Tested before the sum, which would otherwise carry 2023-02-29 over into 1 March. A leap
    // second written as 60 is refused too.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) scan.Fail();
    // The offset is local time minus UTC, so it is subtracted: 12:00+02:00 has an offset of 120
    // minutes and becomes 10:00 UTC.
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis} - offset;
}

}  // namespace rumpus::saves
