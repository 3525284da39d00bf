#pragma once
// Where components live. The frame steps every component that has a hook,
// one after the other: allocated one by one among their objects, names and
// transforms, each would sit on its own cache line and, with tens of
// thousands, on its own memory page, and the step would wait on memory for
// every one. Here components of one size share slabs, so the step's walk
// runs through packed memory.
//
// Blocks are reused, never handed back to the system: a level's components
// go and the next level's take their places. Under the address sanitizer a
// free block is poisoned, so a component used after it is destroyed is still
// reported.
#include <cstddef>

namespace eng::ComponentPool {

// Memory for one component of `size` bytes, aligned as plain new would.
void* Allocate(std::size_t size);
// `size` must be the size it was allocated with.
void Free(void* block, std::size_t size) noexcept;

}  // namespace eng::ComponentPool
