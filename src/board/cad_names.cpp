#include "board/cad_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "platform/dos_names.h"

namespace vortaniq::board {
namespace {

constexpr int kNoNumber = -1;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The number that makes up all of `text` ("12"), or kNoNumber.
int WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 4) return kNoNumber;
  int number = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return kNoNumber;
    number = number * 10 + (c - '0');
  }
  return number;
}

Identity OnLayer(int eagle_layer) { return {.layer = eagle_layer, .how = How::kName}; }
Identity Inner(int order) { return {.inner_order = order, .how = How::kName}; }

struct CodeName {
  std::string_view code;
  int layer;
};

// Extensions (and Allegro's short names before ".art") that name one layer.
constexpr std::array kCodeNames{
    // copper
    CodeName{"gtl", layer::kTop}, CodeName{"cmp", layer::kTop}, CodeName{"top", layer::kTop},
    CodeName{"gbl", layer::kBottom}, CodeName{"sol", layer::kBottom},
    CodeName{"bot", layer::kBottom},
    // silkscreen
    CodeName{"gto", layer::kTopPlace}, CodeName{"plc", layer::kTopPlace},
    CodeName{"sst", layer::kTopPlace}, CodeName{"gbo", layer::kBottomPlace},
    CodeName{"pls", layer::kBottomPlace}, CodeName{"ssb", layer::kBottomPlace},
    CodeName{"slk", layer::kTopPlace},  // Tango's component legend
    // solder mask
    CodeName{"gts", layer::kTopStop}, CodeName{"stc", layer::kTopStop},
    CodeName{"smt", layer::kTopStop}, CodeName{"gbs", layer::kBottomStop},
    CodeName{"sts", layer::kBottomStop}, CodeName{"smb", layer::kBottomStop},
    // paste
    CodeName{"gtp", layer::kTopCream}, CodeName{"crc", layer::kTopCream},
    CodeName{"spt", layer::kTopCream}, CodeName{"gbp", layer::kBottomCream},
    CodeName{"crs", layer::kBottomCream}, CodeName{"spb", layer::kBottomCream},
    // outline, milling, drawings
    CodeName{"gko", layer::kDimension}, CodeName{"dim", layer::kDimension},
    CodeName{"gm1", layer::kDimension}, CodeName{"gml", layer::kMilling},
    CodeName{"mil", layer::kMilling}, CodeName{"ast", layer::kDocument},
    CodeName{"asb", layer::kDocument}, CodeName{"fab", layer::kDocument},
    // EAGLE's documentation prints of either side and its drill positions
    CodeName{"dcc", layer::kDocument}, CodeName{"dcs", layer::kDocument},
    CodeName{"drp", layer::kDocument}};

constexpr std::array<std::string_view, 10> kDrillExtensions{"drl", "drd", "xln", "exc",   "tap",
                                                            "ncd", "cnc", "nc",  "drill", "xnc"};

// OrCAD Layout's plane layers, which carry no number: after the numbered inner layers.
constexpr int kGroundPlaneOrder = 200;
constexpr int kPowerPlaneOrder = 201;
// Altium's plane layers (".GP1") follow its signal layers (".G1").
constexpr int kPlaneOrderBase = 100;

// "g12" with prefix "g": 12; kNoNumber when the code is not the prefix and a number.
int NumberAfter(std::string_view code, std::string_view prefix) {
  if (!code.starts_with(prefix)) return kNoNumber;
  return WholeNumber(code.substr(prefix.size()));
}

std::optional<Identity> IdentityByCode(std::string_view code) {
  for (const CodeName& name : kCodeNames) {
    if (name.code == code) return OnLayer(name.layer);
  }
  if (code == "gnd") return Inner(kGroundPlaneOrder);
  if (code == "pwr") return Inner(kPowerPlaneOrder);
  if (const int n = NumberAfter(code, "g"); n > 0) return Inner(n);
  if (const int n = NumberAfter(code, "gp"); n > 0) return Inner(kPlaneOrderBase + n);
  if (const int n = NumberAfter(code, "ly"); n > 0) return Inner(n);  // EAGLE
  if (const int n = NumberAfter(code, "in"); n > 0) return Inner(n);  // OrCAD Layout
  // Altium's mechanical layers beyond the first, drill drawing and drill guide.
  if (NumberAfter(code, "gm") > 1 || NumberAfter(code, "gd") > 0 || NumberAfter(code, "gg") > 0) {
    return OnLayer(layer::kDocument);
  }
  return std::nullopt;
}

