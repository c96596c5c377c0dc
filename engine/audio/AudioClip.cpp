/*
 * Reads a clip's name, then has the reader check it as an audio asset.
 */
#include "platform/audio.h"
#include "platform/registry.h"

namespace prowl {

void ReadContent(ContentReader& reader, AudioClip& clip) {
  reader.Read(clip.name);
  reader.CheckAsset(AssetKind::AudioClip, clip.name);
}

}  // namespace prowl
