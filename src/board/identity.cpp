#include "board/identity.h"

namespace vortaniq::board {

std::string_view HowName(How how) {
  switch (how) {
    case How::kAttribute:
      return "attribute";
    case How::kName:
      return "name";
    case How::kContent:
      return "content";
    case How::kOption:
      return "option";
    case How::kDefault:
      break;
  }
  return "default";
}

Identity DrillFile(bool plated, How how) {
  return {FileKind::kDrill, plated, plated ? layer::kDrills : layer::kHoles, 0, how};
}

}  // namespace vortaniq::board
