/*
 * Keeps duplicates of a request's sockets, so that another thread can shut the connection down
 * while the request waits on it.
 */
#include "game/configs/remote/request_canceller.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rumpus::configs {

RequestCanceller::~RequestCanceller() { CloseAdopted(); }

void RequestCanceller::Adopt(int socket) {
    const int copy = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    // Listing the socket and testing the flag under one lock leaves no gap: either Cancel finds
    // the socket, or this call sees the flag.
    std::lock_guard lock(mutex_);
    sockets_.push_back(copy);
    // A socket shut down before it connects still fails at once when it tries.
    if (cancelled_) ::shutdown(copy, SHUT_RDWR);
}

void RequestCanceller::Cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    for (const int socket : sockets_) ::shutdown(socket, SHUT_RDWR);
}

bool RequestCanceller::IsCancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

void RequestCanceller::CloseAdopted() {
    std::lock_guard lock(mutex_);
    // Closing releases only the duplicates; the cancelled flag stays set.
    for (const int socket : sockets_) ::close(socket);
    sockets_.clear();
}

}  // namespace rumpus::configs
