#include "dialogue/answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console.h"

namespace vortaniq {
namespace {

// Each line typed, and the answer it gives; a refused line is asked again, so a refused case
// is followed by a line that is taken.
TEST(AnswersTest, TextAnswerRules) {
  const struct {
    const char* typed;
    const char* answer;  // nullptr: refused with "Korrigieren Sie die Eingabe"
  } cases[] = {
      {"BOARD.GBR", "BOARD.GBR"},
      {"  \t BOARD.GBR  ", "BOARD.GBR"},
      {"\"A, B \"", "A, B "},
      {"  \"quoted\"   ", "quoted"},
      {"\"open quote", "open quote"},
      {"\"quoted\" more", nullptr},
      {"A,B", nullptr},
      {",", nullptr},
      {"", ""},
      {" \t ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole console;
    console.Feed({c.typed, "TAKEN"});
    const std::string answer = ReadTextAnswer(console, "=");
    if (c.answer == nullptr) {
      EXPECT_EQ(answer, "TAKEN");
      EXPECT_NE(console.transcript().find("\nKorrigieren Sie die Eingabe\n="), std::string::npos)
          << console.transcript();
    } else {
      EXPECT_EQ(answer, c.answer);
      EXPECT_EQ(console.unread_input(), 1U);
    }
  }
}

TEST(AnswersTest, IntegerAnswerRules) {
  const struct {
    const char* typed;
    std::int16_t value;  // -1 with a refusal text: refused, then "7" is taken
    const char* refusal;
  } cases[] = {
      {"12", 12, nullptr},         {"  12  ", 12, nullptr},   {"", 0, nullptr},
      {"-32768", -32768, nullptr}, {"12x", 7, "Korrigieren"}, {"1,2", 7, "Korrigieren"},
      {"32768", 7, "berlauf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedConsole console;
    console.Feed({c.typed, "7"});
    EXPECT_EQ(ReadIntegerAnswer(console, "#="), c.value);
    if (c.refusal != nullptr) {
      EXPECT_NE(console.transcript().find(c.refusal), std::string::npos) << console.transcript();
    } else {
      EXPECT_EQ(console.unread_input(), 1U);
    }
  }
}

}  // namespace
}  // namespace vortaniq
