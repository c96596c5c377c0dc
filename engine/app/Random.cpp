#include <random>

#include "platform/app.h"

namespace prowl {

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 gen(1);
  return gen;
}
}  // namespace

namespace Random {
void Seed(uint64_t seed) { Generator().seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Range(float min, float max) {
  if (max <= min) return min;
  // Closed range: both ends can come up, as callers expect of a float range.
  double u = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937_64::max());
  return static_cast<float>(min + (max - min) * u);
}

float Value() { return Range(0.0f, 1.0f); }
}  // namespace Random

}  // namespace prowl
