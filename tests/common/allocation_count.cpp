#include "tests/common/allocation_count.h"

#include <stddef.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns the allocator; counting is left to the plain build.
void StartCountingAllocations() {}
uint64_t StopCountingAllocations() { return 0; }
#else
// glibc's allocator entry points, so the count sees every malloc and new,
// the libraries' included.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);

static bool s_counting = false;
static uint64_t s_allocations = 0;

extern "C" void* malloc(size_t size) {
    if (s_counting) ++s_allocations;
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) {
    if (s_counting) ++s_allocations;
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, size_t size) {
    if (s_counting) ++s_allocations;
    return __libc_realloc(pointer, size);
}

void StartCountingAllocations() {
    s_allocations = 0;
    s_counting = true;
}

uint64_t StopCountingAllocations() {
    s_counting = false;
    return s_allocations;
}
#endif
