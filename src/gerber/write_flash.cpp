#include "gerber/write_flash.h"

#include <string>
#include <string_view>

#include "dialogue/answers.h"
#include "dialogue/error_reporting.h"
#include "platform/channels.h"
#include "text/text_value.h"
#include "text/write_items.h"

namespace vortaniq {
namespace {

constexpr CodePlace kThermalStopPlace{0x2A17, 0x04C6};

// Every flash is written in whole-mil offsets from its centre: the stored size (inches) times
// a factor, as a single, rounded to the nearest integer with halves to even.
float Offset(float size, float factor) {
  const float product = size * factor;
  return static_cast<float>(ToInteger(static_cast<double>(product)));
}

struct Sizes {
  float sx;  // inches
  float sy;  // inches
};

// A closed outline of eight points and back to the first, behind the wire command: the first
// line holds the command and two points, each further line one point, and the closing point
// ends the command. One picture of all its lines (script lines end in CR LF), so that the
// outline is written in one pass.
std::string OutlineText(std::string_view command) {
  std::string text(command);
  text.append(" ").append(kPointField).append(" ").append(kPointField).append("\r\n");
  for (int i = 2; i < 8; ++i) text.append(kPointField).append("\r\n");
  text.append(kPointField).append(";\r\n");
  return text;
}

struct Point {
  float x;
  float y;
};

void WriteOutline(OutputChannel& script, const Picture& outline, const Point (&points)[8]) {
  WriteItems(script).Picture(
      outline, {points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y,
                points[3].x, points[3].y, points[4].x, points[4].y, points[5].x, points[5].y,
                points[6].x, points[6].y, points[7].x, points[7].y, points[0].x, points[0].y});
}

void WriteCircle(OutputChannel& script, float x, float y, Sizes sizes) {
  const float hx = Offset(sizes.sx, 500.0F);
  WriteItems(script).Picture(CirclePicture(), {x, y, x + hx, y}).EndLine();
}

void WriteRectangle(OutputChannel& script, float x, float y, float hx, float hy) {
  WriteItems(script).Picture(RectanglePicture(), {x - hx, y - hy, x + hx, y + hy}).EndLine();
}

// An octagon with sides of 0.42 of its size, starting at the top edge right of the centre and
// going clockwise. Only the X size counts, so it is always regular.
void WriteOctagon(OutputChannel& script, float x, float y, Sizes sizes) {
  static const Picture outline(OutlineText("WIRE 0"));
  const float h = Offset(sizes.sx, 500.0F);
  const float a = Offset(sizes.sx, 210.0F);
  WriteItems(script).Text(";").EndLine();
  WriteOutline(script, outline,
               {{x + a, y + h},
                {x + h, y + a},
                {x + h, y - a},
                {x + a, y - h},
                {x - a, y - h},
                {x - h, y - a},
                {x - h, y + a},
                {x - a, y + h}});
}

// An oval as an elongated octagon: the straight edges along its length are 0.7 of that size,
// those across it 0.4 of the other. Wide and tall ovals differ in their wire width, which the
// layout editor shows; the comparison is made on the rounded half sizes.
void WriteOval(OutputChannel& script, float x, float y, Sizes sizes) {
  static const Picture wide_outline(OutlineText("WIRE 0.05"));
  static const Picture tall_outline(OutlineText("WIRE 0.02"));
  const float hx = Offset(sizes.sx, 500.0F);
  const float hy = Offset(sizes.sy, 500.0F);
  const bool wide = hx > hy;
  const float along = wide ? Offset(sizes.sx, 350.0F) : Offset(sizes.sx, 200.0F);
  const float across = wide ? Offset(sizes.sy, 200.0F) : Offset(sizes.sy, 350.0F);
  WriteOutline(script, wide ? wide_outline : tall_outline,
               {{x + along, y + hy},
                {x + hx, y + across},
                {x + hx, y - across},
                {x + along, y - hy},
                {x - along, y - hy},
                {x - hx, y - across},
                {x - hx, y + across},
                {x - along, y + hy}});
}

// An aperture the table does not describe (shape 0 for one no reader defined): the flash is
// skipped once the user has seen it.
void ReportUnknownShape(const ProgramState& state, Console& console, std::int16_t ap,
                        float stored_shape, std::int16_t shape) {
  WriteItems out(console);
  out.Text("GERBER-CODE=").Text(state.CurrentLine).Text("<").EndLine();
  out.Text("BlForm% = DCode!(FahrBlende%, 0) =")
      .Number(stored_shape)
      .NextZone()
      .Number(ap)
      .EndLine();
  out.Text("BlForm% = ").Number(shape).EndLine();
  out.Text("D").Number(ap).EndLine();
  ReadTextAnswer(console, "Unbekannte Blitz-Blendenform / unkwon aperture shape!");
}

}  // namespace

const Picture& PointPicture() {
  static const Picture picture(kPointField);
  return picture;
}

const Picture& CirclePicture() {
  static const Picture picture("CIRCLE 0 (######.## ######.##) (######.## ######.##);");
  return picture;
}

const Picture& RingPicture() {
  static const Picture picture("CIRCLE ###.#### (######.## ######.##) (######.## ######.##);");
  return picture;
}

const Picture& RectanglePicture() {
  static const Picture picture("RECT (######.## ######.##) (######.## ######.##);");
  return picture;
}

void WriteFlash(ProgramState& state, Platform& platform, std::int16_t ap, float x, float y) {
  const float stored_shape = state.DCode.At(ap, ApertureTable::kShapeField);
  const std::int16_t shape = ToInteger(static_cast<double>(stored_shape));
  const Sizes sizes{state.DCode.At(ap, ApertureTable::kSizeXField),
                    state.DCode.At(ap, ApertureTable::kSizeYField)};
  switch (shape) {
    case kDraw:
    case kRound:
      WriteCircle(platform.channels.Output(kOutputChannel), x, y, sizes);
      return;
    case kRectangle:
      WriteRectangle(platform.channels.Output(kOutputChannel), x, y, Offset(sizes.sx, 500.0F),
                     Offset(sizes.sy, 500.0F));
      return;
    case kSquare: {
      const float h = Offset(sizes.sx, 500.0F);
      WriteRectangle(platform.channels.Output(kOutputChannel), x, y, h, h);
      return;
    }
    case kOctagon:
      WriteOctagon(platform.channels.Output(kOutputChannel), x, y, sizes);
      return;
    case kOval:
      WriteOval(platform.channels.Output(kOutputChannel), x, y, sizes);
      return;
    case kAnnulus: {
      OutputChannel& script = platform.channels.Output(kOutputChannel);
      // Marked for the user to draw by hand; the inner circle is not drawn.
      WriteItems(script).Text("Text 'ANNULUS ").EndLine();
      WriteCircle(script, x, y, sizes);
      return;
    }
    case kThermal:
      WriteItems(platform.channels.Output(kOutputChannel)).Text("Text 'THERMAL ").EndLine();
      StopProgram(platform, kThermalStopPlace,
                  "a THERMAL aperture of the aperture table cannot be drawn");
    default:
      ReportUnknownShape(state, platform.console, ap, stored_shape, shape);
      return;
  }
}

}  // namespace vortaniq
