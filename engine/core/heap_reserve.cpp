#include "engine/core/heap_reserve.h"

#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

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
        // Written, so every page is the process's before the first frame. Not with zeros: the
        // system may take back a page that holds only zeros (it maps its shared zero page
        // there), and the next write to it faults again.
        std::memset(block, 0x5a, kBlock);
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
#endif
}

void MapProgramPages() {
#if defined(__linux__) && defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || segment.p_memsz == 0) continue;
                const uintptr_t start = (info->dlpi_addr + segment.p_vaddr) & ~(page - 1);
                const uintptr_t end = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
                // Writable data is mapped for writing too, so its first write does not fault
                // again for its private copy; where part of it is read-only after relocation the
                // system refuses that, and the read mapping stands. A refusal leaves pages to fault.
                madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ);
                if (segment.p_flags & PF_W)
                    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
            }
            return 0;
        },
        nullptr);
#endif
}

void PrepareProcessForFrames() {
    ReserveFrameHeap(kFrameHeapBytes);
    MapProgramPages();
}

}  // namespace Engine
