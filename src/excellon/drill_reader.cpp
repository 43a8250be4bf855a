#include "excellon/drill_reader.h"

#include "excellon/drill_state.h"

namespace vortaniq::excellon {

DrillReader::DrillReader(const ReaderOptions& options, DrillSink& sink)
    : state_(std::make_unique<DrillState>(options, sink)) {}

DrillReader::~DrillReader() = default;

void DrillReader::Feed(std::string_view bytes) { state_->Feed(bytes); }

void DrillReader::Finish() { state_->Finish(); }

}  // namespace vortaniq::excellon
