/*
 * Does the arithmetic, ordering and display of amounts. The operators compute in double and pass
 * the result through Combine, which caps overflow, and the constructor turns NaN into 0, so the
 * later comparisons can rely on ordered values.
 */
#include "game/meta/wallet/amount.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <limits>

namespace rumpus::meta {

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// The result of arithmetic on two amounts: finite inputs give a finite result.
Amount Combine(double a, double b, double result) {
    // An infinite operand keeps its infinity; only finite operands are capped. So 5 / 0 gives the
    // largest double, while 0 / 0 is NaN and becomes 0 in the constructor.
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) return result > 0 ? kMax : -kMax;
    return result;
}

}  // namespace

int32_t SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    // The bounds are tested before the cast because converting an out-of-range double to int32_t
    // is undefined behaviour.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

Amount::Amount(double value) : value_(std::isnan(value) ? 0.0 : value) {}

bool Amount::IsFinite() const { return std::isfinite(value_); }

Amount operator+(Amount a, Amount b) { return Combine(a.value_, b.value_, a.value_ + b.value_); }
Amount operator-(Amount a, Amount b) { return Combine(a.value_, b.value_, a.value_ - b.value_); }
Amount operator*(Amount a, double d) { return Combine(a.value_, d, a.value_ * d); }
Amount operator/(Amount a, double d) { return Combine(a.value_, d, a.value_ / d); }

int Amount::CompareTo(Amount other) const {
    // Amounts are never NaN, so the float order is total.
    if (value_ < other.value_) return -1;
    if (value_ > other.value_) return 1;
    return 0;
}

// 0.0 and -0.0 compare equal, so both are hashed as 0.0.
size_t Amount::Hash() const { return std::hash<double>{}(value_ == 0.0 ? 0.0 : value_); }

int32_t Amount::ToInt() const { return SaturatingToInt(value_); }

std::string Amount::ToString() const {
    // Negative amounts also end here and get no postfix; 999.9 shows as "999".
    if (value_ < 1000.0) return std::to_string(ToInt());
    constexpr int kPostfixes = static_cast<int>(std::size(Postfixes));
    double a = value_;
    int n = 0;
    // Bounded by the table: an infinite value would otherwise divide forever.
    while (n < kPostfixes && std::nearbyint(a) >= 1000.0) {
        ++n;
        // The loop tests the rounded value, so 999999 becomes 999.999, counts as 1000 and is
        // divided again, giving "1.00M" and not "1000.00k".
        a /= 1000.0;
    }
    if (n >= kPostfixes) return "Infinity";
    return fmt::format("{:.2f}{}", std::nearbyint(a * 100.0) / 100.0, Postfixes[n]);
}

}  // namespace rumpus::meta
