#include "platform/audio.h"
#include "platform/registry.h"

namespace prowl {

void ReadContent(ContentReader& reader, AudioClip& clip) { reader.Read(clip.name); }

}  // namespace prowl
