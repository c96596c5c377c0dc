#include "engine/ui/UiSystem.h"
#include "platform/ui.h"

namespace prowl {

namespace Screen {
int width() { return Engine::Current().GetSystem<UiSystem>().screenWidth(); }
int height() { return Engine::Current().GetSystem<UiSystem>().screenHeight(); }
void SetSize(int width, int height) { Engine::Current().GetSystem<UiSystem>().SetScreenSize(width, height); }
}  // namespace Screen

}  // namespace prowl
