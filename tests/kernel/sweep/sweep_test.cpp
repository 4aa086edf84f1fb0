/*
 * Sweeps profiles in a straight line, about an axis and along paths, and checks the error code,
 * the validity, the kinds of face and the volume or area that come out. Tables of cases go through
 * one driver, which builds fresh bodies for a case, applies its setting to new options, calls the
 * sweep it was handed and then measures the profile body, since the sweep changes that body in
 * place. Tests that look at a centroid, a normal or a surviving face build their bodies
 * themselves. Points, vectors and wires all have to go through the same placement before a sweep,
 * because the expected sizes are worked out for the unplaced shape.
 */
#include "kernel/sweep.h"

#include "kernel/mass_props.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "kernel/transform.h"
#include "wires.h"

namespace {

constexpr double kPi = SPA_PI;

using Setting = std::function<void(sweep_options&)>;

// Applies the left setting before the right, so the right one wins where both set the same option.
// Both are captured by copy, as operands such as slope(0.1) are temporaries that are gone before
// the combined setting runs.
Setting operator&(const Setting& a, const Setting& b) {
  return [=](sweep_options& options) { a(options), b(options); };
}

// The value's type comes from the setter alone, because type_identity_t keeps the second argument
// out of deduction. Without it a plain -1 or 1 would have to match the setter's parameter type
// exactly.
template <class Value>
Setting with(void (sweep_options::*set)(Value), std::type_identity_t<Value> value) {
  return [=](sweep_options& options) { (options.*set)(value); };
}

// The rate is the sideways offset for each unit swept, the tangent of the draft angle. slope(0.2)
// moves the walls out by 2 over a height of 10, and a negative rate moves them in.
Setting slope(double rate) { return with(&sweep_options::set_draft_angle, std::atan(rate)); }
Setting twist(double angle) { return with(&sweep_options::set_twist_angle, angle); }
Setting turn(double angle) { return with(&sweep_options::set_sweep_angle, angle); }
const Setting kPlain = [](sweep_options&) {};
const Setting kSheet = with(&sweep_options::set_solid, false);

// The law gives the offset as a function of x, the signed distance from the profile. With "( 1 -
// 2.0) * x / 10.0 * 2.0" and the profile at the end of a path of length 10, the path's start has x
// = -10 and so an offset of 2, which takes a radius of 2 to 4.
Setting draftLaw(const char* text) {
  law_ptr offset;
  check_outcome(api_str_to_law(text, offset));
  return with(&sweep_options::set_draft_law, offset);
}

// The volume of a solid or the area of a sheet, and its faces; or else the error.
struct Expected {
  // Neither constructor is explicit, so a case can hold either a braced size and face list or a
  // bare error name in the same place.
  Expected(double size, const char* kinds) : measure(size), faces(kinds) {}
  // Leaves faces empty, and the driver compares that as well: a failed sweep must not leave any
  // face on the body.
  Expected(err_mess_type number) : error(number) {}

  double measure = 0;
  std::string faces;
  err_mess_type error = API_SUCCESS;
};

struct Case {
  const char* name;
  std::vector<Curves> profile;
  Setting setting;
  Expected expected;
  // Stands last so that a case without a path can leave it out. An empty path reaches the sweep as
  // a null body.
  Curves path;
};

class Sweep : public PlacedTest {
 protected:
  static void run(const std::vector<Case>& cases, const std::function<outcome(BODY*, BODY*, sweep_options&)>& sweep) {
    for (const auto& [name, profile, setting, expected, path] : cases) {
      SCOPED_TRACE(name);
      const Body body = placed(profile), track = path.empty() ? nullptr : placed({path});
      sweep_options options;
      setting(options);
      const outcome result = sweep(body.get(), track.get(), options);
      EXPECT_EQ(result.error_number(), expected.error) << succeeded(result).message();
      // This and the face list are checked for failed sweeps too, since a refused profile has to
      // stay a valid body. Only the measure is skipped for them.
      EXPECT_TRUE(isValid(body.get()));
      EXPECT_EQ(facesOf(body.get()), expected.faces);
      if (!result.ok()) continue;
      // The body decides the measure, not the setting: a sheet whose walls close up is measured by
      // volume. The revolved 2 by 4 rectangle that touches the axis is swept as a sheet, yet
      // expects pi * 2 * 2 * 4 = 16 pi, the volume of a cylinder.
      const double measure = is_closed_solid_body(body.get()) ? volumeOf(body.get()) : areaOf(body.get());
      // The tolerance is relative, and looser where there are spline faces. Looking at the last
      // letter is enough because facesOf writes the splines last.
      EXPECT_NEAR(measure, expected.measure, expected.measure * (expected.faces.ends_with('s') ? 1e-6 : 1e-8));
    }
  }

