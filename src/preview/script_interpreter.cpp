#include "preview/script_interpreter.h"

#include "platform/ascii.h"

namespace vortaniq::preview {
namespace {

// A word as the report names it: upper case, and cut short when it runs long.
std::string Upper(std::string_view text) {
  constexpr std::size_t kLongest = 32;
  std::string upper(text.substr(0, kLongest));
  if (text.size() > kLongest) upper += "...";
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

}  // namespace

void ScriptInterpreter::Take(const Token& token) {
  if (token.kind == TokenKind::kEnd) {
    End();
    return;
  }
  if (token.kind == TokenKind::kWord && (!in_command_ || token.line_start)) {
    const CommandWord word = Resolve(token.text);
    const bool names_command =
        word.kind != CommandKind::kUnknown && word.kind != CommandKind::kAmbiguous;
    if (!in_command_ || names_command) {
      End();
      Start(word, token.text);
      return;
    }
  }
  if (!in_command_) {
    editor_.Count("(parameters without a command)");
    in_command_ = true;
    return;
  }
  if (active_ != nullptr) active_->Take(token);
}

CommandWord ScriptInterpreter::Resolve(std::string_view written) {
  for (const Resolved& known : resolved_) {
    if (!known.written.empty() && known.written == written) return known.word;
  }
  const CommandWord word = ResolveCommand(written);
  resolved_[next_resolved_] = Resolved{std::string(written), word};
  next_resolved_ = (next_resolved_ + 1) % resolved_.size();
  return word;
}

void ScriptInterpreter::Start(const CommandWord& word, std::string_view written) {
  in_command_ = true;
  if (word.kind == CommandKind::kUnknown) {
    editor_.Count(Upper(written) + " (unknown command)");
  } else if (word.kind == CommandKind::kAmbiguous) {
    editor_.Count(Upper(written) + " (ambiguous command)");
  } else if (word.kind == CommandKind::kNotDrawn) {
    editor_.Count(std::string(word.name));
  }
  active_ = CommandFor(word.kind);
  if (active_ != nullptr) active_->Start();
}

void ScriptInterpreter::End() {
  if (active_ != nullptr) active_->End();
  in_command_ = false;
  active_ = nullptr;
}

ScriptCommand* ScriptInterpreter::CommandFor(CommandKind kind) {
  switch (kind) {
    case CommandKind::kArc:
      return &arc_;
    case CommandKind::kChange:
      return &change_;
    case CommandKind::kCircle:
      return &circle_;
    case CommandKind::kGrid:
      return &grid_;
    case CommandKind::kHole:
      return &hole_;
    case CommandKind::kLayer:
      return &layer_;
    case CommandKind::kPolygon:
      return &polygon_;
    case CommandKind::kRect:
      return &rect_;
    case CommandKind::kText:
      return &text_;
    case CommandKind::kVia:
      return &via_;
    case CommandKind::kWire:
      return &wire_;
    case CommandKind::kUnknown:
    case CommandKind::kAmbiguous:
    case CommandKind::kIgnored:
    case CommandKind::kNotDrawn:
      break;
  }
  return nullptr;
}

}  // namespace vortaniq::preview
