/*
 * Extrudes or revolves a profile exactly, by moving its wires or faces as a whole. If the options
 * change the profile on the way or cut off its ends, keepsShape says so and the work goes to
 * sweptFrom, with a line or an arc as the path. Both ways need regions that face their travel:
 * extruded calls face for that, while revolved first closes open chains to the axis if asked and
 * then calls faceAround, which also refuses profiles that cross the axis.
 */
#include <algorithm>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Geom_Circle.hxx>
#include <gp_Pln.hxx>

#include "runtime/errors.h"
#include "shape/sub_shapes.h"
#include "sweep/sweeps.h"

// Extrusions and revolutions. A profile that keeps its shape gives exact surfaces, whatever its curves.
namespace kernel::sweep {
namespace {

// Sweeps the face of a region for a solid; else its wires.
template <class Sweep>
void sweepInto(std::vector<TopoDS_Shape>& shapes, const Region& region, bool solid, const Sweep& sweep) {
  // `solid` must come from sweepsSolid, as the face below needs the region's plane.
  if (!solid) {
    // The wall of a bare wire comes out facing inward.
    for (const Chain& loop : region.loops) shapes.push_back(sweep(loop.wire()).Reversed());
    return;
  }
  // The plane is given rather than found from the wires, so that the face looks the way the region
  // was turned. The outline is added first and then its holes.
  BRepBuilderAPI_MakeFace face(gp_Pln(region.plane->root, region.plane->normal));
  for (const Chain& loop : region.loops) face.Add(loop.wire());
  shapes.push_back(sweep(face.Face()));
}

// `along` must have unit length. travel is then the velocity of a point per radian, and its size
// is the distance from the axis.
struct Axis {
  gp_XYZ root;
  gp_XYZ along;

