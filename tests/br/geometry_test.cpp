// The curves and surfaces that the B-rep hands out, on bodies that are placed by their transforms.

#include <gtest/gtest.h>

#include <map>

#include "mv/ge/external_curve.h"
#include "mv/ge/external_surface.h"
#include "sample_bodies.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

// Fractions of a curve's parameter range, both ends included. 0.13 and 0.82 are not mirror images
// about the middle, so a curve and its reverse give different points there.
constexpr double kShares[] = {0, 0.13, 0.5, 0.82, 1};
// Curves in which surfaces meet are fitted.
constexpr double kFit = 1e-4;

// Takes a share of the parameter range, not of the length, for plane and space curves alike. Two
// curves give the same point for one share only if their parameters run in step, which is why many
// checks below measure a distance to the other curve instead.
template <class Curve>
auto pointAt(const Curve& curve, double share) {
  return curve.evalPoint(std::lerp(curve.startParam(), curve.endParam(), share));
}

// A face without loops leads to no call at all, so a check that must hold for such faces too needs
// points from pointsWithin.
template <class Check>
void forEachCoedge(const MvBrFace& face, Check check) {
  for (const MvBrLoop& loop : MvBrFaceLoopTraverser(face)) {
    for (const MvBrCoedge& coedge : MvBrLoopEdgeTraverser(loop)) check(coedge);
  }
}

// Covers each sample in its three placements. The brep goes to the check along with the face,
// since some checks ask about the body as a whole.
template <class Check>
void forEachFace(Check check) {
  for (const auto& [name, solid] : placedSampleSolids()) {
    const MvBrBrep brep = brepOf(solid);
    for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
      SCOPED_TRACE(name + ", face " + std::to_string(idOf(face).index()));
      check(brep, face);
    }
  }
}

// The entity may be a face or the whole brep. A failed query is recorded but does not stop the
// test; the caller then gets the value-initialised containment. The container is an output the
// call requires and is dropped here.
MvBr::PointContainment containmentOf(const MvGePoint3d& point, const MvBrEntity& entity) {
  MvBr::PointContainment containment{};
  std::unique_ptr<MvBrEntity> container;
  EXPECT_EQ(entity.getPointContainment(point, containment, container), Mvad::eOk);
  return containment;
}

// Those points of a grid over the surface that lie within the face.
std::vector<MvGeSurface::Evaluation> pointsWithin(const MvBrFace& face) {
  constexpr int kLines = 5;
  const auto surface = face.getSurface();
  MvGeInterval u, v;
  surface->getEnvelope(u, v);
  std::vector<MvGeSurface::Evaluation> points;
  for (int i = 0; i < kLines * kLines; ++i) {
    // One counter runs over the 25 cells: the integer quotient picks the u strip and the remainder
    // the v strip. For i = 7 that is (1 + 0.47) / 5 = 0.294 of the u range and (2 + 0.56) / 5 =
    // 0.512 of the v range. The uneven offsets keep points off the bounds and the middle lines,
    // where seams and cuts through the samples tend to lie.
    const auto place = surface->evaluate({u.lowerBound() + u.length() * (i / kLines + 0.47) / kLines,
                                          v.lowerBound() + v.length() * (i % kLines + 0.56) / kLines});
    // The envelope is a rectangle in u and v, while the face may be trimmed to any outline in it,
    // so points outside or on the boundary are dropped.
    if (containmentOf(place.point, face) == MvBr::kInside) points.push_back(place);
  }
  // With no points the callers' loops would pass without checking anything.
  EXPECT_FALSE(points.empty());
  return points;
}

