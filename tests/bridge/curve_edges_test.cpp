/*
 * Checks how host curves become kernel edges, how edges are joined into wire bodies, and how
 * entities become solid or sheet bodies. Edges are compared with the host curve they came from by
 * expectEdgesFollow, which walks them in order and adds up their lengths. Wires and bodies are
 * judged by closure, counts, length, area and volume. Many cases are repeated under a tilted
 * placement, so that a result that only holds in the XY plane is noticed.
 */
#include "bridge/curve_edges.h"

#include <numbers>

#include "bridge/entity_wires.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/wires.h"
#include "mv/ge/arc.h"
#include "mv/ge/nurb_curve.h"
#include "support/curves.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

using std::numbers::pi;

// The edges, in order, have the curve's ends and length, and each passes its own middle where the curve does.
void expectEdgesFollow(const std::vector<EDGE*>& edges, const MvGeCurve3d& curve) {
  // An empty list has no front or back. The ASSERT leaves only this helper, and the calling test
  // goes on.
  ASSERT_FALSE(edges.empty());
  EXPECT_TRUE(isAt(toHost(edges.front()->start_pos()), curve.startPoint(), 1e-9));
  EXPECT_TRUE(isAt(toHost(edges.back()->end_pos()), curve.endPoint(), 1e-9));
  double length = 0;
  for (const EDGE* edge : edges) {
    // The parameter named curve hides the kernel's type of that name, hence the leading colons.
    const ::curve& path = edge->geometry()->equation();
    // The point is taken at a third of the edge, not at the half, so an edge that runs backwards
    // is noticed even when it has the right shape.
    const double third = path.length_param(edge->start_param(), edge->length() / 3);
    // length holds the sum of the edges already passed. If the first edge is 2 long and the second
    // 3, the second is compared with the curve at length 2 + 1 = 3.
    const MvGePoint3d expected = curve.evalPoint(curve.paramAtLength(curve.startParam(), length + edge->length() / 3));
    EXPECT_TRUE(isAt(toHost(edge->position_at(third)), expected));
    length += edge->length();
  }
  EXPECT_TRUE(isClose(length, curve.length()));
}

TEST(CurveEdges, EveryCurveEntityKeepsItsEndsDirectionAndLength) {
  // Both polylines are given a spline type after creation, so each must become a single edge
  // instead of one per segment.
  const auto fitted2d = new2dPolyline({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}}, true);
  fitted2d->setPolyType(MvDb2dPolyline::kCubicSplinePoly);
  const auto fitted3d = new3dPolyline({{0, 0, 0}, {1, 2, 1}, {3, 2, 0}, {4, 0, 2}}, false);
  fitted3d->setPolyType(MvDb3dPolyline::kQuadSplinePoly);
  const auto leader = MvDbLeader::createObject();
  for (const MvGePoint3d& point : {MvGePoint3d(), MvGePoint3d(1, 1, 0), MvGePoint3d(3, 1, 0)})
    leader->appendVertex(point);
  // The number is the count of edges expected. The closed polyline has five vertices, but the
  // second and third coincide and that segment gives no edge, so 4 remain. The open 2D polyline
  // with four vertices gives 3, and the leader with three gives 2.
  const std::vector<std::pair<MvDbEntityPtr, size_t>> cases{
      {newLine({1, 2, 3}, {4, 6, 3}), 1},
      {newArc(2, 5, 1, {1, 1, 0}), 1},
      {newCircle(3), 1},
      {newEllipse(4, 1), 1},
      {newEllipse(4, 1, 0.5, 2.5), 1},
      {newEllipse(4, 1, 5, 1), 1},
      {newSpline({{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}, {6, 1, 3}}), 1},
      {newHelix(2, 5, 2), 1},
      {newPolyline({{0, 0, 0.5}, {2, 0, -2}, {2, 0, -1}, {4, 1}, {0, 5, 0.1}}, true), 4},
      {new2dPolyline({{0, 0, -0.5}, {2, 0}, {4, 1, 3}, {4, 3}}, false), 3},
      {new3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}, true), 3},
      {fitted2d, 1},
      {fitted3d, 1},
      {leader, 2},
  };
  for (const auto& [entity, count] : cases) {
    for (const MvGeMatrix3d& motion : {MvGeMatrix3d(), tiltedPlacement()}) {
      SCOPED_TRACE(entity->isA()->name());
      // The curve comes from the result of placed(), while the edges below come from entity. They
      // can only agree if placed() moves the entity itself, so this line must run before the edges
      // are made.
      const std::unique_ptr<MvGeCurve3d> curve = MvDbCurve::cast(placed(entity, motion))->getMvGeCurve();
      OwnedEntityList edges, geEdges;
      EXPECT_EQ(edgesFromEntity(entity.get(), edges), Mvad::eOk);
      EXPECT_EQ(edges.array<EDGE>().size(), count);
      expectEdgesFollow(edges.array<EDGE>(), *curve);
      // The second route starts from the geometry curve instead of the entity and must give edges
      // that follow it just as well.
      edgesFromCompositeCurve(*curve, geEdges);
      expectEdgesFollow(geEdges.array<EDGE>(), *curve);

      Owned<BODY> wire;
      ASSERT_EQ(wireBodyFromEntity(entity.get(), wire), Mvad::eOk);
      expectEdgesFollow(entities_of<EDGE>(wire.get()), *curve);
      // The wire must be closed exactly when the curve is, so open curves are checked here as
      // well.
      EXPECT_EQ(api_closed_wire(wire.get()).ok(), curve->isClosed());
      EXPECT_TRUE(isValid(geometryOfBody(wire.get())));
    }
  }
}

