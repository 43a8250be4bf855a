#include "platform/system_call.h"

#include <vector>

namespace vortaniq {

namespace {

struct InjectedFailure {
  SystemCallName name;
  int errno_value;
  int calls_to_pass;
  int times;  // negative: without end
};

// Only tests fill this; the program itself never injects a failure.
std::vector<InjectedFailure>& InjectedFailures() {
  static std::vector<InjectedFailure> failures;
  return failures;
}

}  // namespace

bool TakeInjectedFailure(SystemCallName name) {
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
  InjectedFailures().push_back({name, errno_value, calls_to_pass, times});
}

void ClearInjectedFailures() { InjectedFailures().clear(); }

}  // namespace vortaniq
