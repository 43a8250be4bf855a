#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "rs274x/aperture_macro.h"
#include "rs274x/aperture_shape.h"
#include "rs274x/reader_options.h"

namespace vortaniq::rs274x {

class Warner;

// Where a macro is evaluated: the %AD that uses it.
struct MacroUse {
  Units units = Units::kInch;
  double tolerance = 0.1;
  int line = 0;
  std::string_view text;  // the %AD word, for warnings
  const Warner* warner = nullptr;
  std::uint64_t* evaluated = nullptr;  // steps evaluated so far (kMaxMacroEvaluation)
};

// The macro's pieces for the %AD parameters ($1, $2, ...), appended to `pieces` in mils.
// Every primitive is turned about the macro origin by its rotation.
void EvaluateMacro(const ApertureMacro& macro, std::span<const double> parameters,
                   const MacroUse& use, std::vector<ShapePrimitive>& pieces);

}  // namespace vortaniq::rs274x