TEST(CurveEdges, AGeometryEllipseMayBeTallAndStartAtANegativeAngle) {
  // The first pair starts below zero, the second spans the whole ellipse, and in the third the end
  // is smaller than the start. The first radius, 1, is less than the second, 3, which makes the
  // ellipse tall.
  for (const auto& [start, end] : {std::pair(-1.0, 2.0), std::pair(-pi, pi), std::pair(5.0, 1.0)}) {
    const MvGeEllipArc3d arc({1, 2, 3}, MvGeVector3d::kYAxis, MvGeVector3d::kZAxis, 1, 3, start, end);
    const Owned<EDGE> edge = edgeFromGeCurve(arc);
    ASSERT_TRUE(edge);
    expectEdgesFollow({edge.get()}, arc);
  }
}

TEST(CurveEdges, ANurbsCurveGivesItsIntervalOnly) {
  const MvGePoint3dArray points{{0, 0, 0}, {3, 0, 0}, {3, 3, 1}, {-1, 2, 0}, {-2, -1, 0}, {0, 0, 0}};
  // Six points of degree 3 need 6 + 3 + 1 = 10 knots. The first and last points coincide, so the
  // curve is closed.
  MvGeNurbCurve3d narrowed(3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, points);
  // The copy must be taken before the interval is narrowed, so that it still has the full range of
  // 0 to 3.
  MvGeNurbCurve3d pastTheSeam = narrowed;
  // The interval from 2.5 to 4 runs past the last knot, 3, and goes on from the start of the
  // closed curve.
  ASSERT_TRUE(narrowed.setInterval({0.5, 2}) && pastTheSeam.setInterval({2.5, 4}));
  // Without repeated end knots the curve is defined only from knot 3 to knot 6, not over the whole
  // vector from 0 to 9.
  const MvGeNurbCurve3d unclamped(3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, points);
  for (const MvGeNurbCurve3d& curve : {narrowed, pastTheSeam, unclamped}) {
    const Owned<EDGE> edge = edgeFromGeCurve(curve);
    ASSERT_TRUE(edge);
    expectEdgesFollow({edge.get()}, curve);
  }
}

TEST(CurveEdges, OnlyASplineOfTwoDistinctPointsBecomesALine) {
  // Four fit points, but only two different ones, so a straight edge is enough. The next spline
  // has three different points and stays a spline curve, although they all lie on one line.
  EXPECT_TRUE(is_linear_edge(edgeFromDbCurve(newSpline({{}, {}, {1, 1, 0}, {1, 1, 0}}).get()).get()));
  EXPECT_TRUE(is_intcurve_edge(edgeFromDbCurve(newSpline({{}, {1, 1, 0}, {3, 3, 0}}, 2).get()).get()));
}

