/*
 * Keeps the list of registered currencies and hands out Money that points at their single
 * instances. Lookups go by class or by name, both as a linear scan of the same list, and a miss
 * throws an error that lists the known names. MoneyExt gives static access to one shared factory.
 */
#include "game/meta/wallet/money.h"

#include <typeinfo>

namespace rumpus::meta {

void MoneyFactory::Add(std::type_index type, const ICurrencyType& instance) {
    const std::string name = instance.Name();
    // Both class and name must be new, because Registered searches by the one and TypeOf by the
    // other; with a repeated name TypeOf could reach only the first entry.
    for (const auto& [registered, currency] : currencies_) {
        if (registered == type || currency->Name() == name)
            throw CurrencyRegistrationError("The currency \"" + name + "\" is already registered");
    }
    currencies_.emplace_back(type, &instance);
}

const ICurrencyType& MoneyFactory::Registered(std::type_index type) const {
    for (const auto& [registered, currency] : currencies_)
        if (registered == type) return *currency;
    throw NotFound();
}

Money MoneyFactory::Create(const ICurrencyType& currency, Amount amount) const {
    // typeid of the reference gives the object's real class, so a copy of Bucks is found here as
    // Bucks and then refused because its address differs.
    const ICurrencyType& registered = Registered(typeid(currency));
    if (&registered != &currency)
        throw CurrencyRegistrationError(
            "You should only use the reference to ICurrencyType provided by SingleInstance property.");
    return Money(amount, registered);
}

const ICurrencyType& MoneyFactory::TypeOf(const std::string& name) const {
    for (const auto& entry : currencies_)
        if (entry.second->Name() == name) return *entry.second;
    throw NotFound();
}

bool MoneyFactory::Knows(const std::string& name) const {
    for (const auto& entry : currencies_)
        if (entry.second->Name() == name) return true;
    return false;
}

std::vector<std::string> MoneyFactory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : currencies_) names.push_back(entry.second->Name());
    return names;
}

CurrencyNotFoundError MoneyFactory::NotFound() const {
    std::string message = "No such currency found. Try these: ";
    for (const auto& name : Names()) message += "\"" + name + "\", ";
    return CurrencyNotFoundError(message + "or add new currency using Register method.");
}

MoneyFactory& MoneyExt::Require() {
    if (!factory_) throw CurrencyNotFoundError("No money factory: the wallet module has not started");
    return *factory_;
}

}  // namespace rumpus::meta
