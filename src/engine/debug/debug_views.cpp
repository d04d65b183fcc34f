/*
 * Keeps the registered views in one process-wide list and ties each entry to a move-only token.
 * Add puts a fresh id into a token; resetting, overwriting or destroying the token removes the
 * entry with that id.
 */
#include "engine/debug/debug_views.h"

namespace engine::debug {
namespace {
std::vector<DebugViews::View>& Views() {
    static std::vector<DebugViews::View> views;
    return views;
}
// Starts at 1 because a token holding 0 owns no view.
uint64_t nextId = 1;
}  // namespace

DebugViewToken& DebugViewToken::operator=(DebugViewToken&& o) noexcept {
    if (this != &o) {
        // Removes the view held so far; zeroing the source afterwards leaves one token in charge
        // of the id.
        Reset();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void DebugViewToken::Reset() {
    if (id_) DebugViews::Remove(id_);
    id_ = 0;
}

DebugViewToken DebugViews::Add(std::string name, std::function<void()> draw) {
    uint64_t id = nextId++;
    Views().push_back({id, std::move(name), std::move(draw)});
    return DebugViewToken(id);
}

const std::vector<DebugViews::View>& DebugViews::All() { return Views(); }

void DebugViews::Remove(uint64_t id) {
    std::erase_if(Views(), [id](const View& v) { return v.id == id; });
}

}  // namespace engine::debug
