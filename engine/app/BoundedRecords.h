#pragma once
// A history kept in memory for tests and tools (log lines, sounds played,
// combat texts): capped, so an hour of play does not grow memory. At the cap
// the older half goes at once, so adding stays amortised O(1) and the newest
// records are always there; dropped() counts what went.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace prowl {

template <class T>
class BoundedRecords {
 public:
  explicit BoundedRecords(size_t capacity) : capacity_(capacity < 2 ? 2 : capacity) {}

  void Add(T record) {
    if (items_.size() >= capacity_) {
      const size_t drop = items_.size() - capacity_ / 2;
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(drop));
      dropped_ += drop;
    }
    items_.push_back(std::move(record));
  }
  // Oldest first; at most capacity() of them.
  const std::vector<T>& items() const { return items_; }
  uint64_t dropped() const { return dropped_; }
  size_t capacity() const { return capacity_; }
  void Clear() {
    items_.clear();
    dropped_ = 0;
  }

 private:
  size_t capacity_;
  std::vector<T> items_;
  uint64_t dropped_ = 0;
};

}  // namespace prowl
