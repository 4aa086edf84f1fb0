/*
 * Derives points and curves from the surfaces of the held body: the starting border of a spline
 * face as a spline entity, sample points with normals for the faces, and the control points of an
 * isoline. Results are appended to the caller's arrays. Borders and samples are taken from body
 * space to world space first.
 */
#include "geometry/body_space.h"
#include "geometry/face_samples.h"
#include "geometry/single_face.h"
#include "kernel/query.h"
#include "modeler/modeler_geometry_full.h"
#include "mv/db/geometry_service.h"
#include "mv/db/spline.h"
#include "operations/control_nets.h"
#include "runtime/catch_status.h"

using Mvad::ErrorStatus;

namespace {

// Appends the border of the surface at which that parameter starts.
ErrorStatus extractStartBorder(const BODY* body, SurfaceDirection fixed, double flag, MvDbEntityArray& entities) {
  if (!singleFaceOf(body)) return Mvad::eInvalidInput;
  const bs3_surface held = singleFaceBs3Surface(body);
  // Having no single face is an error, but a face without a spline surface, or a flag other than
  // 1, just adds nothing.
  if (!held || flag != 1) return Mvad::eOk;

  const bs_surface_data& net = bs3_surface_to_array(held);
  // A border at fixed u runs along v, so it takes the degree, form and knots of v. With degree 3
  // in u and 2 in v, the border at the start of u has degree 2.
  const bs_basis& along = fixed == SurfaceDirection::kU ? net.v : net.u;
  const NetLine border = netLineOf(held, fixed, 0);
  const MvSmartPtr<MvDbSpline> made = MvDbSpline::createObject();
  const ErrorStatus status = mvrxService<MvDbGeometryService>().setSplineNurbsData(
      made.get(), along.degree, bs3_surface_rational(held), along.form != bs_open, along.form == bs_periodic,
      arrayBodyToWorld(border.points, body), MvGeKnotVector(along.knots), border.weights,
      MvGeContext::gTol.equalPoint());
  if (status == Mvad::eOk) entities.append(made);
  return status;
}

}  // namespace

ErrorStatus KvModelerGeometryFull::extractIsoSplineAtUStart(double flag, MvDbEntityArray& entities) const {
  return extractStartBorder(body(), SurfaceDirection::kU, flag, entities);
}

ErrorStatus KvModelerGeometryFull::extractIsoSplineAtVStart(double flag, MvDbEntityArray& entities) const {
  return extractStartBorder(body(), SurfaceDirection::kV, flag, entities);
}

ErrorStatus KvModelerGeometryFull::getFaceSamplePoints(const IsolineCounts& counts, MvGePoint3dArray& points,
                                                       MvGeVector3dArray& normals) const {
  if (!singleBody()) return Mvad::eInvalidInput;
  return catchStatus([&] {
    // Samples of all faces gather here in body space, so they are transformed once, and a throw
    // during sampling leaves the caller's arrays alone.
    MvGePoint3dArray ownPoints;
    MvGeVector3dArray ownNormals;
    for (FACE* face : entities_of<FACE>(body())) {
      faceIsolineSamplePoints(face, static_cast<int>(counts.u), static_cast<int>(counts.v), ownPoints, ownNormals);
    }
    points.append(arrayBodyToWorld(ownPoints, body()));
    normals.append(arrayBodyToWorld(ownNormals, body()));
  });
}

ErrorStatus KvModelerGeometryFull::getIsoControlPoints(double param, SurfaceDirection direction,
                                                       MvGePoint3dArray& points, MvDoubleArray& weights) {
  return editSpline([&](const bs3_surface& held) {
    const NetLine line = isoLineOf(held, direction, param);
    points.append(line.points);
    weights.append(line.weights);
    // Points and weights must pair up one to one. If the lengths differ, both arrays are emptied,
    // including what they held on entry, and the result is eModelingFailure.
    if (points.size() != weights.size()) {
      points.clear();
      weights.clear();
    }
    return points.empty() ? Mvad::eModelingFailure : Mvad::eOk;
  });
}
