/*
 * Runs SaveFileStore and LocalSaveWorker on real files and checks what the next start would read
 * from the folder they leave. Levels stand for saves: a test puts a known level in the file or its
 * backup, writes another one, and ReadLevelAtStartUp tells which of them is loaded.
 * FaultInjectingFileSystem records the calls of a write and can crash or fail at a chosen call
 * number, so a clean run first gives the number of calls and a loop then stops at each of them.
 * Later tests cover damaged files, the .bad copy and the log.
 */
#include <sys/stat.h>

#include <functional>

#include "fault_injecting_file_system.h"
#include "saves_test_support.h"

namespace {

using namespace saves_test;
namespace fs = std::filesystem;

// The value tells which write a file came from: kPrevious - 1 (0) is an older backup, and kNew + 1
// (3) is a write made after the one under test.
constexpr int32_t kPrevious = 1;
constexpr int32_t kNew = 2;

class SaveFileStoreTest : public SavesTest {
  protected:
    // 777 bytes is 48 blocks of 16 and 9 over, so this can not be a vector followed by whole
    // cipher blocks. The content is fixed, so a test can find the same bytes again in the .bad
    // file.
    std::vector<uint8_t> Garbage() const { return std::vector<uint8_t>(777, 0x5A); }

    // Sets the folder up as a scenario describes; returns whether the new write should set aside.
    void Arrange(const std::string& scenario, SaveFileStore& store) {
        // One test calls this many times in the same folder, so leftovers of the round before,
        // such as a .tmp from a simulated crash, have to go first. Removing a file that is not
        // there is no error.
        for (const char* suffix : {"", ".bak", ".tmp", ".bad"}) fs::remove(SaveFile().string() + suffix);
        const fs::path backup = store.BackupFile();
        if (scenario == "file only") {
            WriteBytes(SaveFile(), PackLevel(kPrevious));
        } else if (scenario == "file and older backup") {
            WriteBytes(SaveFile(), PackLevel(kPrevious));
            WriteBytes(backup, PackLevel(kPrevious - 1));
        } else if (scenario == "backup only, left by an earlier crash") {
            WriteBytes(backup, PackLevel(kPrevious));
        } else if (scenario == "damaged file, good backup") {
            WriteBytes(SaveFile(), Garbage());
            WriteBytes(backup, PackLevel(kPrevious));
            // The request is kept in the store, not in the folder, so it must be made on the same
            // store object that does the write.
            store.MoveDamagedFileAsideBeforeNextWrite();
        } else if (scenario == "file that could not be applied") {
            WriteBytes(SaveFile(), PackLevel(kPrevious));
            store.CopyAsideBeforeNextWrite(std::make_shared<const Bytes>(PackLevel(kPrevious)));
        } else {
            // FAIL returns from this function alone, which is why it has to return void; the
            // calling test goes on with an empty folder and a recorded failure.
            FAIL() << scenario;
        }
    }

