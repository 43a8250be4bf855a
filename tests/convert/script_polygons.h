#pragma once

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace vortaniq::testing {

// The filled polygons of a script, each as its vertices in mils (the closing point left out).
inline std::vector<std::vector<std::pair<double, double>>> ScriptPolygons(
    const std::string& script) {
  std::vector<std::vector<std::pair<double, double>>> polygons;
  std::istringstream lines(script);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.rfind("POLYGON", 0) == 0) {
      polygons.emplace_back();
      inside = true;
    }
    if (!inside) continue;
    const std::size_t open = line.find('(');
    double x = 0.0;
    double y = 0.0;
    if (open != std::string::npos && std::sscanf(line.c_str() + open, "(%lf %lf)", &x, &y) == 2) {
      polygons.back().emplace_back(x, y);
    }
    if (line.find(';') != std::string::npos) {
      inside = false;
      if (!polygons.back().empty()) polygons.back().pop_back();
    }
  }
  return polygons;
}

// The area the script's polygons enclose together (square mils), each counted on its own.
inline double PolygonArea(const std::string& script) {
  double total = 0.0;
  for (const auto& polygon : ScriptPolygons(script)) {
    double twice = 0.0;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
      const auto& [x1, y1] = polygon[k];
      const auto& [x2, y2] = polygon[(k + 1) % polygon.size()];
      twice += x1 * y2 - x2 * y1;
    }
    total += std::fabs(twice) / 2.0;
  }
  return total;
}

}  // namespace vortaniq::testing
