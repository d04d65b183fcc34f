/*
 * Starts the app with made-up modules and compares the global journal, where they note their bind,
 * prepare and page steps, with the expected order. TestModule is set up through its fields to fail
 * at a chosen step; Catalog turns such modules into entries and adds an unmarked, a types-only and
 * a flow module. The flow module binds the start sequence, whose last command writes "after
 * modules", so that entry shows that the sequence ran to its end. The remaining checks read the
 * log and the exit code.
 */
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "game/core/framework/module_discovery.h"
#include "game/core/framework/start_app.h"
#include "game/core/framework/start_modules_command.h"
#include "support/app_fixture.h"

namespace {

using namespace rumpus::core;

// What the test modules did, in order.
std::vector<std::string> journal;

// NonStandard stands for a thrown value that does not derive from std::exception, which a handler
// for std::exception alone would let through.
enum class Throws { Nothing, Standard, NonStandard };
void Raise(Throws kind, const std::string& what) {
    if (kind == Throws::Standard) throw std::runtime_error(what);
    if (kind == Throws::NonStandard) throw 7;
}

// The fields are set by a test before the module goes into a catalog; the overrides below only
// read them. A step writes its journal entry before it throws, so a failing step still shows up as
// reached. The verifier step is the exception and writes none.
struct TestModule : ModuleInstaller, AutoInstalledModuleAttribute {
    std::string name = "Test";
    Priority priority = Priority::Simple;
    BuildType build = BuildType::Any;
    std::vector<ModuleVerificationResult> results = {ModuleVerificationResult::Verified()};
    Throws bindThrows = Throws::Nothing;
    Throws verifyThrows = Throws::Nothing;
    bool throwOnPrepare = false;
    bool hasInitializer = true;
    bool hasPage = false;
    Throws pageThrows = Throws::Nothing;

    std::string Name() const override { return name; }
    Priority GetPriority() const override { return priority; }
    BuildType SupportedBuildType() const override { return build; }

    // Holds its own copies of the name and the failure flag, so it does not refer back to the
    // module that made it.
    struct Initializer : IModuleInitializer {
        std::string name;
        bool fail = false;
        void Prepare() override {
            journal.push_back("prepare " + name);
            if (fail) throw std::runtime_error(name + " cannot start");
        }
    };
    std::shared_ptr<IModuleInitializer> LogicInitializer() override {
        if (!hasInitializer) return nullptr;
        auto i = std::make_shared<Initializer>();
        i->name = name;
        i->fail = throwOnPrepare;
        return i;
    }

    struct Page {
        void Draw() {}
    };
    void DebugViews(ioc::Resolver&, DebugPages& pages) override {
        if (!hasPage) return;
        // The order matters for the broken-page test: the journal entry comes first, then the
        // possible throw, and only then is the page added. A page that breaks is therefore in the
        // journal but not among the views.
        journal.push_back("pages " + name);
        Raise(pageThrows, name + " page broke");
        pages.Add(name, std::make_shared<Page>());
    }

  protected:
    std::vector<ModuleVerificationResult> FindModuleErrors() override {
        // Throws in place of returning results, so a module set up this way reports nothing from
        // its results field.
        Raise(verifyThrows, name + " cannot check itself");
        return results;
    }
    void ExecuteAfterBind() override {
        journal.push_back("bind " + name);
        Raise(bindThrows, name + " binding broke");
    }
};

class StartLaterCommand : public ioc::Command {
  public:
    void Execute() override { journal.push_back("after modules"); }
};

// Its binding step writes no journal entry, so Flow is expected in the lists of active modules but
// not in the journal. It keeps the default priority, which places it between the High and the Low
// modules.
struct FlowModule : ModuleInstaller, AutoInstalledModuleAttribute {
    std::string Name() const override { return "Flow"; }

  protected:
    void ExecuteAfterBind() override {
        CommandBinder->Bind<rumpus::core::StartApp>()
            .To<StartModulesCommand>()
            .To<StartLaterCommand>()
            .InSequence();
    }
};

// Lacks AutoInstalledModuleAttribute, and so must not appear in the discovered modules even though
// each catalog contains it.
struct UnmarkedModule : ModuleInstaller {
    std::string Name() const override { return "Unmarked"; }
};

// Owns types only: were it installed, the journal would show it.
struct TypesModule : TypesOnlyModule {
    std::string Name() const override { return "Types"; }

  protected:
    void ExecuteAfterBind() override { journal.push_back("bind Types"); }
};

std::vector<ModuleEntry> Catalog(std::vector<TestModule> modules, bool withFlow = true) {
    std::vector<ModuleEntry> entries;
    for (auto& m : modules) {
        // The factory holds its own copy of the module and copies it again on every call, so each
        // installer starts with the fields as the test set them. The copy is a plain TestModule; a
        // type derived from it would lose its overrides here.
        entries.push_back({m.name, true, false, [m] {
                               return std::unique_ptr<IModuleInstaller>(std::make_unique<TestModule>(m));
                           }});
    }
    entries.push_back(ModuleEntry::Of<UnmarkedModule>("UnmarkedModule"));
    entries.push_back(ModuleEntry::Of<TypesModule>("TypesModule"));
    if (withFlow) entries.push_back(ModuleEntry::Of<FlowModule>("FlowModule"));
    return entries;
}

TestModule Module(std::string name, Priority p = Priority::Simple) {
    TestModule m;
    m.name = std::move(name);
    m.priority = p;
    return m;
}

class ModuleFrameworkTest : public testing_support::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        // The journal is global and would otherwise still hold the entries of the test before.
        journal.clear();
    }
};

