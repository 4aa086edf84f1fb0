/*
 * Makes basic solids around the origin with the kernel and then moves them to their centre where
 * one is given. Failure travels as a null body through the make functions, and the create
 * functions turn it into a status at the end. Only the wedge is put together in steps, from a wire
 * that is covered and swept.
 */
#include "operations/primitives.h"

#include <cmath>
#include <utility>

#include "geometry/entity_edits.h"
#include "kernel/primitives.h"
#include "kernel/sheets.h"
#include "kernel/sweep.h"
#include "mv/ge/matrix3d.h"

namespace {

// A null body passes straight through, so callers need not test what the kernel made. If the move
// fails the body is dropped, rather than returned in the wrong place.
Owned<BODY> movedTo(const MvGePoint3d& centre, Owned<BODY> body) {
  if (!body || centre == MvGePoint3d::kOrigin) return body;
  return transformEntity(body.get(), MvGeMatrix3d::translation(centre.asVector())) ? std::move(body) : nullptr;
}

// The caller's former body is replaced even on failure, and is null then.
Mvad::ErrorStatus handOver(Owned<BODY> made, Owned<BODY>& body) {
  body = std::move(made);
  return body ? Mvad::eOk : Mvad::eModelingFailure;
}

}  // namespace

Owned<BODY> makeBox(double x, double y, double z) {
  Owned<BODY> box;
  api_make_cuboid(x, y, z, box.out());
  return box;
}

Owned<BODY> makeBoxAt(const MvGePoint3d& centre, double x, double y, double z) {
  return movedTo(centre, makeBox(x, y, z));
}

Owned<BODY> makeFrustum(const MvGePoint3d& centre, double height, double xRadius, double yRadius, double topRadius) {
  // The order matters: the top is compared with the x radius after averaging. With a tolerance of
  // 1e-6, radii of 5 and 5.0000004 both become 5.0000002, and a top radius of 5 then becomes
  // 5.0000002 too.
  if (std::abs(xRadius - yRadius) < SPAresabs) xRadius = yRadius = (xRadius + yRadius) / 2;
  if (std::abs(xRadius - topRadius) < SPAresabs) topRadius = xRadius;
  Owned<BODY> frustum;
  api_make_frustum(height, xRadius, yRadius, topRadius, frustum.out());
  return movedTo(centre, std::move(frustum));
}

Owned<BODY> makeCone(const MvGePoint3d& centre, double height, double radius, double topRadius) {
  return makeFrustum(centre, height, radius, radius, topRadius);
}

Owned<BODY> makeSphere(const MvGePoint3d& centre, double radius) {
  Owned<BODY> ball;
  api_make_sphere(radius, ball.out());
  return movedTo(centre, std::move(ball));
}

Owned<BODY> makeTorus(const MvGePoint3d& centre, double majorRadius, double minorRadius) {
  Owned<BODY> ring;
  api_make_torus(majorRadius, minorRadius, ring.out());
  return movedTo(centre, std::move(ring));
}

Owned<BODY> makeWedge(double x, double y, double z) {
  // The kernel would sweep a mirrored triangle just as well, but a negative size is no size.
  if (!(x > 0 && y > 0 && z > 0)) return nullptr;

  // The triangle stands at the low y side and is swept by the full y, which centres the wedge. For
  // sizes 4, 2, 6 its corners are (-2, -1, -3), (2, -1, -3) and (-2, -1, 3), and the sweep ends at
  // y = 1. The first corner is repeated to close the wire.
  const SPAposition corner(-x / 2, -y / 2, -z / 2);
  const SPAposition triangle[] = {corner, corner + SPAvector(x, 0, 0), corner + SPAvector(0, 0, z), corner};
  Owned<BODY> wedge;
  ENTITY_LIST faces;
  // Each step works on what the one before it left in the same body, so the chain stops at the
  // first failure and the half-made body is freed.
  const bool made = api_make_wire(triangle, wedge.out()).ok() && api_cover_wires(wedge.get(), faces).ok() &&
                    api_sweep_with_options(faces.first(), SPAvector(0, y, 0), sweep_options()).ok();
  return made ? std::move(wedge) : nullptr;
}

// Here `sides` comes before `topRadius`, but in the kernel's call and in createPyramidBody it
// comes after. The two types convert into each other silently, so a swap would still compile.
Owned<BODY> makePyramid(double height, double xRadius, double yRadius, int sides, double topRadius) {
  Owned<BODY> pyramid;
  api_make_pyramid(height, xRadius, yRadius, topRadius, sides, pyramid.out());
  return pyramid;
}

Mvad::ErrorStatus createBoxBody(double x, double y, double z, Owned<BODY>& body) {
  return handOver(makeBox(x, y, z), body);
}

Mvad::ErrorStatus createFrustumBody(double height, double xRadius, double yRadius, double topRadius,
                                    Owned<BODY>& body) {
  return handOver(makeFrustum(MvGePoint3d::kOrigin, height, xRadius, yRadius, topRadius), body);
}

Mvad::ErrorStatus createPyramidBody(double height, double xRadius, double yRadius, double topRadius, int sides,
                                    Owned<BODY>& body) {
  return handOver(makePyramid(height, xRadius, yRadius, sides, topRadius), body);
}

Mvad::ErrorStatus createSphereBody(const MvGePoint3d& centre, double radius, Owned<BODY>& body) {
  return handOver(makeSphere(centre, radius), body);
}

Mvad::ErrorStatus createTorusBody(const MvGePoint3d& centre, double majorRadius, double minorRadius,
                                  Owned<BODY>& body) {
  return handOver(makeTorus(centre, majorRadius, minorRadius), body);
}

// A size that is zero or negative also ends as eModelingFailure, because makeWedge answers it with
// null.
Mvad::ErrorStatus createWedgeBody(double x, double y, double z, Owned<BODY>& body) {
  return handOver(makeWedge(x, y, z), body);
}
