#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

// Standard input, output and error carry bytes as they stand on Windows too: the C runtime would
// otherwise turn every LF written into CR LF and drop the CR of CR LF read. Linked into the
// program itself, so that its streams are switched before main runs.

namespace {

struct BinaryStandardStreams {
  BinaryStandardStreams() {
    for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  }
};

const BinaryStandardStreams binary_standard_streams;

}  // namespace
