/*
 * Answers questions about a face by putting them to the kernel and converting the results to the
 * host's types. The outline takes the longest path: getContours has the kernel add parameter
 * curves to the face and then walks its loops, and boundaryOf turns each loop into elements that
 * pair an edge's curve with its parameter curve.
 */
#include "ge/bounded_surface.h"

#include <algorithm>

#include "ge/external_geometry.h"
#include "geometry/conversions.h"
#include "kernel/closest_points.h"
#include "kernel/parameter_curves.h"
#include "kernel/query.h"

namespace {

MvGeCurveBoundary boundaryOf(const LOOP& loop) {
  const std::vector<COEDGE*> ring = loop.coedges();
  // All or nothing for the loop: a single coedge without a parameter curve leaves every element
  // with null in its place.
  const bool hasParameterCurves = std::ranges::all_of(ring, &COEDGE::geometry);
  std::vector<MvGeCurveBoundary::Element> elements;
  for (const COEDGE* coedge : ring) {
    const bool forward = coedge->sense() == FORWARD;
    std::unique_ptr<MvGeCurve2d> curve2d =
        hasParameterCurves ? externalCurveOf(coedge->geometry()->equation()) : nullptr;
    // The parameter curve follows its coedge, so that of a reversed coedge is turned round to
    // match the edge.
    if (curve2d && !forward) curve2d->reverseParam();
    elements.push_back({externalCurveAlong(coedge->edge()), std::move(curve2d), forward, forward});
  }
  MvGeCurveBoundary boundary;
  boundary.set(std::move(elements));
  return boundary;
}

}  // namespace

MvGePoint3d TzGeImpExternalBoundedSurface::closestPointTo(const MvGePoint3d& point, const MvGeTol&) const {
  SPAposition closest;
  api_find_cls_ptto_face(toKernel(point), held(), closest);
  return toHost(closest);
}

std::unique_ptr<MvIGeExtSurface> TzGeImpExternalBoundedSurface::copy() const {
  return std::make_unique<TzGeImpExternalBoundedSurface>(*this);
}

void TzGeImpExternalBoundedSurface::getBaseSurface(MvGeExternalSurface& base) const {
  base.set(std::make_unique<TzGeImpExternalSurface>(downCopyOf(held())));
}

bool TzGeImpExternalBoundedSurface::isExternalSurface() const {
  // An undefined surface has no shape to recognise, so without the first test it could pass for an
  // external one.
  return isDefined() && !(isPlane() || isSphere() || isCylinder() || isCone() || isEllipCone() || isEllipCylinder() ||
                          isTorus() || isNurbs());
}

int TzGeImpExternalBoundedSurface::numContours() const { return static_cast<int>(entities_of<LOOP>(held()).size()); }

void TzGeImpExternalBoundedSurface::getContours(std::vector<MvGeCurveBoundary>& boundaries) const {
  // Without a face the caller's list keeps what it held.
  if (!held()) return;
  // Has to come before the loops are read, as boundaryOf takes the curves from the coedges. It
  // changes the held face, although the method is const.
  apiBlock([&] { sg_add_pcurves_to_entity(held()); });
  boundaries.clear();
  for (const LOOP* loop : chain_from(held()->loop())) boundaries.push_back(boundaryOf(*loop));
}
