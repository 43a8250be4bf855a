#include "preview/preview_writer.h"

#include <cinttypes>
#include <memory>
#include <vector>

#include "platform/error_text.h"
#include "platform/numbered_error.h"
#include "platform/staged_file.h"
#include "preview/svg_document.h"

namespace vortaniq::preview {
namespace {

constexpr std::size_t kReadPiece = 64 * 1024;

}  // namespace

PreviewWriter::PreviewWriter(FileSystem& files)
    : files_(files), canvas_(files), interpreter_(canvas_, layers_), tokenizer_(interpreter_) {}

void PreviewWriter::Feed(std::string_view bytes) { tokenizer_.Feed(bytes); }

void PreviewWriter::EndScript() { tokenizer_.EndScript(); }

void PreviewWriter::FeedScript(std::string_view name) {
  const std::unique_ptr<FileHandle> script = files_.OpenForReading(name);
  std::vector<char> buffer(kReadPiece);
  while (const std::size_t count = script->Read(buffer.data(), buffer.size())) {
    Feed(std::string_view(buffer.data(), count));
  }
  EndScript();
  script->Close();
}

// The scratch files are complete before the picture's file is created: a failure there leaves
// the disk as it was.
bool PreviewWriter::Finish(const std::string& svg_name) {
  if (finished_) {
    error_ = "the picture was already written";
    return false;
  }
  finished_ = true;
  if (!canvas_.Complete()) {
    error_ = canvas_.Error();
    return false;
  }
  StagedFile picture(files_, svg_name);
  std::unique_ptr<BufferedFile> out;
  try {
    out = std::make_unique<BufferedFile>(files_.OpenForWriting(picture.writing_name()));
  } catch (const NumberedError& error) {
    error_ = "cannot create " + svg_name + ": " + ErrorDescription(error.number());
    picture.Discard();
    return false;
  }
  try {
    WriteSvgDocument(canvas_, layers_, *out);
    out->file().Close();
  } catch (const NumberedError& error) {
    error_ = canvas_.Error().empty()
                 ? "cannot write the picture: " + ErrorDescription(error.number())
                 : canvas_.Error();
    out.reset();
    picture.Discard();
    return false;
  }
  try {
    picture.Commit();
  } catch (const NumberedError& error) {
    error_ = "cannot rename " + picture.writing_name() + " to " + svg_name + ": " +
             ErrorDescription(error.number());
    picture.Discard();
    return false;
  }
  return true;
}

void PreviewWriter::ReportNotDrawn(std::FILE* err) const {
  for (const NotDrawn& entry : interpreter_.not_drawn()) {
    std::fprintf(err, "not drawn: %s, %" PRId64 " time%s\n", entry.what.c_str(), entry.count,
                 entry.count == 1 ? "" : "s");
  }
}

}  // namespace vortaniq::preview