// The words of a name: runs of letters and of digits, split where a lower-case letter meets an
// upper-case one ("TopSilkLayer2" gives top, silk, layer, 2), lower-cased.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  auto kind = [](char c) {
    return IsDigit(c) ? 1 : (c >= 'a' && c <= 'z') ? 2 : (c >= 'A' && c <= 'Z') ? 3 : 0;
  };
  int previous = 0;
  for (const char c : name) {
    const int now = kind(c);
    const bool letters = (previous == 2 || previous == 3) && (now == 2 || now == 3);
    const bool joins = now != 0 && (now == previous || (letters && !(previous == 2 && now == 3)));
    if (!joins && !word.empty()) words.push_back(Lower(word)), word.clear();
    if (now != 0) word += c;
    previous = now;
  }
  if (!word.empty()) words.push_back(Lower(word));
  return words;
}

enum class Function : unsigned char {
  kNone,
  kCopper,
  kDrill,
  kGlue,
  kSilk,
  kMask,
  kPaste,
  kMilling,
  kOutline,
  kDrawing,  // the strongest: "DrillDrawing", "drl_map", "F_Fab"
};

struct FunctionWord {
  std::string_view word;
  Function function;
};

constexpr std::array kFunctionWords{
    FunctionWord{"fab", Function::kDrawing},       FunctionWord{"fabrication", Function::kDrawing},
    FunctionWord{"assembly", Function::kDrawing},  FunctionWord{"assy", Function::kDrawing},
    FunctionWord{"drawing", Function::kDrawing},   FunctionWord{"drawings", Function::kDrawing},
    FunctionWord{"document", Function::kDrawing},  FunctionWord{"docu", Function::kDrawing},
    FunctionWord{"dwgs", Function::kDrawing},      FunctionWord{"cmts", Function::kDrawing},
    FunctionWord{"courtyard", Function::kDrawing}, FunctionWord{"crtyd", Function::kDrawing},
    FunctionWord{"map", Function::kDrawing},       FunctionWord{"edge", Function::kOutline},
    FunctionWord{"outline", Function::kOutline},   FunctionWord{"profile", Function::kOutline},
    FunctionWord{"dimension", Function::kOutline}, FunctionWord{"contour", Function::kOutline},
    FunctionWord{"mill", Function::kMilling},      FunctionWord{"milling", Function::kMilling},
    FunctionWord{"routing", Function::kMilling},   FunctionWord{"paste", Function::kPaste},
    FunctionWord{"pastemask", Function::kPaste},   FunctionWord{"cream", Function::kPaste},
    FunctionWord{"stencil", Function::kPaste},     FunctionWord{"mask", Function::kMask},
    FunctionWord{"resist", Function::kMask},       FunctionWord{"stop", Function::kMask},
    FunctionWord{"silk", Function::kSilk},         FunctionWord{"silks", Function::kSilk},
    FunctionWord{"silkscreen", Function::kSilk},   FunctionWord{"legend", Function::kSilk},
    FunctionWord{"overlay", Function::kSilk},      FunctionWord{"glue", Function::kGlue},
    FunctionWord{"adhes", Function::kGlue},        FunctionWord{"adhesive", Function::kGlue},
    FunctionWord{"drill", Function::kDrill},       FunctionWord{"drl", Function::kDrill},
    FunctionWord{"pth", Function::kDrill},         FunctionWord{"npth", Function::kDrill},
    FunctionWord{"holes", Function::kDrill},       FunctionWord{"cu", Function::kCopper},
    FunctionWord{"copper", Function::kCopper},     FunctionWord{"etch", Function::kCopper},
    FunctionWord{"signal", Function::kCopper},     FunctionWord{"layer", Function::kCopper},
    FunctionWord{"plane", Function::kCopper},      FunctionWord{"inner", Function::kCopper},
};

Function FunctionOf(std::string_view word) {
  for (const FunctionWord& entry : kFunctionWords) {
    if (entry.word == word) return entry.function;
  }
  return Function::kNone;
}

enum class Side : unsigned char { kNone, kTop, kBottom };

Side SideOf(std::string_view word) {
  if (word == "top" || word == "front" || word == "component" || word == "comp") return Side::kTop;
  if (word == "bottom" || word == "bot" || word == "back" || word == "solder") return Side::kBottom;
  return Side::kNone;
}

// Words that number the inner layer standing after them: "In1", "L2", "Inner 1", "group1".
bool NumbersInnerLayer(std::string_view word) {
  return word == "in" || word == "inner" || word == "l" || word == "layer" || word == "group" ||
         word == "mid" || word == "int" || word == "internal" || word == "plane";
}

// A word of gEDA pcb and its kind that joins a side and a function ("topsilk", "soldermask"):
// taken apart, the side kept as a weak one, which a side word of its own overrides.
struct Joined {
  std::string side;
  std::string function;
};
std::optional<Joined> TakeApartJoined(std::string_view word) {
  for (const std::string_view side : {"top", "bottom", "front", "back", "component", "solder"}) {
    if (word.size() > side.size() && word.starts_with(side) &&
        FunctionOf(word.substr(side.size())) != Function::kNone) {
      return Joined{std::string(side), std::string(word.substr(side.size()))};
    }
  }
  return std::nullopt;
}

