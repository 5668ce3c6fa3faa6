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

}  // namespace Engine
