// What one save costs: what the main thread pays to request one (while the disk is busy), what
// the writer thread pays to pack and write it (against a bare durable write of the same bytes),
// and the encryption against the raw cipher throughput of the same library on the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "game/ads/ad_saves.h"
#include "game/levels/level_save.h"
#include "game/meta/rewards/rewards_save.h"
#include "game/meta/shop/part_saves.h"
#include "game/meta/vip/vip_save.h"
#include "game/meta/wallet/wallet_save.h"
#include "game/saves/bson_json.h"
#include "game/saves/encryption_helper.h"
#include "game/saves/save_file_store.h"
#include "game/saves/save_io.h"
#include "game/saves/save_packer.h"
#include "game/saves/save_parser.h"
#include "game/saves/save_writer.h"
#include "game/saves/serialization_version.h"

namespace {

using namespace rumpus::saves;
using namespace rumpus::ads;
using namespace rumpus::levels;
using namespace rumpus::meta;

SaveKeyMaterial BenchKey() { return {std::vector<uint8_t>(32, 0x11), std::vector<uint8_t>(8, 0x22)}; }

// Every component filled as a long-played save would be: 200 owned items across legs, hands and
// weapon skins, a full ad history, every reward and a few VIPs.
SaveModel RealisticSave() {
    Serialization::Override({10, 9});
    const UtcTime now = UtcNow();
    auto wallet = std::make_shared<WalletSave>();
    wallet->accounts = {{"Bucks", 123456.0, 98765.0}};
    auto level = std::make_shared<LevelSave>();
    level->level = 412;
    auto vips = std::make_shared<VipSave>();
    for (int i = 0; i < 5; ++i) vips->vipsData.push_back({"vip_outfit_" + std::to_string(i), 5, i});
    auto hands = std::make_shared<HandSaveData>();
    auto legs = std::make_shared<LegSaveData>();
    auto weapons = std::make_shared<WeaponPartSaveData>();
    for (int i = 0; i < 70; ++i) legs->unlockedPartItems.push_back("leg_item_" + std::to_string(i));
    for (int i = 0; i < 70; ++i) hands->unlockedPartItems.push_back("hand_skin_" + std::to_string(i));
    for (int i = 0; i < 60; ++i) weapons->unlockedPartItems.push_back("weapon_skin_" + std::to_string(i));
    legs->currentPartItemId = legs->unlockedPartItems.back();
    hands->currentPartItemId = hands->unlockedPartItems.back();
    weapons->currentPartItemIds = {{"Pistol", "weapon_skin_1"},
                                   {"Uzi", "weapon_skin_2"},
                                   {"Shotgun", "weapon_skin_3"},
                                   {"Any", "weapon_skin_1"}};
    auto rewards = std::make_shared<RewardsSaveData>();
    for (int i = 0; i < 40; ++i) rewards->rewards.push_back({i, i % 3 == 0, i < 30});
    auto ads = std::make_shared<AdDisableSaveData>();
    auto advertiser = std::make_shared<AdvertiserSaveData>();
    for (int i = 0; i < 30; ++i) {
        advertiser->watchedAdsInfo.push_back(
            {i % 2 ? "LevelCompleted" : "Shop", now - std::chrono::minutes(i), "Watched"});
    }
    auto interstitial = std::make_shared<InterstitialSaveData>();
    return SaveModel{SerializationHeader(now),
                     {wallet, level, vips, hands, legs, weapons, rewards, ads, advertiser, interstitial},
                     nullptr};
}

// The worker-thread part of a save: model -> JSON -> BSON -> AES.
void SavePackAndEncrypt(benchmark::State& state) {
    const SaveModel model = RealisticSave();
    const SavePacker packer(BenchKey());
    const SaveParser parser;
    size_t bytes = 0;
    for (auto _ : state) {
        auto packed = packer.Pack(parser.ToJson(model));
        bytes = packed.size();
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SavePackAndEncrypt)->Unit(benchmark::kMicrosecond);

// The packing's stages apart: the document built from the model (and freed), then its BSON.
void SaveModelToDocument(benchmark::State& state) {
    const SaveModel model = RealisticSave();
    const SaveParser parser;
    for (auto _ : state) {
        Json document = parser.ToJson(model);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(SaveModelToDocument)->Unit(benchmark::kMicrosecond);

void SaveDocumentToBson(benchmark::State& state) {
    const Json document = SaveParser().ToJson(RealisticSave());
    for (auto _ : state) {
        auto bson = JsonToBson(document);
        benchmark::DoNotOptimize(bson.data());
    }
}
BENCHMARK(SaveDocumentToBson)->Unit(benchmark::kMicrosecond);

// The safe write itself (.tmp, fsync, rotation, rename, directory fsync), now on the writer thread.
void SaveFileStoreWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "rumpus-save-bench";
    std::filesystem::create_directories(dir);
    SaveFileStore store(dir / "save.dat");
    const auto bytes = SavePacker(BenchKey()).Pack(SaveParser().ToJson(RealisticSave()));
    for (auto _ : state) store.Write(bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveFileStoreWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::vector<uint8_t> SavePlaintext() { return JsonToBson(SaveParser().ToJson(RealisticSave())); }

// The save's encryption as the game does it: fresh context, drawn IV, padding.
void SaveEncrypt(benchmark::State& state) {
    const auto plain = SavePlaintext();
    const auto key = EncryptionHelper::GenerateKey(BenchKey().keyData, BenchKey().salt, 16);
    for (auto _ : state) {
        auto out = EncryptionHelper::Encrypt(key, plain);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(SaveEncrypt);

// The reference: the library's raw AES-128-CBC over the same number of bytes with one context
// set up once (what a cipher speed test measures).
void RawEvpAes128Cbc(benchmark::State& state) {
    const auto plain = SavePlaintext();
    const auto key = EncryptionHelper::GenerateKey(BenchKey().keyData, BenchKey().salt, 16);
    const uint8_t iv[16] = {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv);
    std::vector<uint8_t> out(plain.size() + 16);
    for (auto _ : state) {
        int written = 0;
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(RawEvpAes128Cbc);

namespace fs = std::filesystem;

fs::path BenchDir(const char* name) {
    const auto dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Keeps the disk busy as other processes would: large writes, each made durable.
class BusyDisk {
  public:
    explicit BusyDisk(const fs::path& dir) : path_(dir / "busy.bin") {
        thread_ = std::thread([this] {
            const std::vector<char> chunk(4 << 20, 'x');
            while (!stop_) {
                const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd < 0) return;
                if (::write(fd, chunk.data(), chunk.size()) < 0 || ::fsync(fd) != 0) stop_ = true;
                ::close(fd);
            }
        });
    }
    ~BusyDisk() {
        stop_ = true;
        thread_.join();
    }

  private:
    fs::path path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::shared_ptr<LocalSaveWorker> Worker(const fs::path& dir) {
    return std::make_shared<LocalSaveWorker>(std::make_shared<SaveFileStore>(dir / "save.dat"));
}

// What the main thread pays at the end of a frame that requested a save, while another process
// keeps the disk busy: handing the save to the writer (the target is 50 us or less).
void SaveRequestMainThreadWhileDiskBusy(benchmark::State& state) {
    const auto dir = BenchDir("rumpus-save-request-bench");
    {
        auto worker = Worker(dir);
        SaveWriter writer;
        writer.Use(std::make_shared<SavePacker>(BenchKey()), std::make_shared<SaveParser>(), worker, worker);
        const auto save = std::make_shared<LocalSaveData>(std::make_shared<const SaveModel>(RealisticSave()));
        BusyDisk busy(dir);
        for (auto _ : state) writer.Submit(save);
        writer.WaitUntilWritten();
    }
    fs::remove_all(dir);
}
BENCHMARK(SaveRequestMainThreadWhileDiskBusy)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Hands the writer bytes packed once, so that only the write is compared.
class PrepackedPacker : public ISavePacker {
  public:
    explicit PrepackedPacker(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<uint8_t> Pack(const Json&) const override { return bytes_; }
    Json Unpack(std::span<const uint8_t>) const override { return Json::object(); }

  private:
    std::vector<uint8_t> bytes_;
};

void BareDurableWrite(const fs::path& dir, std::span<const uint8_t> bytes) {
    const auto temp = dir / "bare.tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0) {
        throw std::runtime_error("bare write failed");
    }
    ::close(fd);
    if (::rename(temp.c_str(), (dir / "bare.dat").c_str()) != 0)
        throw std::runtime_error("bare rename failed");
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd < 0 || ::fsync(dirFd) != 0) throw std::runtime_error("bare directory sync failed");
    ::close(dirFd);
}

// One iteration: a save through the writer (hand-over, its thread, the safe write with its backup
// rotation, back) and a bare write+fsync+rename+directory-fsync of the same bytes, alternated so
// that both see the same disk. writer_over_bare is the ratio of their total wall times (the target
// is 1.2 or less).
void SaveWriterAgainstBareDurableWrite(benchmark::State& state) {
    const auto dir = BenchDir("rumpus-save-writer-bench");
    {
        const auto model = std::make_shared<const SaveModel>(RealisticSave());
        const auto bytes = SavePacker(BenchKey()).Pack(SaveParser().ToJson(*model));
        auto worker = Worker(dir);
        SaveWriter writer;
        writer.Use(std::make_shared<PrepackedPacker>(bytes), std::make_shared<SaveParser>(), worker, worker);
        const auto save = std::make_shared<LocalSaveData>(model);
        using Clock = std::chrono::steady_clock;
        Clock::duration writerTime{}, bareTime{};
        for (auto _ : state) {
            const auto start = Clock::now();
            writer.Submit(save);
            writer.WaitUntilWritten();
            const auto middle = Clock::now();
            BareDurableWrite(dir, bytes);
            const auto end = Clock::now();
            writerTime += middle - start;
            bareTime += end - middle;
        }
        state.counters["writer_over_bare"] = std::chrono::duration<double>(writerTime).count() /
                                             std::chrono::duration<double>(bareTime).count();
        state.counters["writer_us"] =
            benchmark::Counter(std::chrono::duration<double, std::micro>(writerTime).count(),
                               benchmark::Counter::kAvgIterations);
        state.counters["bare_us"] = benchmark::Counter(
            std::chrono::duration<double, std::micro>(bareTime).count(), benchmark::Counter::kAvgIterations);
    }
    fs::remove_all(dir);
}
BENCHMARK(SaveWriterAgainstBareDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
