/*
 * Turns the results of a cut into an outline and hatches. For the outline, modeler entities are
 * exploded down to plain ones. For the fill, each face's loops are read as curves in the surface's
 * parameters, then mapped into the plane of a hatch made for that face. The hatch has to exist
 * before its loops can be mapped, because its normal and elevation decide the mapping. Styling
 * comes last, when the arrays are filled.
 */
#include "section/boundary_and_fill.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "geometry/comparisons.h"
#include "mv/br/traversers.h"
#include "mv/db/geometry_service.h"
#include "mv/ge/line.h"
#include "mv/ge/matrix2d.h"
#include "mv/ge/nurb_curve.h"
#include "mv/ge/plane.h"
#include "section/styling.h"

namespace {

constexpr double kTolerance = 1e-10;
constexpr auto kFill = MvDbSectionSettings::kIntersectionFill;

// Null for anything but a region or a surface.
MvBrBrep brepOf(const MvDbEntity* entity) {
  const auto& service = mvrxService<MvDbGeometryService>();
  MvBrBrep brep;
  if (const auto region = MvDbRegion::cast(entity)) service.getRegionBrep(region.get(), brep);
  if (const auto surface = MvDbSurface::cast(entity)) service.getSurfaceBrep(surface.get(), brep);
  return brep;
}

MvGeCurve2dPtrArray parameterCurvesOf(const MvBrLoop& loop) {
  MvGeCurve2dPtrArray curves;
  for (const MvBrCoedge& coedge : MvBrLoopEdgeTraverser(loop)) {
    MvGeNurbCurve2d curve;
    // An edge without a parameter curve is left out, so a loop can come back shorter than it is in
    // the face, or empty.
    if (!coedge.getParamCurveAsNurb(curve)) continue;
    curves.append(isStraightNurbCurve2d(curve) ? std::make_unique<MvGeLineSeg2d>(curve.startPoint(), curve.endPoint())
                                               : curve.copy());
  }
  return curves;
}

// Exact where the surface is a plane with affine parameters.
MvGeMatrix2d parametersToPlane(const MvGeSurface& surface, const MvGePlane& plane) {
  // Three sample points fix the whole map. If (0,0) lands on (2,3), (1,0) on (4,3) and (0,1) on
  // (2,4), the axes are (2,0) and (0,1), and the parameters (5,1) go to (12,4).
  const auto imageOf = [&](double u, double v) { return plane.paramOf(surface.evalPoint({u, v})); };
  const MvGePoint2d origin = imageOf(0, 0);
  return MvGeMatrix2d().setCoordSystem(origin, imageOf(1, 0) - origin, imageOf(0, 1) - origin);
}

void setPattern(MvDbHatch& hatch, const MvDbSectionSettings& settings, MvDbSectionSettings::SectionType sectionType) {
  MvDbHatchPattern::Type type{};
  MvString name;
  settings.getHatchPattern(sectionType, kFill, type, name);
  hatch.setPattern(type, name);
  // A solid fill has no lines, so angle, spacing and scale do not matter. For the others, a
  // user-defined pattern is sized by its spacing and the rest by a scale.
  if (hatch.isSolidFill()) return;
  hatch.setPatternAngle(settings.hatchAngle(sectionType, kFill));
  if (type == MvDbHatchPattern::kUserDefined) {
    hatch.setPatternSpace(settings.hatchSpacing(sectionType, kFill));
  } else {
    hatch.setPatternScale(settings.hatchScale(sectionType, kFill));
  }
}

}  // namespace

void buildBoundaryAndFill(SectionGeometryRecord& record) {
  if (record.wantBoundary) {
    for (const MvDbEntityPtr& entity : record.cutResults) {
      if (entity) explodeToPlainEntities(entity, *record.intersectionBoundary);
    }
    // Styles the whole array, including entities that were in it before this call.
    applySectionSettings(record, MvDbSectionSettings::kIntersectionBoundary, *record.intersectionBoundary);
  }
  if (record.wantFill) {
    for (const MvDbEntityPtr& entity : record.cutResults) {
      // A plain curve among the results gives an empty brep, so only regions and surfaces can lead
      // to hatches.
      addHatchLoopsFromFaces(brepOf(entity.get()), *record.settings, record.sectionType, *record.intersectionFill);
    }
    applySectionSettings(record, kFill, *record.intersectionFill);
  }
}