  static outcome alongPath(BODY* body, BODY* path, sweep_options& options) {
    return api_sweep_with_options(body, path, options);
  }
};

INSTANTIATE_TEST_SUITE_P(, Sweep, testing::Bool());

// Of a section whose area at the offset d is area + perimeter d + corners d^2, drafted at a steady rate.
double drafted(double area, double perimeter, double corners, double rate, double height) {
  // The area at height z is area + perimeter * (rate * z) + corners * (rate * z)^2, and
  // integrating it gives the half and the third. A convex right angle adds 1 to corners, a reflex
  // one takes 1 away and a full round adds pi, all with the opposite sign for a hole. So the L has
  // 5 - 1 = 4, and the plate with a square and a round hole has 4 - 4 - pi.
  const double d = rate * height;
  return height * (area + perimeter * d / 2 + corners * d * d / 3);
}

Curves ell() { return polygon({{0, 0, 0}, {8, 0, 0}, {8, 3, 0}, {3, 3, 0}, {3, 8, 0}, {0, 8, 0}}); }
// The arc starts at (5, 0, 0), where the diameter ends, and runs counter-clockwise back to (-5, 0,
// 0).
Curves halfDisc() { return polyline({{-5, 0, 0}, {5, 0, 0}}) + arc({}, kZ, kX * 5, kPi); }
Curves moved(const Curves& curves, double x, double y) { return curves * translate_transf({x, y, 0}); }

// The integral of the area of a half disc of radius 5 offset by up to `most`, over a height of 10.
double draftedHalfDisc(double most) {
  // Offset by d, the shape is a disc of radius 5 + d cut off at y = -d, and each term is the area
  // above that cut; at d = 0 it is 25 pi / 2. The angle between arc and line changes with d, so
  // the quadratic in drafted does not fit here.
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    const double d = most * (i + 0.5) / 10000, r = 5 + d;
    sum += r * r * std::acos(-d / r) + d * std::sqrt(r * r - d * d);
  }
  // Each slice is 10 / 10000 thick, hence the division by 1000.
  return sum / 1000;
}

