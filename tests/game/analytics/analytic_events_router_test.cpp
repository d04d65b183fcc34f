// A router made by the container subscribes once its analytics service is injected.
#include "game/analytics/analytic_events_router.h"

#include <gtest/gtest.h>

#include "game/analytics/analytics.h"
#include "ioc/injector.h"

namespace rumpus::analytics {
namespace {

// Counts the base router's calls to Subscribe and records which analytics service it held at that
// moment. Subscribing before injection would leave the recorded pointer null.
class CountingRouter : public AnalyticEventsRouter {
  public:
    std::shared_ptr<IAnalytics> SeenAtSubscribe;
    int subscribed = 0;

  protected:
    void Subscribe() override {
        SeenAtSubscribe = analytics_;
        ++subscribed;
    }
    void Unsubscribe() override {}
};

TEST(AnalyticEventsRouter, SubscribesOnceWithItsAnalyticsInjected) {
    ioc::Injector injector;
    auto analytics = std::make_shared<Analytics>();
    injector.Bind<IAnalytics>().ToValue(analytics);
    injector.Bind<CountingRouter>().ToSelf().AsSingleton();
    auto router = injector.GetInstance<CountingRouter>();
    // Asking again must return the same singleton; a count of 2 would mean that it had subscribed
    // a second time.
    injector.GetInstance<CountingRouter>();
    EXPECT_EQ(router->subscribed, 1);
    EXPECT_EQ(router->SeenAtSubscribe, analytics);
}

}  // namespace
}  // namespace rumpus::analytics
