/*
 * Replaces the global operator new and delete with wrappers around malloc and free that can count
 * bytes or fail once. The watch classes hold no state themselves but switch and read the globals
 * here, so a second AllocationCount started inside another resets the first one's figures.
 */
#include "support/allocation_watch.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// The test program is single-threaded where the watch is used; plain globals suffice.
bool counting = false;
// Signed, because freeing a block allocated before the count began can take it below 0.
int64_t heldBytes = 0;
int64_t peakHeldBytes = 0;
bool failArmed = false;
bool failHappened = false;
std::size_t failFromBytes = 0;

void* allocate(std::size_t size) {
  if (failArmed && size >= failFromBytes) {
    // Disarmed before the throw, so one arming gives one failure and later allocations go to
    // malloc again.
    failArmed = false;
    failHappened = true;
    throw std::bad_alloc();
  }
  // operator new must not return null even for 0 bytes, where malloc may.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (counting) {
    // The usable size rather than the requested one, since release can ask the block for the same
    // number and subtract exactly what was added.
    heldBytes += static_cast<int64_t>(::malloc_usable_size(block));
    if (heldBytes > peakHeldBytes) peakHeldBytes = heldBytes;
  }
  return block;
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  if (counting) heldBytes -= static_cast<int64_t>(::malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* block) noexcept {
  release(block);
}
void operator delete[](void* block) noexcept {
  release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  release(block);
}

namespace talvex::testing {

AllocationCount::AllocationCount() {
  heldBytes = 0;
  peakHeldBytes = 0;
  counting = true;
}

AllocationCount::~AllocationCount() {
  counting = false;
}

int64_t AllocationCount::peakBytes() const {
  return peakHeldBytes;
}

FailingAllocation::FailingAllocation(std::size_t bytes) {
  failFromBytes = bytes;
  failHappened = false;
  failArmed = true;
}

FailingAllocation::~FailingAllocation() {
  failArmed = false;
}

bool FailingAllocation::failed() const {
  return failHappened;
}

}  // namespace talvex::testing
