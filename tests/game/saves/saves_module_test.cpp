// The saves module in a running application: read and apply at start-up, save at the end of a
// frame, and the faults that must not cost the player their progress.
#include <cstdlib>

#include "engine/debug/debug_views.h"
#include "game/core/framework/start_app.h"
#include "game/core/framework/start_modules_command.h"
#include "game/saves/save_commands.h"
#include "game/saves/saves_installer.h"
#include "saves_test_support.h"
#include "support/app_fixture.h"
#include "support/test_paths.h"

namespace {

using namespace rumpus;
using namespace rumpus::saves;
using namespace rumpus::levels;
using namespace rumpus::meta;
namespace fs = std::filesystem;

constexpr int32_t kInitialLevel = 1;
// Differs from the first-start level, so a test can tell a service that got its first-start state
// (1) from one that was given no state at all (-100).
constexpr int32_t kConstructedLevel = -100;

// A service whose stored level must be 0 or more: a negative one fails to load.
struct LevelService : SaveableComponent<LevelSave> {
    int32_t level = kConstructedLevel;
    LevelSave Serialize() override {
        LevelSave s;
        s.level = level;
        return s;
    }
    void Deserialize(const LevelSave& save, UtcTime) override {
        // The check comes before the assignment, so a rejected save leaves the level as it was.
        if (save.level < 0) throw std::runtime_error("a negative level");
        level = save.level;
    }

  protected:
    LevelSave PrepareInitialSave() override {
        LevelSave s;
        s.level = kInitialLevel;
        return s;
    }
};

struct WalletService : SaveableComponent<WalletSave> {
    // -1 marks a wallet that was given no state: a first start yields 50, and a save without
    // accounts yields 0.
    double bucks = -1;
    WalletSave Serialize() override {
        WalletSave s;
        s.accounts.push_back({"Bucks", bucks, 0});
        return s;
    }
    void Deserialize(const WalletSave& save, UtcTime) override {
        bucks = save.accounts.empty() ? 0 : save.accounts[0].amount;
    }

  protected:
    WalletSave PrepareInitialSave() override {
        WalletSave s;
        s.accounts.push_back({"Bucks", 50, 0});
        return s;
    }
};

// The order matters. Modules start before the save is applied, so the services are there to
// receive their state, and saving is unblocked last, so a request made earlier can not overwrite
// the file with state that was not loaded yet.
void BindSaveStartSteps(ioc::CommandBinder& binder) {
    binder.Bind<core::StartApp>()
        .To<StartProcessingSavesCommand>()
        .To<core::StartModulesCommand>()
        .To<WaitAndApplySaveCommand>()
        .To<TryUnblockSavesCommand>()
        .InSequence();
}

// A build in which no service stores anything: only the save steps of the start sequence.
struct NoSaveablesModule : core::ModuleInstaller, core::AutoInstalledModuleAttribute {
    std::string Name() const override { return "Test.NoSaveables"; }

  protected:
    void ExecuteAfterBind() override { BindSaveStartSteps(*CommandBinder); }
};

// Stands in for the game's modules: two persistent services and the save steps of the start sequence.
struct PersistenceModule : core::ModuleInstaller, core::AutoInstalledModuleAttribute {
    std::string Name() const override { return "Test.Persistence"; }
    struct Initializer : core::IModuleInitializer {
        // Resolving both services here creates the singletons even though no test has asked for
        // them yet, and the initializer keeps them alive.
        void Inject(ioc::Resolver& r) override {
            level = r.Get<LevelService>();
            wallet = r.Get<WalletService>();
        }
        void Prepare() override {}
        std::shared_ptr<LevelService> level;
        std::shared_ptr<WalletService> wallet;
    };
    std::shared_ptr<core::IModuleInitializer> LogicInitializer() override {
        return std::make_shared<Initializer>();
    }

