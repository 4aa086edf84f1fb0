/*
 * Checks how edges are chained into wires, how closed planar wires are covered by one sheet, how
 * arcs project onto planes and how a turned ellipse edge is described. The tests that build kernel
 * entities do so through the api functions, query the result and delete it at the end.
 */
#include "kernel/wires.h"

#include <gtest/gtest.h>

#include "kernel/bounded_curve.h"
#include "kernel/cover.h"
#include "kernel/edges.h"
#include "kernel/mass_props.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "kernel/transform.h"

namespace {

const SPAunit_vector kUp(0, 0, 1);

EDGE* line(const SPAposition& start, const SPAposition& end) {
  EDGE* edge = nullptr;
  check_outcome(api_mk_ed_line(start, end, edge));
  return edge;
}

BODY* wireThrough(const std::vector<SPAposition>& points) {
  BODY* wire = nullptr;
  check_outcome(api_make_wire(points, wire));
  return wire;
}

TEST(Wires, AnOpenChainRunsFromEndToEndTheWayOfItsFirstEdge) {
  // The edges come unordered and partly opposed. Continuing the way of the first, (1,0,0) to
  // (1,1,0), the fourth and third are walked backwards: (0,0), (1,0), (1,1), (0,1). The second
  // touches none of them, so one wire cannot hold the list and api_make_ewires makes two bodies.
  const std::vector<EDGE*> edges{line({1, 0, 0}, {1, 1, 0}), line({5, 5, 5}, {6, 5, 5}), line({0, 1, 0}, {1, 1, 0}),
                                 line({1, 0, 0}, {0, 0, 0})};
  BODY* single = nullptr;
  EXPECT_EQ(api_make_ewire(edges, single).error_number(), WIRE_NOT_CONNECTED);
  std::vector<BODY*> bodies;
  ASSERT_TRUE(api_make_ewires(edges, bodies).ok());
  ASSERT_EQ(bodies.size(), 2u);

  std::vector<SPAposition> passed;
  for (const COEDGE* coedge : entities_of<WIRE>(bodies[0]).front()->coedges()) passed.push_back(coedge->start_pos());
  EXPECT_EQ(passed, (std::vector<SPAposition>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(entities_of<VERTEX>(bodies[0]).size(), 4u);
  EXPECT_EQ(api_closed_wire(bodies[0]).error_number(), WIRE_NOT_CLOSED);
  EXPECT_EQ(get_plane_from_entity(bodies[0])->normal, kUp);
  // A lone straight edge lies in infinitely many planes, so none is reported.
  EXPECT_FALSE(get_plane_from_entity(bodies[1]));
  api_del_entity_list({bodies[0], bodies[1]});
}

TEST(Wires, TheOutermostWireDecidesWhichWayItsCoverFaces) {
  BODY* hole = wireThrough({{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {1, 1, 0}});
  // Seen from above, the square runs clockwise and the triangle inside it counterclockwise. The
  // sheet has area 16 - 0.5 = 15.5 and faces down, as the square does.
  BODY* clockwise = wireThrough({{0, 0, 5}, {0, 4, 5}, {4, 4, 5}, {4, 0, 5}, {0, 0, 5}});
  api_transform_entity(hole, translate_transf({0, 0, 5}));
  BODY* sheet = nullptr;
  ENTITY_LIST uncovered;
  ASSERT_TRUE(api_cover_planar_wires({hole, clockwise, wireThrough({{9, 0, 5}, {9, 1, 5}})}, sheet, uncovered).ok());
  double area = 0, accuracy = 0;
  api_ent_area(sheet, 1e-9, area, accuracy);
  EXPECT_NEAR(area, 15.5, 1e-9);
  EXPECT_EQ(get_plane_from_entity(sheet)->normal, -kUp);
  EXPECT_EQ(uncovered.count(), 1);
  uncovered.add(sheet);
  api_del_entity_list(uncovered);
}

TEST(BoundedCurves, AnArcCastsAnEllipseOrASegment) {
  const bounded_curve arc(ellipse({0, 0, 3}, kUp, {1.2, 1.6, 0}), {0.5, 4});
  const plane slope({}, {1, 0, 1});
  const std::optional<bounded_curve> shadow = arc.project_to_plane(slope);
  ASSERT_TRUE(shadow && is_ellipse(shadow->get_curve()));
  const auto cast = [&](const SPAposition& point) { return slope.point_perp(point).position; };
  EXPECT_TRUE(same_point(shadow->start_point(), cast(arc.start_point())));
  EXPECT_TRUE(same_point(shadow->end_point(), cast(arc.end_point())));
  EXPECT_TRUE(shadow->test_point(cast(arc.get_curve().eval_position(2))));

  const plane edgeOn({}, {0.8, -0.6, 0});
  // The major axis, of length 2, lies in this plane, so the shadow moves along it as 2 cos t. It
  // reaches -2 at t = pi and then turns back, so the end at t = 4 does not bound the segment.
  EXPECT_NEAR(arc.project_to_plane(edgeOn)->length(), 2 + 2 * std::cos(0.5), 1e-9);
  EXPECT_FALSE(bounded_curve(straight({}, kUp), {0, 1}).project_to_plane(plane({}, kUp)));
}

TEST(Edges, AReversedEllipseEdgeReportsItsOwnDirection) {
  EDGE* edge = nullptr;
  ASSERT_TRUE(api_mk_ed_ellipse({}, kUp, {2, 0, 0}, 0.5, SPA_PI / 4, 2, edge).ok());
  // Equal coordinates show that pi / 4 is the angle seen from the centre; as an ellipse parameter
  // it would give y = x / 2.
  EXPECT_NEAR(edge->start_pos().x(), edge->start_pos().y(), 1e-12);
  VERTEX* start = edge->start();
  edge->set_start(edge->end());
  edge->set_end(start);
  edge->set_sense(REVERSED);

  ellipse oval;
  double from = 0, to = 0;
  ASSERT_TRUE(
      api_get_ellipse_parameters(edge, oval.centre, oval.normal, oval.major_axis, oval.radius_ratio, from, to).ok());
  EXPECT_LT(from, to);
  EXPECT_TRUE(same_point(oval.eval_position(from), edge->start_pos()));
  EXPECT_TRUE(same_point(oval.eval_position(to), edge->end_pos()));
  api_del_entity(edge);
}

}  // namespace
