/*
 * Maps the wallet's save structs to JSON through tables of field names, which WriteStored and
 * ReadStored use in both directions. The tables are specialised ahead of the conversion functions
 * because those calls need them.
 */
#include "game/meta/wallet/wallet_save.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

template <>
struct StoredShape<meta::AccountSave> {
    using T = meta::AccountSave;
    static constexpr const char* what = "An account";
    // The quoted names are the ones in the save. A C++ member can be renamed freely, but a changed
    // string no longer matches what was stored before.
    static constexpr auto fields =
        std::tuple{StoredField{"currency", &T::currency}, StoredField{"amount", &T::amount},
                   StoredField{"spent", &T::spent}};
};
template <>
struct StoredShape<meta::WalletSave> {
    static constexpr const char* what = "Wallet";
    static constexpr auto fields = std::tuple{StoredField{"accounts", &meta::WalletSave::accounts}};
};

}  // namespace rumpus::saves

namespace rumpus::meta {

void to_json(saves::Json& j, const AccountSave& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, AccountSave& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const WalletSave& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, WalletSave& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::meta
