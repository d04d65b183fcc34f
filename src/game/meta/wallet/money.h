#pragma once
// Money (an amount of one currency) and the factory that knows the registered currencies.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/meta/wallet/amount.h"
#include "game/meta/wallet/currency.h"

namespace rumpus::meta {

class CurrencyNotFoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CurrencyRegistrationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Money {
  public:
    Money(Amount amount, const ICurrencyType& type) : amount_(amount), type_(&type) {}
    Amount GetAmount() const { return amount_; }
    const ICurrencyType& Type() const { return *type_; }

  private:
    Amount amount_;
    const ICurrencyType* type_;
};

class IHasAmount {
  public:
    virtual ~IHasAmount() = default;
};

class IHasPrice {
  public:
    virtual ~IHasPrice() = default;
    virtual Money Price() const = 0;
};

class MoneyFactory {
  public:
    // Throws CurrencyRegistrationError for a class or a name registered before.
    template <class T>
    void Register() {
        Add(typeid(T), T::SingleInstance());
    }
    // Throws CurrencyNotFoundError when T is not registered.
    template <class T>
    Money Create(Amount amount) const {
        return Money(amount, Registered(typeid(T)));
    }
    // Throws CurrencyNotFoundError for an unregistered class, and CurrencyRegistrationError for
    // an object that is not the class's single instance.
    Money Create(const ICurrencyType& currency, Amount amount) const;
    // Exact, case-sensitive; throws CurrencyNotFoundError.
    const ICurrencyType& TypeOf(const std::string& name) const;
    bool Knows(const std::string& name) const;
    std::vector<std::string> Names() const;

  private:
    void Add(std::type_index type, const ICurrencyType& instance);
    const ICurrencyType& Registered(std::type_index type) const;
    CurrencyNotFoundError NotFound() const;

    std::vector<std::pair<std::type_index, const ICurrencyType*>> currencies_;
};

// The process's money factory, set by the wallet module.
class MoneyExt {
  public:
    static std::shared_ptr<MoneyFactory> Factory() { return factory_; }
    static void SetFactory(std::shared_ptr<MoneyFactory> factory) { factory_ = std::move(factory); }
    template <class T>
    static Money Of(Amount amount) {
        return Require().Create<T>(amount);
    }
    static Money Of(Amount amount, const ICurrencyType& currency) {
        return Require().Create(currency, amount);
    }

  private:
    static MoneyFactory& Require();
    static inline std::shared_ptr<MoneyFactory> factory_;
};

}  // namespace rumpus::meta
