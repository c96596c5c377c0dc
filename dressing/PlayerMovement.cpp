/*
 * Each frame adds the held direction keys into one move, scales it by speed and frame time, then
 * applies the mouse turn.
 */
#include "dressing/PlayerMovement.h"

#include "platform/input.h"
#include "platform/registry.h"
#include "platform/timing.h"

namespace prowl {

void PlayerMovement::Update() {
  Transform& t = transform();
  const Vector3 forward = t.forward();
  const Vector3 left = t.right() * -1.0f;
  Vector3 move;
  // Opposite keys cancel out. The sum is not normalised, so W with A gives a move about 1.41 times
  // as long as W alone.
  if (Input::GetKey(KeyCode::W)) move += forward;
  if (Input::GetKey(KeyCode::S)) move -= forward;
  if (Input::GetKey(KeyCode::A)) move += left;
  if (Input::GetKey(KeyCode::D)) move -= left;
  t.Translate(move * (movementSpeed * Time::deltaTime()));
  const float turn = Input::GetAxis("Mouse X") * lookatspeed;
  // Multiplying from the left applies the turn in world axes, so a tilted object keeps its tilt.
  if (turn != 0) t.SetRotation(Quaternion::Euler({0, turn, 0}) * t.rotation());
}

void PlayerMovement::Register(Registry& registry) {
  registry.Component<PlayerMovement>("PlayerMovement")
      .Field("movementSpeed", &PlayerMovement::movementSpeed)
      .Field("lookatspeed", &PlayerMovement::lookatspeed);
}

}  // namespace prowl
