#pragma once
// Memory for scene objects, their components and the engine's per-object
// records.
//
// They come from 2 MB blocks of their own, asked of the system as large
// pages where it has them: ten thousand creatures with their colliders and
// agents span more 4 KB pages than the processor's address-translation
// cache (TLB) holds, and a frame that visits each of them would miss it at
// almost every object. An
// object and the components added after it also lie side by side rather
// than wherever the general heap has room.
//
// Freed memory goes back to a list per size and is reused; the blocks stay
// for the life of the process. Builds with a sanitizer use the general heap,
// so that it still sees every object's life.
// Any thread (a lock guards the lists), though objects belong to the main
// thread.
#include <cstddef>
#include <new>
#include <vector>

namespace prowl::ObjectMemory {

// 16-byte aligned, and on a 64-byte line from 96 bytes up (so that a
// collider's fields or a transform lie on the line they were laid out for).
void* Allocate(size_t bytes);
void Free(void* p, size_t bytes);
// For libraries that free by pointer alone (Bullet, Detour): the size is
// kept in front of the block. align: a power of two, at most 64.
void* AllocateTracked(size_t bytes, size_t align);
void FreeTracked(void* p);
// Memory handed out and not freed, and what the blocks hold in all.
size_t BytesInUse();
size_t BytesReserved();
// Blocks handed out since the start: a steady frame adds none.
size_t Allocations();

// For std::allocate_shared and containers.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(size_t n) {
    if constexpr (alignof(T) > 16)
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    else
      return static_cast<T*>(Allocate(n * sizeof(T)));
  }
  void deallocate(T* p, [[maybe_unused]] size_t n) {
    if constexpr (alignof(T) > 16)
      ::operator delete(p, std::align_val_t(alignof(T)));
    else
      Free(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

// Arrays the engine keeps one entry in per object and walks every frame.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace prowl::ObjectMemory
