// The packaged models carry what the game asks of them: clips, clip events, curves and sockets.
#include <gtest/gtest.h>

#include "engine/model/model.h"
#include "support/engine_fixture.h"

namespace {

using engine::model::Model;

// One row of the table below: each model in the first list must satisfy all the other lists, and
// an empty list asks for nothing. Events and curves are paired with a clip because the same name
// is wanted in several clips, as AttackStart is in both meleeAttack and rangedAttack.
struct Requirement {
    std::vector<std::string> models;
    std::vector<std::string> clips;
    std::vector<std::pair<std::string, std::string>> events;  // clip, event
    std::vector<std::pair<std::string, std::string>> curves;  // clip, curve
    std::vector<std::string> nodes;
};

// Serves as the model list of a single row, so a name added here is held at once to the full set
// of enemy clips, events, curves and nodes.
const std::vector<std::string> kEnemies = {"Enemy_Kicker",  "Enemy_Melee", "Enemy_Gunman",
                                           "Enemy_Thrower", "Enemy_Ninja", "Enemy_Brute"};
const std::vector<std::string> kLegs = {"Leg_default",   "Leg_sneaker", "Leg_blade",      "Leg_frost",
                                        "Leg_lightning", "Leg_gun",     "Leg_annihilator"};

class ContentModels : public testing_support::EngineTest {
  protected:
    // The cache is cleared after the copy, so that a model loaded by an earlier test in the same
    // process does not stand in for the content just copied.
    void SetUp() override {
        EngineTest::SetUp();
        CopyPackagedContent("Models");
        Model::ClearCache();
    }
};

// Walks each row, then each model of the row, then each of its lists. Most checks are EXPECT, so
// one run reports many gaps at once.
TEST_F(ContentModels, EveryModelHasTheClipsEventsCurvesAndSocketsItsUsersNeed) {
    // Fields are filled by position: models, clips, events, curves, nodes. The empty braces hold a
    // place; dropping one from the LiftCabin row would turn its node names into something else.
    const std::vector<Requirement> table = {
        {{"Player"},
         {"idle", "walk", "run", "climb", "hit", "die"},
         {},
         {},
         {"LegSocket", "HandsSocket", "Foot.L", "Foot.R"}},
        {kEnemies,
         {"idle", "walk", "run", "kick", "throw", "damage", "jump", "hide", "die", "meleeIdle", "meleeWalk",
          "meleePrepareToAttack", "meleeAttack", "rangedIdle", "rangedWalk", "rangedPrepareToAttack",
          "rangedAttack"},
         {{"kick", "Kick"},
          {"throw", "Throw"},
          {"meleeAttack", "AttackStart"},
          {"meleeAttack", "AttackEnd"},
          {"rangedAttack", "AttackStart"},
          {"rangedAttack", "AttackEnd"}},
         {{"idle", "LeftFootIK"},
          {"idle", "RightFootIK"},
          {"walk", "LeftFootIK"},
          {"walk", "RightFootIK"},
          {"run", "LeftFootIK"},
          {"run", "RightFootIK"}},
         {"Hips",       "Spine",      "Head",       "UpperArm.L",         "LowerArm.L",          "UpperArm.R",
          "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R",         "LowerLeg.R",          "Hand.L",
          "Hand.R",     "Foot.L",     "Foot.R",     "WeaponParent.Melee", "WeaponParent.Ranged", "Grip.L",
          "Grip.R",     "Look0",      "Look3"}},
        {{"Hands_Pistol", "Hands_Uzi", "Hands_Shotgun"},
         {"idle", "weapon", "hands", "throwAnim"},
         {},
         {},
         {"Gun", "Hand.L", "Hand.R"}},
        {kLegs,
         {"kick", "startShoot", "shoot"},
         {{"kick", "AttackStart"}, {"kick", "Shoot"}, {"shoot", "Shoot"}},
         {},
         {"Foot", "ShootPoint"}},
        {{"Helicopter"},
         {"death"},
         {{"death", "Explosion1"}, {"death", "Explosion2"}, {"death", "Explosion3"}, {"death", "Explosion4"}},
         {},
         {"Model", "Rotor", "GunParent.L", "GunParent.R"}},
        {{"LiftCabin"}, {}, {}, {}, {"Cabin", "LeafLeft", "LeafRight"}},
        {{"Crate", "Barrel"}, {}, {}, {}, {"Body"}},
        {{"BreakableDoor"}, {}, {}, {}, {"Frame", "Door"}},
        {{"Weapon_Pistol", "Weapon_Uzi", "Weapon_Shotgun"}, {}, {}, {}, {"ShootPoint", "Grip.L", "Grip.R"}},
    };
    for (const auto& r : table)
        for (const auto& name : r.models) {
            // The path has no extension, and the messages below use the bare name without the
            // folder.
            auto model = Model::Load("Models/" + name);
            for (const auto& clip : r.clips)
                EXPECT_TRUE(model->FindClip(clip)) << name << " lacks clip " << clip;
            // The pair is unpacked into named references because the lambda below captures the
            // event name, and a lambda could not capture a structured binding before C++20. The
            // curve loop has no lambda and can unpack directly.
            for (const auto& required : r.events) {
                const std::string& clip = required.first;
                const std::string& event = required.second;
                auto c = model->FindClip(clip);
                // Fatal because the clip is dereferenced on the next line. ASSERT leaves the whole
                // test, so the models and rows after this one go unchecked in that run.
                ASSERT_TRUE(c) << name << " lacks clip " << clip;
                EXPECT_TRUE(
                    std::any_of(c->events.begin(), c->events.end(), [&](auto& e) { return e.name == event; }))
                    << name << "#" << clip << " lacks event " << event;
            }
            for (const auto& [clip, curve] : r.curves)
                EXPECT_TRUE(model->FindClip(clip)->FindCurve(curve)) << name << "#" << clip;
            // FindNode gives an index, so 0 is a valid hit and only a negative result means the
            // node is absent. Testing the result for truth would reject the first node.
            for (const auto& node : r.nodes)
                EXPECT_GE(model->FindNode(node), 0) << name << " lacks node " << node;
        }
}

// These models only have to load and hold at least one mesh. The list comes to 37 names: 18
// written out, 12 weapon skins and 7 hand skins.
TEST_F(ContentModels, EveryWeaponTypeSkinHandSkinAndPropLoads) {
    std::vector<std::string> names = {"Weapon_Axe",
                                      "Weapon_Bat",
                                      "Weapon_Club",
                                      "Weapon_Hammer",
                                      "Weapon_Katana",
                                      "Weapon_GuitarElectric",
                                      "Weapon_GuitarAcoustic",
                                      "Weapon_Wrench",
                                      "Weapon_Pickaxe",
                                      "Weapon_Pitchfork",
                                      "Weapon_Broom",
                                      "Weapon_HelicopterGun",
                                      "Weapon_HelicopterMissile",
                                      "StairStep",
                                      "PickupStand",
                                      "Projectile_Bullet",
                                      "Projectile_Missile",
                                      "Projectile_AnnihilatorOrb"};
    // Three guns times four skins gives 12 names, from WeaponSkin_w_pistol_default to
    // WeaponSkin_w_shotgun_camo.
    for (const char* gun : {"pistol", "uzi", "shotgun"})
        for (const char* skin : {"default", "gold", "neon", "camo"})
            names.push_back(std::string("WeaponSkin_w_") + gun + "_" + skin);
    // The default hand skin has no h_ in its name, unlike the other six, so the prefix has to stay
    // in the list and not in the joined string.
    for (const char* hand :
         {"default", "h_sneaker", "h_blade", "h_frost", "h_lightning", "h_gun", "h_annihilator"})
        names.push_back(std::string("HandSkin_") + hand);
    for (const auto& name : names) {
        auto model = Model::Load("Models/" + name);
        EXPECT_FALSE(model->meshes.empty()) << name;
    }
    // The helicopter gun spins child 1 of child 0 of its object, which the model's root becomes.
    auto gun = Model::Load("Models/Weapon_HelicopterGun");
    // Children hold indices into the model's node list, so each step down goes back through nodes:
    // first root, its child 0, then that node's child 1. Reordering the children in the model
    // breaks this even if the names stay.
    const auto& mount = gun->nodes[gun->nodes[gun->roots[0]].children[0]];
    EXPECT_EQ(gun->nodes[mount.children.at(1)].name, "Barrels");
}

// The gun in the hands is the worn weapon skin at the Gun bone: a gun skinned into the arms would
// show through every skin and stay in the empty hand once the gun is thrown.
TEST_F(ContentModels, TheHeldGunArmsCarryNoGunOfTheirOwn) {
    for (const char* name : {"Hands_Pistol", "Hands_Uzi", "Hands_Shotgun"}) {
        // Adds the model name to any failure in this pass, which the assertions without a message
        // of their own rely on.
        SCOPED_TRACE(name);
        auto model = Model::Load(std::string("Models/") + name);
        // Without this a model with no meshes would pass, since the loop below would have nothing
        // to check.
        ASSERT_FALSE(model->meshes.empty());
        for (const auto& mesh : model->meshes) {
            // Looked up anew for each mesh, because vertex weights refer to positions in that
            // mesh's own joint list. The joint must be present: a missing one would make the zero
            // count below meaningless.
            const auto gun = std::find(mesh.jointNames.begin(), mesh.jointNames.end(), "Gun");
            ASSERT_NE(gun, mesh.jointNames.end());
            const auto bone = static_cast<int>(gun - mesh.jointNames.begin());
            int weighted = 0;
            // A vertex has four influence slots. A slot counts only if it names the bone with a
            // weight above zero, since a slot with zero weight has no effect on the vertex
            // whatever index it holds.
            for (const auto& w : mesh.mesh->BoneWeights())
                for (int i = 0; i < 4; ++i)
                    if (w.indices[i] == bone && w.weights[i] > 0.0f) ++weighted;
            EXPECT_EQ(weighted, 0) << mesh.name;
        }
    }
}

}  // namespace