  protected:
    void ExecuteAfterBind() override {
        InjectionBinder->Bind<LevelService>().AsSingleton();
        InjectionBinder->Bind<WalletService>().AsSingleton();
        BindSaveStartSteps(*CommandBinder);
    }
};

class SavesModuleTest : public testing_support::AppTest {
  protected:
    // Writes the settings the application will read, then builds a packer from the same key and
    // salt. That shared material lets a test prepare a file for the application and decode what it
    // wrote.
    void SetUp() override {
        AppTest::SetUp();
        // With a minimum of 9, a header of version 10 is accepted and one of version 8 is too old.
        WriteJson("Settings/SerializationVersion.json", {{"currentVersion", 10}, {"minimumVersion", 9}});
        WriteJson("Settings/SaveKeyMaterial.json",
                  {{"keyData", std::string(64, '3')}, {"salt", std::string(16, '7')}});
        // Must follow the write above, so that the versions come from this test's asset and not
        // from what an earlier test left in the shared state.
        rumpus::saves::Serialization::ResetToAsset();
        // The lookup finds nothing, so variables set in the process can not change the packer's
        // key. The digits give 32 bytes of 0x33 and 8 bytes of 0x77.
        packer_ = std::make_shared<SavePacker>(
            SaveKeyMaterial::Resolve(Json{{"keyData", std::string(64, '3')}, {"salt", std::string(16, '7')}},
                                     [](const char*) { return std::nullopt; }));
    }
    void TearDown() override {
        AppTest::TearDown();
        // The version state outlives the fixture, so it is reset for the next test.
        rumpus::saves::Serialization::ResetToAsset();
    }

    // Starts the application with the real saves installer and one test module, PersistenceModule
    // unless another is named. It also sets root_, which Get dereferences, so a test has to call
    // Start before Get, SaveAndWait or RunUntilWritten.
    template <class Module = PersistenceModule>
    core::AppRoot& Start() {
        auto& root = StartApp([] {
            return std::vector<core::ModuleEntry>{core::ModuleEntry::Of<SavesInstaller>("SavesInstaller"),
                                                  core::ModuleEntry::Of<Module>("TestModule")};
        });
        root_ = &root;
        return root;
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return Injector(*root_).GetInstance<T>();
    }
    fs::path SaveFile() const { return data_ / "save.dat"; }
    void StoreSave(const Json& document, const fs::path& where) {
        saves_test::WriteBytes(where, packer_->Pack(document));
    }
    Json StoredDocument(const fs::path& where) const {
        return packer_->UnpackEncrypted(saves_test::ReadBytes(where));
    }
    // Requests a save and runs until the write landed (the writer has its own thread).
    void SaveAndWait() {
        Get<SaveRequested>()->Dispatch();
        RunUntilWritten();
        ASSERT_EQ(Get<SaveWriter>()->PendingCount(), 0u);
        ASSERT_TRUE(fs::exists(SaveFile()));
    }

    // The frame comes first because the scheduler makes the save only at its end. Flushing before
    // that would find nothing to wait for, and the file would be read too early.
    void RunUntilWritten() {
        Frames(1);
        Get<SaveWriter>()->Flush();
    }
    // Version 10 is the current one; a test passes a lower number to get a save that is too old.
    static Json Header(int version = 10) {
        return {{"saveDate", {{"$date", "2024-01-01T00:00:00.000Z"}}}, {"serializationVersion", version}};
    }

