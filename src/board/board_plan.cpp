#include "board/board_plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <string_view>

#include "platform/ascii.h"
#include "platform/dos_names.h"

namespace vortaniq::board {
namespace {

bool MatchesSet(std::string_view& pattern, char c) {
  // "[abc]", "[a-z]", "[!abc]"; an unclosed "[" stands for itself.
  const std::size_t close = pattern.find(']', 2);
  if (close == std::string_view::npos) return false;
  std::string_view set = pattern.substr(1, close - 1);
  pattern.remove_prefix(close + 1);
  const bool negated = !set.empty() && (set.front() == '!' || set.front() == '^');
  if (negated) set.remove_prefix(1);
  bool found = false;
  for (std::size_t k = 0; k < set.size(); ++k) {
    if (k + 2 < set.size() && set[k + 1] == '-') {
      found = found || (AsciiUpper(set[k]) <= c && c <= AsciiUpper(set[k + 2]));
      k += 2;
    } else {
      found = found || AsciiUpper(set[k]) == c;
    }
  }
  return found != negated;
}

bool Matches(std::string_view name, std::string_view pattern) {
  while (!pattern.empty()) {
    const char p = pattern.front();
    if (p == '*') {
      pattern.remove_prefix(1);
      for (std::size_t skip = 0; skip <= name.size(); ++skip) {
        if (Matches(name.substr(skip), pattern)) return true;
      }
      return false;
    }
    if (name.empty()) return false;
    const char c = AsciiUpper(name.front());
    if (p == '[' && pattern.find(']', 2) != std::string_view::npos) {
      if (!MatchesSet(pattern, c)) return false;
    } else {
      if (p != '?' && AsciiUpper(p) != c) return false;
      pattern.remove_prefix(1);
    }
    name.remove_prefix(1);
  }
  return name.empty();
}

// The layers in the stack from top to bottom, then those of the whole board.
constexpr std::array kStack{layer::kTopCream,
                            layer::kTopGlue,
                            layer::kTopPlace,
                            layer::kTopStop,
                            layer::kTop,
                            2,
                            3,
                            4,
                            5,
                            6,
                            7,
                            8,
                            9,
                            10,
                            11,
                            12,
                            13,
                            14,
                            15,
                            layer::kBottom,
                            layer::kBottomStop,
                            layer::kBottomPlace,
                            layer::kBottomGlue,
                            layer::kBottomCream,
                            layer::kDimension,
                            layer::kMilling,
                            layer::kDrills,
                            layer::kHoles,
                            layer::kDocument};

std::size_t StackRank(int eagle_layer) {
  const auto* found = std::find(kStack.begin(), kStack.end(), eagle_layer);
  if (found != kStack.end()) return static_cast<std::size_t>(found - kStack.begin());
  return kStack.size() + static_cast<std::size_t>(eagle_layer);
}

}  // namespace

bool MatchesShellPattern(std::string_view name, std::string_view pattern) {
  // A pattern of many stars is matched in the time its length allows.
  std::string folded(pattern);
  folded.erase(std::unique(folded.begin(), folded.end(),
                           [](char a, char b) { return a == '*' && b == '*'; }),
               folded.end());
  return Matches(name, folded);
}

std::vector<Identity> PlanBoard(std::span<const BoardFile> files,
                                std::span<const LayerChoice> choices, int default_layer) {
  std::vector<int> inner_orders;
  for (const BoardFile& file : files) {
    if (file.identity.inner_order > 0) inner_orders.push_back(file.identity.inner_order);
  }
  std::sort(inner_orders.begin(), inner_orders.end());
  inner_orders.erase(std::unique(inner_orders.begin(), inner_orders.end()), inner_orders.end());
  std::vector<Identity> planned;
  for (const BoardFile& file : files) {
    Identity identity = file.identity;
    if (identity.inner_order > 0) {
      const auto rank = static_cast<int>(
          std::lower_bound(inner_orders.begin(), inner_orders.end(), identity.inner_order) -
          inner_orders.begin());
      identity.layer = layer::kFirstInner + rank;
      if (identity.layer > layer::kLastInner) identity = Identity{};
    }
    for (const LayerChoice& choice : choices) {
      if (MatchesShellPattern(BaseName(file.path), choice.pattern) ||
          MatchesShellPattern(file.path, choice.pattern)) {
        identity.layer = choice.layer;
        identity.how = How::kOption;
      }
    }
    if (identity.layer == 0) {
      identity.layer = default_layer;
      identity.how = How::kDefault;
    }
    planned.push_back(identity);
  }
  return planned;
}

std::vector<std::size_t> StackOrder(std::span<const Identity> planned) {
  std::vector<std::size_t> order(planned.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Files of one layer keep their order: between them their index decides. (std::stable_sort
  // would do the same, but libstdc++ 12 builds it on get_temporary_buffer, which clang 19
  // reports as deprecated, an error where warnings are errors.)
  std::sort(order.begin(), order.end(), [&planned](std::size_t a, std::size_t b) {
    const std::size_t rank_a = StackRank(planned[a].layer);
    const std::size_t rank_b = StackRank(planned[b].layer);
    return rank_a != rank_b ? rank_a < rank_b : a < b;
  });
  return order;
}

}  // namespace vortaniq::board
