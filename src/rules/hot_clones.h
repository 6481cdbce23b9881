// TAVRO_HOT: the mark of a search function built for two instruction sets.
#pragma once

// The game runs on every x86-64 processor, yet its search counts and walks
// bits all the time. A function marked TAVRO_HOT is compiled twice, for the
// x86-64 baseline and for x86-64-v3 (popcnt, BMI1 and BMI2, LZCNT among
// others), with everything inlined into it; the loader picks, once, the copy
// the processor can run. A call from one marked function to another stays
// within the same copy, so the search pays nothing for the choice.
#if defined(TAVRO_BIT_CLONES) && defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TAVRO_HOT [[gnu::target_clones("default", "arch=x86-64-v3"), gnu::flatten]]
#else
#define TAVRO_HOT
#endif
