#include "platform/system_call.h"

#include <vector>

namespace vortaniq {

namespace {

struct InjectedFailure {
  SystemCallName name;
  int errno_value;
  int calls_to_pass;
};

// Only tests fill this; the program itself never injects a failure.
std::vector<InjectedFailure>& InjectedFailures() {
  static std::vector<InjectedFailure> failures;
  return failures;
}

}  // namespace

bool TakeInjectedFailure(SystemCallName name) {
  for (InjectedFailure& failure : InjectedFailures()) {
    if (failure.name != name) continue;
    if (failure.calls_to_pass > 0) {
      --failure.calls_to_pass;
      return false;
    }
    errno = failure.errno_value;
    return true;
  }
  return false;
}

void InjectSystemCallFailure(SystemCallName name, int errno_value, int calls_to_pass) {
  InjectedFailures().push_back({name, errno_value, calls_to_pass});
}

void ClearInjectedFailures() { InjectedFailures().clear(); }

}  // namespace vortaniq
