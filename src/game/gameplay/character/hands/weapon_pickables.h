#pragma once
// The two pickables of the hands. A weapon pickable shows the player's current skin for its kind
// of gun (again at every level start) and gives hands holding that very skin. An ammunition
// pickable refills the gun held, or, with none held (a spent gun being thrown counts as none),
// brings back hands of the last kind held; it is used up either way.
// Fields (JSON): Pickable's; CharacterHandsPickable "handsType" (HandsType), "root" (object path);
// AmmoPickable "amount".
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/gameplay/character/hands/pickable.h"
#include "game/gameplay/character/hands/skins.h"
#include "ioc/connection.h"

namespace rumpus::gameplay::hands {

class CharacterHandsPickable : public Pickable {
  public:
    HandsType type = HandsType::Pistol;

    void Inject(ioc::Resolver& r) override;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    WeaponSkin* Displayed() const { return displayed_.Get(); }

  protected:
    void ViewStarted() override;
    void OnDestroy() override;
    void OnPicked(character::Character& character) override;

  private:
    void Display();
    engine::Ref<engine::Transform> root_;
    engine::Ref<WeaponSkin> displayed_;
    std::string displayedId_;
    ioc::ScopedConnection levelStarted_;
};

class AmmoPickable : public Pickable {
  public:
    int32_t amount = 1;
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void OnPicked(character::Character& character) override;
};

}  // namespace rumpus::gameplay::hands
