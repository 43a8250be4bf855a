#pragma once

#include "preview/buffered_file.h"
#include "preview/layer_table.h"
#include "preview/svg_canvas.h"

namespace vortaniq::preview {

// Writes the whole picture to `out`: the SVG header with a view fitted to what was drawn (y up,
// in mils, on black), every layer's group in the order of the layers' numbers, the legend
// beside the board and a scale bar below it. The canvas must be completed. Raises as writing
// does (see SvgCanvas::CopyLayer).
void WriteSvgDocument(SvgCanvas& canvas, const LayerTable& layers, BufferedFile& out);

}  // namespace vortaniq::preview