  gp_XYZ radial(const gp_XYZ& point) const { return across(point - root, along); }
  gp_XYZ travel(const gp_XYZ& point) const { return along.Crossed(point - root); }
  bool holds(const gp_XYZ& point) const { return radial(point).Modulus() <= contactTolerance(); }
};

// Joins the ends of an open chain to the axis if that is asked for, and to each other if they then bound a solid.
Region closedToAxis(const Region& region, const Axis& axis, const sweep_options& options) {
  if (region.isClosed()) return region;
  Chain chain = region.loops.front();
  if (options.get_close_to_axis()) {
    const gp_XYZ start = chain.start(), end = chain.end();
    // An end already on the axis gets no line, which would have no length. The line at the start
    // runs outward and the one at the end inward, so the chain keeps its direction.
    if (!axis.holds(start))
      chain.segments.insert(chain.segments.begin(), Segment::line(start - axis.radial(start), start));
    if (!axis.holds(end)) chain.segments.push_back(Segment::line(end, end - axis.radial(end)));
    // Both ends may reach the axis at the same point, and the chain is then closed without a line
    // along the axis.
    chain.closed = distance(chain.start(), chain.end()) <= contactTolerance();
  }
  // Applies also to a chain drawn with its ends on the axis. A line at radius 2 from height 0 to
  // 5, joined to the axis above, gains a side from height 5 back to 0 and becomes a rectangle that
  // turns into a cylinder.
  if (options.get_solid() && !chain.closed && axis.holds(chain.start()) && axis.holds(chain.end())) {
    chain.segments.push_back(Segment::line(chain.end(), chain.start()));
    chain.closed = true;
  }
  // The plane is found anew, as the added lines may give one to a straight chain that had none.
  return regionOf(std::move(chain));
}

double leastOver(const Chain& chain, const std::function<double(const gp_XYZ&)>& measure) {
  double least = measure(chain.start());
  for (const Segment& segment : chain.segments) {
    const auto along = [&](double t) { return measure(segment.point(t)); };
    // minimizeBySteps gives a parameter, which is measured again for its value. This finds a low
    // point between the corners of the polygon too.
    least = std::min(least, along(minimizeBySteps(along, segment.steps())));
  }
  return least;
}

// Turns a region to face its way round the axis, and fails if parts of it would move opposite ways.
void faceAround(Region& region, const Axis& axis) {
  const Chain& outline = region.loops.front();
  std::vector<gp_XYZ> points = outline.polygon();
  // The point farthest from the axis gives the clearest direction of travel and decides which way
  // the region faces.
  const gp_XYZ outermost = std::ranges::max(points, {}, [&](const gp_XYZ& p) { return axis.radial(p).Modulus(); });
  require(!axis.holds(outermost), SWEEP_PROFILE_ALONG_PATH, "the profile lies on the axis");
  const gp_XYZ travel = direction(axis.travel(outermost));

  const auto inMeridian = [&](const gp_XYZ& p) { return std::abs(travel.Dot(p - axis.root)) <= contactTolerance(); };
  // Whether the profile lies in one plane with the axis. Its normal is then the travel itself,
  // which also serves a straight line without a plane of its own.
  const bool meridian = std::ranges::all_of(points, inMeridian);
  if (meridian || (region.isClosed() && region.plane)) {
    if (region.plane && region.plane->normal.Dot(travel) < 0) region.reverse();
    const gp_XYZ normal = meridian ? travel : region.plane->normal;
    require(normal.Dot(travel) > 1e-6, SWEEP_PROFILE_ALONG_PATH, "the profile would turn in its own plane");
    // On the other side of the axis points move the opposite way. In a plane through the axis, a
    // point at radius 3 measures 3, and one at radius 1 beyond the axis measures -1 and fails.
    require(leastOver(outline, [&](const gp_XYZ& p) { return normal.Dot(axis.travel(p)); }) >= -contactTolerance(),
            SWEEP_PROFILE_CROSSES_AXIS, "the profile crosses the axis");
    return;
  }
  // Seen in the half-plane that turns with it, the profile must neither stand still nor go back over itself.
  for (gp_XYZ& p : points) p = gp_XYZ(axis.radial(p).Modulus(), axis.along.Dot(p - axis.root), 0);
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += distance(points[i - 1], points[i]);
  const double chord = distance(points.front(), points.back());
  // Only a straight image can fail. An arc about the axis shrinks to a single point, with no
  // chord. Radii of 1, 3 and 2 at one height give a length of 3 over a chord of 1, so the profile
  // goes back over itself.
  require(!isStraight(points) || (chord > contactTolerance() && length <= chord + contactTolerance()),
          SWEEP_PROFILE_ALONG_PATH, "the profile would slide along itself");
}

// The arc that the centre of a region follows.
Path circuitOf(const Region& region, const Axis& axis, double angle) {
  const gp_XYZ centre = region.centre(), radial = axis.radial(centre);
  // Angle 0 points at the centre of the region, so the profile stands at the start of the path and
  // revolved can pass an empty station.
  const Segment arc(new Geom_Circle(gp_Ax2(centre - radial, axis.along, radial), radial.Modulus()), 0, angle);
  // The comparison is exact because revolved sets a full turn to this very value.
  return Path(Chain{{arc}, angle == SPA_2PI});
}

}  // namespace

bool keepsShape(const sweep_options& options) {
  // An exact sweep ends in a copy of the profile, which need not be square to the travel, so
  // cutting off the ends also rules it out.
  return options.get_draft_angle() == 0 && options.get_start_draft_dist() == 0 && options.get_end_draft_dist() == 0 &&
         !options.get_draft_law() && options.get_twist_angle() == 0 && !options.get_cut_end_off();
}

Swept extruded(Profile profile, const gp_XYZ& start, const gp_XYZ& vector, const sweep_options& options) {
  require(vector.Modulus() > SPAresabs && vector.Modulus() > Precision::Confusion(), API_BAD_ARGUMENT,
          "the sweep has no length");
  // The regions are not faced yet, as sweptFrom does that itself.
  if (!keepsShape(options)) return sweptFrom(profile, Path(Chain{{Segment::line(start, start + vector)}}), {}, options);

  std::vector<TopoDS_Shape> shapes;
  for (Region& region : profile) {
    region.face(vector.Normalized());
    sweepInto(shapes, region, region.sweepsSolid(options.get_solid(), false),
              [&](const TopoDS_Shape& generator) { return BRepPrimAPI_MakePrism(generator, gp_Vec(vector)).Shape(); });
  }
  return {compoundOf(shapes)};
}

Swept revolved(Profile profile, const gp_XYZ& root, const gp_XYZ& along, const sweep_options& options) {
  // A negative angle becomes a positive one about the reversed axis: -90 degrees about z is 90
  // about -z.
  const Axis axis{root, direction(options.get_sweep_angle() < 0 ? along.Reversed() : along)};
  // Angles just short of a full turn, or beyond it, become exactly one, so that the tests for a
  // ring hold.
  const double wanted = std::abs(options.get_sweep_angle()), angle = wanted > SPA_2PI - 1e-6 ? SPA_2PI : wanted;
  require(axis.along.SquareModulus() > 0 && angle > SPAresnor, API_BAD_ARGUMENT, "the axis or the angle is zero");
  for (Region& region : profile) {
    // Closing comes first, as it changes the outline and the plane that faceAround looks at.
    region = closedToAxis(region, axis, options);
    faceAround(region, axis);
  }
  // The first region alone gives the arc, and draft lengths are measured along it for the whole
  // profile.
  if (!keepsShape(options)) return sweptFrom(profile, circuitOf(profile.front(), axis, angle), {}, options);

  const bool ring = angle == SPA_2PI;
  std::vector<TopoDS_Shape> shapes;
  for (const Region& region : profile) {
    sweepInto(shapes, region, region.sweepsSolid(options.get_solid(), ring), [&](const TopoDS_Shape& generator) {
      return BRepPrimAPI_MakeRevol(generator, gp_Ax1(root, axis.along), angle).Shape();
    });
  }
  return {.shape = compoundOf(shapes), .ring = ring};
}

}  // namespace kernel::sweep
