// The address sanitizer's allocator as a fuzz target that makes and frees many short-lived objects on
// every input wants it; included by one file of each such target. A quarantine of 16 MB instead of
// 256 MB keeps allocations on pages touched recently (no page fault and fill for each) and still holds
// what the last inputs freed poisoned. Memory freed stays with the allocator rather than going back to the
// system every few seconds, to be faulted in again page by page. Each allocation records the four calls
// that made it, which name the place in a report; a crash input replayed in the test build gives the
// whole stack. The environment's options come after these and win.
#pragma once

// A target may add options of its own to its libFuzzer program by defining KX_FUZZ_ASAN_OPTIONS
// (":NAME=VALUE" pairs, which win over the ones above) before including this; its replay program in the test
// build keeps the ones above.
#if !defined(KAVRIN_LIBFUZZER) || !defined(KX_FUZZ_ASAN_OPTIONS)
#undef KX_FUZZ_ASAN_OPTIONS
#define KX_FUZZ_ASAN_OPTIONS ""
#endif

extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1:"
         "malloc_context_size=4" KX_FUZZ_ASAN_OPTIONS;
}