TEST(BrepGeometry, EveryCurveMeetsItsVerticesAndItsNurbsFormLiesOnIt) {
  for (const auto& [name, solid] : placedSampleSolids()) {
    for (const MvBrEdge& edge : MvBrBrepEdgeTraverser(brepOf(solid))) {
      SCOPED_TRACE(name + ", edge " + std::to_string(idOf(edge).index()));
      const auto curve = edge.getCurve();
      MvGeNurbCurve3d nurbs;
      ASSERT_TRUE(curve);
      // An edge may run against its curve; then the curve starts at the edge's second vertex, and
      // the shares 0 and 1 change places.
      const bool along = edge.getOrientToCurve();
      EXPECT_TRUE(isAt(pointAt(*curve, along ? 0 : 1), edge.getVertex1().getPoint(), kFit));
      EXPECT_TRUE(isAt(pointAt(*curve, along ? 1 : 0), edge.getVertex2().getPoint(), kFit));
      // The call has to succeed for spline edges and to fail for all other types, so nurbs is
      // filled only past the next line.
      ASSERT_EQ(edge.getCurveAsNurb(nurbs), edge.getCurveType() == MvGe::kNurbCurve3d);
      if (edge.getCurveType() != MvGe::kNurbCurve3d) continue;
      // The distances below would also hold for a spline that covers just a part of the edge; the
      // equal length rules that out.
      EXPECT_TRUE(isClose(nurbs.length(), curve->length(), kFit));
      for (const double share : kShares) EXPECT_LT(curve->distanceTo(pointAt(nurbs, share)), kFit);
    }
  }
}

TEST(BrepGeometry, EveryParameterCurveLiesOnItsEdgeAndRunsWithTheLoop) {
  forEachFace([](const MvBrBrep&, const MvBrFace& face) {
    const auto surface = face.getSurface();
    forEachCoedge(face, [&](const MvBrCoedge& coedge) {
      const auto onFace = coedge.getParamCurve();
      const auto inSpace = coedge.getOrientedCurve();
      MvGeNurbCurve2d nurbs;
      // A failed assertion leaves only this lambda, so the remaining coedges are still checked.
      ASSERT_TRUE(onFace && inSpace && coedge.getParamCurveAsNurb(nurbs));
      for (const double share : kShares) {
        // The curve on the face yields surface parameters, which the surface turns into a point in
        // space. Its distance to the edge's curve is measured because the two need not reach the
        // same point at the same share.
        EXPECT_LT(inSpace->distanceTo(surface->evalPoint(pointAt(*onFace, share))), kFit);
        EXPECT_LT(inSpace->distanceTo(surface->evalPoint(pointAt(nurbs, share))), kFit);
      }
      // A coedge that runs against its edge starts where the edge ends. Comparing the spline's
      // first point with this vertex tests its direction, which the distances above cannot show.
      const MvBrVertex start =
          coedge.getEdgeOrientToLoop() ? coedge.getEdge().getVertex1() : coedge.getEdge().getVertex2();
      MvGePoint2d uv;
      EXPECT_TRUE(isAt(surface->evalPoint(pointAt(nurbs, 0)), start.getPoint(), kFit));
      // Compared in space and not as u and v, since a point on a seam or at a pole has more than
      // one pair of parameters.
      EXPECT_TRUE(start.getParamPoint(coedge.getLoop(), uv) && isAt(surface->evalPoint(uv), start.getPoint(), kFit));
    });
  });
}

TEST(BrepGeometry, NormalsPointOutOfTheSolid) {
  forEachFace([](const MvBrBrep& brep, const MvBrFace& face) {
    for (const auto& place : pointsWithin(face)) {
      // The surface's normal is turned round where the face runs against its surface. With a
      // normal of (0, 0, 1) on such a face the step is (0, 0, -0.001), so the point below must be
      // outside and the one above inside.
      const MvGeVector3d outwards = place.normal * (face.getOrientToSurface() ? 1e-3 : -1e-3);
      EXPECT_EQ(containmentOf(place.point + outwards, brep), MvBr::kOutside);
      EXPECT_EQ(containmentOf(place.point - outwards, brep), MvBr::kInside);
    }
  });
}

TEST(BrepGeometry, SeenFromOutsideAFaceLiesToTheLeftOfItsLoops) {
  forEachFace([](const MvBrBrep&, const MvBrFace& face) {
    const auto surface = face.getSurface();
    forEachCoedge(face, [&](const MvBrCoedge& coedge) {
      const auto onFace = coedge.getParamCurve();
      const auto place = surface->evaluate(pointAt(*onFace, 0.4));
      // The direction of travel is taken from two nearby points of the curve, so the result
      // depends on the parameter curve running with the loop.
      const MvGeVector3d ahead = (surface->evalPoint(pointAt(*onFace, 0.401)) - place.point).normal();
      // With the normal (0, 0, 1) and the direction (1, 0, 0) the product is (0, 1, 0), which is
      // to the left when seen from the tip of the normal. On a reversed face the outside is at the
      // other end of the normal, so the sign changes.
      const MvGeVector3d left = place.normal.crossProduct(ahead) * (face.getOrientToSurface() ? 0.01 : -0.01);
      // The step follows the tangent plane and leaves a curved surface, so the point is brought
      // back onto it before the face is asked.
      EXPECT_EQ(containmentOf(surface->closestPointTo(place.point + left), face), MvBr::kInside);
    });
  });
}

