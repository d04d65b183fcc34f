#pragma once
// Lets another thread break off a blocking HTTP request. Every socket the request opens is duplicated
// here: shutting the duplicate down ends the request at whatever step it waits in (connecting, the TLS
// handshake, reading the answer), and as the duplicate is ours, its number cannot have been closed and
// handed to something else in the meantime.
#include <mutex>
#include <vector>

namespace rumpus::configs {

class RequestCanceller {
  public:
    RequestCanceller() = default;
    ~RequestCanceller();
    RequestCanceller(const RequestCanceller&) = delete;
    RequestCanceller& operator=(const RequestCanceller&) = delete;

    // On the requesting thread, for each socket the request opens.
    void Adopt(int socket);
    // From any thread: the request then fails soon, and so does any later one.
    void Cancel();
    bool IsCancelled() const;
    // On the requesting thread once the request has returned.
    void CloseAdopted();

  private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::vector<int> sockets_;
};

}  // namespace rumpus::configs
