/*
 * Compares wrapped faces and the native surfaces made from them with hand-worked points, normals
 * and derivatives. The wrapper tests take a face from a small solid or region and ask for its
 * base, its closest points or its crossings, with attention to where the face's loops count and
 * where the whole surface does. The later tests turn cones into host surfaces and NURBS data into
 * faces and back. Faces belong to the geometry they were found in, which is often a temporary, so
 * they are used within one statement.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ge/bounded_surface.h"
#include "ge/external_geometry.h"
#include "geometry/cone_definition.h"
#include "geometry/ge_curve_edges.h"
#include "geometry/native_surfaces.h"
#include "geometry/nurbs_surfaces.h"
#include "kernel/query.h"
#include "mv/ge/arc.h"
#include "mv/ge/line.h"
#include "support/curves.h"
#include "support/nurbs_surfaces.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Gives the first face whose surface is of that kind. The search result is dereferenced directly,
// so the geometry must have such a face.
template <class Kind>
FACE* faceOn(const Geometry& geometry) {
  const auto faces = entities_of<FACE>(geometry->body());
  return *std::ranges::find_if(faces, [](const FACE* face) { return equation_of<Kind>(face) != nullptr; });
}

std::unique_ptr<MvGeSurface> nativeOf(const MvGeExternalBoundedSurface& bounded) {
  std::unique_ptr<MvGeSurface> native;
  bounded.getBaseSurface(native);
  return native;
}

// Sorted by x, so tests can name the crossings by index whatever order the intersection finds them
// in.
MvGePoint3dArray crossings(const MvGeExtSurface& face, const MvGeCurve3d& path) {
  MvGePoint3dArray points;
  face.intersectWith(path, points);
  std::ranges::sort(points, {}, &MvGePoint3d::x);
  return points;
}

MvGeLineSeg3d segment(const MvGePoint3d& start, const MvGePoint3d& end) { return {start, end}; }

// Held but not of the kernel, as another modeler's entity would be.
TEST(ExternalSurface, WithoutASurfaceItHasNoAnswers) {
  int foreign = 0;
  // The undefined kind tells the wrapper not to read the pointer as a kernel entity; reading an
  // int as one would be undefined behaviour.
  const TzGeImpExternalBoundedSurface unknown(&foreign, MvGe::kExternalEntityUndefined, false);
  MvGeVector3dArray derivatives;
  // Starts non-zero to show that the evaluation clears it instead of leaving it alone.
  MvGeVector3d normal(1, 2, 3);
  EXPECT_FALSE(unknown.isClosedInU() || unknown.isClosedInV());
  EXPECT_TRUE(isAt(unknown.evalPoint({1, 2}), {}));
  EXPECT_TRUE(isAt(unknown.evalPoint({1, 2}, 1, derivatives, normal), {}));
  EXPECT_TRUE(normal.isZeroLength());
}

TEST(ExternalSurface, TheBoundedOneStopsAtItsLoopsAndItsBaseGoesOn) {
  // A disc of radius 5 with a hole of radius 1, both at height 1, gives the face two loops.
  const auto bounded = externalSurfaceOf(faceOn<plane>(regionOf({newCircle(5, {0, 0, 1}), newCircle(1, {0, 0, 1})})));
  MvGeExternalSurface base;
  bounded->getBaseSurface(base);
  EXPECT_EQ(bounded->numContours(), 2);
  // The foot on the plane, (6, 8, 1), is 10 from the axis and is pulled in to the rim at 5. The
  // next point falls into the hole and is pushed out to radius 1.
  EXPECT_TRUE(isAt(bounded->closestPointTo({6, 8, 4}), {3, 4, 1}));
  EXPECT_TRUE(isAt(bounded->closestPointTo({0.5, 0, 4}), {1, 0, 1}));
  EXPECT_TRUE(isAt(base.closestPointTo({6, 8, 4}), {6, 8, 1}));
  EXPECT_TRUE(isClose(base.distanceTo({6, 8, 4}), 3));
  EXPECT_TRUE(base.isOn({6, 8, 1}) && !bounded->isOn({6, 8, 1}) && bounded->isOn({2, 2, 1}));
}

TEST(ExternalSurface, ChangesLeaveTheBodyAlone) {
  const Geometry dome = differenceOf(newSphere(2), newBox({-5, -5, -5}, {5, 5, 0}));
  const std::string before = snapshotOf(dome);
  const auto cap = externalSurfaceOf(faceOn<sphere>(dome));
  // Read beforehand because only the change matters, not which way the face looks at first.
  const bool wasReversed = cap->isNormalReversed();
  cap->reverseNormal();
  cap->transformBy(MvGeMatrix3d::translation({0, 0, 10}));
  EXPECT_NE(cap->isNormalReversed(), wasReversed);
  // The pole of radius 2 moves from 2 to 12. The point at 8 is on the moved sphere too, but in the
  // half that was cut away, so the loops must have moved along.
  EXPECT_TRUE(cap->isOn({0, 0, 12}) && !cap->isOn({0, 0, 8}));
  EXPECT_EQ(snapshotOf(dome), before);
}

TEST(ExternalSurface, GivesTwoLevelsOfDerivativesInterleaved) {
  const auto patch = externalSurfaceOf(faceFromNurbData(bicubicPatch(2)).get());
  MvGeVector3dArray derivatives;
  MvGeVector3d normal;
  // Five levels are asked for and two are given. The numbers fit the surface (3u, 3v, 2u²v³) at u
  // = 0.5, v = 1, whose height is 0.5.
  EXPECT_TRUE(isAt(patch->evalPoint({0.5, 1}, 5, derivatives, normal), {1.5, 3, 0.5}));
  // The order is u, uu, v, uv, vv. For the height that is 4uv³ = 2, 4v³ = 4, 6u²v² = 1.5, 12uv² =
  // 6 and 12u²v = 3.
  const MvGeVector3dArray expected{{3, 0, 2}, {0, 0, 4}, {0, 3, 1.5}, {0, 0, 6}, {0, 0, 3}};
  ASSERT_EQ(derivatives.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_LT((derivatives[i] - expected[i]).length(), 1e-9) << i;
}

TEST(ExternalSurface, AFlatSplineHasAPlaneAsItsNativeForm) {
  const auto flat = externalSurfaceOf(faceFromNurbData(bicubicPatch(0)).get());
  // The wrapper still reports the stored spline; only the converted form is simplified to a plane.
  EXPECT_TRUE(flat->isNurbs());
  EXPECT_EQ(nativeOf(*flat)->type(), MvGe::kPlane);
}

TEST(ExternalSurface, CurvesCrossTheFaceButLinesCrossAllOfAPlane) {
  const Geometry dome = differenceOf(newSphere(5), newBox({-9, -9, -9}, {9, 9, 0}));
  const auto cap = externalSurfaceOf(faceOn<sphere>(dome));
  // At height 3 a sphere of radius 5 has the half-width 4. The same path at height -3 also meets
  // the sphere, but below the rim of the face, so it yields nothing.
  const MvGePoint3dArray through = crossings(*cap, *externalCurveOf(lineEdge({-9, 0, 3}, {9, 0, 3}).get()));
  ASSERT_EQ(through.size(), 2);
  EXPECT_TRUE(isAt(through[0], {-4, 0, 3}) && isAt(through[1], {4, 0, 3}));
  EXPECT_TRUE(crossings(*cap, segment({-9, 0, -3}, {9, 0, -3})).empty());

  const auto floor = externalSurfaceOf(faceOn<plane>(dome));
  // The crossing at x = 20 is far off the disc of radius 5 and still counts, since a straight path
  // is met with the unbounded plane. The path itself stays bounded, and one lying in the plane
  // gives no points.
  EXPECT_EQ(crossings(*floor, segment({20, 0, -1}, {20, 0, 1})).size(), 1);
  EXPECT_TRUE(crossings(*floor, segment({0, 0, 1}, {0, 0, 2})).empty());
  EXPECT_TRUE(crossings(*floor, segment({0, 0, 0}, {1, 0, 0})).empty());
  // This circle stands upright and passes the plane at x = 3 and x = 7. For a curve the face's
  // loops do count, so 7 is dropped.
  const MvGePoint3dArray ring = crossings(*floor, MvGeCircArc3d({5, 0, 0}, {0, 1, 0}, 2));
  ASSERT_EQ(ring.size(), 1);
  EXPECT_TRUE(isAt(ring[0], {3, 0, 0}));
}

TEST(ConicalFace, IsTheHostsOwnSurfaceAsHighAsTheFace) {
  const struct {
    Geometry solid;
    MvGe::EntityId type;
    double ratio;
  } cases[] = {{newCylinder(2, 5), MvGe::kCylinder, 1},
               {newCone(2, 0, 5), MvGe::kCone, 1},
               {newCone(1, 3, 5), MvGe::kCone, 1},
               {newFrustum(4, 2, 4, 5), MvGe::kEllipCylinder, 0.5},
               {newFrustum(2, 4, 1, 5), MvGe::kEllipCone, 0.5}};
  // The tilted placement rules out results that hold only along the z axis.
  for (const auto& [solid, type, ratio] : cases) {
    const auto native = nativeOf(*hostSurfaceOf(faceOn<cone>(transformed(solid, tiltedPlacement()))));
    // Has to stop the test on a wrong type, because the cast below is unchecked.
    ASSERT_EQ(native->type(), type);
    const auto& conic = static_cast<const MvGeConicSurface&>(*native);
    EXPECT_TRUE(isClose(conic.height().length(), 5)) << type;
    EXPECT_TRUE(isClose(conic.minorRadius() / conic.majorRadius(), ratio));
  }
  const MvGePoint3dArray through =
      crossings(*hostSurfaceOf(faceOn<cone>(newCylinder(5, 2))), segment({-9, 3, 0}, {9, 3, 0}));
  // A chord 3 from the axis of a cylinder of radius 5 has the half-length 4.
  ASSERT_EQ(through.size(), 2);
  EXPECT_TRUE(isAt(through[0], {-4, 3, 0}) && isAt(through[1], {4, 3, 0}));
}

// Stored cones may count u in any unit and direction, and look inwards.
TEST(NativeSurfaces, EveryFormOfAConeKeepsItsParametersAndNormal) {
  const MvGeInterval u(-0.2, 0.3), v(-1, 2);
  // The five bits of the number choose ellipse or circle, the signs of sine and cosine, the
  // direction of u and its scale. Variant 19 = 16 + 2 + 1 is elliptical with sine 0.6, cosine
  // -0.8, u forward and scaled by 1.5.
  for (int variant = 0; variant < 32; ++variant) {
    SCOPED_TRACE(variant);
    const ellipse base({1, 2, 3}, normalise(SPAvector(0, 3, 4)), {4, 0, 0}, variant & 1 ? 0.5 : 1);
    cone source(base, variant & 2 ? 0.6 : -0.6, variant & 4 ? 0.8 : -0.8);
    source.reverse_u = variant & 8;
    if (variant & 16) source.u_param_scale = 1.5;
    auto nurb = std::make_unique<MvGeNurbSurface>();
    ASSERT_TRUE(SPAConeDef(source).GetSurfaceAsNurb(*nurb, u, v));
    // The NURBS form must be filled before this line, which moves it into the array.
    const std::unique_ptr<MvGeSurface> forms[] = {coneToMvGeCone(source, u, v), SPAConeDef(source).GetBaseSurface(),
                                                  std::move(nurb)};
    for (const auto& form : forms) {
      const auto place = form->evaluate({0.25, 1.3});
      EXPECT_TRUE(isAt(place.point, toHost(source.eval_position({0.25, 1.3})), 1e-4)) << form->type();
      // Both normals have unit length, so a product of 1 means the same direction, and an inward
      // normal turned outward would give -1.
      EXPECT_NEAR(place.normal.dotProduct(toHost(source.eval_normal({0.25, 1.3}))), 1, 1e-6) << form->type();
    }
    MvGeInterval keptU, keptV;
    // The form made from explicit ranges also has to keep the u range in the units it was asked
    // for.
    forms[0]->getEnvelope(keptU, keptV);
    EXPECT_TRUE(isClose(keptU.lowerBound(), -0.2) && isClose(keptU.upperBound(), 0.3));
  }
}

TEST(NurbsData, ComesBackFromAFaceAsItWentInAndBadDataMakesNone) {
  for (const MvNurbSurfaceData& given : {bicubicPatch(2), quarterCylinder(2, 3)}) {
    MvNurbSurfaceData read;
    ASSERT_TRUE(faceSurfaceToNurbArrays(faceFromNurbData(given).get(), read));
    EXPECT_EQ(read.controlPoints, given.controlPoints);
    // Data without weights comes back with sixteen zeros, one for each point of the 4 by 4 net,
    // rather than with an empty array.
    EXPECT_EQ(read.weights, given.rational ? given.weights : MvDoubleArray(std::vector(16, 0.0)));
  }
  MvNurbSurfaceData data = quarterCylinder(2, 3);
  // A quarter of a mantle of radius 2 and height 3 has the area 2 pi * 2 * 3 / 4 = 3 pi.
  EXPECT_TRUE(isClose(areaOf(geometryOfBody(sheetFromBs3Surface(bs3SurfaceFromNurbData(data)).get())), 3 * kPi));
  // The count in u no longer matches the control points, so no face may be made.
  ++data.numU;
  EXPECT_FALSE(faceFromNurbData(data));
}

}  // namespace
