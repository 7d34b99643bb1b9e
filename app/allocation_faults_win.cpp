// Allocations that fail on purpose, in the test executable and the tests: every allocation through new (the
// replacement below; the runtime's other forms of new call it), and the picture library's bitmaps
// (view/spare_block_mingw.cpp built with ZIL_ALLOCATION_FAULTS).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/allocation_faults.h"

namespace {

// Counts allocations of the chosen kind and singles out one to fail, and separately tallies the
// bitmap bytes held. operator new asks AllocationFails before it takes memory; the first such
// question also reads the environment, whose choice goes through FailAllocation and so restarts
// the count.
AllocationKind chosenKind = AllocationKind::any;
long failingNumber = 0;
long counted = 0;

// ZIL_FAIL_ALLOCATION=<kind>:<number>, read at the first allocation.
void ReadSwitch() {
    char text[64];
    const DWORD length = GetEnvironmentVariableA("ZIL_FAIL_ALLOCATION", text, sizeof text);
    // The call gives 0 for an unset variable and the size needed when the buffer is too small;
    // neither leaves a text to parse.
    if (length == 0 || length >= sizeof text) {
        return;
    }
    const char* colon = std::strchr(text, ':');
    if (!colon) {
        return;
    }
    const size_t kindLength = static_cast<size_t>(colon - text);
    const auto is = [&](const char* name) {
        // The lengths must agree too, or "an:1" would pass as "any"; "large:2" has its colon at 5
        // and chooses large, number 2.
        return std::strlen(name) == kindLength && !std::strncmp(text, name, kindLength);
    };
    const long number = std::strtol(colon + 1, nullptr, 10);
    if (is("any")) {
        FailAllocation(AllocationKind::any, number);
    } else if (is("bitmaps")) {
        FailAllocation(AllocationKind::bitmaps, number);
    } else if (is("large")) {
        FailAllocation(AllocationKind::large, number);
    }
}

struct HeldBitmap {
    void* block;
    size_t size;
};
// Enough for the bitmaps of a load and its conversion; beyond these, bitmaps go uncounted.
HeldBitmap heldBitmaps[64];
size_t heldBytes = 0;
size_t peakBytes = 0;

} // namespace

void NoteBitmap(void* block, size_t size) {
    for (HeldBitmap& held : heldBitmaps) {
        // A null block marks a free slot. The fixed table keeps noting from allocating, and so
        // from disturbing the count.
        if (!held.block) {
            held = {block, size};
            heldBytes += size;
            peakBytes = heldBytes > peakBytes ? heldBytes : peakBytes;
            return;
        }
    }
}

void NoteBitmapReleased(void* block) {
    for (HeldBitmap& held : heldBitmaps) {
        if (held.block == block) {
            heldBytes -= held.size;
            held = {nullptr, 0};
            return;
        }
    }
}

void ResetPeakBitmapBytes() {
    peakBytes = heldBytes;
}

size_t PeakBitmapBytes() {
    return peakBytes;
}

size_t HeldBitmapBytes() {
    return heldBytes;
}

void FailAllocation(AllocationKind kind, long number) {
    chosenKind = kind;
    failingNumber = number;
    counted = 0;
}

long AllocationsCounted() {
    return counted;
}

bool AllocationFails(bool bitmap, size_t size) {
    static bool switchRead = false;
    if (!switchRead) {
        // Set before the read, so that an allocation made during it could not start it again.
        switchRead = true;
        ReadSwitch();
    }
    const bool counts = chosenKind == AllocationKind::any || (chosenKind == AllocationKind::bitmaps && bitmap) ||
                        (chosenKind == AllocationKind::large && !bitmap && size >= largeAllocationBytes);
    if (!counts) {
        return false;
    }
    ++counted;
    // With number 3 the third counted allocation gives true and the fourth false again; 0 matches
    // none, as the count is already past it.
    return counted == failingNumber;
}

void* operator new(size_t size) {
    if (AllocationFails(false, size)) {
        throw std::bad_alloc();
    }
    // malloc may answer null for 0 bytes, which would look like exhausted memory, while new has to
    // return a real pointer.
    if (void* block = std::malloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}
