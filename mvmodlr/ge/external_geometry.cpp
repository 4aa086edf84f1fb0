/*
 * Wraps kernel edges, parameter curves and faces as host objects. Edges and faces are copied
 * first, and the direction fixes and the turning of cones are done on those copies, so the body
 * keeps its state. Ownership of a copy moves into the implementation object and with it into the
 * host's wrapper. `hostSurfaceOf` sends conical faces to a native conic and leaves the rest to
 * `externalSurfaceOf`.
 */
#include "ge/external_geometry.h"

#include "ge/bounded_surface.h"
#include "ge/external_curve2d.h"
#include "ge/external_curve3d.h"
#include "geometry/cone_definition.h"
#include "kernel/parameter_curves.h"
#include "kernel/query.h"
#include "mv/acis/surface_adapter.h"

namespace {

std::unique_ptr<MvGeExternalCurve3d> curveOver(Owned<EDGE> edge) {
  return std::make_unique<MvGeExternalCurve3d>(std::make_unique<TzGeImpExternalCurve3d>(std::move(edge)));
}

// A box is tight along the cone's axis only when that is upright. Turning the face keeps its parameters.
SPAinterval uRangeOfConicalFace(Owned<FACE> face) {
  // Turns the axis to the world's z. The face is taken by value because this moves it.
  transformEntityOnly(face.get(), MvGeMatrix3d::worldToPlane(toHost(equation_of<cone>(face.get())->base.normal)));
  const cone& upright = *equation_of<cone>(face.get());
  // If the box cannot be had, the cone's full u range stands in.
  return answerOr(upright.param_range_u(), [&] { return upright.param_range_u(get_face_box(face.get())); });
}

std::unique_ptr<MvGeExternalBoundedSurface> conicalSurfaceOf(FACE* face) {
  Owned<FACE> copy = downCopyOf(face);
  std::unique_ptr<MvGeConicSurface> conic =
      copy ? SPAConeDef(*equation_of<cone>(copy.get())).GetBaseSurface() : nullptr;
  if (!conic) return nullptr;
  // Comes after `conic` is made, since the copy is given away and turned here, while `conic` has
  // to keep the face's place.
  const SPAinterval u = uRangeOfConicalFace(std::move(copy));
  conic->setHeight({conic->heightAt(u.start_pt()), conic->heightAt(u.end_pt())});
  return std::make_unique<MvGeExternalBoundedSurface>(std::make_unique<ACIS::ABSurface_ExternalImpl>(std::move(conic)));
}

}  // namespace

std::unique_ptr<MvGeExternalCurve3d> externalCurveOf(EDGE* edge) { return curveOver(downCopyOf(edge)); }

std::unique_ptr<MvGeExternalCurve3d> externalCurveAlong(EDGE* edge) {
  Owned<EDGE> copy = downCopyOf(edge);
  // A reversed edge over [2, 5] becomes a forward one over [-5, -2], with the same start and end.
  if (copy && copy->geometry() && copy->sense() == REVERSED) negateCurveOf(copy.get());
  return curveOver(std::move(copy));
}

std::unique_ptr<MvGeCurve3d> edgeCurveToNativeCurve(EDGE* edge) {
  std::unique_ptr<MvGeCurve3d> native;
  externalCurveOf(edge)->isNativeCurve(native);
  return native;
}

std::unique_ptr<MvGeExternalCurve2d> externalCurveOf(const pcurve& parameterCurve) {
  return std::make_unique<MvGeExternalCurve2d>(
      std::make_unique<TzGeImpExternalCurve2d>(Owned<PCURVE>(new PCURVE(parameterCurve))));
}

pcurve parameterCurveOf(const COEDGE* coedge) {
  pcurve found = answerOr(pcurve(), [&] { return sg_pcurve_of_coedge(coedge); });
  // Without a spline there is nothing to negate, so that is tested before the mirror.
  return found.cur() && get_owner_transf(coedge).reflect() ? found.negate() : found;
}

std::unique_ptr<MvGeExternalBoundedSurface> externalSurfaceOf(FACE* face) {
  Owned<FACE> copy = downCopyOf(face);
  if (const spline* freeForm = equation_of<spline>(copy.get()); freeForm && freeForm->reversed) {
    copy->geometry()->equation_for_update().negate();
    // Makes up for the negated surface, so the face still looks the same way.
    copy->set_sense(!copy->sense());
  }
  return std::make_unique<MvGeExternalBoundedSurface>(std::make_unique<TzGeImpExternalBoundedSurface>(std::move(copy)));
}

std::unique_ptr<MvGeExternalBoundedSurface> hostSurfaceOf(FACE* face) {
  // Tested first, so that a face without a surface gives null and not an empty wrapper.
  if (!equation_of<surface>(face)) return nullptr;
  return is_conical_face(face) ? conicalSurfaceOf(face) : externalSurfaceOf(face);
}
