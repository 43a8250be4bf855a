#pragma once

#include <gtest/gtest.h>

#include "platform/numbered_error.h"

namespace vortaniq::testing {

// The number of the error that `action` raises, or 0 when it raises none.
template <typename Action>
int ErrorNumberOf(Action action) {
  try {
    action();
  } catch (const NumberedError& error) {
    return error.number();
  }
  return 0;
}

}  // namespace vortaniq::testing

// Expects the statement to raise the numbered error `expected`.
#define EXPECT_ERROR(expected, statement)                          \
  do {                                                             \
    try {                                                          \
      statement;                                                   \
      ADD_FAILURE() << "no error raised, expected " << (expected); \
    } catch (const ::vortaniq::NumberedError& error) {             \
      EXPECT_EQ(error.number(), (expected));                       \
    }                                                              \
  } while (false)
