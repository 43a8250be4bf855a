#pragma once

#include <cstdint>
#include <exception>

namespace vortaniq {

// The numbers by which every failure is known. The error handler decides from the number alone
// whether a new file name can cure the failure, so the file system reports its failures with them.
enum ErrorNumber : std::int16_t {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kLineBufferOverflow = 23,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kDiskWriteProtected = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// A numbered failure, thrown where the operation fails and caught only by the main sequence,
// which hands it to the error handler.
class NumberedError : public std::exception {
 public:
  explicit NumberedError(std::int16_t number) noexcept : number_(number) {}
  [[nodiscard]] std::int16_t number() const noexcept { return number_; }
  [[nodiscard]] const char* what() const noexcept override { return "numbered error"; }

 private:
  std::int16_t number_;
};

[[noreturn]] inline void Raise(std::int16_t number) { throw NumberedError(number); }

}  // namespace vortaniq
