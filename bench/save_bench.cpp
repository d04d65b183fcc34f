// What one save costs: packing and encrypting on the pool, the safe write on the main thread, and
// the encryption against the raw cipher throughput of the same library on the same bytes.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>

#include "game/saves/bson_json.h"
#include "game/saves/encryption_helper.h"
#include "game/saves/save_file_store.h"
#include "game/saves/save_packer.h"
#include "game/saves/save_parser.h"
#include "game/saves/serialization_version.h"
#include "game/saves/stored_components.h"

namespace {

using namespace rumpus::saves;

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
    weapons->currentPartItemIds = {{"Pistol", "weapon_skin_1"}, {"Uzi", "weapon_skin_2"}, {"Shotgun", "weapon_skin_3"}, {"Any", "weapon_skin_1"}};
    auto rewards = std::make_shared<RewardsSaveData>();
    for (int i = 0; i < 40; ++i) rewards->rewards.push_back({i, i % 3 == 0, i < 30});
    auto ads = std::make_shared<AdDisableSaveData>();
    auto advertiser = std::make_shared<AdvertiserSaveData>();
    for (int i = 0; i < 30; ++i) {
        advertiser->watchedAdsInfo.push_back({i % 2 ? "LevelCompleted" : "Shop", now - std::chrono::minutes(i), "Watched"});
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

// The main-thread part: the safe write (.tmp, fsync, rotation, rename, directory fsync).
void SaveMainThreadWrite(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "rumpus-save-bench";
    std::filesystem::create_directories(dir);
    SaveFileStore store(dir / "save.dat");
    const auto bytes = SavePacker(BenchKey()).Pack(SaveParser().ToJson(RealisticSave()));
    for (auto _ : state) store.Write(bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(SaveMainThreadWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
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

}  // namespace
