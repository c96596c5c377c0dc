#include "platform/ui.h"

namespace prowl {

void ScrollRect::SetHorizontalNormalizedPosition(float p) { horizontal_ = Mathf::Clamp01(p); }
void ScrollRect::SetVerticalNormalizedPosition(float p) { vertical_ = Mathf::Clamp01(p); }

}  // namespace prowl
