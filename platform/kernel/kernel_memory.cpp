// Global memory blocks: handles to zero-filled byte blocks that the program locks for their
// address. Every block is zero-filled, asked for or not, so no byte of it is ever left undefined.

#include "platform/kernel.h"
#include "platform/kernel/handle_table.h"
#include "platform/testing/memory_faults.h"

#include <array>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct Block {
    std::vector<char> bytes;
    // Only GlobalUnlock reads this count; resizing and freeing go ahead whatever it holds.
    int locks = 0;
};

struct Blocks {
    // Guards both the map and the last handle given; hold it for as long as a Block pointer from
    // Find is in use.
    std::mutex lock;
    // Map entries stay in place while others come and go, so a Block pointer lasts until its own
    // entry is erased.
    std::map<HGLOBAL, Block> byHandle;
    HGLOBAL last = 0;
};

Blocks& AllBlocks()
{
    static Blocks blocks;
    return blocks;
}

// Other flags make a call fail; these two are accepted but change nothing.
constexpr UINT knownFlags = GMEM_MOVEABLE | GMEM_ZEROINIT;
// Sizes the counters by the value of Free, so Free must stay the highest operation.
constexpr int operationCount = static_cast<int>(platform::GlobalOperation::Free) + 1;

struct Counter {
    int calls = 0;
    int failAt = 0; // 0: never
};

std::array<Counter, operationCount> counters{};

// Counts the call before comparing, so failAt = 3 fails the third call alone and the fourth works
// again.
bool CallFails(platform::GlobalOperation operation)
{
    Counter& counter = counters[static_cast<int>(operation)];
    ++counter.calls;
    return counter.failAt != 0 && counter.calls == counter.failAt;
}

// The next handle not in use, 0 when all of them are.
HGLOBAL FreeHandle(Blocks& blocks) { return platform::NextFreeHandle(blocks.last, blocks.byHandle); }

Block* Find(Blocks& blocks, HGLOBAL memory)
{
    auto found = blocks.byHandle.find(memory);
    return found == blocks.byHandle.end() ? nullptr : &found->second;
}

}

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    // CallFails stands first so that a call refused for its flags is still counted.
    if (CallFails(platform::GlobalOperation::Alloc) || (flags & ~knownFlags) != 0)
        return 0;
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    HGLOBAL handle = FreeHandle(blocks);
    if (handle == 0)
        return 0;
    // The index operator adds the entry before the bytes are allocated, so a failed allocation
    // must erase it or an empty block would stay behind under a handle nobody received.
    try {
        blocks.byHandle[handle].bytes.assign(bytes, '\0');
    } catch (const std::bad_alloc&) {
        blocks.byHandle.erase(handle);
        return 0;
    }
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, DWORD bytes, UINT flags)
{
    if (CallFails(platform::GlobalOperation::ReAlloc) || (flags & ~knownFlags) != 0)
        return 0;
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    Block* block = Find(blocks, memory);
    if (!block)
        return 0;
    try {
        // Growing from 4 to 8 bytes keeps the first 4 and zeroes the rest, but may move them, so
        // an address from an earlier GlobalLock must be fetched again. When memory runs out the
        // old block stays as it was.
        block->bytes.resize(bytes, '\0');
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return memory;
}

LPSTR GlobalLock(HGLOBAL memory)
{
    if (CallFails(platform::GlobalOperation::Lock))
        return nullptr;
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    Block* block = Find(blocks, memory);
    if (!block)
        return nullptr;
    ++block->locks;
    // The mutex is released on return; it covers the lookup, not the caller's use of the bytes.
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory)
{
    if (CallFails(platform::GlobalOperation::Unlock))
        return FALSE;
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    Block* block = Find(blocks, memory);
    // An unlock without a matching lock fails, which keeps the count from going below zero.
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    return TRUE;
}

// Success gives 0 and failure gives the handle back, the reverse of the other calls here.
HGLOBAL GlobalFree(HGLOBAL memory)
{
    if (CallFails(platform::GlobalOperation::Free))
        return memory;
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    return blocks.byHandle.erase(memory) == 1 ? 0 : memory;
}

// 0 means either an unknown handle or an empty block; this call is not counted and cannot be made
// to fail.
DWORD GlobalSize(HGLOBAL memory)
{
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    Block* block = Find(blocks, memory);
    return block ? static_cast<DWORD>(block->bytes.size()) : 0;
}

namespace platform {

// nth counts from the last reset, not from here: after two calls, 3 fails the next one and 2 never
// takes effect.
void FailGlobalCall(GlobalOperation operation, int nth) { counters[static_cast<int>(operation)].failAt = nth; }

int GlobalCallCount(GlobalOperation operation) { return counters[static_cast<int>(operation)].calls; }

// Clears the counts and the planned failures together; live blocks are untouched.
void ResetGlobalFaults() { counters = {}; }

int GlobalBlockCount()
{
    Blocks& blocks = AllBlocks();
    std::lock_guard guard(blocks.lock);
    return static_cast<int>(blocks.byHandle.size());
}

}
