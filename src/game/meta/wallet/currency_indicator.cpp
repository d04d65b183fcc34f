/*
 * Keeps two kinds of wallet label up to date, one by events and one by polling. CurrencyIndicator
 * waits for the game to start, then Bind looks up its currency, sets the icon, subscribes to
 * TransactionCompleted and feeds the current balance through the same OnChanged that later events
 * use. PriceIndicator has no subscription: its Update compares price and balance anew. Both read
 * their parts by path in Load, and those parts may be unset.
 */
#include "game/meta/wallet/currency_indicator.h"

#include "engine/core/game_object.h"
#include "engine/core/template_loader.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/meta/wallet/wallet_icons.h"
#include "game/ui/icons.h"
#include "game/wiring/flow/game_started_awaiter.h"
#include "ioc/resolver.h"

namespace rumpus::meta {

namespace {

// A path below the component's own object first, so that a template placed inside another one
// (whose paths start at the outer root) finds its parts; else a path from the root.
engine::GameObject* ReadObject(engine::Component& self, const nlohmann::json& fields, const char* key,
                               engine::LoadContext& ctx) {
    // An empty path gives null, which leaves the part unset; code that uses counter, icon or text
    // tests it first.
    std::string path;
    engine::ReadField(fields, key, path);
    if (path.empty()) return nullptr;
    if (auto* below = self.GetGameObject().GetTransform().Find(path)) return &below->GetGameObject();
    return &ctx.Require(path);
}

template <class T>
engine::Ref<T> ReadPart(engine::Component& self, const nlohmann::json& fields, const char* key,
                        engine::LoadContext& ctx) {
    auto* object = ReadObject(self, fields, key, ctx);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void CurrencyIndicator::Inject(ioc::Resolver& r) {
    completed_ = r.Get<TransactionCompleted>();
    wallet_ = r.Get<IWallet>();
    awaiter_ = r.Get<wiring::GameStartedAwaiter>();
}

void CurrencyIndicator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    engine::ReadField(fields, "currencyName", currencyName);
    counter = ReadPart<engine::ui::Text>(*this, fields, "counter", ctx);
    icon = ReadPart<engine::ui::Image>(*this, fields, "icon", ctx);
}

// The callback may run after the indicator is gone, so it holds a Ref and checks it instead of
// capturing this.
void CurrencyIndicator::ViewStarted() {
    engine::Ref<CurrencyIndicator> self(this);
    awaiter_->ExecuteAfterGameStarted([self] {
        if (auto* indicator = self.Get()) indicator->Bind();
    });
}

void CurrencyIndicator::Bind() {
    // Needs the factory to be set already. The name must match a registered one exactly, or TypeOf
    // throws and nothing is subscribed. The pointer stays valid because it refers to the
    // currency's static instance.
    currency_ = &MoneyExt::Factory()->TypeOf(currencyName);
    if (auto* image = icon.Get()) {
        // A missing icon costs only the picture: the exception stops here so that the subscription
        // below still happens.
        try {
            image->sprite = ui::Icons::Get<WalletIcons>().IconByType(*currency_);
        } catch (const std::runtime_error& e) {
            engine::Log::Warning("The {} counter shows no icon: {}", currencyName, e.what());
        }
    }
    connection_ = completed_->AddListener([this](const AccountChangedArgs& args) { OnChanged(args); });
    // No event reports the balance that is already there, so one is made up. As value_ starts at
    // 0, a balance of 250 counts up from 0 to 250.
    OnChanged({currency_, wallet_->GetAmountOf(*currency_), 0, std::nullopt});
}

void CurrencyIndicator::OnChanged(const AccountChangedArgs& args) {
    // Without this test a change in another currency would overwrite this label.
    if (args.Type != currency_) return;
    // The count is the object's tween, so a newer balance replaces a count still running instead
    // of two counts writing the label in turn.
    const engine::Ref<engine::Object> target(&GetGameObject());
    engine::tween::Kill(target);
    const double balance = args.Value.Value();
    engine::Ref<CurrencyIndicator> self(this);
    auto show = [self](double shown) {
        if (auto* indicator = self.Get(); indicator && indicator->counter.Get())
            indicator->counter->SetText(Amount(shown).ToString());
    };
    // The completion callback writes the exact balance, so the label does not depend on the last
    // step of the easing.
    engine::tween::Value(value_, balance, kCountSeconds, show)
        .SetEase(engine::tween::Ease::OutCubic)
        .OnComplete([show, balance] { show(balance); })
        .SetTarget(target);
    // This is the end of the count, not the number on screen: if 180 arrives while the label runs
    // from 100 to 150, the next count starts at 150.
    value_ = balance;
}

// The listener captures a bare this, so it is disconnected before the base class tears the view
// down.
void CurrencyIndicator::OnDestroy() {
    connection_ = {};
    View::OnDestroy();
}

void PriceIndicator::Inject(ioc::Resolver& r) { wallet_ = r.Get<IWallet>(); }

void PriceIndicator::Load(const nlohmann::json& fields, engine::LoadContext& ctx) {
    text = ReadPart<engine::ui::Text>(*this, fields, "text", ctx);
}

void PriceIndicator::ViewStarted() { priced_ = GetGameObject().GetComponent<IHasPrice>(); }

// Asks for price and balance on every call, so a change of either shows without an event. With no
// IHasPrice on the object the label keeps its text and colour.
void PriceIndicator::Update() {
    auto* label = text.Get();
    if (!priced_ || !label || !wallet_) return;
    const Money price = priced_->Price();
    label->color =
        wallet_->CanSpend(price) ? glm::vec4(0.2f, 0.8f, 0.3f, 1.0f) : glm::vec4(0.9f, 0.2f, 0.2f, 1.0f);
    label->SetText(price.GetAmount().ToString() + "$");
}

}  // namespace rumpus::meta
