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

// Only tests fill the list; the program itself never injects a failure. Output channels write on
// threads of their own, so the list is guarded; without failures a call looks at the flag only.
struct InjectedFailures {
  std::mutex guard;
  std::atomic<bool> any{false};
  std::vector<InjectedFailure> list;
};

InjectedFailures& Injected() {
  static InjectedFailures failures;
  return failures;
}

}  // namespace

bool TakeInjectedFailure(SystemCallName name) {
  InjectedFailures& injected = Injected();
  if (!injected.any.load(std::memory_order_acquire)) return false;
  const std::lock_guard lock(injected.guard);
  for (InjectedFailure& failure : injected.list) {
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
  InjectedFailures& injected = Injected();
  const std::lock_guard lock(injected.guard);
  injected.list.push_back({name, errno_value, calls_to_pass, times});
  injected.any.store(true, std::memory_order_release);
}

void ClearInjectedFailures() {
  InjectedFailures& injected = Injected();
  const std::lock_guard lock(injected.guard);
  injected.list.clear();
  injected.any.store(false, std::memory_order_release);
}

}  // namespace vortaniq
