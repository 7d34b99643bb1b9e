// Tests only: allocations that fail on purpose, to show what the viewer does when memory runs out. The count
// starts when a failure is chosen; the allocation of that number fails, once, and no other. The tests choose it
// here; the viewer's test executable reads ZIL_FAIL_ALLOCATION=<kind>:<number> (any, bitmaps or large) at its
// first allocation. The viewer's own executable holds none of it.
#pragma once

#include <cstddef>

enum class AllocationKind {
    any,     // every allocation through new and every bitmap of the picture library
    bitmaps, // the picture library's bitmaps only
    large,   // allocations through new of at least largeAllocationBytes
};

constexpr size_t largeAllocationBytes = 64 * 1024;

// number 0: none fails.
void FailAllocation(AllocationKind kind, long number);

// Allocations of the kind chosen since the choice.
long AllocationsCounted();

// Counts one allocation; true when it is to fail.
bool AllocationFails(bool bitmap, size_t size);

// The picture library's bitmaps held at once: noted by the allocation functions, and the most held since the
// last reset (which starts from what is held then).
void NoteBitmap(void* block, size_t size);
void NoteBitmapReleased(void* block);
void ResetPeakBitmapBytes();
size_t PeakBitmapBytes();
size_t HeldBitmapBytes();
