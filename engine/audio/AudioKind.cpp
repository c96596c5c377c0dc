/*
 * Describes the audio components to the engine's registry and installs the system that does their
 * work.
 */
#include "engine/audio/AudioSystem.h"
#include "platform/registry.h"

namespace prowl {

void RegisterAudioKind(Engine& engine) {
  Registry& r = engine.registry();
  r.Component<AudioSource>("AudioSource")
      .Field("volume", &AudioSource::volume)
      .Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .AssetOp("PlayOneShot", &AudioSource::PlayOneShotNamed, AssetKind::AudioClip);
  r.Component<AudioListener>("AudioListener");
  // AudioSource and AudioListener look this system up through GetSystem, so it has to be added
  // before their calls are used.
  engine.AddSystem(std::make_unique<AudioSystem>());
}

}  // namespace prowl
