#pragma once

#include <initializer_list>

#include "platform/text_destination.h"
#include "text/picture.h"

namespace vortaniq {

// Writes the text of a picture with its values to a destination. The text is formatted in a
// buffer that is kept from call to call, so that the writers, called for every block of a
// Gerber file, format their coordinates without allocating.
void WritePicture(TextDestination& destination, const Picture& picture,
                  std::initializer_list<PictureValue> values);

}  // namespace vortaniq