TEST_P(Sweep, ExtrudesBothWays) {
  // The outline stands between its two holes, so the sweep cannot rely on the outline coming
  // first. The area is 96 - 4 - pi, and the perimeter that a draft acts on is 40 + 8 + 2 pi, holes
  // included.
  const std::vector<Curves> plate = {moved(circle(1), 3, 0), rectangle(12, 8), moved(rectangle(2, 2), -3, 0)};
  // Many drafts sit on either side of a limit. The ellipse's tightest radius is 9 / 5 = 1.8, so
  // moving in by 1 works and by 2.5 makes cusps. Fillets of radius 1 vanish at height 5 under a
  // slope of -0.2, where the 10 by 8 outline has become 8 by 6; the volume is therefore summed in
  // two halves, the upper one with sharp corners. An inward draft widens holes: at 1.3 the round
  // hole reaches x = 5.3 while the outer wall has come in to 4.7.
  const std::vector<Case> cases = {
      {"rectangle", {rectangle(4, 6)}, kPlain, {240, "6p"}},
      {"circle", {circle(2)}, kPlain, {40 * kPi, "2p 1c"}},
      {"ellipse", {oval(5, 3)}, kPlain, {150 * kPi, "2p 1c"}},
      {"spline", {blob()}, kPlain, {10 * areaInside(blob()), "2p 1s"}},
      {"holes", plate, kPlain, {10 * (92 - kPi), "10p 1c"}},
      {"island in a hole", {circle(1), circle(3), circle(2)}, kPlain, {60 * kPi, "4p 3c"}},
      {"walls only", plate, kSheet, {10 * (48 + 2 * kPi), "8p 1c"}},
      {"open arc", {arc({}, kZ, kX * 3, 2)}, kPlain, {60, "1c"}},
      {"drafted L", {ell()}, slope(-0.1), {drafted(39, 32, 4, -0.1, 10), "8p"}},
      {"drafted slot",
       {roundedRectangle(10, 4, 2)},
       slope(0.2),
       {drafted(24 + 4 * kPi, 12 + 4 * kPi, kPi, 0.2, 10), "4p 2c"}},
      {"drafted half disc, out", {halfDisc()}, slope(0.2), {draftedHalfDisc(2), "3p 1c"}},
      {"drafted half disc, in", {halfDisc()}, slope(-0.2), {draftedHalfDisc(-2), "3p 1c"}},
      {"drafted ellipse", {oval(5, 3)}, slope(-0.1), {drafted(15 * kPi, lengthOf(oval(5, 3)), kPi, -0.1, 10), "2p 1s"}},
      {"drafted spline", {blob()}, slope(0.1), {drafted(areaInside(blob()), lengthOf(blob()), kPi, 0.1, 10), "2p 1s"}},
      {"drafted holes", plate, slope(0.05), {drafted(92 - kPi, 48 + 2 * kPi, -kPi, 0.05, 10), "10p 1c"}},
      {"drafted open arc", {arc({}, kZ, kX * 3, 2)}, slope(0.75), {2 * 6.75 * 12.5, "1c"}},
      {"drafted walls", {circle(3)}, slope(0.75) & kSheet, {2 * kPi * 6.75 * 12.5, "1c"}},
      {"tiny circle", {circle(0.01)}, slope(0.001), {drafted(1e-4 * kPi, 0.02 * kPi, kPi, 0.001, 10), "2p 1c"}},
      {"to an apex", {circle(5)}, slope(-0.5), {250 * kPi / 3, "1p 1c"}},
      {"to a pyramid", {rectangle(4, 4)}, slope(-0.2), {160.0 / 3, "5p"}},
      {"to a ridge", {rectangle(8, 4)}, slope(-0.2), {drafted(32, 24, 4, -0.2, 10), "5p"}},
      {"fillets run out halfway",
       {roundedRectangle(10, 8, 1)},
       slope(-0.2),
       {drafted(76 + kPi, 28 + 2 * kPi, kPi, -0.2, 5) + drafted(48, 28, 4, -0.2, 5), "6p 4c"}},
      {"twisted", {rectangle(4, 2)}, twist(kPi), {80, "2p 4s"}},
      {"five turns", {oval(2, 1)}, twist(10 * kPi), {20 * kPi, "2p 1s"}},
      {"past the apex", {circle(4)}, slope(-0.5), SWEEP_DRAFT_TOO_LARGE},
      {"past the ridge", {rectangle(8, 3)}, slope(-0.2), SWEEP_DRAFT_TOO_LARGE},
      {"ellipse into cusps", {oval(5, 3)}, slope(-0.25), SWEEP_DRAFT_TOO_LARGE},
      {"hole breaks out", {rectangle(12, 8), moved(circle(1), 3, 0)}, slope(-0.13), SWEEP_SELF_INTERSECTS},
      {"figure of eight", {polygon({{0, 0, 0}, {4, 3, 0}, {4, 0, 0}, {0, 2, 0}})}, kPlain, API_INVALID_RESULT},
      {"not planar", {polygon({{0, 0, 0}, {4, 0, 0}, {4, 3, 1}, {0, 3, 0}})}, kPlain, SWEEP_BAD_PROFILE},
      {"not a number", {circle(1)}, slope(NAN), API_BAD_ARGUMENT},
  };
  // The same sizes are expected both ways, because a draft counts from the profile whichever side
  // the sweep goes to.
  for (double distance : {10, -10}) {
    SCOPED_TRACE(distance);
    run(cases, [&](BODY* body, BODY*, auto& options) { return api_sweep_with_options(body, distance, options); });
  }
}

