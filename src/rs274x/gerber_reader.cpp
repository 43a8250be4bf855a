#include "rs274x/gerber_reader.h"

#include "rs274x/reader_state.h"

namespace vortaniq::rs274x {

GerberReader::GerberReader(const ReaderOptions& options, PlotSink& sink)
    : state_(std::make_unique<ReaderState>(options, sink)) {}

GerberReader::~GerberReader() = default;

void GerberReader::Feed(std::string_view bytes) { state_->Feed(bytes); }

void GerberReader::Finish() { state_->Finish(); }

const ApertureShape* GerberReader::Aperture(int dcode) const { return state_->Aperture(dcode); }

}  // namespace vortaniq::rs274x
