#pragma once
// A source of configuration values (packaged texts, a remote service) and the provider that makes one.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rumpus::configs {

// Thrown by a fetch that was given up on purpose (counted as cancelled, not failed).
class FetchCanceledError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class IConfigServiceWrapper {
  public:
    virtual ~IConfigServiceWrapper() = default;
    // Whether Fetch may block (network): the fetcher then runs it, and the end of the fetch, on a worker.
    virtual bool FetchesInBackground() const = 0;
    // Called once on the starting thread just before Fetch: the place for log lines about the start.
    virtual void BeforeFetch() {}
    // Fetches the values; throws on failure. Called once, on a worker thread when FetchesInBackground.
    // A background fetch writes no log lines: it may be given up at shutdown, and then it must touch
    // nothing of the program but its own source.
    virtual void Fetch() = 0;
    // Breaks off a Fetch running on another thread, which then soon throws FetchCanceledError.
    // Safe from any thread, before, during or after the fetch.
    virtual void CancelFetch() {}
    // Makes the fetched values the ones GetKeys/GetValue answer with.
    virtual bool ApplyFetched() = 0;
    virtual std::vector<std::string> GetKeys(std::string_view configNamespace) = 0;
    virtual std::string GetValue(std::string_view key, std::string_view configNamespace) = 0;
    virtual void LogExceptionDetails(const std::exception_ptr& error) = 0;
};

// The message of a caught error, for logs.
std::string DescribeException(const std::exception_ptr& error);

class IConfigServiceProvider {
  public:
    virtual ~IConfigServiceProvider() = default;
    virtual std::string Name() const = 0;
    virtual int Priority() const = 0;
    virtual std::shared_ptr<IConfigServiceWrapper> CreateWrapper() = 0;
};

}  // namespace rumpus::configs
