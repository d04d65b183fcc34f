#pragma once

namespace engine::render {

// In sanitizer builds, keeps Mesa's DRI driver loaded until the process ends. The driver is
// otherwise unloaded at exit before the leak checker runs, which turns its few lasting
// allocations into leak reports no suppression can match. Does nothing in normal builds.
void PinMesaDriver();

}  // namespace engine::render
