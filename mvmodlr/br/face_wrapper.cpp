/*
 * Describes a face to the host: its surface as a host type, as one spline or as trimmed pieces,
 * its direction against that surface, and its colour and material. The kernel equation behind the
 * face decides the type and the direction. Methods that fill output arguments return false when
 * there is nothing to give.
 */
#include "br/face_wrapper.h"

#include "attributes/appearance.h"
#include "ge/external_geometry.h"
#include "geometry/comparisons.h"
#include "geometry/entity_edits.h"
#include "geometry/nurbs_surfaces.h"
#include "kernel/query.h"
#include "kernel/spline_conversion.h"
#include "mv/gi/mapper.h"

namespace {

MvGe::EntityId typeOfCone(const cone& conical) {
  constexpr double kRatioTolerance = 1e-10;
  // A cylinder is stored as a cone too, so it has to be sorted out first. After that the ratio of
  // the radii decides: 1 to within 1e-10 is a circular cone, while 0.5 gives kEllipCone.
  if (conical.cylinder()) return MvGe::kCylinder;
  return isEqualWithTol(conical.base.radius_ratio, 1, kRatioTolerance) ? MvGe::kCone : MvGe::kEllipCone;
}

MvGe::EntityId typeOf(const surface& equation) {
  switch (equation.type()) {
    case plane_type: return MvGe::kPlane;
    case cone_type: return typeOfCone(static_cast<const cone&>(equation));
    case sphere_type: return MvGe::kSphere;
    case torus_type: return MvGe::kTorus;
    case spline_type: return MvGe::kNurbSurface;
  }
  return MvGe::kExternalBoundedSurface;
}

}  // namespace

bool MvSpaBrFace::getSurfaceAsNurb(MvGeNurbSurface& nurbs) const {
  if (!equation_of<surface>(wrapped())) return false;
  // The conversion reads a copy of the face, so the one in the model is not touched.
  const Owned<FACE> inWorld = downCopyOf(wrapped());
  return inWorld && faceSurfaceToNurbSurface(inWorld.get(), nurbs);
}

std::unique_ptr<MvGeSurface> MvSpaBrFace::getSurface() const { return hostSurfaceOf(wrapped()); }

bool MvSpaBrFace::getSurfaceAsTrimmedNurbs(MvGeExternalBoundedSurfaceArray& surfaces) const {
  Owned<BODY> converted;
  if (!api_convert_to_spline(entity, converted.out()).ok()) return false;
  // Emptied only once the conversion has succeeded, so a failure leaves the caller's array alone.
  surfaces.clear();
  for (FACE* piece : entities_of<FACE>(converted.get())) surfaces.append(externalSurfaceOf(piece));
  return true;
}

bool MvSpaBrFace::getSurfaceType(MvGe::EntityId& type) const {
  const surface* equation = equation_of<surface>(wrapped());
  if (equation) type = typeOf(*equation);
  return equation != nullptr;
}

// The host gets a spline with the normal that its parameters give, and a mirror turns that one round.
bool MvSpaBrFace::getOrientToSurface() const {
  const spline* freeForm = equation_of<spline>(wrapped());
  // Two reversals cancel out. A reversed spline in a mirrored body gives false here, so a FORWARD
  // face answers true; with only one of the two, it is the REVERSED face that answers true. For
  // other surfaces turned stays false and the sense alone counts, mirrored or not.
  const bool turned = freeForm && freeForm->reversed != isMirrored(entity);
  return wrapped() && wrapped()->sense() == (turned ? REVERSED : FORWARD);
}

bool MvSpaBrFace::getTrueColor(uint32_t& color) const { return entity && getEntityTrueColor(entity, color); }

bool MvSpaBrFace::getColorIndex(uint16_t& index) const { return entity && getEntityColorIndex(entity, index); }

bool MvSpaBrFace::getMaterial(MvDbHandle& handle) const {
  return entity && getEntityMaterial(entity, handle) == Mvad::eOk;
}

bool MvSpaBrFace::getMaterialMapper(MvGeMatrix3d& transform, uint8_t& projection, uint8_t& tiling,
                                    uint8_t& autoTransform) const {
  MvGiMapper mapper;
  // The outputs are written only after this test, so on false they keep their old values.
  if (!entity || getEntityMapper(entity, mapper) != Mvad::eOk) return false;
  transform = mapper.transform();
  projection = mapper.projection();
  tiling = mapper.uTiling();
  autoTransform = mapper.autoTransform();
  return true;
}
