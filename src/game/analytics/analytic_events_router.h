#pragma once
// Base of the routers that turn game signals into analytics events: subscribes once injected.
#include <memory>

#include "game/analytics/analytics_platform.h"
#include "ioc/injectable.h"
#include "ioc/resolver.h"

namespace rumpus::analytics {

class AnalyticEventsRouter : public virtual ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { analytics_ = r.Get<IAnalytics>(); }
    void PostConstruct() override { Init(); }
    void Init() { Subscribe(); }

  protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace rumpus::analytics
