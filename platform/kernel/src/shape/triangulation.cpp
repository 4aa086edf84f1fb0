#include "shape/triangulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis.hxx>
#include <ShapeAnalysis_Wire.hxx>
#include <ShapeAnalysis_WireOrder.hxx>
#include <ShapeExtend_WireData.hxx>

#include "shape/sub_shapes.h"

namespace kernel {
namespace {

constexpr double kCoarsestDegrees = 45;
constexpr double kFinestDegrees = 0.1;

// Distances as fractions of the shape's size.
constexpr double kCoarsestDistance = 0.02;
constexpr double kFinestDistance = 1e-6;

double sizeOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, false);
  return box.IsVoid() ? 1 : std::sqrt(box.SquareExtent());
}

void storeInOrder(TopoDS_Wire wire, const TopoDS_Face& face) {
  const Handle(ShapeExtend_WireData) edges = new ShapeExtend_WireData(wire);
  ShapeAnalysis_WireOrder order;
  ShapeAnalysis_Wire(edges, face, Precision::Confusion()).CheckOrder(order, true, false);
  if (order.NbEdges() != edges->NbEdges()) return;
  wire.Free(true);
  for (int i = 1; i <= order.NbEdges(); ++i) {
    const TopoDS_Edge edge = edges->Edge(std::abs(order.Ordered(i)));
    BRep_Builder().Remove(wire, edge);
    BRep_Builder().Add(wire, edge);
  }
}

// The mesher finds a face's outer wire from the area that the edges enclose in the order in which they are stored, and
// gives up when it finds none. Booleans store them in any order.
void mendOuterWires(const TopoDS_Shape& shape) {
  for (TopoDS_Face face : facesOf(shape)) {
    face.Orientation(TopAbs_FORWARD);
    if (!ShapeAnalysis::OuterWire(face).IsNull()) continue;
    for (const TopoDS_Wire& wire : wiresOf(face)) storeInOrder(wire, face);
  }
}

}  // namespace

MeshTolerances::MeshTolerances(const TopoDS_Shape& shape, double normalDegrees, double surfaceDistance) {
  const double degrees =
      normalDegrees > 0 ? std::clamp(normalDegrees, kFinestDegrees, kCoarsestDegrees) : kCoarsestDegrees;
  angle = degrees * std::numbers::pi / 180;

  const double size = sizeOf(shape);
  distance = surfaceDistance > 0 ? std::max(surfaceDistance, kFinestDistance * size) : kCoarsestDistance * size;
  distance = std::max(distance, Precision::Confusion());
}

MeshedCopy::MeshedCopy(const TopoDS_Shape& original, const MeshTolerances& tolerances,
                       const Handle(IMeshTools_Context) & context)
    : copier_(original, false, false), shape_(copier_.Shape()) {
  mendOuterWires(shape_);
  BRepMesh_IncrementalMesh mesher;
  mesher.SetShape(shape_);
  IMeshTools_Parameters& parameters = mesher.ChangeParameters();
  // Delabella is faster on faces with many holes, but never returns from a sphere that lacks an octant.
  parameters.MeshAlgo = IMeshTools_MeshAlgoType_Watson;
  parameters.Angle = parameters.AngleInterior = tolerances.angle;
  parameters.Deflection = parameters.DeflectionInterior = tolerances.distance;
  // The default follows the distance and would keep small holes coarser than the angle asks.
  parameters.MinSize = std::max(tolerances.distance * 1e-4, Precision::Confusion());
  context ? mesher.Perform(context) : mesher.Perform();
}

TopoDS_Shape MeshedCopy::copyOf(const TopoDS_Shape& subShape) const {
  return copier_.ModifiedShape(subShape).Oriented(subShape.Orientation());
}

}  // namespace kernel
