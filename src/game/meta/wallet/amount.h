#pragma once
// An amount of currency. Money is a 64-bit float here because the stored format keeps balances
// as doubles; so that a float never leaks into places that expect a count, NaN reads as 0, a sum
// or product of finite amounts stays finite (saturated at the largest double), and every
// conversion to an integer saturates.
#include <cstdint>
#include <string>

namespace rumpus::meta {

class Amount {
  public:
    Amount() = default;
    Amount(int32_t value) : value_(value) {}  // NOLINT: money literals read as amounts
    Amount(double value);                     // NOLINT

    double Value() const { return value_; }
    operator double() const { return value_; }  // NOLINT
    bool IsFinite() const;

    friend Amount operator+(Amount a, Amount b);
    friend Amount operator-(Amount a, Amount b);
    friend Amount operator*(Amount a, double d);
    friend Amount operator/(Amount a, double d);
    // Ordering by float value; no <, > or == so that callers say what they mean.
    friend bool operator<=(Amount a, Amount b) { return a.CompareTo(b) <= 0; }
    friend bool operator>=(Amount a, Amount b) { return a.CompareTo(b) >= 0; }

    bool Equals(Amount other) const { return CompareTo(other) == 0; }
    int CompareTo(Amount other) const;
    size_t Hash() const;

    // Truncated toward zero and saturated at the 32-bit range.
    int32_t ToInt() const;
    // The short display text: "999", "1.23k", "123.46M"; "Infinity" past the last postfix.
    std::string ToString() const;

    static constexpr const char* Postfixes[16] = {"",  "k",  "M",  "B",  "T",  "P",  "E",  "Z",
                                                  "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

  private:
    double value_ = 0.0;
};

// A double truncated toward zero into the 32-bit range (NaN is 0).
int32_t SaturatingToInt(double value);

}  // namespace rumpus::meta
