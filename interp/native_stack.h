// Guarding and enlarging the native stack that evaluation nests on.
#pragma once

#include <cstddef>
#include <functional>

namespace krelvane {

// True when the calling thread has less than a safety reserve of native stack
// left. Evaluation, the reader and every other recursion test it before they
// nest one level deeper, and end the form with error 19 instead.
bool NativeStackLow();

// Runs fn on a new thread with a stack of `bytes` (pages are only committed
// when touched) and waits for it. An exception fn lets escape is thrown again
// here, on the calling thread.
void RunWithLargeStack(const std::function<void()>& fn, std::size_t bytes);
std::size_t DefaultLargeStackBytes();

}  // namespace krelvane
