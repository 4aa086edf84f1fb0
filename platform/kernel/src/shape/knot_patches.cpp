#include "shape/knot_patches.h"

#include <algorithm>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>

#include "kernel/math.h"

namespace kernel {
namespace {

// A face with no more spans than this one way is traced whole that way. Each patch adds to the outliner's cost, so
// patches are as large as that allows.
constexpr std::size_t kUncut = 40;

bool isUncut(const std::vector<double>& knots) { return knots.size() - 1 <= kUncut; }

// The knots that cut the spans into the fewest runs of no more than the uncut number, as even as they come.
std::vector<double> patchEnds(const std::vector<double>& knots) {
  const std::size_t spans = knots.size() - 1, patches = (spans + kUncut - 1) / kUncut;
  std::vector<double> ends;
  for (std::size_t i = 0; i <= patches; ++i) ends.push_back(knots[i * spans / patches]);
  return ends;
}

}  // namespace

// The adaptor overlooks the knots of a periodic spline whose origin has moved.
std::vector<double> knotsWithin(const BRepAdaptor_Surface& surface, bool alongU) {
  const Handle(Geom_BSplineSurface) spline = surface.BSpline();
  const TColStd_Array1OfReal& knots = alongU ? spline->UKnots() : spline->VKnots();
  const double first = alongU ? surface.FirstUParameter() : surface.FirstVParameter();
  const double last = alongU ? surface.LastUParameter() : surface.LastVParameter();
  const double period = (alongU ? spline->IsUPeriodic() : spline->IsVPeriodic()) ? knots.Last() - knots.First() : 0;
  std::vector<double> cuts = {first, last};
  for (const double knot : knots) {
    const double inTurn = period > 0 ? nearest_in_period(knot, (first + last) / 2, period) : knot;
    if (first < inTurn && inTurn < last) cuts.push_back(inTurn);
  }
  std::ranges::sort(cuts);
  return cuts;
}

bool hasManySpans(const TopoDS_Face& face) {
  const BRepAdaptor_Surface surface(face);
  return surface.GetType() == GeomAbs_BSplineSurface &&
         (!isUncut(knotsWithin(surface, true)) || !isUncut(knotsWithin(surface, false)));
}

std::vector<TopoDS_Face> knotPatchesOf(const TopoDS_Face& face) {
  if (!hasManySpans(face)) return {};
  const BRepAdaptor_Surface surface(face);
  const std::vector<double> u = patchEnds(knotsWithin(surface, true)), v = patchEnds(knotsWithin(surface, false));

  const Handle(Geom_BSplineSurface) spline = surface.BSpline();
  std::vector<TopoDS_Face> patches;
  for (std::size_t i = 1; i < u.size(); ++i) {
    for (std::size_t j = 1; j < v.size(); ++j) {
      const Handle(Geom_BSplineSurface) piece = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
      piece->Segment(u[i - 1], u[i], v[j - 1], v[j]);
      patches.push_back(BRepBuilderAPI_MakeFace(piece, Precision::Confusion()));
    }
  }
  return patches;
}

}  // namespace kernel
