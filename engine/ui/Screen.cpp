/*
 * Passes screen size calls to the current UI system, or to the running engine's when none is
 * current.
 */
#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

namespace Screen {
namespace {
UiSystem& Ui() {
  UiSystem* ui = UiSystem::current();
  return ui ? *ui : Engine::Current().GetSystem<UiSystem>();
}
}  // namespace

int width() { return Ui().screenWidth(); }
int height() { return Ui().screenHeight(); }
void SetSize(int width, int height) { Ui().SetScreenSize(width, height); }
}  // namespace Screen

}  // namespace prowl
