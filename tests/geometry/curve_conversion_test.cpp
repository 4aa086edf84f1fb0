/*
 * Converts edges to native curves, database entities and drawn entities, and checks that each
 * result covers the same stretch as the edge. A table of curves and ranges is run in both senses
 * on wires that also carry a placement, since the routes differ in whether they apply it. Smaller
 * tests cover spline round trips, endless limits and the recognition of torus bands.
 */
#include <gtest/gtest.h>

#include "display/edge_sink.h"
#include "geometry/conversions.h"
#include "geometry/curve_entities.h"
#include "geometry/face_isolines.h"
#include "geometry/native_curves.h"
#include "geometry/nurbs_curves.h"
#include "kernel/query.h"
#include "kernel/wires.h"
#include "mv/db/conics.h"
#include "mv/db/lines.h"
#include "mv/db/spline.h"
#include "runtime/owned.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

const std::vector<SPAposition> kPoints{{0, 0, 0}, {4, 1, 0}, {5, 5, 1}, {0, 4, 2}};

// A wire of one edge over that range of the curve.
Owned<BODY> wireOn(const curve& path, const SPAinterval& range, REVBIT sense) {
  const auto vertexAt = [&](double param) { return new VERTEX(new APOINT(path.eval_position(param))); };
  VERTEX* low = vertexAt(range.start_pt());
  // A range that closes on itself gets one vertex for both ends, as a closed edge requires.
  VERTEX* high = same_point(low->position(), path.eval_position(range.end_pt())) ? low : vertexAt(range.end_pt());
  // A reversed edge runs against its curve, so the vertices swap and the range is negated: 5 to 8
  // on the curve becomes -8 to -5 on the edge.
  EDGE* edge = sense == FORWARD ? new EDGE(low, high, new CURVE(path), sense, EDGE_cvty_unknown, range)
                                : new EDGE(high, low, new CURVE(path), sense, EDGE_cvty_unknown, -range);
  Owned<BODY> wire;
  check_outcome(api_make_ewire({&edge, 1}, wire.out()));
  return wire;
}

// Equal length together with the two ends and an inner point lying on the result shows that the
// right stretch was kept. Without a placement the comparison is made in the body's own space.
void expectSameShape(const MvGeCurve3d& converted, const EDGE* edge, const SPAtransf& placement = {}) {
  const double length =
      edge->geometry()->equation().length(edge->curve_range().start_pt(), edge->curve_range().end_pt());
  // The curve is measured before placement, so a scale of 2 has to double the result.
  EXPECT_TRUE(isClose(converted.length(), length * placement.scaling()));
  for (const double fraction : {0.0, 0.3, 1.0}) {
    const SPAposition point = edge->position_at(edge->param_range().interpolate(fraction)) * placement;
    EXPECT_LT(converted.distanceTo(toHost(point)), 1e-6);
  }
}

std::unique_ptr<MvGeCurve3d> shapeOf(const MvDbEntityPtr& entity) { return MvDbCurve::cast(entity)->getMvGeCurve(); }