    std::shared_ptr<SavePacker> packer_;
    core::AppRoot* root_ = nullptr;
};

TEST_F(SavesModuleTest, AFirstStartUsesFirstStartStatesAndAFramesRequestsMakeOneSave) {
    Start();
    EXPECT_EQ(Get<LevelService>()->level, kInitialLevel);
    EXPECT_EQ(Get<WalletService>()->bucks, 50);
    int ready = 0;
    ioc::ScopedConnection counting = Get<SaveReady>()->AddListener([&](SaveDataPtr) { ++ready; });
    Get<LevelService>()->level = 3;
    // This request and the one SaveAndWait dispatches fall into the same frame, which is why a
    // single SaveReady is expected below.
    Get<LevelService>()->ScheduleSave();
    SaveAndWait();
    EXPECT_EQ(ready, 1);
    const Json stored = StoredDocument(SaveFile());
    EXPECT_EQ(stored["LevelSave"]["Level"], 3);
    EXPECT_EQ(stored["Wallet"]["accounts"][0]["amount"], 50.0);
    EXPECT_EQ(stored["header"]["serializationVersion"], 10);
}

TEST_F(SavesModuleTest, AStoredSaveIsAppliedAndAServiceNewerThanTheSaveStartsFresh) {
    // The file leaves out LevelSave, which a service wants, and holds Vips, which no service here
    // claims. One start thus covers both mismatches between a save and the build that reads it.
    StoreSave({{"header", Header()},
               {"Wallet", {{"accounts", {{{"currency", "Bucks"}, {"amount", 900.0}, {"spent", 1.0}}}}}},
               {"Vips", {{"VipsData", Json::array()}}}},
              SaveFile());
    Start();
    EXPECT_EQ(Get<WalletService>()->bucks, 900);
    EXPECT_EQ(Get<LevelService>()->level, kInitialLevel) << "no LevelSave in the file: first-start state";
    SaveAndWait();
    const Json stored = StoredDocument(SaveFile());
    EXPECT_EQ(stored.value("Vips", Json()), (Json{{"VipsData", Json::array()}}))
        << "a component no service uses is kept as read";
    EXPECT_EQ(stored["LevelSave"]["Level"], kInitialLevel);
    // A component missing from the save or unclaimed by the build is no fault, so no copy is set
    // aside.
    EXPECT_FALSE(fs::exists(data_ / "save.dat.bad"));
}

// The committed version-10 save (1500 Bucks, level 17) through a build in which no service claims
// any of its nine components: two saves later, the file and its backup still hold all of them.
TEST_F(SavesModuleTest, ComponentsThatNoServiceClaimsAreWrittenBackAsTheyWereRead) {
    std::ifstream in(testing_support::TestsDir() / "game" / "saves" / "fixtures" / "save_v10.json");
    const Json fixture = Json::parse(in);
    StoreSave(fixture, SaveFile());
    Start<NoSaveablesModule>();
    SaveAndWait();
    // The second save turns the first one into the backup. After a single save, .bak would still
    // be the file the test itself stored, and checking it would prove nothing about the writer.
    SaveAndWait();
    for (const fs::path& file : {SaveFile(), fs::path(SaveFile().string() + ".bak")}) {
        SCOPED_TRACE(file.filename().string());
        const Json stored = StoredDocument(file);
        // Equal sizes rule out extra components, which the loop below would miss because it walks
        // only the fixture's names.
        EXPECT_EQ(stored.size(), fixture.size());
        for (const auto& [name, value] : fixture.items()) {
            // The header describes the save itself and is no component, so it is not expected to
            // come back unchanged.
            if (name != "header") {
                EXPECT_EQ(stored.value(name, Json()), value) << name;
            }
        }
        // The loop compares against the fixture and would also pass if the fixture had lost its
        // contents; these fixed numbers would not. A missing path yields null and fails the
        // comparison instead of throwing.
        EXPECT_EQ(stored.value("/Wallet/accounts/0/amount"_json_pointer, Json()), 1500.0);
        EXPECT_EQ(stored.value("/LevelSave/Level"_json_pointer, Json()), 17);
    }
}

TEST_F(SavesModuleTest, AServiceThatFailsToLoadDoesNotCostTheOthersOrTheFile) {
    // Level -7 makes LevelService throw, while the wallet data is good. The level expected
    // afterwards is 1: neither the rejected -7 nor the constructed -100, so the failing service
    // was really given its first-start state.
    StoreSave({{"header", Header()},
               {"LevelSave", {{"Level", -7}}},
               {"Wallet", {{"accounts", {{{"currency", "Bucks"}, {"amount", 900.0}}}}}}},
              SaveFile());
    // Taken before the start, because the save at the end of the test replaces this file.
    const auto original = saves_test::ReadBytes(SaveFile());
    Start();
    EXPECT_EQ(Get<WalletService>()->bucks, 900) << "the other services are applied";
    EXPECT_EQ(Get<LevelService>()->level, kInitialLevel)
        << "the failing one starts from its first-start state";
    EXPECT_TRUE(log_->Contains("Critical error occured during save applying"));
    EXPECT_TRUE(log_->Contains("Error during deserializing: a negative level"));
    EXPECT_FALSE(Get<SaveScheduler>()->IsBlocked()) << "the start sequence went on";
    SaveAndWait();
    EXPECT_EQ(saves_test::ReadBytes(data_ / "save.dat.bad"), original)
        << "the unapplied file is kept before the overwrite";
    EXPECT_EQ(StoredDocument(SaveFile())["Wallet"]["accounts"][0]["amount"], 900.0);
}

TEST_F(SavesModuleTest, ADamagedFileFallsBackToTheBackupAndIsSetAside) {
    const std::vector<uint8_t> garbage(333, 0x42);
    saves_test::WriteBytes(SaveFile(), garbage);
    // The backup is packed with the right key and holds level 12, a number that neither a first
    // start (1) nor an untouched service (-100) would show.
    StoreSave({{"header", Header()}, {"LevelSave", {{"Level", 12}}}}, data_ / "save.dat.bak");
    Start();
    EXPECT_EQ(Get<LevelService>()->level, 12);
    EXPECT_EQ(log_->Count("loaded the previous save from its backup"), 1);
    SaveAndWait();
    EXPECT_EQ(saves_test::ReadBytes(data_ / "save.dat.bad"), garbage);
    // A write normally turns the previous file into .bak. Here the previous file is the damaged
    // one, and if it had taken the backup's place, this decode would fail.
    EXPECT_EQ(StoredDocument(data_ / "save.dat.bak")["LevelSave"]["Level"], 12) << "the good backup stays";
    EXPECT_EQ(StoredDocument(SaveFile())["LevelSave"]["Level"], 12);
}

TEST_F(SavesModuleTest, OldAndUnreadableSavesStartFromDefaults) {
    // The file decodes well, but its version 8 is below the minimum of 9, so the stored level 30
    // must not show up and the service starts at 1.
    StoreSave({{"header", Header(8)}, {"LevelSave", {{"Level", 30}}}}, SaveFile());
    Start();
    EXPECT_EQ(Get<LevelService>()->level, kInitialLevel);
    EXPECT_TRUE(log_->Contains("Using <color=yellow>DropOlderSavesConverter</color>"));
}

TEST_F(SavesModuleTest, AtExitASaveStillBeingPackedIsWritten) {
    Start();
    Get<LevelService>()->level = 9;
    Get<SaveRequested>()->Dispatch();
    Frames(1);  // the frame ends: the save goes to the pool
    // The root goes away with the engine, so the pointer is cleared first and can not be left
    // dangling.
    root_ = nullptr;
    // There is no Flush before this, so the test does not wait for the write itself: shutting down
    // has to finish whatever is still under way before the file is read below.
    engine_.reset();  // the process ends before another frame runs
    EXPECT_EQ(StoredDocument(SaveFile())["LevelSave"]["Level"], 9);
}

TEST_F(SavesModuleTest, TheDebugPageShowsResetsAndSaves) {
    StoreSave({{"header", Header()}, {"LevelSave", {{"Level", 44}}}}, SaveFile());
    Start();
    const auto& views = engine::debug::DebugViews::All();
    EXPECT_TRUE(std::any_of(views.begin(), views.end(), [](const auto& v) { return v.name == "Saves"; }));
    auto page = Get<SaveDebugView>();
    const Json shown = Json::parse(page->CurrentSaveJson());
    EXPECT_EQ(shown["LevelSave"]["Level"], 44);
    EXPECT_TRUE(shown["header"]["saveDate"]["$date"].is_string()) << "dates as text for people";
    // No SaveRequested is dispatched after this call, so the write found below comes from the
    // reset itself. It puts the services back to their first-start state and has that state saved,
    // which moves the file with level 44 to .bak.
    page->ResetSave();
    EXPECT_EQ(Get<LevelService>()->level, kInitialLevel);
    RunUntilWritten();
    EXPECT_EQ(StoredDocument(SaveFile())["LevelSave"]["Level"], kInitialLevel);
    EXPECT_EQ(StoredDocument(data_ / "save.dat.bak")["LevelSave"]["Level"], 44)
        << "the reset save stays as the backup";
}

TEST_F(SavesModuleTest, InstallationChecksTheVersionAssetAndTheKeyMaterial) {
    // SetUp has already written this asset, so the file is removed and the resource cache emptied;
    // a cached copy would hide the loss.
    fs::remove(content_ / "Settings/SerializationVersion.json");
    engine::Resources::ClearCache();
    ::setenv("RUMPUS_SAVE_SALT", "not hex", 1);
    // The settings file holds a valid salt, but the variable takes precedence and spoils it. The
    // variable is removed straight after the start, since it belongs to the whole process and
    // would reach later tests.
    Start();
    ::unsetenv("RUMPUS_SAVE_SALT");
    // Both messages are expected from one start, so the first failed check must not keep the
    // second from running.
    EXPECT_FALSE(root_->Context()->VerificationPassed());
    EXPECT_TRUE(
        log_->Contains("Please, add SerializationVersion asset to Resources/Settings via Create menu"));
    EXPECT_TRUE(log_->Contains("RUMPUS_SAVE_SALT must be 16 hexadecimal digits"));
}

}  // namespace
