/*
 * The part grows from an extruded plate by booleans with upright cylinders, and its edges are
 * blended last, once the booleans have made them. Since edges have no names, rim finds each by the
 * place and size of its circle. A failure reported by an extrusion, boolean or blend ends the
 * modelling with an exception.
 */
#include "machine_part.h"

#include <cmath>

#include "mv/br/traversers.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/polylines.h"
#include "mv/db/sweep_options.h"
#include "mv/ge/matrix3d.h"
#include "mv/rx/error.h"

namespace {

constexpr double kPlateThickness = 10;
constexpr double kHeight = 30;

// A rectangle about the origin with rounded corners.
MvSmartPtr<MvDbPolyline> outline(double length, double width, double cornerRadius) {
  // A bulge is the tangent of a quarter of the arc's angle: for 90 degrees, tan 22.5°, about
  // 0.414.
  const double quarterTurnBulge = std::tan(kPi / 8), x = length / 2, y = width / 2;
  MvSmartPtr<MvDbPolyline> polyline = MvDbPolyline::createObject();
  // The second pass mirrors the first through the origin. For 80 by 50 with corners of 10, the
  // first gives (40, 15), (30, 25), (-30, 25), (-40, 15). The outline runs anticlockwise, so
  // positive bulges round outwards.
  for (const double side : {1, -1}) {
    polyline->appendVertex({side * x, side * (y - cornerRadius)}, quarterTurnBulge);
    polyline->appendVertex({side * (x - cornerRadius), side * y});
    polyline->appendVertex({-side * (x - cornerRadius), side * y}, quarterTurnBulge);
    polyline->appendVertex({-side * x, side * (y - cornerRadius)});
  }
  polyline->setClosed(true);
  return polyline;
}

MvModelerGeometryPtr plate(const MvDbEntityPtr& profile) {
  MvModelerGeometryPtr solid = mvdbCreateModelerGeometry();
  MvDbSweepOptions options;
  throwOnFailure(solid->createExtrudedObject(profile.get(), {0, 0, kPlateThickness}, options, true, false));
  return solid;
}

// Stands on the plane z = 0 and is as high as the part.
MvModelerGeometryPtr column(double x, double y, double radius) {
  MvModelerGeometryPtr cylinder = mvdbCreateModelerGeometry();
  cylinder->createFrustum(kHeight, radius, radius, radius);
  // The frustum is made centred on the origin, so half its height lifts its foot to z = 0.
  cylinder->transformBy(MvGeMatrix3d::translation({x, y, kHeight / 2}));
  return cylinder;
}

void combine(MvModelerGeometry& part, BooleanOperation operation, const MvModelerGeometryPtr& tool) {
  throwOnFailure(part.booleanOper(operation, tool.get(), nullptr, nullptr, nullptr, true));
}

// The circular edge about the z axis.
MvDbSubentId rim(MvModelerGeometry& part, double radius, double z) {
  MvBrBrep brep;
  if (!part.attachBrep(brep)) throw MvError(Mvad::eInvalidInput);
  for (MvBrBrepEdgeTraverser edges(brep); !edges.done(); edges.next()) {
    MvGeBoundBlock3d box;
    throwOnFailure(edges.current().getBoundBlock(box));
    // A full circle about the z axis has its box's upper corner at (radius, radius, z): (16, 16,
    // 10) for the foot of the boss. A circle split into several edges would not be found.
    if (box.maxPoint().distanceTo({radius, radius, z}) > 0.01) continue;
    MvDbSubentId id;
    throwOnFailure(edges.current().getSubentId(id));
    return id;
  }
  throw MvError(Mvad::eInvalidInput);
}

}  // namespace

MvModelerGeometryPtr modelMachinePart() {
  MvModelerGeometryPtr part = plate(outline(80, 50, 10));
  // The boss starts at z = 0 and so overlaps the plate instead of merely touching it.
  combine(*part, BooleanOperation::kUnite, column(0, 0, 16));
  // The bore comes after the union, so that it passes through boss and plate together.
  combine(*part, BooleanOperation::kSubtract, column(0, 0, 10));
  for (const double x : {-30, 30}) {
    for (const double y : {-15, 15}) combine(*part, BooleanOperation::kSubtract, column(x, y, 4));
  }
  throwOnFailure(part->fillet({rim(*part, 16, kPlateThickness), rim(*part, 16, kHeight)}, {3, 2}));
  // The rim is looked up anew on the filleted body. On top, the fillet of 2 reaches in to radius
  // 14 and the chamfer of 1 out to 11, so a flat ring 3 wide stays between them.
  throwOnFailure(part->chamfer({rim(*part, 10, kHeight)}, {}, 1, 1));
  return part;
}
