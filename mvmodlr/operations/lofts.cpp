/*
 * Skins a body through wire bodies, with guides, a path or end conditions where given.
 * loftFromEntities converts host entities into wires that it owns until the loft is done, and
 * passes them to loftSections. That one fills in the kernel's options and picks a single skinning
 * call. Success is judged by whether a body came out, not by the outcome of the call.
 */
#include "operations/lofts.h"

#include "bridge/entity_wires.h"
#include "mv/db/loft_options.h"
#include "runtime/messages.h"

namespace {

// A normal option outside these cases calls nothing; the result stays null and loftSections
// returns eModelingFailure.
void skinByNormals(std::span<BODY* const> sections, const MvDbLoftOptions& options, const skin_options& skin,
                   Owned<BODY>& result) {
  switch (options.normal()) {
    case MvDbLoftOptions::kNoNormal: api_skin_wires(sections, result.out(), skin); break;
    case MvDbLoftOptions::kFirstNormal: api_skin_wires(sections, FIRST_NORMAL, result.out(), skin); break;
    case MvDbLoftOptions::kLastNormal: api_skin_wires(sections, LAST_NORMAL, result.out(), skin); break;
    case MvDbLoftOptions::kEndsNormal: api_skin_wires(sections, ENDS_NORMAL, result.out(), skin); break;
    case MvDbLoftOptions::kAllNormal: api_skin_wires(sections, ALL_NORMAL, result.out(), skin); break;
    case MvDbLoftOptions::kUseDraftAngles:
      api_skin_wires(sections, options.draftStart(), options.draftEnd(), options.draftStartMag(), options.draftEndMag(),
                     result.out(), skin);
      break;
  }
}

}  // namespace

Mvad::ErrorStatus loftFromEntities(const MvDbEntityArray& sections, const MvDbEntityArray& guides,
                                   const MvDbEntity* path, const MvDbLoftOptions& options, bool solid,
                                   Owned<BODY>& result) {
  // Cleared before any check, so that no early return leaves an old body in the result.
  result.reset();
  if (sections.empty()) return Mvad::eInvalidInput;
  OwnedEntityList sectionWires, guideWires;
  Owned<BODY> pathWire;
  // The first conversion that fails stops the ones after it. Without a path, pathWire stays null,
  // which loftSections takes to mean that there is none.
  Mvad::ErrorStatus status = sectionBodiesFromEntities(sections, sectionWires);
  if (status == Mvad::eOk) status = wireBodiesFromEntities(guides, guideWires);
  if (status == Mvad::eOk && path) status = wireBodyFromEntity(path, pathWire);
  return status == Mvad::eOk ? loftSections(sectionWires, guideWires, pathWire.get(), options, solid, result) : status;
}

Mvad::ErrorStatus loftSections(const ENTITY_LIST& sections, const ENTITY_LIST& guides, BODY* path,
                               const MvDbLoftOptions& options, bool solid, Owned<BODY>& result) {
  result.reset();
  if (sections.empty()) return Mvad::eInvalidInput;
  skin_options skin = makeSkinOptions(options);
  skin.set_allow_same_uv(true);
  skin.set_solid(solid);
  // Replaces the SKIN_CLOSED that makeSkinOptions has set, so it must come later. A loft that is
  // periodic but not closed stays SKIN_OPEN.
  if (options.periodic() && options.closed()) skin.set_closed(SKIN_PERIODIC);

  const std::vector<BODY*> wires = sections.array<BODY>();
  // The order of the tests sets the precedence: ruled wins over everything, and normals are looked
  // at only when there is neither guide nor path.
  if (options.ruled()) {
    api_skin_wires(wires, RULED, result.out(), skin);
  } else if (guides.empty() && !path) {
    skinByNormals(wires, options, skin, result);
  } else if (guides.empty()) {
    api_skin_wires(wires, path, result.out(), skin);
  } else if (!path) {
    // Guides combined with a normal are refused as input before the kernel is called.
    if (options.normal() != MvDbLoftOptions::kNoNormal) return Mvad::eInvalidInput;
    reportErrorCode(api_skin_wires(wires, guides.array<BODY>(), result.out(), skin));
  }
  // Guides together with a path match no branch above, so the result is still null here.
  return result ? Mvad::eOk : Mvad::eModelingFailure;
}

// Leaves the solid flag and the periodic case to loftSections, which sets them on top.
skin_options makeSkinOptions(const MvDbLoftOptions& options) {
  skin_options skin;
  skin.set_arc_length(options.arcLengthParam());
  skin.set_no_twist(options.noTwist());
  skin.set_align(options.alignDirection());
  skin.set_simplify(options.simplify());
  skin.set_closed(options.closed() ? SKIN_CLOSED : SKIN_OPEN);
  skin.set_virtualGuides(options.virtualGuide());
  return skin;
}
