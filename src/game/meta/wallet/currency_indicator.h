#pragma once
// A balance counter: shows the wallet's balance of one currency once the game has started, and
// counts up (or down) to every new balance.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/framework/view.h"
#include "game/meta/wallet/wallet.h"
#include "ioc/connection.h"

namespace rumpus::wiring {
class GameStartedAwaiter;
}

namespace rumpus::meta {

class CurrencyIndicator : public core::View {
  public:
    static constexpr double kCountSeconds = 0.2;

    std::string currencyName = "Bucks";
    engine::Ref<engine::ui::Text> counter;
    engine::Ref<engine::ui::Image> icon;  // given the currency's icon, when set

    void Inject(ioc::Resolver& r) override;
    // Fields: currencyName, counter (path of the label), icon (path of an image); paths below the
    // indicator's object, or from the root.
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;
    double ShownValue() const { return value_; }

  protected:
    void ViewStarted() override;
    void OnDestroy() override;

  private:
    void Bind();
    void OnChanged(const AccountChangedArgs& args);

    std::shared_ptr<TransactionCompleted> completed_;
    std::shared_ptr<IWallet> wallet_;
    std::shared_ptr<wiring::GameStartedAwaiter> awaiter_;
    const ICurrencyType* currency_ = nullptr;
    ioc::ScopedConnection connection_;
    double value_ = 0.0;
};

// A price label: green when the wallet can pay the price of the IHasPrice beside it, else red.
class PriceIndicator : public core::View {
  public:
    engine::Ref<engine::ui::Text> text;

    void Inject(ioc::Resolver& r) override;
    // Fields: text (path of the label, as for CurrencyIndicator).
    void Load(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  protected:
    void ViewStarted() override;
    void Update() override;

  private:
    std::shared_ptr<IWallet> wallet_;
    IHasPrice* priced_ = nullptr;
};

}  // namespace rumpus::meta