struct Reading {
  Function function = Function::kNone;
  Side side = Side::kNone;
  Side weak_side = Side::kNone;
  int inner_number = kNoNumber;
  // The number is a place in the stack ("L1", "Layer1"), not among inner layers ("Inner Layer 1").
  bool first_of_stack = false;
  bool says_inner = false;
  bool not_plated = false;
};

Reading Read(const std::vector<std::string>& words) {
  Reading reading;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& word = words[k];
    const std::string next = k + 1 < words.size() ? words[k + 1] : "";
    reading.function = std::max(reading.function, FunctionOf(word));
    if (word == "npth" || word == "unplated" || word == "nonplated" ||
        (word == "non" && next == "plated")) {
      reading.not_plated = true;
    }
    if (const std::optional<Joined> joined = TakeApartJoined(word)) {
      reading.function = std::max(reading.function, FunctionOf(joined->function));
      reading.weak_side = SideOf(joined->side);
      continue;
    }
    // KiCad's "F_Cu", "B_Mask": a letter for the side before the function.
    if ((word == "f" || word == "b") && FunctionOf(next) != Function::kNone) {
      reading.side = word == "f" ? Side::kTop : Side::kBottom;
      continue;
    }
    // "Solder Mask", "SolderResist", "Solder Paste" name a function, not the solder side.
    const Function following = FunctionOf(next);
    const bool solder_function =
        word == "solder" && (following == Function::kMask || following == Function::kPaste);
    if (const Side side = SideOf(word); side != Side::kNone && !solder_function) {
      reading.side = side;
    }
    if (word == "in" || word == "inner" || word == "mid" || word == "int" || word == "internal") {
      reading.says_inner = true;
    }
    if (NumbersInnerLayer(word) && WholeNumber(next) > 0) {
      reading.inner_number = WholeNumber(next);
      reading.first_of_stack = word == "l" || word == "layer";
    }
  }
  return reading;
}

std::optional<Identity> Sided(Side side, int top, int bottom) {
  if (side == Side::kTop) return OnLayer(top);
  if (side == Side::kBottom) return OnLayer(bottom);
  return std::nullopt;
}

std::optional<Identity> IdentityByWords(const std::vector<std::string>& words) {
  const Reading reading = Read(words);
  const Side side = reading.side != Side::kNone ? reading.side : reading.weak_side;
  switch (reading.function) {
    case Function::kDrawing:
      return OnLayer(layer::kDocument);
    case Function::kOutline:
      return OnLayer(layer::kDimension);
    case Function::kMilling:
      return OnLayer(layer::kMilling);
    case Function::kPaste:
      return Sided(side, layer::kTopCream, layer::kBottomCream);
    case Function::kMask:
      return Sided(side, layer::kTopStop, layer::kBottomStop);
    case Function::kSilk:
      return Sided(side, layer::kTopPlace, layer::kBottomPlace);
    case Function::kGlue:
      return Sided(side, layer::kTopGlue, layer::kBottomGlue);
    case Function::kDrill:
      return DrillFile(!reading.not_plated, How::kName);
    case Function::kCopper:
    case Function::kNone:
      break;
  }
  // Copper, named or not: "TopLayer", "board.front", "EtchLayer2Bottom", "group1".
  if (side != Side::kNone) return Sided(side, layer::kTop, layer::kBottom);
  // "L1", "Layer1": the first layer of the stack is its top, as a board's own attributes count.
  if (reading.inner_number == 1 && reading.first_of_stack && !reading.says_inner) {
    return OnLayer(layer::kTop);
  }
  if (reading.inner_number > 0) return Inner(reading.inner_number);
  return std::nullopt;
}

}  // namespace

std::optional<Identity> IdentityByName(std::string_view file_name) {
  const std::string_view base = BaseName(file_name);
  const std::size_t point = base.rfind('.');
  const std::string_view stem = point == std::string_view::npos ? base : base.substr(0, point);
  const std::string extension =
      point == std::string_view::npos ? std::string() : Lower(base.substr(point + 1));
  const std::vector<std::string> words = Words(stem);
  if (std::find(kDrillExtensions.begin(), kDrillExtensions.end(), extension) !=
      kDrillExtensions.end()) {
    const std::optional<Identity> by_words = IdentityByWords(words);
    // A drill drawing or drill map under a drill file's extension is still a drawing.
    if (by_words && by_words->layer == layer::kDocument) return by_words;
    return DrillFile(!Read(words).not_plated, How::kName);
  }
  if (std::optional<Identity> by_extension = IdentityByCode(extension)) return by_extension;
  // Allegro's "SMT.art", DipTrace's "Top.gbr": a short name of its own.
  if (words.size() == 1) {
    if (std::optional<Identity> by_stem = IdentityByCode(words.front())) return by_stem;
  }
  return IdentityByWords(words);
}

}  // namespace vortaniq::board
