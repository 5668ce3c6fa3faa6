#include "engine/core/heap_reserve.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace Engine {

void ReserveFrameHeap(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    (void)bytes;
#else
    // Blocks of this size stay in the heap the allocator grows, where freed memory is kept.
    constexpr std::size_t kBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(4 * kBlock));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes + 64 * kBlock));
    mallopt(M_TOP_PAD, static_cast<int>(4 * kBlock));
    std::vector<void*> blocks;
    blocks.reserve(bytes / kBlock);
    for (std::size_t held = 0; held + kBlock <= bytes; held += kBlock) {
        void* block = std::malloc(kBlock);
        if (!block) break;
        // Written, so every page is the process's before the first frame.
        std::memset(block, 0, kBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
#endif
}

}  // namespace Engine
