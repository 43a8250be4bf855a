#include "platform/system_call.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace vortaniq {

namespace {

struct InjectedFailure {
  SystemCallName name;
  int errno_value;
  int calls_to_pass;
  int times;  // negative: without end
};

// Only tests fill this; the program itself never injects a failure. Output channels write on
// threads of their own, so the list is guarded; without failures a call looks at one flag only.
std::vector<InjectedFailure>& InjectedFailures() {
  static std::vector<InjectedFailure> failures;
  return failures;
}
std::mutex g_failures_guard;
std::atomic<bool> g_any_failure{false};

}  // namespace

bool TakeInjectedFailure(SystemCallName name) {
  if (!g_any_failure.load(std::memory_order_acquire)) return false;
  const std::lock_guard lock(g_failures_guard);
  for (InjectedFailure& failure : InjectedFailures()) {
    if (failure.name != name || failure.times == 0) continue;
    if (failure.calls_to_pass > 0) {
      --failure.calls_to_pass;
      return false;
    }
    if (failure.times > 0) --failure.times;
    errno = failure.errno_value;
    return true;
  }
  return false;
}

void InjectSystemCallFailure(SystemCallName name, int errno_value, int calls_to_pass, int times) {
  const std::lock_guard lock(g_failures_guard);
  InjectedFailures().push_back({name, errno_value, calls_to_pass, times});
  g_any_failure.store(true, std::memory_order_release);
}

void ClearInjectedFailures() {
  const std::lock_guard lock(g_failures_guard);
  InjectedFailures().clear();
  g_any_failure.store(false, std::memory_order_release);
}

}  // namespace vortaniq
