#include "game/analytics/analytics_installer.h"

#include "game/analytics/analytics.h"
#include "game/analytics/attribution/desktop_conversion_source.h"
#include "game/analytics/delivery/delivering_sdks.h"

namespace rumpus::analytics {

void AnalyticsInstaller::ExecuteAfterBind() {
    auto analytics = std::make_shared<Analytics>();
    InjectionBinder->Bind<IAnalytics>().ToValue(analytics).CrossContext();
    InjectionBinder->Bind<IAnalyticsPlatformRegistry>().ToValue(analytics).CrossContext();

    // Each surface is bound only when nothing stands behind it yet, so a test (or a vendor
    // library) bound before this module keeps its own; the delivery is made when one needs it.
    std::shared_ptr<EventDelivery> delivery;
    const auto deliveryOnce = [&] {
        if (!delivery) {
            if (InjectionBinder->IsBound<EventDelivery>()) {
                delivery = InjectionBinder->GetInstance<EventDelivery>();
            } else {
                delivery = EventDelivery::FromSettings(DeliverySettings::Load());
                InjectionBinder->Bind<EventDelivery>().ToValue(delivery);
            }
        }
        return delivery;
    };
    if (!InjectionBinder->IsBound<IMetricaSdk>())
        InjectionBinder->Bind<IMetricaSdk>().ToValue(std::make_shared<DeliveringMetricaSdk>(deliveryOnce()));
    if (!InjectionBinder->IsBound<IFirebaseSdk>())
        InjectionBinder->Bind<IFirebaseSdk>().ToValue(
            std::make_shared<DeliveringFirebaseSdk>(deliveryOnce()));
    if (!InjectionBinder->IsBound<IAttributionSdk>())
        InjectionBinder->Bind<IAttributionSdk>().ToValue(
            std::make_shared<DeliveringAttributionSdk>(deliveryOnce(), DesktopConversionSource()));
    if (!InjectionBinder->IsBound<ISocialSdk>())
        InjectionBinder->Bind<ISocialSdk>().ToValue(std::make_shared<DeliveringSocialSdk>(deliveryOnce()));
}

}  // namespace rumpus::analytics
