#pragma once
// A test seam of the global memory services: make one chosen call fail, so a test can show every
// message a routine gives when a block cannot be allocated, grown, locked, unlocked or freed.
//
// Counting starts at ResetGlobalFaults. An armed call fails as the service does when it cannot
// do its work and changes nothing: GlobalAlloc and GlobalReAlloc return 0 (a failed
// reallocation keeps the old block), GlobalLock returns nullptr, GlobalUnlock returns 0 and
// GlobalFree returns the handle it was given, which then stays allocated.
//
//   platform::GlobalFaultScope faults;                       // resets now and when it ends
//   platform::FailGlobalCall(platform::GlobalOperation::ReAlloc, 2);
//   RunTheRoutine();                                         // its second reallocation fails

namespace platform {

enum class GlobalOperation {
    Alloc,
    ReAlloc,
    Lock,
    Unlock,
    Free,
};

// The nth call of the operation counted from the last reset (1 = the first) fails. Several
// operations may be armed at once; arming one again replaces its number.
void FailGlobalCall(GlobalOperation operation, int nth);
// How many calls of the operation were made since the last reset.
int GlobalCallCount(GlobalOperation operation);
// Disarms every fault and sets every count back to 0.
void ResetGlobalFaults();
// How many blocks are allocated now, for tests that check that a routine freed its blocks.
int GlobalBlockCount();

class GlobalFaultScope {
public:
    GlobalFaultScope() { ResetGlobalFaults(); }
    ~GlobalFaultScope() { ResetGlobalFaults(); }
    GlobalFaultScope(const GlobalFaultScope&) = delete;
    GlobalFaultScope& operator=(const GlobalFaultScope&) = delete;
};

}
