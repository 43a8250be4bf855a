#pragma once

#include <cerrno>
#include <type_traits>

namespace vortaniq {

// The system calls the file system makes, each named so that a test can make it fail.
enum class SystemCallName {
  kOpen,
  kRead,
  kWrite,
  kClose,
  kStat,
  kFsync,
  kRename,
  kUnlink,
  kOpenDirectory,
  kReadDirectory,
  kChangeDirectory,
  kCurrentDirectory,
  kFileSystemStatus,
  kChangeMode,
  kFileControl,
  kSeek,
};

// True when a test has asked for this call to fail; errno is then set to the chosen value.
bool TakeInjectedFailure(SystemCallName name);

// Makes `times` calls of `name` fail with `errno_value`, after `calls_to_pass` of them have gone
// through (all later calls when `times` is negative, until ClearInjectedFailures()). Test use only.
void InjectSystemCallFailure(SystemCallName name, int errno_value, int calls_to_pass = 0,
                             int times = -1);
void ClearInjectedFailures();

// Runs one system call. errno is cleared before it (so a call such as readdir that fails
// without setting it can be told apart from the end), and a call interrupted by a signal is made
// again, except close, which must never be repeated. Returns the call's result: -1 or a null
// pointer with errno set when it failed.
template <typename Call>
auto CallSystem(SystemCallName name, Call&& call) -> decltype(call()) {
  using Result = decltype(call());
  for (;;) {
    Result result{};
    if (TakeInjectedFailure(name)) {
      if constexpr (std::is_pointer_v<Result>) {
        result = nullptr;
      } else {
        result = -1;
      }
    } else {
      errno = 0;
      result = call();
    }
    bool failed = false;
    if constexpr (std::is_pointer_v<Result>) {
      failed = result == nullptr;
    } else {
      failed = result < 0;
    }
    if (!failed || errno != EINTR || name == SystemCallName::kClose) return result;
  }
}

}  // namespace vortaniq
