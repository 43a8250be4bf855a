// Writes the benchmark's input into a directory: the wheel file BENCH.WHL (EAGLE format) and an
// RS-274-D file BENCH.GBR of about the given number of megabytes (10^6 bytes, default 100).
//
// The Gerber file is what a board of many traces and pads looks like to the converter: aperture
// selections now and then, moves followed by runs of draws (some without their modal D01),
// runs of flashes over every pad shape, dots (zero-length draws, which become labels; 300 unless
// asked, evenly spaced, and one more when the spacing leaves room for it, but never more than the
// 2000 labels allowed; those the runs leave out come at the end), one block per line with CR LF,
// 2.4 coordinates of six digits, no line longer than 20 characters, and "D02M02*" at the end.
// THERMAL apertures are left out: a THERMAL flash stops the program. The content depends only on
// the size and the dots asked for (the random numbers have a fixed seed).
//
// Usage: generate_gerber <directory> [megabytes [dots]]

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kWheel =
    "EAGLE wheel file for BENCH.GBR\r\n"
    "\r\n"
    "D010 draw 0.010inch\r\n"
    "D011 draw 0.254mm\r\n"
    "D012 rectangle 1.27mm x 0.635mm\r\n"
    "D013 round 0.060inch\r\n"
    "D014 octagon 0.070inch\r\n"
    "D015 oval 0.080inch x 0.040inch\r\n"
    "D016 square 0.050inch\r\n"
    "D017 round 1.0mm\r\n"
    "D018 oval 1.0mm x 2.0mm\r\n"
    "D019 draw 0.024inch\r\n";

// Apertures for traces: the DRAW ones mostly, now and then the SQUARE one, whose every point is
// also flashed.
constexpr std::array<int, 6> kTraceApertures{10, 11, 19, 10, 11, 16};
// Apertures for pads: every flash shape of the wheel.
constexpr std::array<int, 6> kPadApertures{12, 13, 14, 15, 17, 18};

constexpr int kMaxCoordinate = 999999;  // six digits of 2.4
constexpr int kDefaultDots = 300;       // zero-length draws, far below the 2000 labels allowed
constexpr int kMostDots = 2000;         // the labels the converter records

// splitmix64: small, fast and the same on every platform, unlike the distributions of <random>.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number from 0 to n - 1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // A number from low to high, both included.
  int Between(int low, int high) { return low + Below(high - low + 1); }

 private:
  std::uint64_t state_;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Collects the Gerber text and writes it to the file in large pieces.
