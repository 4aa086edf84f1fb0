/*
 * The module and Open CASCADE cut the same groove, since the plain tube is made from the spline
 * surface of the module's own tube. Each side builds its tube once, on first use, and hands every
 * run a copy with a new box. Sweeping, converting and sewing belong to that preparation, so the
 * time holds the boolean alone. plainWorkpiece goes through freshWorkpiece and therefore needs the
 * module loaded too.
 */
#include <stdexcept>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "mv/db/sweep_options.h"
#include "support/curves.h"
#include "support/nurbs_surfaces.h"
#include "timing.h"

namespace {

// A groove cut along a spline: a tube of radius 1 along a spline of the box's bottom face, whose side is a spline of
// some two thousand control points.
const MvGePoint3dArray kPath = {{0, 0, 0}, {4, 3, 0}, {8, -2, 0}, {12, 1, 0}, {15, 4, 0}};
constexpr double kRadius = 1;
// The bottom lies at z = 0, the plane of the path, so half of the tube is in the box and the
// groove is 1 deep. The path runs from x = 0 to x = 15, within the box's -5 to 20, so the tube's
// flat ends are cut into the box as well.
const MvGePoint3d kLow{-5, -5, 0}, kHigh{20, 9, 5};

struct Workpiece {
  Geometry box;
  Geometry tube;
};

Workpiece freshWorkpiece() {
  static const Geometry tube = [] {
    Geometry swept = emptyGeometry();
    MvDbSweepOptions options;
    options.setAlign(MvDbSweepOptions::kAlignSweepEntityToPath);
    const MvDbEntityPtr path = newSpline(kPath);
    if (swept->createSweptObject(newCircle(kRadius).get(), path.get(), options, true, false) != Mvad::eOk)
      throw std::runtime_error("sweeping failed");
    return swept;
  }();
  // The boolean changes the box in place, so a workpiece is good for one cut.
  return {newBox(kLow, kHigh), copyOf(tube)};
}

bool cutGroove(const Workpiece& workpiece) {
  if (combine(workpiece.box, BooleanOperation::kSubtract, workpiece.tube) != Mvad::eOk)
    throw std::runtime_error("the groove was not cut");
  return true;
}

struct PlainWorkpiece {
  TopoDS_Shape box;
  TopoDS_Shape tube;
};

// Distinct knots and how often each is repeated.
std::pair<TColStd_Array1OfReal, TColStd_Array1OfInteger> plainKnots(const MvGeKnotVector& knots) {
  std::vector<std::pair<double, int>> distinct;
  for (int i = 0; i < knots.length(); ++i) {
    // Each knot is compared with the first of its group, so the knots must come in rising order.
    // Knots 0 0 0 0.5 1 1 1 give the pairs (0, 3), (0.5, 1) and (1, 3).
    if (distinct.empty() || knots[i] - distinct.back().first > knots.tolerance()) distinct.push_back({knots[i], 0});
    ++distinct.back().second;
  }
  TColStd_Array1OfReal values(1, static_cast<int>(distinct.size()));
  TColStd_Array1OfInteger multiplicities(1, static_cast<int>(distinct.size()));
  for (int i = 0; i < values.Length(); ++i) {
    // Open CASCADE's arrays are numbered from 1 here, the vector from 0.
    values(i + 1) = distinct[i].first;
    multiplicities(i + 1) = distinct[i].second;
  }
  return {values, multiplicities};
}

// The module's side of the tube as an Open CASCADE spline.
Handle(Geom_BSplineSurface) plainSpline(const MvNurbSurfaceData& data) {
  TColgp_Array2OfPnt poles(1, data.numU, 1, data.numV);
  TColStd_Array2OfReal weights(1, data.numU, 1, data.numV);
  for (int u = 0; u < data.numU; ++u) {
    for (int v = 0; v < data.numV; ++v) {
      // The points of one u lie together, with v running fastest: with numV = 5, the point at u =
      // 2, v = 3 is number 13.
      const MvGePoint3d& pole = data.controlPoints[u * data.numV + v];
      poles(u + 1, v + 1) = gp_Pnt(pole.x, pole.y, pole.z);
      // The weights are read for a rational surface alone; equal weights of 1 leave any other
      // surface as it is.
      weights(u + 1, v + 1) = data.rational ? data.weights[u * data.numV + v] : 1;
    }
  }
  const auto [uKnots, uMultiplicities] = plainKnots(data.uKnots);
  const auto [vKnots, vMultiplicities] = plainKnots(data.vKnots);
  // The constructor wants strictly rising knots with separate multiplicities, which is why
  // plainKnots merges the repeated ones.
  return new Geom_BSplineSurface(poles, weights, uKnots, vKnots, uMultiplicities, vMultiplicities, data.degreeU,
                                 data.degreeV);
}

// The module's tube, its side closed by a flat face at each end.
PlainWorkpiece plainWorkpiece() {
  static const TopoDS_Shape tube = [] {
    // The first surface listed is taken as the tube's side, so the order in which nurbSurfacesOf
    // gives them matters.
    const TopoDS_Face side = BRepBuilderAPI_MakeFace(
        plainSpline(nurbDataOf(nurbSurfacesOf(freshWorkpiece().tube).front())), Precision::Confusion());
    BRepBuilderAPI_Sewing sewing;
    sewing.Add(side);
    for (TopExp_Explorer edge(side, TopAbs_EDGE); edge.More(); edge.Next()) {
      const TopoDS_Edge& rim = TopoDS::Edge(edge.Current());
      // This passes over the seam, which the side meets twice, and any edge whose ends differ.
      // What is left are the closed rims at the two ends.
      if (BRep_Tool::IsClosed(rim, side) || !BRep_Tool::IsClosed(rim)) continue;
      sewing.Add(BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(rim), true));
    }
    sewing.Perform();
    // The cast needs sewing to have joined the side and its caps into a single shell.
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(TopoDS::Shell(sewing.SewedShape()));
    // A shell facing inwards would bound the space outside the tube, and the cut would then keep
    // the groove's filling instead of the box.
    BRepLib::OrientClosedSolid(solid);
    return solid;
  }();
  // A boolean in Open CASCADE may raise tolerances in its arguments, so the tube that is kept
  // never goes into one.
  return {BRepPrimAPI_MakeBox(gp_Pnt(kLow.x, kLow.y, kLow.z), gp_Pnt(kHigh.x, kHigh.y, kHigh.z)).Shape(),
          BRepBuilderAPI_Copy(tube).Shape()};
}

bool cutGroovePlainly(const PlainWorkpiece& workpiece) {
  return !BRepAlgoAPI_Cut(workpiece.box, workpiece.tube).Shape().IsNull();
}

}  // namespace

void registerGroove() {
  registerTiming("groove/module", freshWorkpiece, cutGroove);
  registerTiming("groove/plain", plainWorkpiece, cutGroovePlainly);
}
