#include "board/board_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortaniq::board {
namespace {

Identity Named(int eagle_layer) { return {.layer = eagle_layer, .how = How::kName}; }
Identity InnerNamed(int order) { return {.inner_order = order, .how = How::kName}; }

std::vector<int> LayersOf(const std::vector<Identity>& planned) {
  std::vector<int> layers;
  for (const Identity& identity : planned) layers.push_back(identity.layer);
  return layers;
}

TEST(BoardPlan, InnerLayersAreNumberedInTheirOrder) {
  const struct {
    const char* label;
    std::vector<int> orders;
    std::vector<int> layers;
  } cases[] = {
      {"one inner layer, whatever its number", {5}, {2}},
      {"given out of order", {3, 1, 2}, {4, 2, 3}},
      {"gaps closed", {2, 7}, {2, 3}},
      {"two files of one layer", {4, 4, 6}, {2, 2, 3}},
      {"beyond the fourteenth: the default layer",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 101}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<BoardFile> files;
    for (const int order : c.orders)
      files.push_back({"f" + std::to_string(order), InnerNamed(order)});
    EXPECT_EQ(LayersOf(PlanBoard(files, {}, 101)), c.layers);
  }
}

TEST(BoardPlan, ChoicesOfTheUserAndTheDefault) {
  const std::vector<BoardFile> files{
      {"gerbers/board.gbo", Named(22)}, {"board.gtl", Named(1)}, {"notes.gbr", Identity{}}};
  const struct {
    const char* label;
    std::vector<LayerChoice> choices;
    std::vector<int> layers;
    std::vector<How> how;
  } cases[] = {
      {"none", {}, {22, 1, 7}, {How::kName, How::kName, How::kDefault}},
      {"a pattern, in another case, against the file's name",
       {{"*.GBO", 26}},
       {26, 1, 7},
       {How::kOption, How::kName, How::kDefault}},
      {"the path as given",
       {{"gerbers/*", 26}},
       {26, 1, 7},
       {How::kOption, How::kName, How::kDefault}},
      {"a name", {{"notes.gbr", 48}}, {22, 1, 48}, {How::kName, How::kName, How::kOption}},
      {"the last that matches",
       {{"*", 48}, {"board.*", 49}},
       {49, 49, 48},
       {How::kOption, How::kOption, How::kOption}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<Identity> planned = PlanBoard(files, c.choices, 7);
    EXPECT_EQ(LayersOf(planned), c.layers);
    for (std::size_t k = 0; k < planned.size(); ++k) EXPECT_EQ(planned[k].how, c.how[k]) << k;
  }
}

TEST(BoardPlan, StackOrderFromTopToBottomThenTheWholeBoard) {
  const std::vector<Identity> planned{Named(48), Named(44), Named(20), Named(16), Named(30),
                                      Named(1),  Named(21), Named(3),  Named(2),  Named(101),
                                      Named(29), Named(22), Named(31), Named(1)};
  std::vector<int> stacked;
  for (const std::size_t k : StackOrder(planned)) stacked.push_back(planned[k].layer);
  EXPECT_EQ(stacked, (std::vector<int>{31, 21, 29, 1, 1, 2, 3, 16, 30, 22, 20, 44, 48, 101}));
}

TEST(BoardPlan, ShellPatterns) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"board.gbo", "*.gbo", true},
      {"BOARD.GBO", "*.gbo", true},
      {"board.gbo", "*.gb", false},
      {"board-F_Cu.gbr", "*-?_Cu.gbr", true},
      {"board-In1_Cu.gbr", "*-?_Cu.gbr", false},
      {"board-F_Mask.gbr", "*[mM]ask*", true},
      {"board-F_Paste.gbr", "*[!a-l]_Paste*", false},
      {"a[b", "a[b", true},
      {"", "*", true},
      {"x", "", false},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*****************c", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
    EXPECT_EQ(MatchesShellPattern(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace vortaniq::board