class GerberWriter {
 public:
  explicit GerberWriter(std::FILE* file) : file_(file) { buffer_.reserve(kChunk + 64); }

  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
    written_ += text.size() + 2;
    if (buffer_.size() >= kChunk) Flush();
  }

  // "X012345Y023456D01*", or "X012345Y023456*" when op is 0 (the operation stays as it was).
  void Coordinate(Point p, int op) {
    char text[24];
    Digits6(text + 1, p.x);
    Digits6(text + 8, p.y);
    text[0] = 'X';
    text[7] = 'Y';
    std::size_t length = 14;
    if (op != 0) {
      text[length++] = 'D';
      text[length++] = '0';
      text[length++] = static_cast<char>('0' + op);
    }
    text[length++] = '*';
    Line(std::string_view(text, length));
  }

  // "D10*" or "G54D10*".
  void Select(int aperture, bool with_g54) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%sD%d*", with_g54 ? "G54" : "", aperture);
    Line(std::string_view(text, static_cast<std::size_t>(length)));
  }

  [[nodiscard]] std::uint64_t written() const { return written_; }

  bool Flush() {
    const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    buffer_.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;

  static void Digits6(char* out, int value) {
    for (int i = 5; i >= 0; --i) {
      out[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  }

  std::FILE* file_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

int Clamp(int value) {
  if (value < 0) return 0;
  if (value > kMaxCoordinate) return kMaxCoordinate;
  return value;
}

// A point near p, never p itself, so that a draw to it has a length.
Point Near(Random& random, Point p) {
  for (;;) {
    const Point q{Clamp(p.x + random.Between(-4000, 4000)),
                  Clamp(p.y + random.Between(-4000, 4000))};
    if (!(q == p)) return q;
  }
}

Point Anywhere(Random& random) {
  // Mostly a 20 by 16 inch board; one point in a hundred reaches the largest coordinates.
  if (random.Below(100) == 0)
    return {random.Between(0, kMaxCoordinate), random.Between(0, kMaxCoordinate)};
  return {random.Between(0, 200000), random.Between(0, 160000)};
}

void WriteGerber(GerberWriter& out, std::uint64_t target_bytes, int dots) {
  Random random(20240611);
  out.Line("G04 bench board*");
  out.Line("G90");
  out.Line("G70");
  out.Line("*%FSLAX44Y44*");
  out.Line("SFA1.0B1.0*%");

  const std::uint64_t dot_spacing = target_bytes / static_cast<std::uint64_t>(dots + 1);
  std::uint64_t next_dot = dot_spacing;
  int dots_written = 0;
  Point pen;
  bool draw_is_modal = false;  // the last coordinate block carried D01

  while (out.written() < target_bytes) {
    if (random.Below(3) == 0) {
      // A run of pads.
      out.Select(kPadApertures[static_cast<std::size_t>(random.Below(kPadApertures.size()))],
                 random.Below(4) == 0);
      draw_is_modal = false;
      const int pads = random.Between(5, 60);
      Point pad = Anywhere(random);
      for (int i = 0; i < pads; ++i) {
        pad = Near(random, pad);
        out.Coordinate(pad, 3);
      }
      continue;
    }
    // A run of traces.
    out.Select(kTraceApertures[static_cast<std::size_t>(random.Below(kTraceApertures.size()))],
               random.Below(4) == 0);
    draw_is_modal = false;
    const int traces = random.Between(5, 40);
    for (int t = 0; t < traces; ++t) {
      pen = Near(random, Anywhere(random));
      out.Coordinate(pen, 2);
      draw_is_modal = false;
      if (out.written() >= next_dot && dots_written < kMostDots) {
        // A dot: a draw to the point of the move, which the converter records as a label.
        out.Coordinate(pen, 1);
        draw_is_modal = true;
        next_dot += dot_spacing;
        ++dots_written;
        continue;
      }
      const int draws = random.Between(1, 8);
      for (int d = 0; d < draws; ++d) {
        pen = Near(random, pen);
        const bool omit_code = draw_is_modal && random.Below(4) == 0;
        out.Coordinate(pen, omit_code ? 0 : 1);
        draw_is_modal = true;
      }
      if (random.Below(10) == 0) {
        // A via in the middle of the traces, with the flash aperture selected and back again.
        out.Select(13, false);
        out.Coordinate(Near(random, pen), 3);
        out.Select(10, true);
        draw_is_modal = false;
      }
    }
  }
  for (; dots_written < dots; ++dots_written) {
    pen = Near(random, Anywhere(random));
    out.Coordinate(pen, 2);
    out.Coordinate(pen, 1);
  }
  out.Line("D02M02*");
}

bool WriteFile(const std::string& path, std::string_view text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fputs("usage: generate_gerber <directory> [megabytes [dots]]\n", stderr);
    return 2;
  }
  const std::string directory = argv[1];
  double megabytes = 100;
  if (argc >= 3) {
    char* end = nullptr;
    megabytes = std::strtod(argv[2], &end);
    if (end == argv[2] || *end != '\0' || !(megabytes > 0) || megabytes > 100000) {
      std::fprintf(stderr, "generate_gerber: not a size in megabytes: %s\n", argv[2]);
      return 2;
    }
  }
  int dots = kDefaultDots;
  if (argc == 4) {
    char* end = nullptr;
    const long asked = std::strtol(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0' || asked < 0 || asked > kMostDots) {
      std::fprintf(stderr, "generate_gerber: not a number of dots from 0 to %d: %s\n", kMostDots,
                   argv[3]);
      return 2;
    }
    dots = static_cast<int>(asked);
  }

  const std::string wheel_path = directory + "/BENCH.WHL";
  if (!WriteFile(wheel_path, kWheel)) {
    std::perror(wheel_path.c_str());
    return 1;
  }

  const std::string gerber_path = directory + "/BENCH.GBR";
  std::FILE* file = std::fopen(gerber_path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(gerber_path.c_str());
    return 1;
  }
  GerberWriter out(file);
  WriteGerber(out, static_cast<std::uint64_t>(megabytes * 1e6), dots);
  const bool ok = out.Flush();
  if (std::fclose(file) != 0 || !ok) {
    std::perror(gerber_path.c_str());
    return 1;
  }
  return 0;
}
