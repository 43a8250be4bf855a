// The commands' messages show every byte that a terminal could take for a control code as \xNN.
#include "cli/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace vortaniq::cli {
namespace {

TEST(Printable, ShowsControlBytesAndBytesAbove126AsHex) {
  const std::string bytes = {'\x00', '\x1B', '\x1F', ' ', 'a', '~', '\x7F', '\x80', '\x9B', '\xFF'};
  EXPECT_EQ(Printable(bytes), "\\x00\\x1B\\x1F a~\\x7F\\x80\\x9B\\xFF");
}

}  // namespace
}  // namespace vortaniq::cli
