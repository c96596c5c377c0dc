#include "engine/core/Engine.h"

namespace prowl {

void RegisterAudioKind(Engine&) {}

}  // namespace prowl
