#include "frontend/script_names.h"

#include <set>

#include "text/text_ops.h"

namespace vortaniq {

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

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

std::vector<std::string> ScriptPaths(const std::vector<std::string>& inputs,
                                     const std::optional<std::string>& output) {
  if (output && inputs.size() == 1) return {*output};
  std::vector<std::string> paths = ScriptNames(inputs);
  if (output) {
    const std::string folder = output->substr(0, output->size() - BaseName(*output).size());
    for (std::string& path : paths) path.insert(0, folder);
  }
  return paths;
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
