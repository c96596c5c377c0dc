/*
 * Forwards volume calls to the current engine's AudioSystem, so the value belongs to the system,
 * not to a listener.
 */
#include "engine/audio/AudioSystem.h"

namespace prowl {

float AudioListener::volume() { return Engine::Current().GetSystem<AudioSystem>().masterVolume(); }

void AudioListener::SetVolume(float volume) { Engine::Current().GetSystem<AudioSystem>().SetMasterVolume(volume); }

}  // namespace prowl