TEST(BrepGeometry, NurbsFormsOfAFaceHoldItsPoints) {
  forEachFace([](const MvBrBrep&, const MvBrFace& face) {
    MvGeNurbSurface nurbs;
    MvGeExternalBoundedSurfaceArray trimmed;
    ASSERT_TRUE(face.getSurfaceAsNurb(nurbs) && face.implementation().getSurfaceAsTrimmedNurbs(trimmed));
    ASSERT_FALSE(trimmed.empty());
    for (const auto& place : pointsWithin(face)) {
      // The spline surface may have parameters of its own, so the point is looked up on it instead
      // of reusing u and v.
      const auto onNurbs = nurbs.evaluate(nurbs.paramOf(place.point));
      EXPECT_TRUE(isAt(onNurbs.point, place.point, kFit));
      // The product of two unit normals is 1 when they agree and -1 when the spline surface is
      // turned over, which the point alone would not reveal.
      EXPECT_NEAR(onNurbs.normal.dotProduct(place.normal), 1, kFit);
      // A face that lies across the spline's seam comes in pieces.
      const auto holdsPoint = [&](const auto& piece) { return piece->distanceTo(place.point) < kFit; };
      EXPECT_TRUE(std::ranges::any_of(trimmed, holdsPoint));
    }
  });
}

TEST(BrepGeometry, ANativeCurveIsOfTheEdgesTypeAndRunsAlongItsCurve) {
  for (const auto& [name, solid] : placedSampleSolids()) {
    for (const MvBrEdge& edge : MvBrBrepEdgeTraverser(brepOf(solid))) {
      SCOPED_TRACE(name + ", edge " + std::to_string(idOf(edge).index()));
      const auto curve = edge.getCurve();
      std::unique_ptr<MvGeCurve3d> native;
      // The cast is to a reference, so a curve of another class throws and fails the test instead
      // of giving a null pointer.
      ASSERT_TRUE(dynamic_cast<const MvGeExternalCurve3d&>(*curve).isNativeCurve(native));
      EXPECT_EQ(native->type(), edge.getCurveType());
      for (const double share : kShares) {
        const MvGePoint3d point = pointAt(*curve, share);
        EXPECT_LT(native->distanceTo(point), 1e-6);
        // A whole ellipse starts at its major axis.
        EXPECT_TRUE(curve->isClosed() || isAt(pointAt(*native, share), point));
        // On a closed curve a parameter one period away leads to the same point, so the range is
        // checked apart from the point.
        EXPECT_TRUE(curve->interval().contains(curve->paramOf(point)));
        EXPECT_TRUE(isAt(curve->evalPoint(curve->paramOf(point)), point));
      }
    }
  }
}

// Parameter curves hold on a native surface only if it keeps the parameters.
TEST(BrepGeometry, ANativeSurfaceIsOfTheFacesTypeAndKeepsParametersAndNormal) {
  forEachFace([](const MvBrBrep&, const MvBrFace& face) {
    const auto surface = face.getSurface();
    const auto& bounded = dynamic_cast<const MvGeExternalBoundedSurface&>(*surface);
    std::unique_ptr<MvGeSurface> native;
    bounded.getBaseSurface(native);
    MvGe::EntityId type{};
    ASSERT_TRUE(native && face.getSurfaceType(type));
    // For an elliptic cylinder the face itself reports kCylinder, as the table in
    // FacesAndEdgesTellTheirTypes expects, while the native surface has the more exact type.
    EXPECT_EQ(native->type(), bounded.isEllipCylinder() ? MvGe::kEllipCylinder : type);
    for (const auto& place : pointsWithin(face)) {
      // The parameters come from the face's surface and are evaluated on the native one, so the
      // points agree only if both use the same u and v.
      const auto onNative = native->evaluate(surface->paramOf(place.point));
      EXPECT_TRUE(isAt(onNative.point, place.point));
      EXPECT_NEAR(onNative.normal.dotProduct(place.normal), 1, 1e-6);
    }
    // pointsWithin gives inner points only; the edges show that the native surface also reaches
    // the boundary.
    forEachCoedge(face, [&](const MvBrCoedge& coedge) {
      const auto curve = coedge.getOrientedCurve();
      for (const double share : kShares) EXPECT_LT(native->distanceTo(pointAt(*curve, share)), kFit);
    });
  });
}

