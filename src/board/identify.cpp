#include "board/identify.h"

#include <optional>

#include "board/cad_names.h"
#include "board/file_content.h"
#include "board/file_function.h"

namespace vortaniq::board {

Identity IdentifyFile(std::string_view file_name, std::string_view opening) {
  const bool excellon = LooksLikeExcellon(opening);
  if (const std::optional<Identity> by_attribute = IdentityByAttribute(opening, excellon)) {
    return *by_attribute;
  }
  const std::optional<Identity> by_name = IdentityByName(file_name);
  if (excellon) {
    if (by_name && by_name->kind == FileKind::kDrill) return *by_name;
    return DrillFile(PlatedByComment(opening).value_or(true), How::kContent);
  }
  if (by_name && by_name->kind == FileKind::kDrill && LooksLikeGerber(opening)) {
    return {.layer = layer::kDocument, .how = How::kContent};
  }
  if (by_name) return *by_name;
  return {};
}

bool IsBoardFile(std::string_view opening) {
  return LooksLikeGerber(opening) || LooksLikeExcellon(opening);
}

}  // namespace vortaniq::board
