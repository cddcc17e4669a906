#pragma once
// Time as the program counts it: a steady millisecond tick that tests can drive.
#include <cstdint>
#include <functional>

namespace tolv {

// Milliseconds of a steady clock (never goes back); the driven clock when one is set.
std::uint64_t SteadyMilliseconds();
// The same clock read coarsely (a few milliseconds' grain) and some five
// times cheaper: for loops that ask once a record whether a budget is spent.
std::uint64_t CoarseMilliseconds();
// The 32-bit tick count the dialogs and the progress window keep (wraps).
std::uint32_t TickCount();

// Sleeps on the real clock; returns at once on a driven clock, whose time the test moves.
void SleepMilliseconds(std::uint32_t ms);

// Replaces the clock for tests; an empty function restores the real one.
void SetClockForTesting(std::function<std::uint64_t()> clock);

}  // namespace tolv
