/*
 * Cuts copies of the bodies with a plane through the middle of their common box and draws the
 * result on an SVG sheet. writeSection sets up the section and its settings, cutCopies collects
 * the pieces of the bodies in one Cut, and these become pattern lines, visible lines or plain
 * outlines before they are flattened onto the sheet. The hatch pattern must be in the settings
 * before the cut, because patternLinesOf later takes angle and spacing from the hatches that the
 * cut returns.
 */
#include "section_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "mv/db/hatch.h"
#include "mv/db/lines.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/modeler_geometry.h"
#include "mv/db/section.h"
#include "mv/ge/constants.h"
#include "mv/rx/dictionary.h"
#include "svg_sheet.h"

namespace {

// Used both to set the hatch style and to ask for the cut. The two must agree, or the style would
// be set for another type of section than the one that is made.
constexpr auto kSectionType = MvDbSectionSettings::k3dSection;
constexpr int kFineQuality = 2;

// As a fraction of the bodies' diagonal.
constexpr double kHatchSpacing = 0.015;
// How closely a pattern's lines end on the boundary, as a fraction of their spacing.
constexpr double kDeviation = 0.01;

struct Cut {
  MvDbEntityArray background;
  MvDbEntityArray foreground;
  MvDbEntityArray boundary;
  MvDbEntityArray fill;
};

// Bodies that give no extents are passed over, so they have no say in where the cut lies or how
// wide the hatch is spaced.
MvDbExtents extentsOf(const MvModelerGeometryArray& bodies) {
  MvDbExtents all;
  for (const MvModelerGeometryPtr& body : bodies) {
    MvDbExtents extents;
    if (body->getGeomExtents(extents) != Mvad::eOk) continue;
    all.addPoint(extents.minPoint());
    all.addPoint(extents.maxPoint());
  }
  return all;
}

// A section keeps one half in the entity that it cuts, so it is given copies.
Cut cutCopies(const MvModelerGeometryArray& bodies, MvDbSection& section, MvDbSectionSettings& settings) {
  Cut cut;
  for (const MvModelerGeometryPtr& body : bodies) {
    const auto whole = MvDbBody::createObject(), copy = MvDbBody::createObject();
    whole->setGeometry(body.get());
    copy->copyFrom(whole.get());
    // The record only points into the arrays of the cut, and the same arrays serve for each body
    // in turn.
    SectionGeometryRecord record{.background = &cut.background,
                                 .foreground = &cut.foreground,
                                 .intersectionBoundary = &cut.boundary,
                                 .intersectionFill = &cut.fill,
                                 .wantBackground = true,
                                 .wantBoundary = true,
                                 .wantFill = true,
                                 .section = &section,
                                 .settings = &settings,
                                 .sectionType = kSectionType};
    copy->ensureGeometry().getSectionGeometry(record, copy.get(), nullptr);
  }
  return cut;
}

// Where the hatch's loops cross each line of its pattern, by the line's number, as distances along it.
std::map<long, std::vector<double>> crossingsOf(const MvDbHatch& hatch, const MvGeVector2d& along,
                                                const MvGeVector2d& across) {
  const double spacing = hatch.pattern().spacing;
  std::map<long, std::vector<double>> crossings;
  for (const MvDbHatch::Loop& loop : hatch.loops()) {
    MvArray<MvGePoint2d> ring;
    for (const auto& curve : loop.curves) {
      curve->getSamplePoints(curve->startParam(), curve->endParam(), kDeviation * spacing, ring);
    }
    // The modulo joins the last sample to the first, so the ring is closed. Where two curves meet
    // in the same point, the edge between them has no length; the loop below then finds no line,
    // and the division by end - start is not reached.
    for (size_t i = 0; i < ring.size(); ++i) {
      const MvGeVector2d from = ring[i].asVector(), to = ring[(i + 1) % ring.size()].asVector();
      const double start = from.dotProduct(across) / spacing, end = to.dotProduct(across) / spacing;
      for (long line = std::lround(std::ceil(std::min(start, end))); line < std::max(start, end); ++line) {
        crossings[line].push_back((from + (to - from) * ((line - start) / (end - start))).dotProduct(along));
      }
    }
  }
  return crossings;
}

// A line of the pattern is inside from each odd crossing to the next.
MvDbEntityArray patternLinesOf(const MvDbHatch& hatch) {
  const MvGeVector2d along(std::cos(hatch.pattern().angle), std::sin(hatch.pattern().angle)), across(-along.y, along.x);
  // Turns a line's number and a distance along it into a point of the hatch's plane, then lifts
  // that by the elevation and takes it to world coordinates.
  const auto inWorld = [&](long line, double distance) {
    const MvGeVector2d point = along * distance + across * (line * hatch.pattern().spacing);
    return hatch.getEcs() * MvGePoint3d(point.x, point.y, hatch.elevation());
  };
  MvDbEntityArray lines;
  for (auto& [line, distances] : crossingsOf(hatch, along, across)) {
    // The crossings come in loop by loop, so they must be sorted before they are paired. Distances
    // 1, 4, 6 and 9 give strokes from 1 to 4 and from 6 to 9, with a hole between them.
    std::ranges::sort(distances);
    for (size_t i = 0; i + 1 < distances.size(); i += 2) {
      lines.append(MvDbLine::createObject(inWorld(line, distances[i]), inWorld(line, distances[i + 1])));
    }
  }
  return lines;
}

// The hidden curves are dropped, since the drawing shows just what can be seen.
MvDbEntityArray visibleLinesOf(const MvDbEntityArray& entities, const MvGeVector3d& towardsViewer) {
  const MvGePoint3d origin;
  MvDbEntityArray visible, hidden;
  mvrxCreateService<MvModelerGeometryCreator>()->computeHiddenLines(
      entities, origin + towardsViewer, origin, origin, towardsViewer, visible, hidden, /*project=*/true,
      /*tangentFlag=*/true, /*hiddenFlag=*/false, kFineQuality, nullptr);
  return visible;
}

}  // namespace

