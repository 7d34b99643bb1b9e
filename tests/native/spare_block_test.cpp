#include "view/spare_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// The system's side: which blocks are out, and how many were ever made. Every block gets an address of its
// own, never handed out again, so that a block taken over can be told from a new one at the same place.
struct FakeSystem {
    std::map<void*, size_t> out;
    std::vector<std::unique_ptr<char>> made;
    int released = 0;
};
FakeSystem* fakeSystem = nullptr;

void* Allocate(size_t size, size_t) {
    fakeSystem->made.push_back(std::make_unique<char>());
    void* block = fakeSystem->made.back().get();
    fakeSystem->out[block] = size;
    return block;
}

void Release(void* block) {
    ASSERT_EQ(fakeSystem->out.erase(block), 1u) << "released twice or never made";
    ++fakeSystem->released;
}

class SpareBlocksTest : public testing::Test {
protected:
    SpareBlocksTest() { fakeSystem = &fake; }
    ~SpareBlocksTest() override {
        blocks.ReleaseSpare();
        fakeSystem = nullptr;
    }
    int Made() const { return static_cast<int>(fake.made.size()); }

    FakeSystem fake;
    SpareBlocks blocks{Allocate, Release};
};

constexpr size_t megabyte = 1024 * 1024;

// Seven eighths of the block at least: not half of it (a 12 MP picture after a 24 MP one).
TEST_F(SpareBlocksTest, OnlyANextPictureThatNeedsMostOfItTakesTheMemoryOfTheOneBefore) {
    struct Case {
        size_t before, next;
        bool reused;
    };
    const Case cases[] = {
        {70 * megabyte, 70 * megabyte, true},
        {64 * megabyte, 56 * megabyte, true},
        {64 * megabyte, 56 * megabyte - 1, false},
        {70 * megabyte, 40 * megabyte, false},
        {70 * megabyte, 35 * megabyte, false},
        {70 * megabyte, 71 * megabyte, false},
        {megabyte, megabyte, true},
        {megabyte - 1, megabyte - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.next);
        void* first = blocks.Take(c.before, 16);
        blocks.Give(first);
        const int made = Made();
        void* second = blocks.Take(c.next, 16);
        EXPECT_EQ(second == first, c.reused);
        EXPECT_EQ(Made(), made + (c.reused ? 0 : 1));
        // Never two large blocks out at once: the unused spare went back before the new one was made.
        EXPECT_EQ(fake.out.size(), 1u);
        EXPECT_EQ(blocks.SpareBytes(), 0u);
        blocks.Give(second);
        blocks.ReleaseSpare();
        EXPECT_TRUE(fake.out.empty());
    }
}

TEST_F(SpareBlocksTest, OneSpareAtMostAndOnlyUntilReleased) {
    void* a = blocks.Take(10 * megabyte, 16);
    void* b = blocks.Take(20 * megabyte, 16);
    blocks.Give(a);
    EXPECT_EQ(blocks.SpareBytes(), 10 * megabyte);
    blocks.Give(b); // replaces the spare: a goes back
    EXPECT_EQ(blocks.SpareBytes(), 20 * megabyte);
    EXPECT_EQ(fake.out.size(), 1u);
    // Another alignment is never served from the spare.
    void* c = blocks.Take(20 * megabyte, 64);
    EXPECT_NE(c, b);
    EXPECT_EQ(fake.out.size(), 1u);
    blocks.Give(c);
    blocks.ReleaseSpare();
    EXPECT_EQ(blocks.SpareBytes(), 0u);
    EXPECT_TRUE(fake.out.empty());
    blocks.Give(nullptr);
    EXPECT_EQ(fake.released, Made());
}

TEST_F(SpareBlocksTest, TheSpareBlockGivenBackTwiceIsNeitherReleasedTwiceNorHandedOutTwice) {
    void* block = blocks.Take(10 * megabyte, 16);
    blocks.Give(block);
    blocks.Give(block);
    EXPECT_EQ(fake.released, 0);
    EXPECT_EQ(blocks.SpareBytes(), 10 * megabyte);
    void* first = blocks.Take(10 * megabyte, 16);
    void* second = blocks.Take(10 * megabyte, 16);
    EXPECT_EQ(first, block);
    EXPECT_NE(second, block);
    EXPECT_EQ(fake.out.count(first), 1u);
    EXPECT_EQ(fake.out.count(second), 1u);
    blocks.Give(first);
    blocks.Give(second);
    blocks.ReleaseSpare();
    EXPECT_TRUE(fake.out.empty());
    EXPECT_EQ(fake.released, Made());
}

// The memory of the sequence 24, 12 and 24 megapixels (8-bit colour, 3 bytes a pixel): each picture's block is
// taken while the one before is the spare (the viewer unloads before it loads).
TEST_F(SpareBlocksTest, ASmallerPictureHoldsOnlyItsOwnMemory) {
    size_t outNow = 0, peak = 0;
    std::vector<size_t> held;
    void* shown = nullptr;
    for (size_t pixels : {24'000'000u, 12'000'000u, 24'000'000u}) {
        blocks.Give(shown);
        shown = blocks.Take(pixels * 3, 16);
        outNow = 0;
        for (const auto& block : fake.out) {
            outNow += block.second;
        }
        peak = std::max(peak, outNow);
        held.push_back(outNow);
        blocks.ReleaseSpare(); // once loaded
    }
    EXPECT_EQ(held, (std::vector<size_t>{72'000'000u, 36'000'000u, 72'000'000u}));
    EXPECT_EQ(peak, 72'000'000u);
    blocks.Give(shown);
}

TEST_F(SpareBlocksTest, BlocksBeyondTheTrackedOnesAndSmallOnesGoStraightBack) {
    std::vector<void*> large;
    for (int i = 0; i < 20; ++i) {
        large.push_back(blocks.Take(2 * megabyte, 16));
    }
    void* small = blocks.Take(100, 16);
    for (void* block : large) {
        blocks.Give(block);
    }
    blocks.Give(small);
    // All but the last tracked one went back; that one is the spare.
    EXPECT_EQ(fake.out.size(), 1u);
    EXPECT_EQ(blocks.SpareBytes(), 2 * megabyte);
    blocks.ReleaseSpare();
    EXPECT_TRUE(fake.out.empty());
}

} // namespace