TEST(CurveEdges, EndlessLinesReachThroughTheBodyAndArcsGoRound) {
  const Geometry box = newBox({2, -1, -1}, {4, 1, 1});
  const Geometry flat = regionOf({newRectangle(0, 0, 3, 4)});
  // Gives the length of the first edge, or the status as a negative number, so one comparison
  // covers both success and failure. The edge list is only looked at on success.
  const auto lengthFor = [](const Geometry& geometry, const MvDbEntityPtr& entity, bool full) {
    OwnedEntityList edges;
    const Mvad::ErrorStatus status = edgesForIntersection(geometry ? geometry->body() : nullptr, {entity}, edges, full);
    return status == Mvad::eOk ? edges.array<EDGE>().front()->length() : -status;
  };
  // The box spans x from 2 to 4. A ray from the origin keeps its start and ends at the far side,
  // so its length is 4; the xline after it is cut at both sides, so its length is 2.
  EXPECT_NEAR(lengthFor(box, MvDbRay::createObject(MvGePoint3d(), MvGeVector3d::kXAxis), false), 4, 1e-9);
  EXPECT_NEAR(lengthFor(box, MvDbXline::createObject(MvGePoint3d(), MvGeVector3d::kXAxis), false), 2, 1e-9);
  // A flat region has no thickness along Z, yet the line must still get an edge of some length.
  EXPECT_GT(lengthFor(flat, MvDbXline::createObject(MvGePoint3d(0, 0, -1), MvGeVector3d::kZAxis), false), 0);
  // This ray points away from the box and never reaches it. In the next case there is no body at
  // all to bound the line.
  EXPECT_EQ(lengthFor(box, MvDbRay::createObject(MvGePoint3d(), -MvGeVector3d::kXAxis), false), -Mvad::eInvalidInput);
  EXPECT_EQ(lengthFor(nullptr, MvDbXline::createObject(), false), -Mvad::eInvalidInput);
  // With full set, an arc from 1 to 2 radians becomes the whole circle of radius 1, and the
  // elliptic arc becomes the whole ellipse with radii 2 and 1.
  EXPECT_NEAR(lengthFor(box, newArc(1, 1, 2), true), 2 * pi, 1e-9);
  EXPECT_NEAR(lengthFor(box, newEllipse(2, 1, 1, 2), true), 9.688448220547675, 1e-7);
}

TEST(EntityWires, AClosedPolylineClosesThoughItsLastVertexMissesByAHair) {
  Owned<BODY> wire;
  // The closing segment is only 1e-5 long. It is dropped and the gap closed, so four vertices give
  // three edges.
  ASSERT_EQ(wireBodyFromEntity(newPolyline({{0, 0}, {100, 0}, {0, 100}, {0, 1e-5}}, true).get(), wire), Mvad::eOk);
  EXPECT_TRUE(api_closed_wire(wire.get()).ok());
  EXPECT_EQ(entities_of<EDGE>(wire.get()).size(), 3u);
  // One vertex makes no edge. The failure must also clear wire, which still held the body made
  // above.
  EXPECT_EQ(wireBodyFromEntity(newPolyline({{1, 1}}, true).get(), wire), Mvad::eModelingFailure);
  EXPECT_FALSE(wire);
}

TEST(EntityWires, SeparateChainsShareOneBody) {
  OwnedEntityList edges, leftovers;
  // The circle gives one edge, the rectangle four and the line one: six edges in three chains that
  // do not touch.
  edgesFromEntities({newCircle(1), newRectangle(2, 0, 3, 1), newLine({5, 0, 0}, {6, 0, 0})}, edges);
  Owned<BODY> wire;
  ASSERT_EQ(wireBodiesFromEdges(std::move(edges), wire, &leftovers), Mvad::eOk);
  EXPECT_EQ(entities_of<WIRE>(wire.get()).size(), 3u);
  EXPECT_EQ(entities_of<EDGE>(wire.get()).size(), 6u);
  EXPECT_TRUE(leftovers.empty());
  EXPECT_EQ(wireBodiesFromEdges({}, wire), Mvad::eInvalidInput);
}

