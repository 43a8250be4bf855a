#include "state/aperture_table.h"

#include "platform/numbered_error.h"

namespace vortaniq {

void ApertureTable::RaiseOutOfRange() { Raise(kSubscriptOutOfRange); }

}  // namespace vortaniq
