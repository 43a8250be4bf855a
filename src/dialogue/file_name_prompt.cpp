#include "dialogue/file_name_prompt.h"

#include "platform/numbered_error.h"
#include "text/free_form.h"
#include "text/text_ops.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr int kEntryWidth = 18;
constexpr std::size_t kNamePart = 8;
constexpr std::size_t kExtensionPart = 4;  // the point and three characters
constexpr std::size_t kKindPart = 6;

// One listing entry: the name part padded to 8, the point and extension padded to 4, and
// "<DIR> " or six blanks. A name that does not fit this layout is shown in full, padded to the
// next multiple of the entry width.
std::string ListingEntry(const DirectoryEntry& entry) {
  std::string_view name = entry.name;
  std::string_view extension;
  if (name != "." && name != "..") {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot != 0) {
      extension = name.substr(dot);
      name = name.substr(0, dot);
    }
  } else {
    extension = name;
    name = {};
  }
  std::string text;
  if (name.size() <= kNamePart && extension.size() <= kExtensionPart) {
    text.append(name).append(kNamePart - name.size(), ' ');
    text.append(extension).append(kExtensionPart - extension.size(), ' ');
  } else {
    text.append(name).append(extension);
    const std::size_t room = kEntryWidth - kKindPart;
    while (text.size() % kEntryWidth != room) text.push_back(' ');
  }
  text.append(entry.kind == EntryKind::kDirectory ? "<DIR> " : "      ");
  return text;
}

}  // namespace

void ShowListing(Platform& platform, std::string_view pattern) {
  WriteItems out(platform.console);
  out.Text(platform.files.CurrentDirectory()).EndLine();
  const std::vector<DirectoryEntry> entries = platform.files.List(pattern);
  if (entries.empty()) Raise(kFileNotFound);
  for (const DirectoryEntry& entry : entries) {
    out.Text(ListingEntry(entry));
    if (platform.console.Column() + kEntryWidth > platform.console.LineWidth()) out.EndLine();
  }
  out.EndLine();
  out.Number(static_cast<std::int64_t>(platform.files.FreeSpace())).Text("Bytes frei").EndLine();
}

void ShowCurrentDirectory(Platform& platform) {
  platform.console.SetForeground(10);
  ShowListing(platform, "");
  platform.console.SetForeground(7);
}

std::string FileNamePrompt(Platform& platform, std::string_view title, std::string_view prompt) {
  Console& console = platform.console;
  WriteItems out(console);
  console.SetForeground(7);
  for (;;) {
    if (!title.empty()) {
      console.SetForeground(11);
      out.Text(title).EndLine();
      console.SetForeground(7);
    }
    out.Text("benutzen sie auch das DOS Kommando CD oder DIR").EndLine();
    out.Text("use also DOS command CD or DIR").EndLine();
    console.SetColour(0, 2);
    out.Text(prompt);
    console.SetColour(7, 0);
    std::string answer = UpperText(ReadTextAnswer(console, ""));
    if (answer.empty()) ShowCurrentDirectory(platform);
    if (LeftText(answer, 2) == "CD") {
      platform.files.ChangeDirectory(MidText(answer, 4));
      answer.clear();
      ShowCurrentDirectory(platform);
    }
    if (LeftText(answer, 3) == "DIR") {
      ShowListing(platform, MidText(answer, 5));
      answer.clear();
    }
    if (!answer.empty()) return answer;
  }
}

}  // namespace vortaniq