TEST(EntityWires, ARegionOrFlatSurfaceGivesItsBoundaryWhereItLies) {
  // The boundary is a square of side 4 and a circle of radius 1, so its length is 16 + 2 * pi,
  // with both loops in one wire body per entity.
  const Geometry plate = transformed(regionOf({newRectangle(-2, -2, 2, 2), newCircle(1)}), tiltedPlacement());
  OwnedEntityList wires;
  ASSERT_EQ(sectionBodiesFromEntities({entityOf<MvDbRegion>(plate), entityOf<MvDbPlaneSurface>(plate)}, wires),
            Mvad::eOk);
  ASSERT_EQ(wires.count(), 2);
  for (const ENTITY* wire : wires) {
    double length = 0;
    EXPECT_TRUE(api_closed_wire(wire).ok() && api_wire_len(wire, length).ok());
    EXPECT_TRUE(isClose(length, 16 + 2 * pi));
    EXPECT_TRUE(isAt(toHost(get_plane_from_entity(wire)->root_point), tiltedPlacement() * MvGePoint3d::kOrigin));
  }
}

TEST(EntityWires, SectionsAreAddedAllOrNone) {
  OwnedEntityList wires;
  // The circle is valid and comes first, but the null after it must keep it out of the list too.
  EXPECT_EQ(sectionBodiesFromEntities({newCircle(1), nullptr}, wires), Mvad::eInvalidInput);
  EXPECT_TRUE(wires.empty());
  // A point has no edges; it becomes a body with a single vertex. The results keep the order of
  // the entities, so it is found at index 1.
  EXPECT_EQ(sectionBodiesFromEntities({newCircle(1), MvDbPoint::createObject(MvGePoint3d(0, 0, 2))}, wires), Mvad::eOk);
  ASSERT_EQ(wires.count(), 2);
  EXPECT_EQ(entities_of<VERTEX>(wires[1]).front()->position(), SPAposition(0, 0, 2));
}

TEST(EntityBodies, ASolidFacesOutwardsWhereverItsFirstFaceLooks) {
  // The wall of a bore looks at the centroid.
  const Geometry tube = differenceOf(newCylinder(3, 2), newCylinder(2, 4));
  const std::vector<FACE*> faces = entities_of<FACE>(tube->body());
  for (size_t first = 0; first < faces.size(); ++first) {
    std::vector<FACE*> order = faces;
    // Each face takes a turn at the front, so the result cannot depend on which face is looked at
    // first.
    std::swap(order[0], order[first]);
    Owned<BODY> reordered;
    ASSERT_TRUE(api_sheet_from_ff(order, reordered.out()).ok());
    // The second pass uses the same sheet turned inside out by the loop's last step, and must
    // still give a solid of positive volume.
    for (int turn = 0; turn < 2; ++turn, api_reverse_body(reordered.get())) {
      const Owned<BODY> solid = bodyFromEntity(entityOf<MvDbSurface>(geometryOfBody(reordered.get())).get(), true);
      ASSERT_TRUE(solid);
      EXPECT_TRUE(isSolidOfVolume(geometryOfBody(solid.get()), 10 * pi));
    }
  }
  // Neither a flat region nor a circle encloses a volume, so no solid comes back.
  EXPECT_FALSE(bodyFromEntity(newRegion({newCircle(1)}).get(), true));
  EXPECT_FALSE(bodyFromEntity(newCircle(1).get(), true));
}

TEST(EntityBodies, OnlyASimpleClosedFlatCurveGivesASheet) {
  const Owned<BODY> disc = bodyFromEntity(placed(newCircle(2), tiltedPlacement()).get(), false);
  ASSERT_TRUE(disc);
  EXPECT_TRUE(isClose(areaOf(geometryOfBody(disc.get())), 4 * pi));
  // In turn: no entity, an open arc, a closed polyline whose sides cross at (1, 1), and a closed
  // polyline with one corner out of the plane of the others.
  for (const MvDbEntityPtr& curve :
       MvDbEntityArray{nullptr, newArc(1, 0, 3), newPolyline({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true),
                       new3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}}, true)}) {
    EXPECT_FALSE(bodyFromEntity(curve.get(), false));
  }
}

}  // namespace
