/*
 * Gives the VIP save its JSON form. VipSave keeps a list under "VipsData", and VipData's shape
 * names the keys of one entry.
 */
#include "game/meta/vip/vip_save.h"

#include "game/saves/stored_shape.h"

namespace rumpus::saves {

template <>
struct StoredShape<meta::VipData> {
    using T = meta::VipData;
    static constexpr const char* what = "A VIP entry";
    static constexpr auto fields =
        std::tuple{StoredField{"ItemId", &T::itemId}, StoredField{"TotalDuration", &T::totalDuration},
                   StoredField{"LeftDuration", &T::leftDuration}};
};
template <>
struct StoredShape<meta::VipSave> {
    static constexpr const char* what = "Vips";
    static constexpr auto fields = std::tuple{StoredField{"VipsData", &meta::VipSave::vipsData}};
};

}  // namespace rumpus::saves

namespace rumpus::meta {

// These overloads sit in the namespace of VipData and VipSave so that argument-dependent lookup
// can find them, including for the entries inside the list.
void to_json(saves::Json& j, const VipData& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, VipData& v) { saves::ReadStored(j, v); }
void to_json(saves::Json& j, const VipSave& v) { saves::WriteStored(j, v); }
void from_json(const saves::Json& j, VipSave& v) { saves::ReadStored(j, v); }

}  // namespace rumpus::meta
