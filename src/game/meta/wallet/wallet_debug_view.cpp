/*
 * Draws the wallet page anew on each Draw call, reading the balances from the services, so its
 * only state of its own is the typed amount. The buttons act on the real wallet and backpack.
 */
#include "game/meta/wallet/wallet_debug_view.h"

#include <imgui/imgui.h>

#include "ioc/resolver.h"

namespace rumpus::meta {

void WalletDebugView::Inject(ioc::Resolver& r) {
    wallet_ = r.Get<IWallet>();
    backpack_ = r.Get<IBackpack>();
    money_ = r.Get<MoneyFactory>();
}

void WalletDebugView::Draw() {
    for (const auto& name : money_->Names()) {
        const auto& currency = money_->TypeOf(name);
        ImGui::Text("%s: %s in the wallet, %s in the backpack", name.c_str(),
                    wallet_->GetAmountOf(currency).ToString().c_str(),
                    backpack_->GetAmountOf(currency).ToString().c_str());
    }
    ImGui::InputInt("Amount", &amount_);
    // Create would throw for an unregistered currency; the balances above are drawn either way.
    if (!money_->Knows("Bucks")) return;
    const Money bucks = money_->Create<Bucks>(amount_);
    if (ImGui::Button("Add Bucks")) wallet_->Add(bucks, "debug");
    ImGui::SameLine();
    // The spend runs only on a click, since the button is tested first.
    if (ImGui::Button("Spend Bucks") && !wallet_->TrySpend(bucks, "debug"))
        ImGui::SetTooltip("Not enough Bucks");
    ImGui::SameLine();
    if (ImGui::Button("Into the backpack")) backpack_->Add(bucks);
}

}  // namespace rumpus::meta
