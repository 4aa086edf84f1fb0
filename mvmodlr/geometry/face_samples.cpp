/*
 * Samples a face where its curves of constant parameter cross. The curves arrive as kernel edges
 * held by a local list, become host curves, and are then intersected pair by pair. The surface
 * behind the face gives the direction at each crossing, so a point and its direction are appended
 * together.
 */
#include "geometry/face_samples.h"

#include <memory>
#include <vector>

#include "geometry/conversions.h"
#include "geometry/face_isolines.h"
#include "geometry/native_curves.h"
#include "kernel/query.h"
#include "mv/ge/curve_intersection.h"
#include "runtime/owned.h"

namespace {

using Curves = std::vector<std::unique_ptr<MvGeCurve3d>>;

Curves isolinesOf(FACE* face, int nu, int nv) {
  OwnedEntityList edges;
  getFaceIsolines(face, nu, nv, edges);
  Curves curves;
  for (const EDGE* edge : edges.array<EDGE>()) {
    std::unique_ptr<MvGeCurve3d> native;
    if (edgeToNativeCurve(edge, native)) curves.push_back(std::move(native));
  }
  return curves;
}

MvGePoint3dArray crossingsOf(const Curves& curves) {
  MvGePoint3dArray crossings;
  for (size_t i = 0; i < curves.size(); ++i) {
    for (size_t j = i + 1; j < curves.size(); ++j) {
      const MvGeCurveCurveInt3d found(*curves[i], *curves[j]);
      for (int k = 0; k < found.numIntPoints(); ++k) {
        // Three curves through one point make three pairs that each report it, hence the check
        // before appending.
        if (!crossings.contains(found.intPoint(k))) crossings.append(found.intPoint(k));
      }
    }
  }
  return crossings;
}

}  // namespace

bool faceIsolineSamplePoints(FACE* face, int nu, int nv, MvGePoint3dArray& points, MvGeVector3dArray& normals) {
  const surface* equation = equation_of<surface>(face);
  if (!equation) return true;
  for (const MvGePoint3d& point : crossingsOf(isolinesOf(face, nu, nv))) {
    const MvGeVector3d outward = toHost(equation->point_outdir(toKernel(point)));
    points.append(point);
    // The surface's direction ignores the face's sense, so a reversed face needs it turned round.
    normals.append(face->sense() == REVERSED ? -outward : outward);
  }
  return true;
}
