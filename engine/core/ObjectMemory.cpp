#include "platform/memory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PROWL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PROWL_PLAIN_HEAP 1
#endif
#endif

namespace prowl::ObjectMemory {
namespace {

constexpr size_t kBlock = size_t{2} << 20;  // one large page
constexpr size_t kGrain = 16;
// Sizes up to this have a list each; larger ones (a pool's block) are cut
// from a block on lines and kept on a list by exact size.
constexpr size_t kSmall = 4096;
constexpr size_t kLine = 64;
// Blocks from this size on start on a line, so that an object's layout by
// use (GameObject, Transform, colliders) lands on the lines it was meant to.
constexpr size_t kOnLines = 96;
// Beyond this a request is a mapping of its own, returned when freed.
constexpr size_t kOwnMapping = kBlock / 4;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

#if !defined(PROWL_PLAIN_HEAP)

struct FreeNode {
  FreeNode* next;
};

// bytes: a multiple of kBlock. Aligned to kBlock, so that the kernel can
// back it with large pages from the first touch.
char* MapBlocks(size_t bytes) {
#if defined(__linux__)
  void* raw = mmap(nullptr, bytes + kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = RoundUp(start, kBlock);
  if (aligned > start) munmap(raw, aligned - start);
  if (const uintptr_t tail = start + bytes + kBlock - (aligned + bytes))
    munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // a hint: no large pages is fine
  return reinterpret_cast<char*>(aligned);
#else
  void* p = std::aligned_alloc(kBlock, bytes);
  if (!p) throw std::bad_alloc();
  return static_cast<char*>(p);
#endif
}

void UnmapBlocks(void* p, size_t bytes) {
#if defined(__linux__)
  munmap(p, bytes);
#else
  (void)bytes;
  std::free(p);
#endif
}

class Arena {
 public:
  void* Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kOwnMapping) {
      const size_t size = RoundUp(bytes, kBlock);
      char* p = MapBlocks(size);  // outside the lock: a system call
      std::lock_guard lock(mutex_);
      ++allocations_;
      inUse_ += size;
      reserved_ += size;
      return p;
    }
    std::lock_guard lock(mutex_);
    // Counted once the block is had: a failed mapping throws, counting nothing.
    if (bytes <= kSmall) {
      const size_t size = SmallSize(bytes);
      FreeNode*& list = small_[size / kGrain - 1];
      void* p = list ? Pop(list) : Cut(size, size >= kOnLines ? kLine : kGrain);
      ++allocations_;
      inUse_ += size;
      return p;
    }
    const size_t size = RoundUp(bytes, kLine);
    void* p = nullptr;
    for (auto& [s, list] : large_)
      if (s == size && list) {
        p = Pop(list);
        break;
      }
    if (!p) p = Cut(size, kLine);
    ++allocations_;
    inUse_ += size;
    return p;
  }

  void Free(void* p, size_t bytes) {
    if (!p) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kOwnMapping) {
      const size_t size = RoundUp(bytes, kBlock);
      UnmapBlocks(p, size);
      std::lock_guard lock(mutex_);
      inUse_ -= size;
      reserved_ -= size;
      return;
    }
    std::lock_guard lock(mutex_);
    if (bytes <= kSmall) {
      const size_t size = SmallSize(bytes);
      inUse_ -= size;
      Push(small_[size / kGrain - 1], p);
      return;
    }
    const size_t size = RoundUp(bytes, kLine);
    inUse_ -= size;
    for (auto& [s, list] : large_)
      if (s == size) return Push(list, p);
    large_.push_back({size, nullptr});
    Push(large_.back().second, p);
  }

  size_t inUse() {
    std::lock_guard lock(mutex_);
    return inUse_;
  }
  size_t reserved() {
    std::lock_guard lock(mutex_);
    return reserved_;
  }
  size_t allocations() {
    std::lock_guard lock(mutex_);
    return allocations_;
  }