TEST_F(ModuleFrameworkTest, ModulesAreOrderedByPriorityStablyAndFilteredByBuildAndMarker) {
    auto debugOnly = Module("DebugOnly");
    debugOnly.build = BuildType::Debug;
    // Braces with auto make a std::initializer_list, and copying it into the lambda below does not
    // copy its elements. The lambda may therefore be called only while this variable exists.
    auto modules = {
        Module("LowA", Priority::Low), Module("HighA", Priority::High), debugOnly,
        Module("LowB", Priority::Low), Module("HighB", Priority::High), Module("Core", Priority::Highest)};
    StartApp([=] { return Catalog(modules); });
    EXPECT_EQ(
        log_->Count(
            "<color=green>Active modules ordered by priority: Core, HighA, HighB, Flow, LowA, LowB</color>"),
        1);
    // All modules are bound before the first is prepared, and both rounds follow the same order.
    // HighA stays before HighB and LowA before LowB, as in the catalog, since equal priorities
    // keep their places. DebugOnly is in neither round.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bind Core", "bind HighA", "bind HighB", "bind LowA", "bind LowB",
                                        "prepare Core", "prepare HighA", "prepare HighB", "prepare LowA",
                                        "prepare LowB", "after modules"}));
}

TEST_F(ModuleFrameworkTest, TheRegistrationHooksAlsoReachTheTypesOnlyModulesInPriorityOrder) {
    const auto names = [](const std::vector<std::shared_ptr<IModuleInstaller>>& installers) {
        std::vector<std::string> out;
        for (const auto& installer : installers) out.push_back(installer->Name());
        return out;
    };
    const auto catalog = Catalog(
        {Module("LowA", Priority::Low), Module("Core", Priority::Highest), Module("LowB", Priority::Low)});
    // The same catalog gives two lists that differ only in Types: it is left out of the modules to
    // install but included among the owners of types. Unmarked is in neither.
    EXPECT_EQ(names(DiscoverInstallers(catalog, BuildType::Release)),
              (std::vector<std::string>{"Core", "Flow", "LowA", "LowB"}));
    EXPECT_EQ(names(DiscoverTypeOwners(catalog, BuildType::Release)),
              (std::vector<std::string>{"Core", "Flow", "LowA", "LowB", "Types"}));
}

TEST_F(ModuleFrameworkTest, AnyVerificationErrorStopsTheInstallationOfAll) {
    auto two = Module("Two");
    // The good result next to the errors must not cancel them, and each text is to be logged
    // separately.
    two.results = {ModuleVerificationResult::HasErrors({"first", "second"}),
                   ModuleVerificationResult::Verified()};
    auto one = Module("One");
    one.results = {ModuleVerificationResult::HasError("third")};
    auto silent = Module("Silent");
    silent.results = {ModuleVerificationResult{false, std::nullopt}};  // unverified without texts still fails
    auto thrower = Module("Thrower");
    thrower.verifyThrows = Throws::Standard;
    auto odd = Module("Odd");
    odd.verifyThrows = Throws::NonStandard;
    // Fine has no errors of its own, yet it is not bound either, because one failed verification
    // holds back the whole catalog. The faulty modules are all reported in the same run, not just
    // the first.
    auto& root = StartApp([=] { return Catalog({Module("Fine"), two, one, silent, thrower, odd}); });
    EXPECT_TRUE(journal.empty()) << "no module is bound";
    EXPECT_EQ(log_->Count("<color=red>Some modules wasn't set up correctly, please read next messages and "
                          "fix them:</color>"),
              1);
    for (const char* text :
         {"<color=red>first</color>", "<color=red>second</color>", "<color=red>third</color>",
          "<color=red>Thrower verifier threw: Thrower cannot check itself</color>",
          "<color=red>Odd verifier threw: an exception that is not a std::exception</color>"})
        EXPECT_EQ(log_->Count(text), 1) << text;
    EXPECT_EQ(log_->Count("Silent: verification failed without an error text"), 1);
    // The name is qualified because, inside the fixture, plain StartApp means the method that
    // starts the app.
    EXPECT_FALSE(Injector(root).IsBound<rumpus::core::StartApp>());
    EXPECT_EQ(log_->Count("No binding"), 0) << "the cause is not hidden behind a missing-binding error";
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 1);
}

