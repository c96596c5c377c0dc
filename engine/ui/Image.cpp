/*
 * Keeps the fill amount within 0 to 1; 1.3 becomes 1.
 */
#include "platform/ui.h"

namespace prowl {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace prowl
