// A watch on the test program's allocations through operator new: how many bytes a piece of
// work holds at its peak, and an allocation that fails on purpose, as when memory runs out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace talvex::testing {

// While it lives, counts the bytes allocated and not yet freed; peakBytes() is the most held at
// once since it began, counted from what was held when it began.
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  int64_t peakBytes() const;
};

// While it lives, the first allocation of at least bytes throws std::bad_alloc; failed() says
// whether one did.
class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t bytes);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  bool failed() const;
};

}  // namespace talvex::testing
