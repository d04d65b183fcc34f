/*
 * Implements the vendor SDK interfaces without any vendor code and writes what reaches them into a
 * CallLog owned by the test. One log can be handed to several doubles, and its lines then show the
 * order of calls across SDKs. Each double holds the log by reference, so the log must outlive it.
 * Initialisation is not logged: the doubles keep the listener or callback instead, so that the
 * test decides when the vendor answers.
 */
#pragma once
// Vendor SDK doubles that remember every call, as "<sdk>:<call>:<name>" lines.
#include <functional>
#include <string>
#include <vector>

#include "game/analytics/platforms/vendor_sdks.h"

namespace rumpus::analytics::testing {

struct CallLog {
    std::vector<std::string> calls;
    std::vector<AnalyticsParameters> parameters;
    // Adds to both vectors each time, so parameters[i] belongs to calls[i]. A call without
    // parameters stores an empty list to keep the two in step.
    void Add(std::string call, AnalyticsParameters given = {}) {
        calls.push_back(std::move(call));
        parameters.push_back(std::move(given));
    }
};

class RecordingMetricaSdk : public IMetricaSdk {
  public:
    explicit RecordingMetricaSdk(CallLog& log) : log_(log) {}
    void ReportEvent(const std::string& name, const AnalyticsParameters& p) override {
        log_.Add("am:" + name, p);
    }
    void SendEventsBuffer() override { log_.Add("am:send-now"); }

  private:
    CallLog& log_;
};

class RecordingFirebaseSdk : public IFirebaseSdk {
  public:
    explicit RecordingFirebaseSdk(CallLog& log) : log_(log) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& p) override {
        log_.Add("fr:" + name, p);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        // The value is part of the line itself, as in "fr:property:name=value", and the parameter
        // list stays empty.
        log_.Add("fr:property:" + name + "=" + value);
    }

  private:
    CallLog& log_;
};

class RecordingAttributionSdk : public IAttributionSdk {
  public:
    explicit RecordingAttributionSdk(CallLog& log) : log_(log) {}
    void SetIsDebug(bool) override {}
    // Both strings are ignored. The listener is kept as a bare pointer, so it must still be alive
    // when a test reports conversion data through it.
    void Init(const std::string&, const std::string&, IConversionDataListener* listener) override {
        listener_ = listener;
    }
    void Start() override { log_.Add("af:start"); }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        AnalyticsParameters p;
        // The values come from a std::map, so they are recorded in key order, whatever order the
        // caller added them in.
        for (const auto& [k, v] : values) p.emplace_back(k, v);
        log_.Add("af:" + name, p);
    }
    // The second argument is dropped, so a test can check which label was logged but not its text.
    void Log(const std::string& label, const std::string&) override { log_.Add("af:log:" + label); }
    IConversionDataListener* listener_ = nullptr;

  private:
    CallLog& log_;
};

class RecordingSocialSdk : public ISocialSdk {
  public:
    explicit RecordingSocialSdk(CallLog& log) : log_(log) {}
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override { pendingInit = std::move(done); }
    void ActivateApp() override { log_.Add("fb:activate"); }
    // The optional number is not recorded; the name and the parameters are.
    void LogAppEvent(const std::string& name, std::optional<double>, const AnalyticsParameters& p) override {
        log_.Add("fb:" + name, p);
    }
    std::optional<std::string> CurrentAccessTokenUserId() const override { return userId; }

    // Ends the pending start as the vendor would, once; the callback is let go afterwards
    // (it holds the SDK).
    void CompleteInit() {
        // Moving the callback out first lets it call Init again without the new callback being
        // lost. An Init must have come before: calling an empty std::function throws
        // std::bad_function_call.
        auto done = std::move(pendingInit);
        pendingInit = nullptr;
        done();
    }

    // Set by the test itself. CompleteInit leaves it alone, so a test that needs the SDK to count
    // as started must set it before completing.
    bool initialized = false;
    std::optional<std::string> userId;
    std::function<void()> pendingInit;

  private:
    CallLog& log_;
};

}  // namespace rumpus::analytics::testing
