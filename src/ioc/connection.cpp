/*
 * Works on a flag shared by all copies of a token; once the listener is gone, queries answer
 * false.
 */
#include "ioc/connection.h"

namespace ioc {

void Connection::Disconnect() {
    if (auto state = state_.lock()) state->connected = false;
    state_.reset();
}

bool Connection::Connected() const {
    auto state = state_.lock();
    return state && state->connected;
}

bool Connection::BelongsTo(const void* owner) const {
    auto state = state_.lock();
    return state && state->owner == owner;
}

}  // namespace ioc
