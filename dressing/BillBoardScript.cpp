/*
 * Start takes the main camera once and LateUpdate turns the object, leaving its rotation alone
 * while the reference is empty.
 */
#include "dressing/BillBoardScript.h"

#include "platform/registry.h"
#include "platform/rendering.h"

namespace prowl {

void BillBoardScript::Start() {
  if (Camera* main = Camera::main()) cam = &main->gameObject();
}

void BillBoardScript::LateUpdate() {
  GameObject* c = cam.Get();
  if (!c) return;
  Vector3 p = transform().position();
  // The target is the object's own position plus the camera's forward, so objects all over the
  // screen end up parallel instead of converging on the camera.
  transform().LookAt(p + c->transform().forward());
}

void BillBoardScript::Register(Registry& registry) {
  registry.Component<BillBoardScript>("BillBoardScript").Field("cam", &BillBoardScript::cam);
}

}  // namespace prowl
