// The picture library allocates its bitmaps with the C runtime's aligned allocation; the linker hands those
// calls (and only the library's, which is all that uses them) to the wrappers here (--wrap), which keep the
// spare block. Built a second time for the test executable and the tests, with ZIL_ALLOCATION_FAULTS: then the
// library's bitmaps can fail on purpose and are counted (app/allocation_faults.h).
#include <cstddef>

#include "view/spare_block.h"

#ifdef ZIL_ALLOCATION_FAULTS
#include "app/allocation_faults.h"
#endif

extern "C" {
void* __real___mingw_aligned_malloc(size_t size, size_t alignment);
void __real___mingw_aligned_free(void* block);
void* __wrap___mingw_aligned_malloc(size_t size, size_t alignment);
void __wrap___mingw_aligned_free(void* block);
}

namespace {

// The viewer is one thread: the picture library is only ever called from it.
SpareBlocks& Blocks() {
    static SpareBlocks blocks(__real___mingw_aligned_malloc, __real___mingw_aligned_free);
    return blocks;
}

} // namespace

void* __wrap___mingw_aligned_malloc(size_t size, size_t alignment) {
#ifdef ZIL_ALLOCATION_FAULTS
    if (AllocationFails(true, size)) {
        return nullptr;
    }
    void* block = Blocks().Take(size, alignment);
    if (block) {
        NoteBitmap(block, size);
    }
    return block;
#else
    return Blocks().Take(size, alignment);
#endif
}

void __wrap___mingw_aligned_free(void* block) {
#ifdef ZIL_ALLOCATION_FAULTS
    NoteBitmapReleased(block);
#endif
    Blocks().Give(block);
}

void ReleaseSpareBlock() {
    Blocks().ReleaseSpare();
}

size_t SpareBlockBytes() {
    return Blocks().SpareBytes();
}
