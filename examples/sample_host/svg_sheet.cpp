/*
 * Gathers strokes and labels in drawing units and turns them into pixels only when the sheet is
 * written. Both draw and label widen the shared extents, from which write takes the scale and the
 * size of the sheet, so everything has to be added before that call.
 */
#include "svg_sheet.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <stdexcept>

#include "mv/db/curve.h"
#include "mv/ge/arrays.h"
#include "mv/ge/curve.h"

namespace {

// In pixels.
constexpr double kDrawingSize = 1100;
constexpr double kMargin = 60;
// Less than the margin, so a label at the lowest point still lands on the sheet.
constexpr double kLabelDrop = 30;

// How far a stroke may stray from its curve, as a fraction of the curve's length.
constexpr double kDeviation = 5e-5;

const char* styleOf(SvgSheet::Pen pen) {
  switch (pen) {
    case SvgSheet::Pen::kDashed: return R"(stroke-width="0.9" stroke-dasharray="6 4")";
    case SvgSheet::Pen::kThin: return R"(stroke-width="0.7")";
    case SvgSheet::Pen::kThick: break;
  }
  return R"(stroke-width="2" stroke-linecap="round" stroke-linejoin="round")";
}

}  // namespace

void SvgSheet::draw(const MvDbEntityArray& curves, Pen pen, const MvGeVector2d& offset) {
  for (const MvDbEntityPtr& entity : curves) {
    const auto* drawn = dynamic_cast<const MvDbCurve*>(entity.get());
    const auto curve = drawn ? drawn->getMvGeCurve() : nullptr;
    if (!curve) continue;

    MvGePoint3dArray samples;
    // The tolerance follows the length: a curve 200 long is sampled to within 0.01.
    curve->getSamplePoints(curve->startParam(), curve->endParam(), kDeviation * curve->length(), samples);
    Stroke& stroke = strokes_.emplace_back(Stroke{pen, {}});
    for (const MvGePoint3d& sample : samples) {
      const MvGePoint2d& point = stroke.points.emplace_back(MvGePoint2d(sample.x, sample.y) + offset);
      extents_.addPoint({point.x, point.y, 0});
    }
  }
  // SVG paints later elements over earlier ones, so the order of the Pen values decides what lies
  // on top. A stable sort keeps strokes of one pen in the order in which they were drawn.
  std::ranges::stable_sort(strokes_, {}, &Stroke::pen);
}

void SvgSheet::label(const std::string& text, const MvGePoint2d& point) {
  labels_.push_back({text, point});
  extents_.addPoint({point.x, point.y, 0});
}

void SvgSheet::write(const std::filesystem::path& file) const {
  const MvGeVector3d size = extents_.maxPoint() - extents_.minPoint();
  // The longer side becomes 1100 pixels. A drawing of 20 by 10 gets the scale 55 and, with both
  // margins, a sheet of 1220 by 670. A drawing without size keeps the scale 1, which avoids a
  // division by zero.
  const double scale = size.isZeroLength() ? 1 : kDrawingSize / std::max(size.x, size.y);
  const auto xOf = [&](const MvGePoint2d& point) { return kMargin + (point.x - extents_.minPoint().x) * scale; };
  // In SVG y grows downward, so heights are measured from the top of the extents.
  const auto yOf = [&](const MvGePoint2d& point) { return kMargin + (extents_.maxPoint().y - point.y) * scale; };

  std::ofstream out(file);
  out << std::fixed << std::setprecision(2);
  out << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << size.x * scale + 2 * kMargin << R"(" height=")"
      << size.y * scale + 2 * kMargin << R"(" font-family="sans-serif" font-size="15" text-anchor="middle">)" << '\n'
      << R"(<rect width="100%" height="100%" fill="white"/>)" << '\n';
  for (const Stroke& stroke : strokes_) {
    out << R"(<polyline fill="none" stroke="black" )" << styleOf(stroke.pen) << R"( points=")";
    for (const MvGePoint2d& point : stroke.points) out << xOf(point) << ',' << yOf(point) << ' ';
    out << "\"/>\n";
  }
  for (const auto& [text, point] : labels_) {
    out << R"(<text x=")" << xOf(point) << R"(" y=")" << yOf(point) + kLabelDrop << "\">" << text << "</text>\n";
  }
  out << "</svg>\n";
  // A file that could not be opened shows up here too, since the stream has stayed in its failed
  // state.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}
