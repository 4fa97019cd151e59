#include "interp/native_stack.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace krelvane {

namespace {

#if defined(KRELVANE_SANITIZE) || defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kReserve = 2u << 20;  // sanitizer frames are large
#else
constexpr std::uintptr_t kReserve = 512u << 10;
#endif

}  // namespace

namespace native_stack_detail {

constinit thread_local std::uintptr_t stackFloor = 0;

std::uintptr_t ComputeFloor() {
  pthread_attr_t attr;
  void* base = nullptr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstack(&attr, &base, &size);
    pthread_attr_destroy(&attr);
  }
  if (base == nullptr || size <= 2 * kReserve) {
    // Unknown bounds: assume the common 8 MB below the current position.
    char probe = 0;
    return reinterpret_cast<std::uintptr_t>(&probe) - (8u << 20) + kReserve;
  }
  return reinterpret_cast<std::uintptr_t>(base) + kReserve;
}

}  // namespace native_stack_detail

namespace {

// An exception must not leave the thread's start routine (that would end the
// program): it is carried over and thrown again on the waiting thread.
struct ThreadJob {
  const std::function<void()>* fn;
  std::exception_ptr failure;
};

// True on a thread that RunWithLargeStack started.
thread_local bool onLargeStack = false;

void* RunJob(void* arg) {
  auto* job = static_cast<ThreadJob*>(arg);
  onLargeStack = true;
  try {
    (*job->fn)();
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::size_t DefaultLargeStackBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  std::size_t physical = (pages > 0 && page_size > 0)
                             ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size)
                             : std::size_t{1} << 31;
  // 1 GB holds about three million levels of a simple recursion.
  std::size_t bytes = physical / 8;
  const std::size_t cap = std::size_t{1} << 30;
  return bytes > cap ? cap : bytes;
}

void RunWithLargeStack(const std::function<void()>& fn, std::size_t bytes) {
  // Already on such a stack (a caller that runs many selections, such as a
  // fuzz target, gave them one): fn runs here, on the stack it was given,
  // instead of starting a thread for every run.
  if (onLargeStack) {
    fn();
    return;
  }
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_t thread;
  ThreadJob job{&fn, nullptr};
  bool started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
                 pthread_create(&thread, &attr, RunJob, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    fn();  // no thread available: run here, the guard still holds
    return;
  }
  pthread_join(thread, nullptr);
  if (job.failure) std::rethrow_exception(job.failure);
}

}  // namespace krelvane
