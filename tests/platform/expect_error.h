#pragma once

#include <gtest/gtest.h>

#include "platform/numbered_error.h"

// Expects the statement to raise the numbered error `number`.
#define EXPECT_ERROR(expected, statement)                          \
  do {                                                             \
    try {                                                          \
      statement;                                                   \
      ADD_FAILURE() << "no error raised, expected " << (expected); \
    } catch (const ::vortaniq::NumberedError& error) {             \
      EXPECT_EQ(error.number(), (expected));                       \
    }                                                              \
  } while (false)
