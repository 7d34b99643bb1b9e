// Arithmetic of the spare picture block.
#include "view/spare_block.h"

// Keeps at most one given-back block for the next request of nearly the same size. Take records
// large blocks in live_, Give moves a recorded one to spare_, and ReleaseSpare hands it to
// release_.
void* SpareBlocks::Take(size_t size, size_t alignment) {
    if (size < spareBlockMinimum) {
        return allocate_(size, alignment);
    }
    Block* slot = nullptr;
    for (Block& block : live_) {
        if (!block.address) {
            slot = &block;
            break;
        }
    }
    Block taken;
    // By the size test, a spare of 800 bytes serves requests of 700 to 800.
    if (slot && spare_.address && size <= spare_.size && size >= spare_.size - spare_.size / 8 &&
        alignment == spare_.alignment) {
        // Keeps the block's full size, not the smaller request, so later reuse is judged by its
        // real capacity.
        taken = spare_;
        spare_ = Block();
    } else {
        ReleaseSpare(); // before the new block: never both at once
        taken = {allocate_(size, alignment), size, alignment};
    }
    if (slot && taken.address) {
        *slot = taken;
    }
    return taken.address;
}

void SpareBlocks::Give(void* address) {
    if (!address) {
        return;
    }
    if (address == spare_.address) {
        // Given back twice: it is kept once, and released once.
        return;
    }
    for (Block& block : live_) {
        if (block.address == address) {
            ReleaseSpare();
            spare_ = block;
            block = Block();
            return;
        }
    }
    // Small blocks, and large ones that found live_ full, were not recorded and are released at
    // once.
    release_(address);
}

void SpareBlocks::ReleaseSpare() {
    if (spare_.address) {
        release_(spare_.address);
        spare_ = Block();
    }
}
