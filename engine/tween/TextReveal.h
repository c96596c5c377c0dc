#pragma once
// The text shown by a text tween part-way: the target's characters revealed
// up to progress, the rest scrambled or still showing the old text.
#include <string>

#include "platform/tween.h"

namespace prowl {

// progress 0..1 (clamped). At 1 the result is exactly `to`; at 0 without a
// scramble it is exactly `from`. Characters are UTF-8 code points; with
// richText, tags count as none and are kept whole. Scrambled characters are
// drawn from Random; line breaks stay.
std::string RevealText(const std::string& from, const std::string& to, float progress, bool richText,
                       ScrambleMode mode);

}  // namespace prowl
