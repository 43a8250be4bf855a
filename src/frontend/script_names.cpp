#include "frontend/script_names.h"

#include <set>

#include "platform/dos_names.h"
#include "text/text_ops.h"

namespace vortaniq {

std::vector<std::string> ScriptNames(const std::vector<std::string>& gerbers) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const std::string& gerber : gerbers) {
    const std::string base = UpperText(BaseName(gerber));
    std::string stem;
    if (gerbers.size() == 1) {
      const std::size_t point = base.find('.');
      stem = point == std::string::npos ? "" : base.substr(point + 1);
    } else {
      stem = base;
      for (char& c : stem) {
        if (c == '.') c = '-';
      }
    }
    std::string name = "GBR-" + stem + ".SCR";
    for (int copy = 2; taken.count(name) != 0; ++copy) {
      name = "GBR-" + stem + "-" + std::to_string(copy) + ".SCR";
    }
    taken.insert(name);
    names.push_back(name);
  }
  return names;
}

std::string CommentText(std::string_view name) {
  std::string text = UpperText(name);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return text;
}

}  // namespace vortaniq