TEST(CurveConversion, EveryWayKeepsTheEdgesStretchOfItsCurve) {
  const ellipse circle({1, 2, 3}, {0, 0.6, 0.8}, {0, 1.6, -1.2});
  const ellipse oval({1, 2, 3}, {0, 0.6, 0.8}, {3, 0, 0}, 0.4);
  const intcurve open(bs3_curve_interp(kPoints, std::vector{1.0, 2.0, 3.0, 4.0}));
  // Four points take five parameters here, the last one for the return to the first, which makes
  // the period 4.
  const intcurve ring(bs3_curve_interp(kPoints, std::vector{0.0, 1.0, 2.0, 3.0, 4.0}, {}, {}, true));
  const straight line({1, 1, 1}, {0, 0.6, 0.8});
  // The ranges aim at the seams. The arc from 5 to 8 passes 2 pi, and 11 to 13.5 on the closed
  // spline is 3 to 5.5 two turns later, passing 4.
  const struct {
    const char* name;
    const curve& path;
    SPAinterval range;
    MvRxClass* kind;
  } cases[] = {
      {"line", line, {-1, 4}, MvDbLine::desc()},
      {"circle", circle, {1, 1 + kTwoPi}, MvDbCircle::desc()},
      {"arc over the seam", circle, {5, 8}, MvDbArc::desc()},
      {"ellipse", oval, {0, kTwoPi}, MvDbEllipse::desc()},
      {"elliptical arc", oval, {-1, 2.5}, MvDbEllipse::desc()},
      {"whole spline", open, {1, 4}, MvDbSpline::desc()},
      {"piece of a spline", open, {1.5, 3}, MvDbSpline::desc()},
      {"closed spline", ring, {0, 4}, MvDbSpline::desc()},
      {"spline over the seam, turns away", ring, {11, 13.5}, MvDbSpline::desc()},
  };
  // Scales, turns and shifts, so a route that forgets the placement or applies it needlessly fails
  // on length as well as position.
  const SPAtransf placement = scale_transf(2) * rotate_transf(1, {1, 2, 3}) * translate_transf({5, 0, 0});
  for (const auto& [name, path, range, kind] : cases) {
    for (const REVBIT sense : {FORWARD, REVERSED}) {
      SCOPED_TRACE(testing::Message() << name << ", sense " << sense);
      const Owned<BODY> wire = wireOn(path, range, sense);
      wire->set_transform(std::make_unique<TRANSFORM>(placement));
      EDGE* edge = entities_of<EDGE>(wire.get()).at(0);

      std::unique_ptr<MvGeCurve3d> native;
      ASSERT_TRUE(edgeToNativeCurve(edge, native));
      // The native curve stays in the body's space although the wire now has a transform.
      expectSameShape(*native, edge);

      MvDbEntityPtr entity;
      ASSERT_EQ(edgeToDbCurve(edge, entity), Mvad::eOk);
      EXPECT_EQ(entity->isA(), kind);
      // The database entity is the one result that includes the placement.
      expectSameShape(*shapeOf(entity), edge, placement);

      MvDbEntityArray drawn;
      drawEntityEdges(wire.get(), drawn);
      // One edge must give one entity, again without the placement.
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0]->isA(), kind);
      expectSameShape(*shapeOf(drawn[0]), edge);
    }
  }
}

TEST(CurveConversion, SplinesComeBackAsTheyWent) {
  // The second spline is made from a stretch of a circle, so the round trip is not tested on
  // interpolated curves alone.
  for (const bs3_curve& spline :
       {bs3_curve_interp(kPoints), bs3_curve_make_cur(ellipse({}, {0, 0, 1}, {2, 0, 0}), {0, 2})}) {
    MvGeNurbCurve3d curve;
    // The conversion returns the length of the parameter range, not that of the curve.
    EXPECT_EQ(bs3ToNurbCurve3d(spline, curve), bs3_curve_range(spline).length());
    bs3_curve back;
    ASSERT_TRUE(nurbCurve3dToBs3(curve, back));
    EXPECT_EQ(back, spline);
  }
  bs3_curve none;
  // An empty curve has nothing to convert and is refused.
  EXPECT_FALSE(nurbCurve3dToBs3(MvGeNurbCurve3d(), none));
}

TEST(CurveConversion, AnEndlessParameterLeavesAClosedCurveWhole) {
  MvGeNurbCurve3d curve;
  const double period = setNurbCurveFromBs3(bs3_curve_interp(kPoints, {}, {}, {}, true), curve);
  // An infinite limit on either side or both means no limit. The same curve is used throughout, so
  // a cut made in one round would show in the next.
  for (const auto& [start, end] : {std::pair(SPA_INFINITY, 0.0), {0.0, -SPA_INFINITY}, {SPA_INFINITY, SPA_INFINITY}}) {
    limitNurbCurve(curve, start, end);
    EXPECT_EQ(curve.interval().length(), period);
  }
}

// The quarter cut slices across the tube twice and leaves a band between two cross-sections.
// Halving the ring at z = 0 cuts along the tube instead, and the whole ring has no cross-section
// as a border.
TEST(FaceIsolines, OnlyATubeBetweenCrossSectionsIsABand) {
  const Geometry ring = newTorus(6, 2);
  const auto bandsOf = [](const Geometry& solid) {
    return std::ranges::count_if(entities_of<FACE>(solid->body()), isToroidalBandFace);
  };
  EXPECT_EQ(bandsOf(intersectionOf(ring, newBox({0, 0, -9}, {9, 9, 9}))), 1);
  EXPECT_EQ(bandsOf(intersectionOf(ring, newBox({-9, -9, 0}, {9, 9, 9}))), 0);
  EXPECT_EQ(bandsOf(ring), 0);
}

}  // namespace
