#include "dialogue/answers.h"

#include <optional>

#include "platform/numbered_error.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

void Refuse(Console& console) {
  WriteItems(console).EndLine().Text("Korrigieren Sie die Eingabe").EndLine();
}

bool OnlyBlanks(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The answer a line gives, or nothing when the line must be refused.
std::optional<std::string> ParseTextAnswer(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return std::string();
  line.remove_prefix(start);
  if (line.front() == '"') {
    line.remove_prefix(1);
    const std::size_t close = line.find('"');
    if (close == std::string_view::npos) return std::string(line);
    if (!OnlyBlanks(line.substr(close + 1))) return std::nullopt;
    return std::string(line.substr(0, close));
  }
  if (line.find(',') != std::string_view::npos) return std::nullopt;
  const std::size_t last = line.find_last_not_of(' ');
  return std::string(line.substr(0, last + 1));
}

enum class NumberAnswer { kAccepted, kMalformed, kOverflow };

NumberAnswer ParseIntegerAnswer(std::string_view line, std::int16_t& value) {
  if (line.find(',') != std::string_view::npos) return NumberAnswer::kMalformed;
  try {
    std::size_t end = 0;
    const double number = TextValue(line, end);
    if (!OnlyBlanks(line.substr(end))) return NumberAnswer::kMalformed;
    value = ToInteger(number);
    return NumberAnswer::kAccepted;
  } catch (const NumberedError& failure) {
    return failure.number() == kOverflow ? NumberAnswer::kOverflow : NumberAnswer::kMalformed;
  }
}

}  // namespace

std::string ReadTextAnswer(Console& console, std::string_view answer_prompt) {
  for (;;) {
    WriteItems(console).Text(answer_prompt);
    const std::string line = console.ReadAnswerLine();
    if (std::optional<std::string> answer = ParseTextAnswer(line)) return *answer;
    Refuse(console);
  }
}

std::int16_t ReadIntegerAnswer(Console& console, std::string_view prompt) {
  for (;;) {
    WriteItems(console).Text(prompt);
    std::int16_t value = 0;
    switch (ParseIntegerAnswer(console.ReadAnswerLine(), value)) {
      case NumberAnswer::kAccepted:
        return value;
      case NumberAnswer::kOverflow:
        WriteItems(console)
            .EndLine()
            .Text(
                "\x9A"
                "berlauf")
            .EndLine();
        Refuse(console);
        break;
      case NumberAnswer::kMalformed:
        Refuse(console);
        break;
    }
  }
}

}  // namespace vortaniq
