// The sample board's picture drawn by a real browser (headless Chromium): its pixels where a
// trace, a pad and empty board are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "png_image.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace vortaniq::preview::testing {
namespace {

using vortaniq::testing::RunBinary;
using vortaniq::testing::TempDir;

constexpr int kWidth = 2400;
constexpr int kHeight = 1200;

// Board coordinates (mils, y up) to the screenshot's pixels, as the browser fits the view box
// into the window: scaled alike in both directions and centred.
class ViewMapping {
 public:
  explicit ViewMapping(const std::string& svg) {
    const std::size_t at = svg.find("viewBox=\"");
    if (at != std::string::npos) {
      valid_ = std::sscanf(svg.c_str() + at + 9, "%lf%lf%lf%lf", &x_, &y_, &w_, &h_) == 4;
    }
    scale_ = std::min(kWidth / w_, kHeight / h_);
  }
  [[nodiscard]] bool valid() const { return valid_; }
  [[nodiscard]] int PixelX(double x) const {
    return static_cast<int>((kWidth - w_ * scale_) / 2 + (x - x_) * scale_);
  }
  [[nodiscard]] int PixelY(double y) const {
    return static_cast<int>((kHeight - h_ * scale_) / 2 + (-y - y_) * scale_);
  }

 private:
  bool valid_ = false;
  double x_ = 0;
  double y_ = 0;
  double w_ = 1;
  double h_ = 1;
  double scale_ = 1;
};

bool Reddish(Rgb c) { return c.r > 150 && c.g < 100 && c.b < 100; }
bool Cyan(Rgb c) { return c.r < 100 && c.g > 150 && c.b > 150; }
bool Dark(Rgb c) { return c.r < 30 && c.g < 30 && c.b < 30; }

// True when a pixel within two of (x y) passes: the edges of thin lines are blended.
template <typename Test>
bool Near(const PngImage& image, int x, int y, Test test) {
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (test(image.At(x + dx, y + dy))) return true;
    }
  }
  return false;
}

std::string Chromium() {
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(candidate, X_OK) == 0) return candidate;
  }
  return {};
}

TEST(PreviewInBrowser, SampleBoardShowsTracePadAndEmptyBoard) {
  const std::string chromium = Chromium();
  if (chromium.empty()) {
    if (geteuid() != 0) GTEST_SKIP() << "chromium is not installed (scripts/install-deps)";
    FAIL() << "chromium is missing; scripts/install-deps installs it when run as root";
  }
  TempDir dir;
  dir.Write("board.scr", TempDir::ReadFile(std::string(VORTANIQ_FIXTURES) + "/sample_board.scr"));
  ASSERT_EQ(RunBinary(dir.path(), "", {"preview", "board.scr"}).exit_status, 0);
  const std::string svg = dir.Read("board.svg");
  const std::string command =
      "timeout 120 " + chromium +
      " --headless --no-sandbox --disable-gpu --hide-scrollbars"
      " --force-device-scale-factor=1 --user-data-dir=" +
      (dir.path() / "profile").string() + " --screenshot=" + (dir.path() / "shot.png").string() +
      " --window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight) + " file://" +
      (dir.path() / "board.svg").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const PngImage image(dir.Read("shot.png"));
  ASSERT_EQ(image.width(), kWidth);
  ASSERT_EQ(image.height(), kHeight);
  const ViewMapping view(svg);
  ASSERT_TRUE(view.valid());

  struct Spot {
    const char* label;
    double x;
    double y;
    bool (*test)(Rgb);
  };
  const Spot spots[] = {
      {"the 20 mil trace on Top", 2000, 2000, Reddish},
      {"the 10 mil trace on Top", 6500, 4000, Reddish},
      {"the round pad on layer 101", 5000, 1000, Cyan},
      {"the rectangular pad", 8000, 2000, Cyan},
      {"empty board", 4000, 3000, Dark},
      {"empty board between the traces", 2000, 1500, Dark},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.label);
    const int x = view.PixelX(spot.x);
    const int y = view.PixelY(spot.y);
    const Rgb centre = image.At(x, y);
    EXPECT_TRUE(spot.test == Dark ? Dark(centre) : Near(image, x, y, spot.test))
        << "pixel (" << x << " " << y << ") is " << centre.r << " " << centre.g << " " << centre.b;
  }
}

}  // namespace
}  // namespace vortaniq::preview::testing