 private:
  // Each size keeps one alignment, so a list holds blocks alike.
  static size_t SmallSize(size_t bytes) {
    const size_t size = RoundUp(bytes, kGrain);
    return size >= kOnLines ? RoundUp(size, kLine) : size;
  }
  static void* Pop(FreeNode*& list) {
    FreeNode* n = list;
    list = n->next;
    return n;
  }
  static void Push(FreeNode*& list, void* p) {
    auto* n = static_cast<FreeNode*>(p);
    n->next = list;
    list = n;
  }
  // From the current block; what is left of a block too short for the
  // request is given up (at most one large request's worth).
  void* Cut(size_t size, size_t align) {
    char* at = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(top_), align));
    if (!top_ || at + size > end_) {
      top_ = MapBlocks(kBlock);
      end_ = top_ + kBlock;
      reserved_ += kBlock;
      at = top_;
    }
    top_ = at + size;
    return at;
  }

  std::mutex mutex_;
  FreeNode* small_[kSmall / kGrain] = {};
  std::vector<std::pair<size_t, FreeNode*>> large_;
  char* top_ = nullptr;
  char* end_ = nullptr;
  size_t inUse_ = 0;
  size_t reserved_ = 0;
  size_t allocations_ = 0;
};

// Never destroyed: objects may be freed by other statics' destructors.
Arena& TheArena() {
  static Arena* arena = new Arena;
  return *arena;
}

#endif

}  // namespace

#if defined(PROWL_PLAIN_HEAP)

// The sanitizers keep their own books on the general heap.
namespace {
std::mutex gCountMutex;
size_t gInUse = 0;
size_t gAllocations = 0;
std::align_val_t AlignFor(size_t bytes) { return std::align_val_t(RoundUp(bytes, kGrain) >= kOnLines ? kLine : kGrain); }
}  // namespace

void* Allocate(size_t bytes) {
  void* p = ::operator new(bytes, AlignFor(bytes));
  std::lock_guard lock(gCountMutex);
  ++gAllocations;
  gInUse += bytes;
  return p;
}
void Free(void* p, size_t bytes) {
  if (!p) return;
  ::operator delete(p, AlignFor(bytes));
  std::lock_guard lock(gCountMutex);
  gInUse -= bytes;
}
size_t BytesInUse() {
  std::lock_guard lock(gCountMutex);
  return gInUse;
}
size_t BytesReserved() { return BytesInUse(); }
size_t Allocations() {
  std::lock_guard lock(gCountMutex);
  return gAllocations;
}

#else

void* Allocate(size_t bytes) { return TheArena().Allocate(bytes); }
void Free(void* p, size_t bytes) { TheArena().Free(p, bytes); }
size_t BytesInUse() { return TheArena().inUse(); }
size_t BytesReserved() { return TheArena().reserved(); }
size_t Allocations() { return TheArena().allocations(); }

#endif

namespace {
struct TrackedHeader {
  size_t bytes;   // as allocated, header and padding included
  size_t offset;  // from the allocation to the block handed out
};
}  // namespace

void* AllocateTracked(size_t bytes, size_t align) {
  align = std::max(align, kGrain);
  const size_t total = bytes + sizeof(TrackedHeader) + (align - kGrain);
  char* raw = static_cast<char*>(Allocate(total));
  char* p = reinterpret_cast<char*>(RoundUp(reinterpret_cast<uintptr_t>(raw) + sizeof(TrackedHeader), align));
  new (p - sizeof(TrackedHeader)) TrackedHeader{total, static_cast<size_t>(p - raw)};
  return p;
}

void FreeTracked(void* p) {
  if (!p) return;
  char* block = static_cast<char*>(p);
  const TrackedHeader h = *reinterpret_cast<const TrackedHeader*>(block - sizeof(TrackedHeader));
  Free(block - h.offset, h.bytes);
}

}  // namespace prowl::ObjectMemory