TEST_P(Sweep, RevolvesByPappus) {
  // The semicircle runs from (0, -2, 0) through (2, 0, 0) to (0, 2, 0), so both its ends lie on
  // the y axis about which everything here turns.
  const Curves semicircle = arc({}, kZ, kY * -2, kPi), edge = polyline({{2, 0, 0}, {2, 3, 0}});
  // Volume is the profile's area times the distance its centroid travels: 8 * 5 * 2 pi = 80 pi for
  // the ring. A twist about the centroid leaves that unchanged. The open edge gives 12 pi twice,
  // as a wall's area 2 pi * 2 * 3 and as a cylinder's volume pi * 4 * 3, so only the face list
  // tells the two cases apart.
  run({{"ring", {moved(rectangle(2, 4), 5, 0)}, kPlain, {80 * kPi, "2p 2c"}},
       {"backward", {moved(rectangle(2, 4), 5, 0)}, turn(-1), {40, "4p 2c"}},
       {"two turns are one", {moved(circle(1), 5, 0)}, turn(4 * kPi), {10 * kPi * kPi, "1t"}},
       {"hollow torus", {moved(circle(2), -5, 0), moved(circle(1), -5, 0)}, kPlain, {30 * kPi * kPi, "2t"}},
       {"touching the axis", {polygon({{0, 0, 0}, {3, 0, 0}, {0, 4, 0}})}, turn(2), {12, "3p 1c"}},
       {"walls that close up face outward", {moved(rectangle(2, 4), 1, 0)}, kSheet, {16 * kPi, "2p 1c"}},
       {"spline", {moved(blob(), 9, 0)}, turn(1), {9 * areaInside(blob()), "2p 1s"}},
       {"ends on the axis", {semicircle}, kPlain, {32 * kPi / 3, "1o"}},
       {"as a sheet", {semicircle}, kSheet & turn(kPi), {8 * kPi, "1o"}},
       {"open", {edge}, kPlain, {12 * kPi, "1c"}},
       {"closed to the axis", {edge}, with(&sweep_options::set_close_to_axis, true), {12 * kPi, "2p 1c"}},
       {"twisted ring", {moved(rectangle(2, 1), 5, 0)}, twist(kPi), {20 * kPi, "4s"}},
       {"twisted about its centroid", {polygon({{4, 0, 0}, {7, 0, 0}, {4, 2, 0}})}, turn(2) & twist(1), {30, "2p 3s"}},
       {"drafted", {moved(circle(1), 5, 0)}, turn(2) & slope(0.1), {drafted(kPi, 2 * kPi, kPi, 0.1, 10), "2p 1s"}},
       {"twist that does not close", {moved(rectangle(2, 1), 5, 0)}, twist(0.1), SWEEP_DOES_NOT_CLOSE},
       {"barely across the axis",
        {moved(circle(1), 0.999, 0) * rotate_transf(0.1, kY)},
        kPlain,
        SWEEP_PROFILE_CROSSES_AXIS},
       {"on the axis", {polyline({{0, 0, 0}, {0, 3, 0}})}, kSheet, SWEEP_PROFILE_ALONG_PATH},
       {"axis normal to it", {moved(circle(1), 5, 0) * rotate_transf(kPi / 2, kX)}, kPlain, SWEEP_PROFILE_ALONG_PATH}},
      [](BODY* body, BODY*, auto& options) {
        return api_sweep_with_options(body, SPAposition() * place(), kY * place(), options);
      });
}

// The paths leave the origin along z.
Curves bend(double radius, double angle) { return arc({radius, 0, 0}, kY, kX * -radius, angle); }
Curves rise() { return polyline({{0, 0, 0}, {0, 0, 10}}); }
// Three legs of length 10, the last of them leaving the plane of the first two.
Curves stairs() { return polyline({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {16, 8, 10}}); }

