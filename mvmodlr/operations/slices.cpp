/*
 * Cuts a body in two with a one-sided sheet, which stands for the half-space behind it.
 * Intersecting the body with the sheet gives the kept half, and subtracting the sheet gives the
 * other. The plane and surface versions differ in where the sheet comes from: the body's own
 * section or a disk for a plane, the entity's body for a surface. Both end in sliceBodyBySheet,
 * which fills the halves last, so that a failure leaves both null.
 */
#include "operations/slices.h"

#include <algorithm>
#include <utility>

#include "bridge/entity_bodies.h"
#include "geometry/conversions.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "kernel/booleans.h"
#include "kernel/clash.h"
#include "kernel/containment.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "mv/ge/plane.h"
#include "operations/booleans.h"
#include "operations/sections.h"

namespace {

// In diagonals of the section's box.
constexpr double kDiskRadius = 5;

SPAbox boxOf(const CoveredSlice& slice) {
  SPAbox box = slice.sheet ? entityBox(slice.sheet.get()) : SPAbox();
  for (ENTITY* edge : slice.uncovered) box |= entityBox(edge);
  return box;
}

// Drops the box's middle onto the plane: for the plane z = 2 with its normal along +z and a middle
// of (1, 1, 5), the signed distance is 3 and the centre (1, 1, 2). A diagonal of 10 gives a radius
// of 50.
Owned<BODY> diskAround(const SPAbox& box, const MvGePlane& plane) {
  const MvGePoint3d middle = toHost(box.mid());
  const MvGePoint3d centre = middle - plane.normal() * plane.signedDistanceTo(middle);
  Owned<FACE> disk;
  Owned<BODY> sheet;
  api_make_planar_disk(toKernel(centre), normalise(toKernel(-plane.normal())), kDiskRadius * box.diagonal(),
                       disk.out());
  if (FACE* face = disk.get()) api_sheet_from_ff({&face, 1}, sheet.out());
  return sheet;
}

// An empty result is null.
outcome combineCopies(BODY* tool, BODY* blank, BOOL_TYPE operation, Owned<BODY>& result) {
  const outcome combined = api_boolean(tool, blank, operation, NDBOOL_KEEP_BOTH, result.out());
  if (result && isEmptyBody(*result)) result.reset();
  return combined;
}

bool isOneSidedSheet(const BODY* body) {
  const auto isOpen = [](SHELL* shell) {
    // Keeps this value if the query fails, and the shell then does not count as open.
    shell_type type = shell_peripheral;
    api_shell_external(shell, type);
    return type == shell_open;
  };
  const auto isOneSided = [](const FACE* face) { return face->sides() == SINGLE_SIDED; };
  return std::ranges::all_of(entities_of<FACE>(body), isOneSided) &&
         std::ranges::all_of(entities_of<SHELL>(body), isOpen);
}

// The kernel would take a one-sided body for the half-space, so that is two-sided while it is cut.
outcome partInFront(BODY* body, BODY* sheet, Owned<BODY>& part) {
  if (!isOneSidedSheet(body)) return combineCopies(sheet, body, SUBTRACTION, part);
  // The switch to two sides changes a body in place, so it is done on a copy and undone on the
  // part.
  const Owned<BODY> copy = copyBody(body);
  outcome result = api_body_to_2d(copy.get());
  if (result.ok()) result = combineCopies(sheet, copy.get(), SUBTRACTION, part);
  if (result.ok() && part) result = api_body_to_1d(part.get());
  return result;
}

}  // namespace

Mvad::ErrorStatus makeCuttingSheet(Owned<BODY>& sheet, BODY* body, const MvGePlane& plane) {
  sheet.reset();
  CoveredSlice slice;
  // The negated normal puts the plane's front side behind the sheet, which is the side that an
  // intersection keeps.
  const Mvad::ErrorStatus status = coverPlanarSlice(body, plane.pointOnPlane(), -plane.normal(), slice);
  if (status != Mvad::eOk) return status;

  // The section serves only if no edge is left over and it passes through the body. The order
  // counts: the sheet is made one-sided before it is tested for a clash.
  const bool cutsThrough = slice.sheet && slice.uncovered.empty() && api_body_to_1d(slice.sheet.get()).ok() &&
                           sheetClashesBody(slice.sheet.get(), body);
  sheet = cutsThrough ? std::move(slice.sheet) : diskAround(boxOf(slice), plane);
  return sheet ? Mvad::eOk : Mvad::eModelingFailure;
}

bool sheetClashesBody(BODY* sheet, BODY* body) {
  const auto meetInLine = [](const face_clash& pair) {
    return pair.type == CLASH_TOUCHING || pair.type == CLASH_FACES_CROSS;
  };
  body_clash clash;
  return api_clash_bodies(sheet, body, clash).ok() &&
         (clash.type == CLASH_BODY_INSIDE_TOUCHING || clash.type == CLASH_BODIES_OVERLAP) &&
         std::ranges::any_of(clash.face_pairs, meetInLine);
}

bool sliceBodyBySheet(BODY* body, BODY* sheet, bool wantOther, SliceHalves& halves) {
  halves = {};
  Owned<BODY> kept, other;
  if (!body || !sheet || !combineCopies(body, sheet, INTERSECTION, kept).ok()) return false;
  // Without a kept half nothing more is cut, and the answer is true with both halves null.
  if (kept && wantOther) {
    // The sheet makes the same cut again. Taking the kept half away is the last resort, since all its faces coincide;
    // a boolean that has run out of time ends the slice instead.
    const outcome inFront = partInFront(body, sheet, other);
    if (inFront.error_number() == API_TIMED_OUT) return false;
    if (!inFront.ok() && !combineCopies(kept.get(), body, SUBTRACTION, other).ok()) return false;
  }
  halves = {std::move(kept), std::move(other)};
  return true;
}

Mvad::ErrorStatus sliceBodyByPlane(BODY* body, const MvGePlane& plane, bool wantOther, SliceHalves& halves) {
  halves = {};
  Owned<BODY> sheet;
  const Mvad::ErrorStatus status = makeCuttingSheet(sheet, body, plane);
  // Any other failure has left the sheet null, which sliceBodyBySheet answers with false.
  if (status == Mvad::eNoIntersection) return Mvad::eOk;
  return sliceBodyBySheet(body, sheet.get(), wantOther, halves) ? Mvad::eOk : Mvad::eModelingFailure;
}

Mvad::ErrorStatus sliceBodyBySurface(BODY* body, const MvDbEntity* surface, bool wantOther, SliceHalves& halves) {
  halves = {};
  const Owned<BODY> sheet = bodyFromDbEntity(surface);
  if (!sheet) return Mvad::eInvalidInput;
  api_body_to_1d(sheet.get());
  return sliceBodyBySheet(body, sheet.get(), wantOther, halves) ? Mvad::eOk : Mvad::eModelingFailure;
}
