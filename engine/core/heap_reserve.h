#pragma once
#include <cstddef>

namespace Engine {

// Makes the frame thread's heap hold `bytes` of memory already touched, and keeps it: the allocator
// neither gives freed memory back to the system nor maps large blocks of its own. A battle's first
// frames allocate a few megabytes (the castle, the armies, the screens); memory the process never
// touched costs a page fault per 4 KiB page on first use, several microseconds each in a virtual
// machine, which made those frames a millisecond or more longer. No effect under the sanitizers,
// whose allocator is their own.
void ReserveFrameHeap(std::size_t bytes);

// Maps every page of the program's and its libraries' loaded code and data now, so that code a
// frame runs for the first time (a castle's first wake, an army's first set-up) does not take a
// page fault for each 4 KiB of it. The pages are the system's file cache already; only the
// mapping is made. Nothing happens where the system cannot do it.
void MapProgramPages();

// The process set up for frames without first-touch faults, as the game and every benchmark
// start: kFrameHeapBytes of heap reserved and the program's pages mapped.
inline constexpr std::size_t kFrameHeapBytes = std::size_t{64} << 20;
void PrepareProcessForFrames();

}  // namespace Engine