    // These must match the strings in Arrange. Each scenario leaves kPrevious readable in the file
    // or in the backup, which is what lets the crash test accept that level after a crash at any
    // call.
    const std::vector<std::string> scenarios_ = {
        "file only", "file and older backup", "backup only, left by an earlier crash",
        "damaged file, good backup", "file that could not be applied"};
};

TEST_F(SaveFileStoreTest, AWriteKeepsThePreviousSaveAsTheBackup) {
    auto counting = std::make_shared<FaultInjectingFileSystem>();
    SaveFileStore store(SaveFile(), counting);
    WriteBytes(SaveFile(), PackLevel(kPrevious));
    store.Write(PackLevel(kNew));
    EXPECT_EQ(ReadLevelAtStartUp(), kNew);
    EXPECT_EQ(pipeline_->Decode(ReadBytes(store.BackupFile()))->Get<LevelSave>().level, kPrevious);
    EXPECT_FALSE(fs::exists(store.TempFile()));
    // The order is the guarantee. The new bytes are complete and synced under the .tmp name before
    // anything is renamed, so save.dat does not get half-written content. Between the two renames
    // there is no save.dat, and the backup is what a start finds. The directory sync comes last
    // because it makes the renames themselves durable.
    EXPECT_EQ(counting->Calls(),
              (std::vector<std::string>{"create save.dat.tmp", "write save.dat.tmp", "fsync save.dat.tmp",
                                        "close save.dat.tmp", "rename save.dat -> save.dat.bak",
                                        "rename save.dat.tmp -> save.dat", "fsync directory"}));
}

// A crash after any call of the write sequence, in any starting state, leaves a folder from which
// the next start reads either the new save or the previous one, and the next write works.
TEST_F(SaveFileStoreTest, ACrashAtAnyStepLosesNeitherSave) {
    for (const auto& scenario : scenarios_) {
        int calls = 0;
        {
            auto counting = std::make_shared<FaultInjectingFileSystem>();
            SaveFileStore store(SaveFile(), counting);
            Arrange(scenario, store);
            store.Write(PackLevel(kNew));
            // Taken from a clean run of the same scenario, so the loop below reaches the last call
            // even if the write sequence gets longer or differs between scenarios.
            calls = static_cast<int>(counting->Calls().size());
            EXPECT_EQ(ReadLevelAtStartUp(), kNew) << scenario;
        }
        for (int stop = 0; stop < calls; ++stop) {
            SCOPED_TRACE(scenario + ", stopped at call " + std::to_string(stop));
            auto crashing = std::make_shared<FaultInjectingFileSystem>(stop);
            // A new store for each stop, made before Arrange, because Arrange may leave a
            // set-aside request in it.
            SaveFileStore store(SaveFile(), crashing);
            Arrange(scenario, store);
            EXPECT_THROW(store.Write(PackLevel(kNew)), SimulatedCrash);
            const auto level = ReadLevelAtStartUp();
            // An empty result equals neither level, so a folder from which nothing is read fails
            // here too.
            EXPECT_TRUE(level == kPrevious || level == kNew) << (level ? std::to_string(*level) : "nothing");

            // Stands for the game after a restart: it uses the default file system, has none of
            // the crashed store's requests and must cope with whatever files the crash left
            // behind.
            SaveFileStore restarted(SaveFile());
            restarted.Write(PackLevel(kNew + 1));
            EXPECT_EQ(ReadLevelAtStartUp(), kNew + 1);
        }
    }
}

TEST_F(SaveFileStoreTest, AFailedCallReportsFailureAndKeepsThePreviousFile) {
    int calls = 0;
    {
        auto counting = std::make_shared<FaultInjectingFileSystem>();
        SaveFileStore store(SaveFile(), counting);
        WriteBytes(SaveFile(), PackLevel(kPrevious));
        store.Write(PackLevel(kNew));
        calls = static_cast<int>(counting->Calls().size());
    }
    for (int failing = 0; failing < calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        // Without this, a backup from the round before could stand in for a lost file and hide the
        // loss.
        fs::remove(SaveFile().string() + ".bak");
        WriteBytes(SaveFile(), PackLevel(kPrevious));
        auto faulty =
            std::make_shared<FaultInjectingFileSystem>(failing, FaultInjectingFileSystem::Mode::Fail);
        LocalSaveWorker worker(std::make_shared<SaveFileStore>(SaveFile(), faulty));
        log_->Clear();
        // The worker has to turn the failed call into false and a log line; an exception getting
        // out would fail the test as well.
        EXPECT_FALSE(worker.Write(PackLevel(kNew), {}));
        EXPECT_TRUE(log_->Contains("Can not write the save")) << faulty->Calls().back();
        const bool renamedIntoPlace = failing == calls - 1;  // only the directory sync failed
        // With seven calls, failing call 6 expects kNew and calls 0 to 5 expect kPrevious. Only
        // the level is compared, so after a failed second rename it may come from the file or from
        // the backup.
        EXPECT_EQ(ReadLevelAtStartUp(), renamedIntoPlace ? kNew : kPrevious) << faulty->Calls().back();
        // Calls 0 to 3 create, write, sync and close the .tmp. From call 4 on the renames begin,
        // and nothing is asked about the .tmp there.
        if (failing < 4) {
            EXPECT_FALSE(fs::exists(SaveFile().string() + ".tmp")) << "an unfinished .tmp is removed";
        }
    }
}

TEST_F(SaveFileStoreTest, UnreadableFilesFallBackToTheBackup) {
    const auto good = PackLevel(kNew);
    // The files fail at different depths: nothing to read, a save cut in half, bytes that are no
    // save at all, and a well-formed save whose key does not match.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
        {"zero length", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"garbage", Garbage()},
        {"other key", SavePacker(SaveKeyMaterial{std::vector<uint8_t>(32, 1), std::vector<uint8_t>(8, 1)})
                          .Pack(parser_->ToJson(LevelModel(kNew)))},
    };
    SaveFileStore store(SaveFile());
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        WriteBytes(SaveFile(), bytes);
        WriteBytes(store.BackupFile(), PackLevel(kPrevious));
        log_->Clear();
        // A new worker and store in each round, as at a real start, so no state from the previous
        // damaged file carries over.
        LocalSaveWorker worker(std::make_shared<SaveFileStore>(SaveFile()));
        const auto result = pipeline_->GetSaveModel(worker);
        ASSERT_TRUE(result.Model);
        EXPECT_EQ(result.Model->Get<LevelSave>().level, kPrevious);
        EXPECT_EQ(result.Source, SaveSource::Backup);
        EXPECT_TRUE(result.PrimaryRejected);
        EXPECT_EQ(log_->Count("loaded the previous save from its backup"), 1);
        EXPECT_EQ(log_->Count("Error while processing save by rumpus::saves::LocalSaveWorker"), 1);
    }
}