TEST(BrepGeometry, BothCurvesOfAContourLieOnOneAnotherAndChainUp) {
  forEachFace([](const MvBrBrep&, const MvBrFace& face) {
    MvGeExternalBoundedSurfaceArray surfaces;
    ASSERT_TRUE(face.implementation().getSurfaceAsTrimmedNurbs(surfaces));
    // A copy of the face's own surface joins its trimmed pieces, so both kinds go through the same
    // checks.
    surfaces.append(
        std::make_unique<MvGeExternalBoundedSurface>(dynamic_cast<MvGeExternalBoundedSurface&>(*face.getSurface())));
    for (const auto& surface : surfaces) {
      std::vector<MvGeCurveBoundary> contours;
      surface->getContours(contours);
      ASSERT_EQ(std::ssize(contours), surface->numContours());
      for (const MvGeCurveBoundary& contour : contours) {
        const auto& last = contour.elements().back();
        // Starting from the end of the last element makes the first one prove that the contour
        // closes. For A, B, C the checks are C to A, A to B and B to C.
        MvGePoint3d reached = pointAt(*last.curve3d, last.orientation3d ? 1 : 0);
        for (const auto& [inSpace, onFace, forward, forwardOnFace] : contour.elements()) {
          ASSERT_TRUE(onFace);
          EXPECT_TRUE(isAt(pointAt(*inSpace, forward ? 0 : 1), reached, kFit));
          // The curve in space and the one on the surface have separate orientations, so each
          // picks its own starting end.
          EXPECT_TRUE(isAt(surface->evalPoint(pointAt(*onFace, forwardOnFace ? 0 : 1)), reached, kFit));
          // Curves with common ends can still part in between, so an inner point is tested as
          // well.
          EXPECT_LT(inSpace->distanceTo(surface->evalPoint(pointAt(*onFace, 0.3))), kFit);
          reached = pointAt(*inSpace, forward ? 1 : 0);
        }
      }
    }
  });
}

TEST(BrepGeometry, FacesAndEdgesTellTheirTypes) {
  using namespace MvGe;
  using Types = std::map<EntityId, int>;
  // Faces and edges are counted in one map, and a type that is not listed fails the comparison.
  // Half a cone has its half disc and the cut as planes, two slanted sides and a diameter as
  // segments, and one arc. The keys must match the names in sampleSolids, because the loop below
  // looks them up by name.
  const std::map<std::string, Types> expected = {
      {"half a cone", {{kPlane, 2}, {kCone, 1}, {kLineSeg3d, 3}, {kCircArc3d, 1}}},
      {"elliptic frustum", {{kPlane, 2}, {kEllipCone, 1}, {kEllipArc3d, 2}}},
      {"elliptic cylinder", {{kPlane, 2}, {kCylinder, 1}, {kEllipArc3d, 2}}},
      {"twisted bar", {{kPlane, 2}, {kNurbSurface, 4}, {kLineSeg3d, 8}, {kNurbCurve3d, 4}}},
      {"sphere.sat", {{kSphere, 1}}},
      {"apple", {{kTorus, 1}}},
  };
  for (const auto& [name, solid] : sampleSolids()) {
    if (!expected.contains(name)) continue;
    Types types;
    for (const MvBrEdge& edge : MvBrBrepEdgeTraverser(brepOf(solid))) ++types[edge.getCurveType()];
    for (const MvBrFace& face : MvBrBrepFaceTraverser(brepOf(solid))) {
      if (EntityId type{}; face.getSurfaceType(type)) ++types[type];
    }
    EXPECT_EQ(types, expected.at(name)) << name;
  }
}

}  // namespace
