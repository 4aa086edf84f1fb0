#include "shape/spline_hits.h"

#include <algorithm>
#include <cmath>

#include <GeomAdaptor_Curve.hxx>
#include <Geom_Line.hxx>
#include <IntCurveSurface_HInter.hxx>
#include <IntCurveSurface_IntersectionPoint.hxx>
#include <IntCurveSurface_ThePolygonOfHInter.hxx>
#include <TColStd_Array1OfReal.hxx>

#include "shape/knot_patches.h"

namespace kernel {
namespace {

// The polyhedron cuts each span into this many pieces each way, so that it follows every span.
constexpr int kPiecesOfSpan = 2;

// The parameters of a polyhedron over a spline surface one way: its knots, and points between them.
TColStd_Array1OfReal sampledSpans(const BRepAdaptor_Surface& surface, bool alongU) {
  const std::vector<double> knots = knotsWithin(surface, alongU);
  TColStd_Array1OfReal samples(1, static_cast<int>(knots.size() - 1) * kPiecesOfSpan + 1);
  int index = 1;
  for (std::size_t span = 1; span < knots.size(); ++span) {
    for (int piece = 0; piece < kPiecesOfSpan; ++piece) {
      samples(index++) = std::lerp(knots[span - 1], knots[span], static_cast<double>(piece) / kPiecesOfSpan);
    }
  }
  samples(index) = knots.back();
  return samples;
}

// Narrows the range of the ray's parameter to where the ray lies in the box; false where it misses it.
bool narrowToBox(const gp_Lin& ray, const Bnd_Box& box, double& from, double& to) {
  double least[3], most[3];
  box.Get(least[0], least[1], least[2], most[0], most[1], most[2]);
  for (int axis = 0; axis < 3; ++axis) {
    const double start = ray.Location().Coord(axis + 1), rate = ray.Direction().Coord(axis + 1);
    if (std::abs(rate) < gp::Resolution()) {
      if (start < least[axis] || start > most[axis]) return false;
      continue;
    }
    const double a = (least[axis] - start) / rate, b = (most[axis] - start) / rate;
    from = std::max(from, std::min(a, b));
    to = std::min(to, std::max(a, b));
  }
  return from < to;
}

}  // namespace

SplineHits::SplineHits(const TopoDS_Face& face)
    : surface_(new BRepAdaptor_Surface(face)),
      polyhedron_(surface_, sampledSpans(*surface_, true), sampledSpans(*surface_, false)) {
  boxes_.Initialize(polyhedron_.Bounding(), polyhedron_.ComponentsBounding());
}

std::vector<Hit> SplineHits::perform(const gp_Lin& ray, double from, double to) {
  // The polygon's box picks the facets to try, so the ray is cut to the surface's box first.
  if (!narrowToBox(ray, polyhedron_.Bounding(), from, to)) return {};
  const Handle(GeomAdaptor_Curve) line = new GeomAdaptor_Curve(new Geom_Line(ray), from, to);
  const IntCurveSurface_ThePolygonOfHInter polygon(line, from, to, 2);
  IntCurveSurface_HInter hits;
  hits.Perform(line, polygon, surface_, polyhedron_, boxes_);
  std::vector<Hit> found;
  for (int i = 1; hits.IsDone() && i <= hits.NbPoints(); ++i) {
    const IntCurveSurface_IntersectionPoint& hit = hits.Point(i);
    if (hit.W() >= from && hit.W() <= to) found.push_back({{hit.U(), hit.V()}, hit.W()});
  }
  return found;
}

}  // namespace kernel
