// The memory of the last large picture released, kept for the next picture. Memory the system hands out anew
// costs a page fault for each page the decoder first touches (some machines take milliseconds a megabyte for
// them); memory already used once costs none. One block at most is kept, only for a next picture that needs
// most of it, and only until that picture is loaded. Arithmetic of the blocks only: the allocation functions
// are the caller's.
#pragma once

#include <cstddef>

// Smaller blocks pass straight through: they cost few page faults.
constexpr size_t spareBlockMinimum = 1024 * 1024;

class SpareBlocks {
public:
    using Allocate = void* (*)(size_t size, size_t alignment);
    using Release = void (*)(void* block);

    SpareBlocks(Allocate allocate, Release release) : allocate_(allocate), release_(release) {}

    // A block of size bytes at the alignment: the spare block when it is large enough and size is at least
    // seven eighths of it, so that a smaller picture never holds the memory of a larger one; otherwise a new
    // one, the spare block released first.
    void* Take(size_t size, size_t alignment);

    // Takes back a block from Take: a large one becomes the spare block (the one before is released). The spare
    // block given back again is left as it is: never released twice nor handed out while released.
    void Give(void* block);

    // Releases the spare block, if any.
    void ReleaseSpare();

    size_t SpareBytes() const { return spare_.address ? spare_.size : 0; }

private:
    struct Block {
        void* address = nullptr;
        size_t size = 0;
        size_t alignment = 0;
    };
    // Large blocks handed out and not yet given back; one beyond these passes through untracked.
    static constexpr size_t trackedBlocks = 16;

    Allocate allocate_;
    Release release_;
    Block live_[trackedBlocks];
    Block spare_;
};

// The picture library's own blocks (Windows builds: the linker routes the library's aligned allocation through
// one SpareBlocks). The viewer releases the spare block once a picture is loaded.
void ReleaseSpareBlock();
size_t SpareBlockBytes();