TEST_P(Sweep, FollowsPaths) {
  // The pieces meet tangentially, so no mitre is due, and the length is 10 + 2 pi + 5.
  const Curves hook = rise() + bend(4, kPi / 2) * translate_transf(kZ * 10) + polyline({{4, 0, 14}, {9, 0, 14}});
  const Curves frame = polygon({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
  const Curves wave = splineThrough([](double t) { return SPAposition(3 - 3 * cos(t), t * t * t / 20, 5 * t); }, 5, 8);
  const Curves saddle = splineThrough(
      [](double t) { return SPAposition(9 - 9 * cos(t), 2 * pow(sin(t), 3) + cos(2 * t) - 1, 9 * sin(t)); }, 2 * kPi,
      12, true);
  // The square lies in the xy plane, but the interpolated path need not leave it exactly along z.
  // What counts for the volume is the square's projection across the path, which is its area times
  // this cosine.
  const double tilt = std::abs(saddle[0].equation->eval_direction(0).z());
  const Curves square = rectangle(2, 2);
  // The profile may lie at the start, the end or the middle of a path. In the self-crossing path
  // the last leg passes through the first at z = 10; with the test switched off, its 60 units of
  // length simply yield 2 pi * 60 = 120 pi of wall.
  run({{"arc", {square}, kPlain, {40, "4p 2c"}, bend(5, 2)},
       {"circle", {circle(1)}, kPlain, {10 * kPi * kPi, "1t"}, bend(5, 2 * kPi)},
       {"hollow ring", {square, circle(0.5)}, kPlain, {(4 - kPi / 4) * 10 * kPi, "2p 2c 1t"}, bend(5, 2 * kPi)},
       {"inside of the bend on its axis", {square}, kPlain, {8, "4p 1c"}, bend(1, 2)},
       {"mitred bar", {square}, kPlain, {120, "14p"}, stairs()},
       {"mitred pipe", {circle(2), circle(1.99)}, kPlain, {30 * kPi * (4 - 1.99 * 1.99), "2p 6c"}, stairs()},
       {"closed, from a corner", {circle(1)}, kPlain, {40 * kPi, "4c"}, frame},
       {"line, arc, line", {circle(1)}, kPlain, {kPi * (15 + 2 * kPi), "2p 2c 1t"}, hook},
       {"spline", {square}, kPlain, {4 * lengthOf(wave), "2p 4s"}, wave},
       {"closed in space", {square}, kPlain, {4 * tilt * lengthOf(saddle), "4s"}, saddle},
       {"open profile", {polyline({{0, 0, 0}, {0, 2, 0}})}, kPlain, {20, "1c"}, bend(5, 2)},
       {"from the middle", {rectangle(2, 2, 4)}, kPlain, {40, "6p"}, rise()},
       {"from the end, a draft widens", {circle(2, 10)}, slope(0.1), {190 * kPi / 3, "2p 1c"}, rise()},
       {"scaled by two",
        {circle(2)},
        draftLaw("( 2.000000 - 1) * x / 10.000000 * 2.000000"),
        {280 * kPi / 3, "2p 1c"},
        rise()},
       {"scaled from the end",
        {circle(2, 10)},
        draftLaw("( 1 - 2.0) * x / 10.0 * 2.0"),
        {280 * kPi / 3, "2p 1c"},
        rise()},
       {"draft distances",
        {circle(2)},
        with(&sweep_options::set_start_draft_dist, -1) & with(&sweep_options::set_end_draft_dist, 1),
        {130 * kPi / 3, "2p 1c"},
        rise()},
       {"twisted round corners", {square}, twist(1), {120, "2p 12s"}, stairs()},
       {"too tight", {circle(2)}, kPlain, SWEEP_SELF_INTERSECTS, bend(1.5, 1)},
       {"leg too short",
        {square},
        kPlain,
        SWEEP_SELF_INTERSECTS,
        polyline({{0, 0, 0}, {0, 0, 5}, {1, 0, 5}, {1, 0, 0}})},
       {"crosses itself",
        {square},
        kPlain,
        SWEEP_SELF_INTERSECTS,
        polyline({{0, 0, 0}, {0, 0, 20}, {10, 0, 20}, {10, 0, 10}, {-10, 0, 10}})},
       {"crosses itself unchecked",
        {circle(1)},
        kSheet & with(&sweep_options::set_self_int_test, false),
        {120 * kPi, "4c"},
        polyline({{0, 0, 0}, {0, 0, 20}, {10, 0, 20}, {10, 0, 10}, {-10, 0, 10}})},
       {"doubles back", {square}, kPlain, SWEEP_BAD_PATH, polyline({{0, 0, 0}, {0, 0, 5}, {0, 0, 2}})},
       {"in its plane", {square}, kPlain, SWEEP_PROFILE_ALONG_PATH, polyline({{0, 0, 0}, {5, 0, 0}})},
       {"draft round a ring", {square}, slope(0.01), SWEEP_DOES_NOT_CLOSE, frame},
       {"crimp", {square}, with(&sweep_options::set_miter, crimp_miter), API_UNSUPPORTED, stairs()}},
      alongPath);
}

// The same curves, run the other way.
Curves backwards(Curves curves) {
  std::ranges::reverse(curves);
  for (Bounded& piece : curves) {
    // The caller's curves share their equations with this copy of the list, so negating in place
    // would turn them round as well.
    std::shared_ptr<curve> copy = piece.equation->copy();
    copy->negate();
    piece.equation = copy;
    // Negating a curve flips the sign of its parameter, so a range of 0 to 10 becomes -10 to 0 and
    // still covers the same points.
    piece.range = {-piece.range.end_pt(), -piece.range.start_pt()};
  }
  return curves;
}

// A disc whose radius changes at a steady rate along a path through its centre has the volume of a frustum.
double frustum(double radius, double rate, double length) {
  // For radius 2, rate -0.1 and length 10, the far radius is 1 and the volume 10 pi / 3 * (4 + 2 +
  // 1) = 70 pi / 3.
  const double far = radius + rate * length;
  return kPi * length / 3 * (radius * radius + radius * far + far * far);
}

SPAposition centroidOf(BODY* body) {
  mass_props props;
  check_outcome(api_body_mass_props(body, props));
  return props.get_centroid();
}

TEST_P(Sweep, DraftsCountFromTheProfileWhicheverWayThePathRuns) {
  const struct {
    const char* name;
    Curves profile, path;
    Setting setting;
    double volume;
  } cases[] = {
      {"line, narrowing", circle(2), rise(), slope(-0.1), frustum(2, -0.1, 10)},
      {"line, widening", circle(2), rise(), slope(0.1), frustum(2, 0.1, 10)},
      {"arc, narrowing", circle(1), bend(5, 2), slope(-0.05), frustum(1, -0.05, 10)},
      {"arc, widening", circle(1), bend(5, 2), slope(0.05), frustum(1, 0.05, 10)},
      {"from the middle", circle(2, 4), rise(), slope(-0.1), frustum(2, -0.1, 4) + frustum(2, -0.1, 6)},
      {"draft distances", circle(2), rise(),
       with(&sweep_options::set_start_draft_dist, 0) & with(&sweep_options::set_end_draft_dist, 1),
       frustum(2, 0.1, 10)},
  };
  for (const auto& [name, profile, path, setting, volume] : cases) {
    SCOPED_TRACE(name);
    std::optional<SPAposition> first;
    for (const Curves& way : {path, backwards(path)}) {
      const Body body = placed({profile}), track = placed({way});
      sweep_options options;
      setting(options);
      ASSERT_TRUE(succeeded(api_sweep_with_options(body.get(), track.get(), options)));
      EXPECT_TRUE(isValid(body.get()));
      EXPECT_NEAR(volumeOf(body.get()), volume, volume * 1e-6);
      const SPAposition centroid = centroidOf(body.get());
      if (first) {
        // The volume alone cannot show which end is the wider, as a frustum from 2 to 3 is as
        // large as one from 3 to 2. The centroid can, so it must not move when the path is
        // reversed.
        EXPECT_LT((centroid - *first).len(), 1e-5);
      }
      first = centroid;
    }
  }
}

TEST_P(Sweep, ADraftFromTheMiddleOfThePathTakesEachHalfAsFromAnEnd) {
  // Narrowed by 0.6, the square has lost its cut corner.
  const auto cutSquare = [](double z) { return polygon({{0, 0, z}, {4, 0, z}, {4, 3.5, z}, {3.5, 4, z}, {0, 4, z}}); };
  // Uses EXPECT rather than ASSERT because a failing ASSERT returns without a value, which a
  // lambda returning a double does not allow.
  const auto volume = [](const Curves& profile, const Curves& path) {
    const Body body = placed({profile}), track = placed({path});
    sweep_options options;
    slope(-0.1)(options);
    EXPECT_TRUE(succeeded(api_sweep_with_options(body.get(), track.get(), options)));
    EXPECT_TRUE(isValid(body.get()));
    return volumeOf(body.get());
  };
  const double half = volume(cutSquare(0), polyline({{2, 2, 0}, {2, 2, 7}}));
  // The profile stands halfway along a path of 14, so each side repeats the sweep of length 7
  // above, mirrored.
  EXPECT_NEAR(volume(cutSquare(7), polyline({{2, 2, 0}, {2, 2, 14}})), 2 * half, half * 1e-6);
}

TEST_P(Sweep, OptionsShapeTheEndsAndCorners) {
  // A bend of radius r shortens a right-angled corner by (2 - pi / 2) r.
  const Curves elbow = polyline({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  // This parallelogram rises from z = 0 to z = 2 and covers 4 in the xy plane. Swept by 10 it
  // holds 40, with the far end leaning alike. Cut square at z = 10, the mean height is 10 - 1 = 9
  // and the volume 36.
  const Curves leaning = polygon({{0, 0, 0}, {2, 0, 2}, {2, 2, 2}, {0, 2, 0}});
  // Returns a setting that ends the sweep at a point. The point (4, 0, 10) lies 4 along the
  // elbow's second leg, so 10 + 4 = 14 of the path is swept.
  const auto portion = [](const SPAposition& point) {
    return [=](sweep_options& o) { o.set_sweep_portion(SWEEP_TO_POINT, point * place()); };
  };
  run({{"bend",
        {circle(1)},
        with(&sweep_options::set_miter, bend_miter),
        {kPi * (20 - 1.01 * (2 - kPi / 2)), "2p 2c 1t"},
        elbow},
       {"leaning end", {leaning}, kPlain, {40, "6p"}, rise()},
       {"end cut off", {leaning}, with(&sweep_options::set_cut_end_off, true), {36, "6p"}, rise()},
       {"portion", {circle(1)}, portion({4, 0, 10}), {14 * kPi, "2p 2c"}, elbow},
       {"portion to no point", {circle(1)}, portion({NAN, 0, 10}), API_BAD_ARGUMENT, elbow}},
      alongPath);
}

TEST_P(Sweep, MitresALineToAnArcExactly) {
  // Up, then off sideways round (0, 0, 4) at radius 6. The bar is 2 thick, so its volume is twice its side's area.
  const auto under = [](double r, double from, double to) {
    // The antiderivative of sqrt(r * r - x * x), so that under gives the area below a circle of
    // radius r between two values of x.
    const auto integral = [r](double x) { return (x * std::sqrt(r * r - x * x) + r * r * std::asin(x / r)) / 2; };
    return integral(to) - integral(from);
  };
  // Below z = 4 the upright is 2 wide and 4 high, which makes 8. Above it, the side fills the
  // outer circle of radius 7 from x = -1 to 7, less what lies under the inner circle of radius 5
  // from x = 1 to 5.
  const double side = 8 + under(7, -1, 7) - under(5, 1, 5);
  run({{"bar", {rectangle(2, 2)}, kPlain, {2 * side, "8p 2c"}, rise() + arc({0, 0, 4}, kY, kZ * 6, kPi / 2)}},
      alongPath);
}

TEST_P(Sweep, RailsKeepAProfileUprightAlongAHelix) {
  // Three turns about an axis parallel to y through (5, 0, 0), with 48 spans to a turn.
  const auto helix = [](double pitch) {
    return splineThrough([=](double t) { return SPAposition(5 - 5 * cos(t), pitch * t / (2 * kPi), 5 * sin(t)); },
                         6 * kPi, 144);
  };
  // Kept upright, the profile stays in a plane through the helix axis, so the pitch does not enter
  // the volume: 2 * 5 * 6 pi = 60 pi. The thread is 1 high at a pitch of 2 and clears itself; the
  // circle is 2 high at a pitch of 1.5 and does not.
  run({{"thread", {rectangle(2, 1)}, kPlain, {60 * kPi, "2p 4s"}, helix(2)},
       {"coils overlap", {circle(1)}, kPlain, SWEEP_SELF_INTERSECTS, helix(1.5)}},
      [](BODY* body, BODY* path, sweep_options& options) {
        std::vector<law_ptr> rails;
        check_outcome(api_make_rails(path, rails, make_law<vector_law>(kY * place())));
        options.set_rail_laws(rails);
        const outcome result = api_sweep_with_options(body, path, options);
        if (result.ok()) {
          // The profile's corner (1, 0.5, 0) is back at the same angle after three turns and
          // lifted by 3 * 2 = 6. A profile that had tilted on the way would have no vertex there.
          const SPAposition corner = SPAposition(1, 6.5, 0) * place();
          const auto atCorner = [&](const VERTEX* vertex) { return same_point(vertex->position(), corner, 1e-4); };
          EXPECT_EQ(std::ranges::count_if(entities_of<VERTEX>(body), atCorner), 1);
        }
        return result;
      });
}

TEST_P(Sweep, WallsFaceOutwardHoweverTheWireRuns) {
  for (const Setting& setting : {kSheet, kSheet & slope(0.1)}) {
    for (double way : {1, -1}) {
      const Body body = placed({arc({}, kZ * way, kX * 2, 2 * kPi)});
      sweep_options options;
      setting(options);
      ASSERT_TRUE(succeeded(api_sweep_with_options(body.get(), kZ * place(), options)));
      const FACE* wall = entities_of<FACE>(body.get()).front();
      const SPAvector normal = wall->geometry()->equation().point_normal(SPAposition(0, 2, 0) * place());
      // The surface's normal is the face's own only when the sense is FORWARD, so it is flipped
      // otherwise. At (0, 2, 0) outward is along y; the slope of 0.1 tilts the normal a little, to
      // a cosine of about 0.995, hence the limit of 0.9.
      EXPECT_GT(normal % (kY * place()) * (wall->sense() == FORWARD ? 1 : -1), 0.9);
    }
  }
}

TEST_P(Sweep, AFaceOfAMovedBodyLivesOnAsTheFirstCap) {
  // Built unplaced and moved only after it is covered, unlike the bodies from placed, whose curves
  // are transformed before the body exists.
  const Body body = wireBody({polygon({{0, 0, 0}, {3, 0, 0}, {0, 4, 0}})});
  ENTITY_LIST faces;
  ASSERT_TRUE(succeeded(api_cover_wires(body.get(), faces)));
  ASSERT_TRUE(succeeded(api_transform_entity(body.get(), place())));
  FACE* face = faces.array<FACE>().front();

  // The sideways part of the vector shears the prism without adding volume: the triangle's area 6
  // times the height 5 gives 30.
  ASSERT_TRUE(succeeded(api_sweep_with_options(face, SPAvector(1, 0, 5) * place(), sweep_options())));
  EXPECT_TRUE(isValid(body.get()));
  EXPECT_NEAR(volumeOf(body.get()), 30, 1e-9);
  EXPECT_EQ(std::ranges::count(entities_of<FACE>(body.get()), face), 1);
  // Compared with -kZ and not its placed image, as the surface is still in the body's own
  // coordinates. The cap has to face away from the sweep, which goes towards positive z.
  EXPECT_TRUE(same_vector(face->geometry()->equation().eval_normal({}) * (face->sense() == FORWARD ? 1 : -1), -kZ));
}

}  // namespace
