#pragma once
// The stored shape of a save component's data: each type lists its members once, with their stored
// keys, and the save's JSON reader and writer are made from that list. A subsystem specialises
// StoredShape for its own types and defines its to_json/from_json with WriteStored/ReadStored.
#include <tuple>
#include <type_traits>

#include "engine/core/field_table.h"
#include "game/saves/save_json.h"

namespace rumpus::saves {

// One stored member: its key and where it lives.
template <class Owner, class Member>
struct StoredField : engine::NamedField<Owner, Member> {};
// Clang 14 does not deduce aggregate template arguments by itself.
template <class Owner, class Member>
StoredField(const char*, Member Owner::*) -> StoredField<Owner, Member>;

// Specialised per type: `what` names the type in error messages, `fields` lists its members in
// stored order.
template <class T>
struct StoredShape;

template <class T>
void WriteStored(Json& j, const T& v) {
    j = Json::object();
    // Straight into the member list: a shape's keys are distinct, so no key needs looking up.
    auto& members = j.get_ref<Json::object_t&>();
    members.reserve(std::tuple_size_v<std::remove_const_t<decltype(StoredShape<T>::fields)>>);
    std::apply([&](const auto&... f) { (members.emplace_back(f.key, Json(v.*(f.member))), ...); },
               StoredShape<T>::fields);
}

template <class T>
void ReadStored(const Json& j, T& v) {
    RequireObject(j, StoredShape<T>::what);
    std::apply([&](const auto&... f) { (ReadMember(j, f.key, v.*(f.member)), ...); }, StoredShape<T>::fields);
}

}  // namespace rumpus::saves
