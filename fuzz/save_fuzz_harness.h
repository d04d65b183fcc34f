#pragma once
// What both save fuzz targets run: the game's reader over the bytes, then the read model applied
// to one service per stored component, saved again and packed again; and the same model through a
// build with no services, whose saves must keep every member as it was read.
#include <cstdint>
#include <memory>

#include "engine/log/log.h"
#include "game/ads/ad_saves.h"
#include "game/levels/level_save.h"
#include "game/meta/rewards/rewards_save.h"
#include "game/meta/shop/part_saves.h"
#include "game/meta/vip/vip_save.h"
#include "game/meta/wallet/wallet_save.h"
#include "game/saves/bson_json.h"
#include "game/saves/save_converter.h"
#include "game/saves/save_pipeline.h"
#include "game/saves/save_types.h"
#include "game/saves/saver.h"
#include "game/saves/serialization_version.h"
#include "ioc/injector.h"

namespace save_fuzz {

using namespace rumpus::saves;
using namespace rumpus::ads;
using namespace rumpus::levels;
using namespace rumpus::meta;

template <class T>
struct StoringService : SaveableComponent<T> {
    T stored;
    T Serialize() override { return stored; }
    void Deserialize(const T& save, UtcTime) override { stored = save; }
};

inline SaveKeyMaterial FuzzKey() { return {std::vector<uint8_t>(32, 0x5A), std::vector<uint8_t>(8, 0xA5)}; }

class Harness {
  public:
    Harness() {
        engine::Log::ClearSinks();
        Serialization::Override({10, 9});
        packer_ = std::make_shared<SavePacker>(FuzzKey());
        auto converter = std::make_shared<SaveConverter>();
        converter->AddConverter(std::make_shared<DropOlderSavesConverter>(9));
        converter->AddConverter(std::make_shared<TaskSaveConverter>());
        converter->AddConverter(std::make_shared<SaveFromNewVersionConverter>(10));
        pipeline_ = std::make_unique<SavePipeline>(packer_, std::make_shared<SaveParser>(), converter);

        auto injector = std::make_shared<SaveInjector>();
        injector->AutoRegisterSaves();
        container_.Bind<ISaveInjector>().ToValue(injector);
        container_.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().AsSingleton();
        container_.Bind<SaveRequested>().AsSingleton();
        container_.Bind<ISaver>().To<Saver>().AsSingleton();
        Keep<WalletSave>();
        Keep<LevelSave>();
        Keep<VipSave>();
        Keep<HandSaveData>();
        Keep<LegSaveData>();
        Keep<WeaponPartSaveData>();
        Keep<RewardsSaveData>();
        Keep<AdDisableSaveData>();
        Keep<AdvertiserSaveData>();
        Keep<InterstitialSaveData>();
        saver_ = container_.GetInstance<ISaver>();

        bare_.Bind<ISaveInjector>().ToValue(injector);
        bare_.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().AsSingleton();
        bare_.Bind<ISaver>().To<Saver>().AsSingleton();
        bareSaver_ = bare_.GetInstance<ISaver>();
    }

    const SavePacker& Packer() const { return *packer_; }

    void Run(std::span<const uint8_t> bytes) {
        SaveModelPtr model;
        try {
            model = pipeline_->Decode(bytes);
        } catch (const std::exception&) {
            return;  // a rejected file is a correct answer
        }
        const LocalSaveData save(model);
        saver_->LoadFromSave(save);
        const SaveDataPtr again = saver_->CreateSave();
        const auto packed = packer_->Pack(SaveParser().ToJson(*again->Result()));
        // What the game writes must read back.
        pipeline_->Decode(packed);

        // Members no service claims survive any number of saves unchanged (compared in their
        // stored form, which is what a save can promise).
        const Json first = KeptMembers(model);
        const Json second = KeptMembers(pipeline_->Decode(packer_->Pack(first)));
        if (JsonToBson(first) != JsonToBson(second)) __builtin_trap();
    }

  private:
    Json KeptMembers(const SaveModelPtr& model) {
        bareSaver_->LoadFromSave(LocalSaveData(model));
        Json document = SaveParser().ToJson(*bareSaver_->CreateSave()->Result());
        document.erase("header");
        return document;
    }

    template <class T>
    void Keep() {
        auto service = std::make_shared<StoringService<T>>();
        container_.InjectInto(*service);
        services_.push_back(service);
    }

    ioc::Injector container_;
    ioc::Injector bare_;
    std::shared_ptr<ISaver> bareSaver_;
    std::shared_ptr<SavePacker> packer_;
    std::unique_ptr<SavePipeline> pipeline_;
    std::shared_ptr<ISaver> saver_;
    std::vector<std::shared_ptr<ISaveable>> services_;
};

}  // namespace save_fuzz