void explodeToPlainEntities(const MvDbEntityPtr& entity, MvDbEntityArray& plain) {
  // Ends the recursion. Pieces go through the same test because exploding a region can yield
  // further regions.
  if (!MvDbModelerEntity::cast(entity.get())) return plain.append(entity);
  MvDbEntityArray pieces;
  entity->explode(pieces);
  for (const MvDbEntityPtr& piece : pieces) explodeToPlainEntities(piece, plain);
}

void addHatchLoopsFromFaces(const MvBrBrep& brep, const MvDbSectionSettings& settings,
                            MvDbSectionSettings::SectionType sectionType, MvDbEntityArray& hatches) {
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    MvDbHatchPtr hatch;
    MvGeMatrix2d matrix;
    for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
      MvGeCurve2dPtrArray curves = parameterCurvesOf(loop);
      if (curves.empty()) continue;
      // The hatch waits for the first loop that has curves, since it needs a point on the face. A
      // face without such a loop gets no hatch, and later loops reuse both the hatch and its
      // matrix.
      if (!hatch) {
        hatch = makeSectionFillHatch(face, matrix, *curves.front(), settings, sectionType);
        hatches.append(hatch);
      }
      // The hatch normal is flipped for a face that runs against its surface, so its loops are
      // turned round to match. This has to use the same test as the normal does.
      if (!face.getOrientToSurface()) reverseCurveLoop(curves);
      if (!matrix.isEqualTo(MvGeMatrix2d::kIdentity)) transformCurveLoop(curves, matrix);
      mvrxService<MvDbHatchService>().appendHatchLoop(hatch.get(), MvDbHatch::kDefaultLoop, std::move(curves));
    }
  }
}

MvDbHatchPtr makeSectionFillHatch(const MvBrFace& face, MvGeMatrix2d& matrix, const MvGeCurve2d& firstCurve,
                                  const MvDbSectionSettings& settings, MvDbSectionSettings::SectionType sectionType) {
  const std::unique_ptr<MvGeSurface> surface = face.getSurface();
  if (!surface) throw MvError(Mvad::eModelingFailure);
  MvGePoint2d start;
  firstCurve.hasStartPoint(start);
  const MvGeSurface::Evaluation there = surface->evaluate(start);
  const MvGeVector3d normal = face.getOrientToSurface() ? there.normal : -there.normal;

  MvDbHatchPtr hatch = MvDbHatch::createObject();
  hatch->setDatabaseDefaults(settings.database());
  hatch->setNormal(normal);
  // Turning the world so that the normal becomes the z axis makes z the signed distance of the
  // plane from the origin. The point (4,5,7) gives 7 for the normal (0,0,1) and -7 for (0,0,-1).
  const double elevation = (MvGeMatrix3d::worldToPlane(normal) * there.point).z;
  if (exceedsTol(elevation, kTolerance)) hatch->setElevation(elevation);
  setPattern(*hatch, settings, sectionType);

  MvGePlane plane;
  MvDb::Planarity planarity{};
  // Read only after normal and elevation are set, because the plane follows from them and the
  // matrix must lead into exactly that plane.
  hatch->getPlane(plane, planarity);
  matrix = parametersToPlane(*surface, plane);
  return hatch;
}

void reverseCurveLoop(MvGeCurve2dPtrArray& loop) {
  // Both steps are needed: curves A, B, C become C, B, A, each running backwards, so that each end
  // still meets the next start.
  for (const auto& curve : loop) curve->reverseParam();
  std::ranges::reverse(loop);
}

void transformCurveLoop(MvGeCurve2dPtrArray& loop, const MvGeMatrix2d& matrix) {
  for (const auto& curve : loop) curve->transformBy(matrix);
}

// Two control points make a curve of degree one.
bool isStraightNurbCurve2d(const MvGeNurbCurve2d& curve) {
  // Equal weights of one also keep the parameter even along the line, so a plain segment can
  // replace the curve.
  return curve.numControlPoints() == 2 && isEqualWithTol(curve.weightAt(0), 1, kTolerance) &&
         isEqualWithTol(curve.weightAt(1), 1, kTolerance);
}
