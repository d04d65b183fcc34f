/*
 * Declares the plain data that passes between the wallet and the save system. The JSON functions
 * sit in the structs' own namespace so that argument-dependent lookup finds them.
 */
#pragma once
// The wallet's stored shape: one account per currency, stored as "Wallet".
#include <string>
#include <vector>

#include "game/saves/save_component.h"

namespace rumpus::meta {

struct AccountSave {
    std::string currency;
    double amount = 0.0;
    double spent = 0.0;
    bool operator==(const AccountSave&) const = default;
};

struct WalletSave : saves::SaveComponent<WalletSave> {
    std::vector<AccountSave> accounts;
    // Order counts: the same accounts in another order compare as different.
    bool operator==(const WalletSave& o) const { return accounts == o.accounts; }
};

void to_json(saves::Json& j, const AccountSave& v);
void from_json(const saves::Json& j, AccountSave& v);
void to_json(saves::Json& j, const WalletSave& v);
void from_json(const saves::Json& j, WalletSave& v);

}  // namespace rumpus::meta
