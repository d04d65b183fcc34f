#include "game/analytics/analytics_installer.h"

#include "game/analytics/analytics.h"
#include "game/analytics/attribution/desktop_conversion_source.h"
#include "game/analytics/delivery/delivering_sdks.h"

namespace rumpus::analytics {

void AnalyticsInstaller::ExecuteAfterBind() {
    auto analytics = std::make_shared<Analytics>();
    InjectionBinder->Bind<IAnalytics>().ToValue(analytics).CrossContext();
    InjectionBinder->Bind<IAnalyticsPlatformRegistry>().ToValue(analytics).CrossContext();

    // Bound only when nothing stands behind a surface yet, so a test (or a vendor library)
    // bound before this module keeps its own.
    auto delivery = EventDelivery::FromSettings(DeliverySettings::Load());
    if (!InjectionBinder->IsBound<EventDelivery>()) InjectionBinder->Bind<EventDelivery>().ToValue(delivery);
    if (!InjectionBinder->IsBound<IMetricaSdk>())
        InjectionBinder->Bind<IMetricaSdk>().ToValue(std::make_shared<DeliveringMetricaSdk>(delivery));
    if (!InjectionBinder->IsBound<IFirebaseSdk>())
        InjectionBinder->Bind<IFirebaseSdk>().ToValue(std::make_shared<DeliveringFirebaseSdk>(delivery));
    if (!InjectionBinder->IsBound<IAttributionSdk>())
        InjectionBinder->Bind<IAttributionSdk>().ToValue(
            std::make_shared<DeliveringAttributionSdk>(delivery, DesktopConversionSource()));
    if (!InjectionBinder->IsBound<ISocialSdk>())
        InjectionBinder->Bind<ISocialSdk>().ToValue(std::make_shared<DeliveringSocialSdk>(delivery));
}

}  // namespace rumpus::analytics