TEST_F(ModuleFrameworkTest, AThrowingBindingStepIsReportedAndTheOthersAreStillInstalled) {
    auto broken = Module("Broken");
    broken.bindThrows = Throws::Standard;
    auto strange = Module("Strange");
    strange.bindThrows = Throws::NonStandard;
    StartApp([=] { return Catalog({Module("Before"), broken, strange, Module("After")}); });
    EXPECT_EQ(log_->Count("Error installing Broken module. Exception details:\r\nBroken binding broke"), 1);
    EXPECT_EQ(log_->Count("Error installing Strange module. Exception details:\r\nan exception that is not a "
                          "std::exception"),
              1);
    // Both failing modules have a bind entry, written before the throw, but no prepare entry. The
    // sequence still reaches its last command, so a failed binding costs only its own module.
    EXPECT_EQ(journal, (std::vector<std::string>{"bind Before", "bind Broken", "bind Strange", "bind After",
                                                 "prepare Before", "prepare After", "after modules"}))
        << "a module whose binding failed is not started";
}

TEST_F(ModuleFrameworkTest, AThrowingPrepareStopsTheLaterModulesAndTheSequence) {
    auto failing = Module("Failing");
    failing.throwOnPrepare = true;
    StartApp([=] { return Catalog({Module("First"), failing, Module("Never")}); });
    // Never is bound, as binding was finished before the first Prepare ran, but it is not
    // prepared. The missing "after modules" shows that the commands after the module start were
    // not run.
    EXPECT_EQ(journal, (std::vector<std::string>{"bind First", "bind Failing", "bind Never", "prepare First",
                                                 "prepare Failing"}));
    EXPECT_EQ(log_->Count("<color=red>Error occured while starting game modules :( See the next error log "
                          "for details</color>"),
              1);
    EXPECT_EQ(log_->Count("Failing cannot start"), 1);
    EXPECT_EQ(engine::Application::ExitCode(), 1);
}

TEST_F(ModuleFrameworkTest, DebugPagesAreMadeOnceTheModulesStartedInModuleOrder) {
    auto withPage = [](std::string name, Priority p = Priority::Simple) {
        auto m = Module(std::move(name), p);
        m.hasPage = true;
        return m;
    };
    auto broken = withPage("Broken");
    broken.pageThrows = Throws::Standard;
    // Differs from Broken in where it fails: Unbound fails while binding and so gets neither a
    // prepare nor a pages entry, whereas Broken is prepared normally and fails only when its pages
    // are made.
    auto unbound = withPage("Unbound");
    unbound.bindThrows = Throws::Standard;
    StartApp([=] {
        return Catalog({withPage("Late", Priority::Low), broken, unbound, withPage("Early", Priority::High)});
    });
    // Pages are asked for after the last Prepare and before the next command of the sequence. Late
    // stands first in the catalog but comes last in each round because of its low priority.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bind Early", "bind Broken", "bind Unbound", "bind Late",
                                        "prepare Early", "prepare Broken", "prepare Late", "pages Early",
                                        "pages Broken", "pages Late", "after modules"}))
        << "no pages for a module that did not install";
    EXPECT_EQ(log_->Count("The debug pages of Broken are left out: Broken page broke"), 1);
    std::vector<std::string> shown;
    for (const auto& view : engine::debug::DebugViews::All()) shown.push_back(view.name);
    // Broken was asked for its page but threw before adding it; the pages of the other modules are
    // kept.
    EXPECT_EQ(shown, (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(ModuleFrameworkTest, NullPartsOfAnInstallerAreReportedByName) {
    struct NoInstaller : ModuleInstaller, AutoInstalledModuleAttribute {
        std::string Name() const override { return "Hollow"; }
        IContextInstaller* ContextInstaller() override { return nullptr; }
    };
    // Goes into the catalog through ModuleEntry::Of, because passing it to Catalog() would copy
    // only its TestModule part and bring the verifier back.
    struct NoVerifier : TestModule {
        NoVerifier() { name = "Unchecked"; }
        IModuleVerifier* Verifier() override { return nullptr; }
    };
    StartApp([] {
        auto c = Catalog({});
        c.insert(c.begin(), ModuleEntry::Of<NoInstaller>("NoInstaller"));
        // Inserted at the front after NoInstaller, so the module without a verifier is the first
        // entry.
        c.insert(c.begin(), ModuleEntry::Of<NoVerifier>("NoVerifier"));
        return c;
    });
    EXPECT_EQ(log_->Count("Error installing Hollow module. Exception details:\r\nContext installer in Hollow "
                          "is null, not installing"),
              1);
    EXPECT_EQ(log_->Count("Module Unchecked has no verifier: its set-up is not checked"), 1);
    // The two null parts are treated differently: without a context installer the module is not
    // installed, without a verifier it is only reported. Neither keeps the sequence from
    // finishing.
    EXPECT_EQ(journal, (std::vector<std::string>{"bind Unchecked", "prepare Unchecked", "after modules"}))
        << "an unchecked module is still installed";
}

TEST_F(ModuleFrameworkTest, ASecondRootDoesNotStartAgain) {
    StartApp([] { return Catalog({Module("Only")}); });
    engine::GameObject::Create("AnotherRoot").AddComponent<AppRoot>();
    // Gives the new root one frame in which to start, so the count below would show a second
    // installation if there were one.
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "bind Only"), 1);
    EXPECT_EQ(log_->Count("A second AppRoot"), 1);
}

}  // namespace
