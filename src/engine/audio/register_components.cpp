/*
 * Makes AudioSource known to the component registry under the string name "AudioSource".
 */
#include "engine/audio/register_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine::audio {

void RegisterComponents() { Registry::Register<AudioSource>("AudioSource"); }

}  // namespace engine::audio
