#pragma once
// What the level reads of whichever controller drives the tiger: its play
// camera. The controllers in player/ derive from it, so level play needs no
// player header (the player folder calls the level's cues and vitality).
#include "platform/engine.h"
#include "platform/vcam.h"

namespace prowl {

class TigerController : public Component {
 public:
  Ref<VirtualCamera> vcam;  // the play camera

 protected:
  TigerController() = default;
};

}  // namespace prowl
