#include "gerber/picture_output.h"

#include <span>
#include <string>

namespace vortaniq {

void WritePicture(TextDestination& destination, const Picture& picture,
                  std::initializer_list<PictureValue> values) {
  thread_local std::string text;
  text.clear();
  AppendPictureText(text, picture, std::span<const PictureValue>(values.begin(), values.size()));
  destination.Write(text);
}

}  // namespace vortaniq