void writeSection(const MvModelerGeometryArray& bodies, const std::filesystem::path& file) {
  const MvDbExtents extents = extentsOf(bodies);
  const MvGeVector3d size = extents.maxPoint() - extents.minPoint(), towardsViewer(0, -1, 0);
  const MvGePoint3d middle = extents.minPoint() + size / 2;
  // The line through the middle runs along x and the plane stands upright on it. For a box from
  // (0, 0, 0) to (4, 2, 6) the middle is (2, 1, 3), so the cut lies at y = 1.
  MvDbSection section({middle, middle + MvGeVector3d::kXAxis}, MvGeVector3d::kZAxis, -towardsViewer);
  MvDbSectionSettings settings;
  const MvDbHatchPattern pattern{
      .type = MvDbHatchPattern::kUserDefined, .name = {}, .angle = kPi / 4, .spacing = kHatchSpacing * size.length()};
  settings.setStyle(kSectionType, MvDbSectionSettings::kIntersectionFill, {.hatch = pattern});
  const Cut cut = cutCopies(bodies, section, settings);

  SvgSheet sheet;
  const auto draw = [&](const MvDbEntityArray& curves, SvgSheet::Pen pen) {
    // The sheet reads only x and y, so the curves are first turned into the xy plane. This changes
    // the entities themselves, so an array may be drawn only once.
    for (const MvDbEntityPtr& curve : curves) curve->transformBy(MvGeMatrix3d::worldToPlane(towardsViewer));
    sheet.draw(curves, pen);
  };
  for (const MvDbEntityPtr& hatch : cut.fill) draw(patternLinesOf(*MvDbHatch::cast(hatch.get())), SvgSheet::Pen::kThin);
  draw(visibleLinesOf(cut.background, towardsViewer), SvgSheet::Pen::kThick);
  draw(cut.boundary, SvgSheet::Pen::kThick);
  // From the front, world x runs across the sheet and world z up it, which is why z serves as the
  // label's y.
  sheet.label("SECTION", {middle.x, extents.minPoint().z});
  sheet.write(file);
}
