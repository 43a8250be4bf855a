#include <windows.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/windows_text.h"
#include "support/environment.h"
#include "support/run_binary.h"

namespace vortaniq::testing {
namespace {

// One argument as the C runtime of the started program takes it apart again: in quotes, with
// the backslashes before a quote doubled.
void AppendQuoted(std::wstring& command_line, const std::wstring& argument) {
  command_line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    command_line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    command_line += c;
  }
  command_line.append(2 * backslashes, L'\\');
  command_line += L'"';
}

}  // namespace

BinaryRun RunProgram(const std::filesystem::path& directory, const std::string& program,
                     std::string_view input, const std::vector<std::string>& arguments,
                     std::chrono::seconds allowed) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE input_read = nullptr;
  HANDLE input_write = nullptr;
  HANDLE output_read = nullptr;
  HANDLE output_write = nullptr;
  if (!CreatePipe(&input_read, &input_write, &inherited, 0) ||
      !CreatePipe(&output_read, &output_write, &inherited, 0)) {
    std::abort();
  }
  SetHandleInformation(input_write, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);

  std::wstring command_line;
  AppendQuoted(command_line, WideFromAnsi(program));
  for (const std::string& argument : arguments) {
    command_line += L' ';
    AppendQuoted(command_line, WideFromAnsi(argument));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_read;
  startup.hStdOutput = output_write;
  startup.hStdError = output_write;
  PROCESS_INFORMATION process{};
  const std::wstring folder = directory.wstring();
  const BOOL started =
      CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     nullptr, folder.c_str(), &startup, &process);
  CloseHandle(input_read);
  CloseHandle(output_write);
  BinaryRun run;
  if (!started) {
    CloseHandle(input_write);
    CloseHandle(output_read);
    run.exit_status = 127;
    return run;
  }
  // The input is fed on a thread of its own while the output is read, so neither side blocks on
  // a full pipe; the program may end before it has read all of it.
  std::thread feeder([&] {
    std::string_view rest = input;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteFile(input_write, rest.data(), static_cast<DWORD>(rest.size()), &written,
                     nullptr)) {
        break;
      }
      rest.remove_prefix(written);
    }
    CloseHandle(input_write);
  });
  std::thread reader([&] {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(output_read, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      run.output.append(buffer, got);
    }
  });
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(allowed);
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(milliseconds.count())) ==
      WAIT_TIMEOUT) {
    run.hung = true;
    TerminateProcess(process.hProcess, 137);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  feeder.join();
  reader.join();
  CloseHandle(output_read);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  run.exit_status = static_cast<int>(status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return run;
}

void SetVariable(const char* name, const char* value) { _putenv_s(name, value); }

// An empty value removes the variable on Windows.
void UnsetVariable(const char* name) { _putenv_s(name, ""); }

}  // namespace vortaniq::testing
