#pragma once

// Reads back the pictures the preview writes: the layer groups, their elements with their
// attributes, and path data as the board's points (y up again).
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vortaniq::preview::testing {

struct Element {
  std::string name;  // "path", "text", ...
  std::map<std::string, std::string> attributes;
  std::string content;  // a text's characters, entities as written

  [[nodiscard]] std::string Attribute(const std::string& key) const {
    auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
  }
  [[nodiscard]] double Number(const std::string& key) const {
    return std::strtod(Attribute(key).c_str(), nullptr);
  }
};

struct Group {
  std::map<std::string, std::string> attributes;
  std::vector<Element> elements;
};

// One vertex of a subpath, in board coordinates; an arc ends at its vertex.
struct Vertex {
  double x = 0.0;
  double y = 0.0;
  bool arc = false;
  double radius = 0.0;
  bool large = false;
  bool sweep = false;  // SVG's sweep flag: 1 is clockwise on the board
};

struct Subpath {
  std::vector<Vertex> vertices;
  bool closed = false;
  bool dot = false;  // "M x y h0": a disc as wide as the stroke
};

inline std::map<std::string, std::string> ParseAttributes(std::string_view tag) {
  std::map<std::string, std::string> attributes;
  std::size_t i = 0;
  while (true) {
    const std::size_t equals = tag.find("=\"", i);
    if (equals == std::string_view::npos) break;
    std::size_t start = tag.rfind(' ', equals);
    start = start == std::string_view::npos ? 0 : start + 1;
    const std::size_t end = tag.find('"', equals + 2);
    attributes[std::string(tag.substr(start, equals - start))] =
        std::string(tag.substr(equals + 2, end - equals - 2));
    i = end + 1;
  }
  return attributes;
}

// The elements directly inside a group's text (no nested groups).
inline std::vector<Element> ParseElements(std::string_view body) {
  std::vector<Element> elements;
  std::size_t i = 0;
  while ((i = body.find('<', i)) != std::string_view::npos) {
    const std::size_t close = body.find('>', i);
    std::string_view tag = body.substr(i + 1, close - i - 1);
    Element element;
    const std::size_t space = tag.find_first_of(" />");
    element.name = std::string(tag.substr(0, space));
    if (element.name.empty() || element.name[0] == '/') {
      i = close + 1;
      continue;
    }
    element.attributes = ParseAttributes(tag);
    i = close + 1;
    if (tag.back() != '/') {
      const std::string end_tag = "</" + element.name + ">";
      const std::size_t end = body.find(end_tag, i);
      element.content = std::string(body.substr(i, end - i));
      i = end + end_tag.size();
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

// The group with this id, or an empty one.
inline Group FindGroup(const std::string& svg, const std::string& id) {
  Group group;
  const std::string start = "<g id=\"" + id + "\"";
  const std::size_t at = svg.find(start);
  if (at == std::string::npos) return group;
  const std::size_t tag_end = svg.find('>', at);
  group.attributes = ParseAttributes(std::string_view(svg).substr(at, tag_end - at));
  const std::size_t end = svg.find("</g>\n", tag_end);
  group.elements = ParseElements(std::string_view(svg).substr(tag_end + 1, end - tag_end - 1));
  return group;
}

inline std::vector<int> LayerGroups(const std::string& svg) {
  std::vector<int> layers;
  std::size_t at = 0;
  while ((at = svg.find("<g id=\"layer-", at)) != std::string::npos) {
    at += 13;
    layers.push_back(std::atoi(svg.c_str() + at));
  }
  return layers;
}

inline std::vector<Subpath> ParsePath(std::string_view d) {
  std::vector<Subpath> paths;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < d.size() && (d[i] == ' ' || d[i] == ',')) ++i;
  };
  auto number = [&] {
    skip();
    const char* start = d.data() + i;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    i += static_cast<std::size_t>(end - start);
    return value;
  };
  auto has_number = [&] {
    skip();
    return i < d.size() && (d[i] == '-' || d[i] == '.' || (d[i] >= '0' && d[i] <= '9'));
  };
  char command = 0;
  Vertex pen;
  Vertex start;
  while (true) {
    skip();
    if (i >= d.size()) break;
    if (!has_number()) command = d[i++];
    switch (command) {
      case 'M':
        pen.x = number();
        pen.y = -number();
        pen.arc = false;
        start = pen;
        paths.push_back(Subpath{{pen}, false, false});
        command = 'L';
        break;
      case 'L':
        pen.x = number();
        pen.y = -number();
        pen.arc = false;
        paths.back().vertices.push_back(pen);
        break;
      case 'H':
        pen.x = number();
        pen.arc = false;
        paths.back().vertices.push_back(pen);
        break;
      case 'V':
        pen.y = -number();
        pen.arc = false;
        paths.back().vertices.push_back(pen);
        break;
      case 'h':
        if (number() == 0.0) paths.back().dot = true;
        break;
      case 'A': {
        Vertex v;
        v.arc = true;
        v.radius = number();
        number();
        number();
        v.large = number() != 0.0;
        v.sweep = number() != 0.0;
        v.x = number();
        v.y = -number();
        pen = v;
        paths.back().vertices.push_back(v);
        break;
      }
      case 'Z':
        paths.back().closed = true;
        pen = start;
        break;
      default:
        return paths;  // not a form the preview writes
    }
  }
  return paths;
}

// Every subpath of the layer's paths of one stroke width (in mils; "hairline" for the thin).
inline std::vector<Subpath> StrokedSubpaths(const Group& group, const std::string& width) {
  std::vector<Subpath> all;
  for (const Element& element : group.elements) {
    if (element.name != "path" || element.Attribute("class") != "") continue;
    const bool hairline = element.Attribute("vector-effect") == "non-scaling-stroke";
    if ((hairline ? std::string("hairline") : element.Attribute("stroke-width")) != width) continue;
    for (Subpath& sub : ParsePath(element.Attribute("d"))) all.push_back(std::move(sub));
  }
  return all;
}

// The subpaths of the layer's filled paths ("a": without outline, "f": with one).
inline std::vector<Subpath> FilledSubpaths(const Group& group, const std::string& kind) {
  std::vector<Subpath> all;
  for (const Element& element : group.elements) {
    if (element.name != "path" || element.Attribute("class") != kind) continue;
    for (Subpath& sub : ParsePath(element.Attribute("d"))) all.push_back(std::move(sub));
  }
  return all;
}

inline bool Near(double a, double b) { return std::abs(a - b) < 0.011; }

}  // namespace vortaniq::preview::testing
