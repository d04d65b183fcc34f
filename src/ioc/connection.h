#pragma once
// Tokens for signal listeners. They only observe the listener: a token outliving its signal
// is harmless and reads as disconnected.
#include <memory>
#include <utility>

namespace ioc {

namespace detail {
struct ListenerState {
    bool connected = true;
    const void* owner = nullptr;  // the signal holding the listener
};
}  // namespace detail

// Copyable; every copy refers to the same listener.
class Connection {
  public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::ListenerState> state) : state_(std::move(state)) {}

    // Stops the listener; it is not called after this returns, even within a dispatch in progress.
    void Disconnect();
    bool Connected() const;
    // Whether this token belongs to a listener of the signal at `owner`.
    bool BelongsTo(const void* owner) const;

  private:
    std::weak_ptr<detail::ListenerState> state_;
};

// Disconnects its listener when destroyed; move-only.
class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection)
        : connection_(std::move(connection)) {}  // NOLINT: implicit by design
    ~ScopedConnection() { connection_.Disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::move(other.connection_)) {
        other.connection_ = Connection();
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::move(other.connection_);
            other.connection_ = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }
    // Gives the listener up without disconnecting it.
    Connection Release() { return std::exchange(connection_, Connection()); }

  private:
    Connection connection_;
};

}  // namespace ioc
