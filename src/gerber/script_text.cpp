#include "gerber/script_text.h"

#include <span>

#include "text/free_form.h"

namespace vortaniq {
namespace {

std::string& SharedBuffer() {
  thread_local std::string buffer;
  return buffer;
}

}  // namespace

ScriptText::ScriptText(TextDestination& destination)
    : destination_(destination), text_(SharedBuffer()) {
  text_.clear();
}

ScriptText& ScriptText::Number(std::int16_t value) {
  AppendFreeForm(text_, std::int64_t{value});
  return *this;
}

ScriptText& ScriptText::Picture(const vortaniq::Picture& picture,
                                std::initializer_list<PictureValue> values) {
  AppendPictureText(text_, picture, std::span<const PictureValue>(values.begin(), values.size()));
  return *this;
}

void ScriptText::Write() { destination_.Write(text_); }

}  // namespace vortaniq
