#pragma once
// Heap allocation counting for the benchmark programs. Linking
// AllocationCounter.cpp into a program replaces its global operator new and
// Box2D's allocator with counting ones.

namespace deeplight::bench {

/// Calls of the global operator new so far.
long heapAllocations();
/// Bytes asked of the global operator new so far.
long long heapBytesAllocated();
/// Allocations Box2D made through its own allocator so far.
long box2dAllocations();
/// Both together: what a steady frame must leave unchanged.
inline long allAllocations() { return heapAllocations() + box2dAllocations(); }
/// While on, every counted operator new prints a backtrace to stderr (to find
/// the allocation that breaks a steady frame).
void setAllocationTrace(bool on);

}  // namespace deeplight::bench
