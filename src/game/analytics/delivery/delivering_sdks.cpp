/*
 * Forwards vendor SDK calls to the event delivery, each class under a fixed platform name. The
 * attribution class also fetches conversion data: Init stores the listener, and Start then queues
 * a main-thread task that asks the source and calls the listener back. The social class finishes
 * its initialisation on a pool thread.
 */
#include "game/analytics/delivery/delivering_sdks.h"

#include "engine/async/main_thread.h"
#include "engine/async/thread_pool.h"
#include "engine/log/log.h"

namespace rumpus::analytics {

void DeliveringMetricaSdk::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
    delivery_->Post("appmetrica", name, parameters);
}

void DeliveringFirebaseSdk::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    delivery_->Post("firebase", name, parameters);
}

void DeliveringFirebaseSdk::SetUserProperty(const std::string& name, const std::string& value) {
    delivery_->Post("firebase", "set_user_property", {{"name", name}, {"value", value}});
}

void DeliveringAttributionSdk::Init(const std::string& developerKey, const std::string& appId,
                                    IConversionDataListener* listener) {
    // The key only proves the settings are there; it is never written anywhere.
    (void)developerKey;
    (void)appId;
    // Kept as a bare pointer and not owned. Start does nothing while it is null, so Init has to
    // come first.
    listener_ = listener;
}

void DeliveringAttributionSdk::Start() {
    if (!listener_) return;
    // The task uses this object and its listener when it runs, not when it is queued, so both must
    // live until then.
    engine::MainThread::Post([this] {
        std::string data;
        try {
            data = source_();
        } catch (const std::exception& e) {
            listener_->onConversionDataFail(e.what());
            return;
        }
        // Outside the try, so an exception from the listener is not reported back to it as a
        // failed source.
        listener_->onConversionDataSuccess(data);
    });
}

void DeliveringAttributionSdk::SendEvent(const std::string& name,
                                         const std::map<std::string, std::string>& values) {
    AnalyticsParameters parameters;
    for (const auto& [key, value] : values) parameters.emplace_back(key, value);
    delivery_->Post("appsflyer", name, std::move(parameters));
}

void DeliveringAttributionSdk::Log(const std::string& label, const std::string& text) {
    if (debug_) engine::Log::Info("{}: {}", label, text);
}

void DeliveringSocialSdk::Init(std::function<void()> onInitComplete) {
    engine::ThreadPool::Shared().Submit([this, done = std::move(onInitComplete)] {
        // Set before the callback, so code in it already sees IsInitialized as true. The callback
        // runs on the pool thread, not the caller's.
        initialized_ = true;
        done();
    });
}

void DeliveringSocialSdk::ActivateApp() { delivery_->Post("facebook", "fb_mobile_activate_app", {}); }

void DeliveringSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                      const AnalyticsParameters& parameters) {
    AnalyticsParameters copy = parameters;
    // The sum travels as an extra parameter and is left out when absent, so a sum of 0 stays
    // distinct from none.
    if (valueToSum) copy.emplace_back("_valueToSum", *valueToSum);
    delivery_->Post("facebook", name, std::move(copy));
}

}  // namespace rumpus::analytics
