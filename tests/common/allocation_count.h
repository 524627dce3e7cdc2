// Counts heap allocations of the whole process while switched on, for the
// tests that hold the frame loop to allocating nothing.
#pragma once

#include <stdint.h>

void StartCountingAllocations();
uint64_t StopCountingAllocations();
