#include "machine_part.h"

#include "mv/db/modeler_entities.h"
#include "mv/ge/matrix3d.h"

namespace {

constexpr double kPlateThickness = 10;
constexpr double kHeight = 30;

void require(Mvad::ErrorStatus status) {
  if (status != Mvad::eOk) throw MvError(status);
}

MvModelerGeometryPtr plate(double length, double width) {
  MvModelerGeometryPtr box = mvdbCreateModelerGeometry();
  box->createBox(length, width, kPlateThickness);
  box->transformBy(MvGeMatrix3d::translation({0, 0, kPlateThickness / 2}));
  return box;
}

// Stands on the plane z = 0 and is as high as the part.
MvModelerGeometryPtr column(double x, double y, double radius) {
  MvModelerGeometryPtr cylinder = mvdbCreateModelerGeometry();
  cylinder->createFrustum(kHeight, radius, radius, radius);
  cylinder->transformBy(MvGeMatrix3d::translation({x, y, kHeight / 2}));
  return cylinder;
}

void combine(MvModelerGeometry& part, BooleanOperation operation, const MvModelerGeometryPtr& tool) {
  require(part.booleanOper(operation, tool.get(), nullptr, nullptr, nullptr, true));
}

}  // namespace

MvModelerGeometryPtr modelMachinePart() {
  MvModelerGeometryPtr part = plate(80, 50);
  combine(*part, BooleanOperation::kUnite, column(0, 0, 16));
  combine(*part, BooleanOperation::kSubtract, column(0, 0, 10));
  for (const double x : {-30, 30}) {
    for (const double y : {-15, 15}) combine(*part, BooleanOperation::kSubtract, column(x, y, 4));
  }
  return part;
}
