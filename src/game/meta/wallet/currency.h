#pragma once
// Currency identities. Each currency class has exactly one instance, and identity is that
// instance's address: money built from a copy would never match an account.
#include <string>

namespace rumpus::meta {

class ICurrencyType {
  public:
    virtual ~ICurrencyType() = default;
    virtual std::string Name() const = 0;
};

template <class T>
class CurrencyType : public ICurrencyType {
  public:
    static const T& SingleInstance() {
        static const T instance{};
        return instance;
    }
};

class Bucks final : public CurrencyType<Bucks> {
  public:
    std::string Name() const override { return "Bucks"; }
};

// The currency of money that names none; never registered.
class UnknownCurrency final : public CurrencyType<UnknownCurrency> {
  public:
    std::string Name() const override { return "Unknown"; }
};

}  // namespace rumpus::meta
