#include "frontend/board_script.h"

#include <array>
#include <memory>

#include "cli/printable.h"
#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/staged_file.h"

namespace vortaniq {
namespace {

// Copies one script to the end of the board script; `failing` names the file a failure is of.
void Append(FileSystem& files, const std::string& script, FileHandle& board,
            const std::string*& failing) {
  const std::string* const board_name = failing;
  failing = &script;
  const std::unique_ptr<FileHandle> source = files.OpenForReading(script);
  std::array<char, 65536> buffer{};
  while (true) {
    failing = &script;
    const std::size_t read = source->Read(buffer.data(), buffer.size());
    if (read == 0) break;
    failing = board_name;
    board.Write(buffer.data(), read);
  }
  source->Close();
  failing = board_name;
}

}  // namespace

bool WriteBoardScript(FileSystem& files, const std::string& board_script,
                      const std::vector<std::string>& scripts, std::FILE* errors) {
  StagedFile staged(files, board_script);
  const std::string* failing = &board_script;
  try {
    const std::unique_ptr<FileHandle> board = files.OpenForWriting(staged.writing_name());
    for (const std::string& script : scripts) Append(files, script, *board, failing);
    board->Close();
    staged.Commit();
    return true;
  } catch (const NumberedError& error) {
    staged.Discard();
    const bool writing = failing == &board_script;
    std::fprintf(errors, "vortaniq: %s: %s: %s\n", cli::Printable(*failing).c_str(),
                 writing ? "cannot be written" : "cannot be read for the board script",
                 ErrorDescription(error.number()).c_str());
    return false;
  }
}

}  // namespace vortaniq
