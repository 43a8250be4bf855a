#include "convert/file_kind.h"

#include "board/file_content.h"

namespace vortaniq {

std::string WhyNotGerber(std::string_view opening) {
  if (board::LooksLikeExcellon(opening)) return "looks like an Excellon drill file";
  return "not a Gerber file: nothing in it could be read as Gerber";
}

}  // namespace vortaniq