TEST_F(SaveFileStoreTest, MissingFilesAreAFreshStartAndTwoBadOnesAreCorrupted) {
    LocalSaveWorker worker(std::make_shared<SaveFileStore>(SaveFile()));
    // No files must give an empty result without errors, while two unreadable files must set
    // HasErrors; otherwise a player whose save is damaged would look like a new one.
    const auto nothing = pipeline_->GetSaveModel(worker);
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_FALSE(nothing.HasErrors);

    WriteBytes(SaveFile(), Garbage());
    WriteBytes(SaveFile().string() + ".bak", Garbage());
    const auto both = pipeline_->GetSaveModel(worker);
    EXPECT_TRUE(both.HasErrors);
    EXPECT_TRUE(both.PrimaryRejected);
    EXPECT_TRUE(log_->Contains("nor can its backup"));
}

TEST_F(SaveFileStoreTest, TheFirstWriteSetsTheUnusableSaveAside) {
    SaveFileStore damagedCase(SaveFile());
    WriteBytes(SaveFile(), Garbage());
    WriteBytes(damagedCase.BackupFile(), PackLevel(kPrevious));
    damagedCase.MoveDamagedFileAsideBeforeNextWrite();
    // With the damaged file moved to .bad there is nothing to rotate, so level 1 stays as the
    // backup. The second write then rotates normally and must leave .bad as it is.
    damagedCase.Write(PackLevel(kNew));
    EXPECT_EQ(ReadBytes(damagedCase.BadFile()), Garbage());
    EXPECT_EQ(pipeline_->Decode(ReadBytes(damagedCase.BackupFile()))->Get<LevelSave>().level, kPrevious)
        << "the good backup is not replaced by the damaged file";
    damagedCase.Write(PackLevel(kNew + 1));
    EXPECT_EQ(ReadBytes(damagedCase.BadFile()), Garbage()) << "set aside once only";

    SaveFileStore unappliedCase(SaveFile());
    // The check below compares bytes, and packing one model twice gives different bytes, so the
    // very buffer handed to the store is kept. The .bad file still holds the garbage from above,
    // which this copy has to replace.
    const auto unapplied = std::make_shared<const Bytes>(PackLevel(kPrevious));
    unappliedCase.CopyAsideBeforeNextWrite(unapplied);
    unappliedCase.Write(PackLevel(kNew));
    unappliedCase.Write(PackLevel(kNew + 1));
    EXPECT_EQ(ReadBytes(unappliedCase.BadFile()), *unapplied);
}

}  // namespace

namespace {

using namespace saves_test;

// The diagnostic copies can fail (here a directory stands where they go): every progress save
// still lands, the copy is given up after one logged attempt, and a damaged file still never
// rotates over the good backup.
TEST_F(SaveFileStoreTest, AFailedDiagnosticCopyNeverBlocksAProgressSave) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "unreadable file" : "save that could not be applied");
        for (const char* suffix : {"", ".bak", ".bad"}) fs::remove(SaveFile().string() + suffix);
        SaveFileStore store(SaveFile());
        fs::remove_all(store.BadFile().string() + ".tmp");
        // The copy is first written to this name, so a directory here makes it fail without
        // touching the progress save.
        fs::create_directories(store.BadFile().string() + ".tmp");
        if (damaged) {
            fs::create_directories(store.BadFile());  // the damaged file can not be moved there either
            WriteBytes(SaveFile(), Garbage());
            WriteBytes(store.BackupFile(), PackLevel(kPrevious));
            store.MoveDamagedFileAsideBeforeNextWrite();
        } else {
            WriteBytes(SaveFile(), PackLevel(kPrevious));
        }
        // In the damaged round this is a second request beside the move, which is why two log
        // lines are expected there and one in the other round.
        store.CopyAsideBeforeNextWrite(std::make_shared<const Bytes>(PackLevel(kPrevious)));
        log_->Clear();
        store.Write(PackLevel(kNew));
        EXPECT_EQ(ReadLevelAtStartUp(), kNew);
        // The two rounds get here differently: the readable file was rotated into the backup,
        // while in the damaged round the existing backup had to be left alone.
        EXPECT_EQ(pipeline_->Decode(ReadBytes(store.BackupFile()))->Get<LevelSave>().level, kPrevious)
            << "the previous good save is the backup";
        store.Write(PackLevel(kNew + 1));
        EXPECT_EQ(ReadLevelAtStartUp(), kNew + 1);
        EXPECT_EQ(log_->Count("is not kept for diagnosis"), damaged ? 2 : 1) << "one line per copy, once";
        // A failed request is dropped, not retried; a retry during the second write would also
        // have raised the count above.
        EXPECT_FALSE(store.HasPendingSetAside());
        fs::remove_all(store.BadFile());
        fs::remove_all(store.BadFile().string() + ".tmp");
    }
}

}  // namespace

