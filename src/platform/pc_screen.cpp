#include "platform/pc_screen.h"

#include <cstdlib>

namespace vortaniq {

bool NoColourWanted() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && *no_colour != '\0';
}

}  // namespace vortaniq
