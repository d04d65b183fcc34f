#pragma once
// Reference-counted SDL subsystems: video and audio start with their first user and stop with
// their last, so the window, the audio device and tests can come and go in any order.
#include <cstdint>

namespace engine::platform {

class SdlSubsystem {
  public:
    // Throws std::runtime_error with SDL's message when the subsystem cannot start.
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  private:
    uint32_t flags_;
};

}  // namespace engine::platform