namespace {

using namespace saves_test;

std::vector<uint8_t> DeepTextSave(int depth) {
    // The brackets are balanced, so the text is valid JSON at any depth (depth 2 gives [[]]) and
    // nesting is the one thing wrong with it.
    return ToUtf16Le(R"({"header":{"serializationVersion":10},"Deep":)" + std::string(depth, '[') +
                     std::string(depth, ']') + "}");
}

// Whatever stands where the save should be, the start reads it without hanging or crashing, and
// says in one line which file it was, why it was not used and what is used instead; the line
// never quotes the file's bytes, and mentions a backup only when there is one.
TEST_F(SaveFileStoreTest, AnUnusableSaveIsOneLineNamingTheFileTheCauseAndWhatIsUsed) {
    enum class Backup { None, Good, Damaged };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> makeFile;  // nothing: no file
        Backup backup;
        const char* cause;
        std::optional<int32_t> level;  // what the start reads: -1 corrupted, nothing empty
    };
    // The inner lambda holds its own copy of the bytes, because b is gone once the outer one
    // returns.
    const auto bytes = [](std::vector<uint8_t> b) { return [b](const fs::path& p) { WriteBytes(p, b); }; };
    // Cut off inside a string, so parsing fails just after a marker that is easy to look for in
    // the log.
    const std::vector<uint8_t> rawText = ToUtf16Le(R"({"header": "RAW-BYTES-OF-THE-FILE)");
    // Opening a FIFO for reading can block until a writer comes, and /dev/zero has no end, so the
    // kind of file has to be checked before its content is read. The last case is one byte over
    // the limit.
    const Case cases[] = {
        {"damaged text, no backup", bytes(rawText), Backup::None, "not JSON text", -1},
        {"damaged text, good backup", bytes(rawText), Backup::Good, "not JSON text", kPrevious},
        {"damaged text, damaged backup", bytes(rawText), Backup::Damaged, "not JSON text", -1},
        {"no file, damaged backup", nullptr, Backup::Damaged, "not JSON text", -1},
        {"text nested 200000 deep", bytes(DeepTextSave(200'000)), Backup::None, "nested deeper than", -1},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Backup::Good,
         "is not a regular file", kPrevious},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, Backup::None,
         "is not a regular file", -1},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, Backup::None,
         "is not a regular file", -1},
        {"larger than any save", bytes(std::vector<uint8_t>(ISaveFileSystem::kMaxFileBytes + 1, 'x')),
         Backup::Good, "more than a save can be", kPrevious},
    };
    SaveFileStore store(SaveFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a directory, a FIFO or a link; remove_all handles them
        // all and deletes a link without following it.
        for (const auto& path : {SaveFile(), store.BackupFile()}) fs::remove_all(path);
        if (c.makeFile) c.makeFile(SaveFile());
        if (c.backup == Backup::Good) WriteBytes(store.BackupFile(), PackLevel(kPrevious));
        if (c.backup == Backup::Damaged) WriteBytes(store.BackupFile(), rawText);
        log_->Clear();
        EXPECT_EQ(ReadLevelAtStartUp(), c.level);
        const auto entries = log_->Entries();
        EXPECT_EQ(entries.size(), 1u);
        if (entries.empty()) continue;
        const std::string& line = entries[0].message;
        // The main file is named even when it does not exist and the backup is the damaged one.
        EXPECT_NE(line.find("\"" + SaveFile().string() + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.cause), std::string::npos) << line;
        EXPECT_NE(line.find(c.level == -1 ? "starting from a new save"
                                          : "loaded the previous save from its backup"),
                  std::string::npos)
            << line;
        EXPECT_EQ(line.find("RAW-BYTES"), std::string::npos) << line;
        EXPECT_EQ(line.find("its backup") != std::string::npos, c.backup != Backup::None) << line;
    }
    fs::remove_all(SaveFile());
}

}  // namespace
