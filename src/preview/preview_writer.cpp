#include "preview/preview_writer.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <vector>

#include "preview/svg_document.h"

namespace vortaniq::preview {

PreviewWriter::PreviewWriter(PreviewFiles& files)
    : files_(files), canvas_(files), interpreter_(canvas_, layers_), tokenizer_(interpreter_) {}

void PreviewWriter::Feed(std::string_view bytes) { tokenizer_.Feed(bytes); }

void PreviewWriter::EndScript() { tokenizer_.EndScript(); }

bool PreviewWriter::FeedScript(std::FILE* script) {
  std::vector<char> buffer(64 * 1024);
  while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), script)) {
    Feed(std::string_view(buffer.data(), count));
  }
  EndScript();
  return std::ferror(script) == 0;
}

bool PreviewWriter::FinishInto(std::FILE* out) {
  if (finished_) {
    error_ = "the picture was already written";
    return false;
  }
  finished_ = true;
  if (!canvas_.Complete()) {
    error_ = canvas_.Error();
    return false;
  }
  if (!WriteSvgDocument(canvas_, layers_, out)) {
    error_ = canvas_.Error().empty()
                 ? std::string("cannot write the picture: ") + std::strerror(errno)
                 : canvas_.Error();
    return false;
  }
  return true;
}

bool PreviewWriter::Finish(const std::string& svg_name) {
  std::string staging;
  FilePtr out = files_.CreateStaging(svg_name, staging);
  if (out == nullptr) {
    error_ = "cannot create " + svg_name + ": " + std::strerror(errno);
    return false;
  }
  bool ok = FinishInto(out.get());
  if (std::fclose(out.release()) != 0 && ok) {
    error_ = "cannot write " + svg_name + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && !files_.Commit(staging, svg_name)) {
    error_ = "cannot rename " + staging + " to " + svg_name + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) files_.Discard(staging);
  return ok;
}

void PreviewWriter::ReportNotDrawn(std::FILE* err) const {
  for (const NotDrawn& entry : interpreter_.not_drawn()) {
    std::fprintf(err, "not drawn: %s, %" PRId64 " time%s\n", entry.what.c_str(), entry.count,
                 entry.count == 1 ? "" : "s");
  }
}

}  // namespace vortaniq::preview
