/*
 * Each scope here changes one part of a draw's state in its constructor and undoes it in its
 * destructor, so whatever is drawn in between sees the change. The state to go back to is kept in
 * the scope itself, so nested scopes must end in the reverse order of their start.
 */
#include "display/trait_scopes.h"

#include "attributes/appearance.h"
#include "geometry/body_space.h"
#include "kernel/topology.h"

FaceColorScope::FaceColorScope(const ENTITY* entity, MvGiSubEntityTraits& traits, const MvCmColor* fallback)
    : traits_(traits) {
  MvCmColor own;
  const MvCmColor* color = getEntityColor(entity, own) == Mvad::eOk ? &own : fallback;
  if (!color) return;
  // Read before the new colour is set; without a colour to set, it stays none and the destructor
  // leaves the traits alone.
  previous_ = traits.trueColor();
  traits.setTrueColor(color->entityColor());
}

FaceColorScope::~FaceColorScope() {
  if (!previous_.isNone()) traits_.setTrueColor(previous_);
}

MaterialTraitsScope::MaterialTraitsScope(const ENTITY* face, MvGiCommonDraw& draw)
    : traits_(draw.subEntityTraits()), material_(traits_.material()) {
  // Kept as a copy, so that restoring doesn't lean on the mapper object the traits pointed to.
  if (const MvGiMapper* current = traits_.mapper()) mapper_ = *current;

  if (MvDbHandle handle = 0; getEntityMaterial(face, handle) == Mvad::eOk) {
    if (const MvGiContextEx* context = MvGiContextEx::cast(draw.context())) {
      traits_.setMaterial(context->getStubByID(handle));
    }
  }
  if (MvGiMapper own; getEntityMapper(face, own) == Mvad::eOk) traits_.setMapper(&own);
}

MaterialTraitsScope::~MaterialTraitsScope() {
  traits_.setMaterial(material_);
  traits_.setMapper(mapper_ ? &*mapper_ : nullptr);
}

ModelTransformScope::ModelTransformScope(const ENTITY* body, MvGiGeometry& geometry) : geometry_(geometry) {
  MvGeMatrix3d matrix;
  // Remembers whether anything was pushed, so that the destructor pops only its own transform.
  pushed_ = is_BODY(body) && getBodyTransform(entity_cast<BODY>(body), matrix);
  if (pushed_) geometry.pushModelTransform(matrix);
}

ModelTransformScope::~ModelTransformScope() {
  if (pushed_) geometry_.popModelTransform();
}
