/*
 * Answers the host's questions about edges and vertices from the kernel's geometry. A vertex's
 * point and an edge's spline are carried through the transform of the owning body before they
 * leave. Where the entity is missing, the colour and point methods answer with false or a default
 * point.
 */
#include "br/edge_wrappers.h"

#include "attributes/appearance.h"
#include "ge/external_geometry.h"
#include "geometry/conversions.h"
#include "geometry/nurbs_curves.h"
#include "kernel/query.h"

MvGe::EntityId MvSpaBrEdge::getCurveType() const {
  if (is_linear_edge(entity)) return MvGe::kLineSeg3d;
  if (is_circular_edge(entity)) return MvGe::kCircArc3d;
  if (is_elliptical_edge(entity)) return MvGe::kEllipArc3d;
  // An edge that none of the tests recognises is still given a type, that of an external curve.
  return is_intcurve_edge(entity) ? MvGe::kNurbCurve3d : MvGe::kExternalCurve3d;
}

Mvad::ErrorStatus MvSpaBrEdge::getCurve(std::unique_ptr<MvGeCurve3d>& curve) const {
  // An edge may exist without a curve, such as the one that stands for the apex of a cone, so the
  // geometry is tested as well as the edge.
  if (!wrapped() || !wrapped()->geometry()) return Mvad::eDegenerateGeometry;
  curve = externalCurveOf(wrapped());
  return Mvad::eOk;
}

bool MvSpaBrEdge::getCurveAsNurb(MvGeNurbCurve3d& nurbs) const {
  if (!setNurbCurve3dFromIntcurve(wrapped(), nurbs)) return false;
  nurbs.transformBy(transfToMatrix(get_owner_transf(entity)));
  return true;
}

std::unique_ptr<MvGeCurve3d> MvSpaBrEdge::getCurve() const {
  std::unique_ptr<MvGeCurve3d> curve;
  return getCurve(curve) == Mvad::eOk ? std::move(curve) : nullptr;
}

bool MvSpaBrEdge::hasColorAttribute(uint8_t kind) const {
  return entity && entityHasAttribKind(entity, static_cast<AttribKind>(kind));
}

bool MvSpaBrEdge::getTrueColor(uint32_t& color) const { return entity && getEntityTrueColor(entity, color); }

bool MvSpaBrEdge::getColorIndex(uint16_t& index) const { return entity && getEntityColorIndex(entity, index); }

MvGePoint3d MvSpaBrVertex::getPoint() const {
  return wrapped() ? toHost(wrapped()->position() * get_owner_transf(entity)) : MvGePoint3d();
}

bool MvSpaBrVertex::getParamPoint(MvGePoint2d& point, const MvIBrLoop* loop) const {
  // A null loop, or one that is not a wrapper for a LOOP, gives no face and so the answer false.
  // The caller's point is then left as it was.
  const MvIBrFace* face = entity && entityBehind<LOOP>(loop) ? loop->getFace() : nullptr;
  const std::unique_ptr<MvGeSurface> carrier = face ? face->getSurface() : nullptr;
  if (carrier) point = carrier->paramOf(getPoint());
  return carrier != nullptr;
}
