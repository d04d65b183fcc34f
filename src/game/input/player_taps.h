#pragma once
// The player's taps as gameplay means them, on top of the shared provider:
//   Off      the provider is disabled: nothing is reported;
//   TapOnly  the level waits for its first tap: the next accepted tap raises OnFirstTap and
//            switches to Full;
//   Full     every accepted tap raises OnTap.
// A tap is swallowed (neither event) only when a blocker of the current mode claims it: the fire
// button while it is held (Full), the shop button while it is held (TapOnly: the player is
// reaching for the shop). A tap on any other UI (a HUD image, a label) is a tap like any other.
// Pointer and drag events are not filtered here.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "game/input/input_provider.h"
#include "ioc/connection.h"

namespace rumpus::input {

enum class InputMode { Off, TapOnly, Full };

class IPlayerTaps {
  public:
    virtual ~IPlayerTaps() = default;
    // Off whenever the provider is disabled, whoever disabled it.
    virtual InputMode Mode() const = 0;
    virtual void SetMode(InputMode mode) = 0;
    virtual PointerEvent& OnFirstTap() = 0;
    virtual PointerEvent& OnTap() = 0;
    // A blocker answers whether a tap at a screen point belongs to something else.
    using TapBlocker = std::function<bool(glm::vec2)>;
    // The blocker is asked only in `mode` (TapOnly or Full). Returns an id for RemoveTapBlocker.
    virtual uint64_t AddTapBlocker(InputMode mode, TapBlocker blocker) = 0;
    virtual void RemoveTapBlocker(uint64_t id) = 0;
};

class PlayerTaps : public IPlayerTaps, public ioc::Injectable {
  public:
    void Inject(ioc::Resolver& r) override { provider_ = r.Get<IInputProvider>(); }
    void PostConstruct() override;

    InputMode Mode() const override;
    void SetMode(InputMode mode) override;
    PointerEvent& OnFirstTap() override { return onFirstTap_; }
    PointerEvent& OnTap() override { return onTap_; }
    uint64_t AddTapBlocker(InputMode mode, TapBlocker blocker) override;
    void RemoveTapBlocker(uint64_t id) override;

    // Whether the tap at this point is swallowed.
    bool IsBlocked(glm::vec2 position);

  private:
    void Tapped(glm::vec2 position);

    std::shared_ptr<IInputProvider> provider_;
    ioc::ScopedConnection tapConnection_;
    PointerEvent onFirstTap_, onTap_;
    struct Blocker {
        uint64_t id;
        InputMode mode;
        TapBlocker claims;
    };
    std::vector<Blocker> blockers_;
    uint64_t nextBlockerId_ = 1;
    bool tapOnly_ = false;
};

}  // namespace rumpus::input

namespace engine {
template <>
struct EnumNames<rumpus::input::InputMode> {
    using M = rumpus::input::InputMode;
    static constexpr std::pair<M, std::string_view> members[] = {
        {M::Off, "Off"}, {M::TapOnly, "TapOnly"}, {M::Full, "Full"}};
};
}  // namespace engine
