// Guarding and enlarging the native stack that evaluation nests on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace krelvane {

// True when the calling thread has less than a safety reserve of native stack
// left. Evaluation, the reader and every other recursion test it before they
// nest one level deeper, and end the form with error 19 instead.
// Inline: the evaluator asks it before every compound form.
inline bool NativeStackLow();

namespace native_stack_detail {
// The lowest address the calling thread's evaluation may reach; 0 until the
// thread first asks.
extern constinit thread_local std::uintptr_t stackFloor;
std::uintptr_t ComputeFloor();
}  // namespace native_stack_detail

inline bool NativeStackLow() {
  std::uintptr_t& floor = native_stack_detail::stackFloor;
  if (floor == 0) floor = native_stack_detail::ComputeFloor();
  // The stack pointer itself: asking for the frame's address would make every
  // caller keep a frame pointer.
  std::uintptr_t sp = 0;
#if defined(__x86_64__)
  asm("mov %%rsp, %0" : "=r"(sp));
#else
  sp = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
  return sp < floor;
}

// Runs fn on a new thread with a stack of `bytes` (pages are only committed
// when touched) and waits for it. An exception fn lets escape is thrown again
// here, on the calling thread. Called on a thread that it started, it runs fn
// at once on that thread's stack.
void RunWithLargeStack(const std::function<void()>& fn, std::size_t bytes);
std::size_t DefaultLargeStackBytes();

}  // namespace krelvane
