/*
 * Gives a path a moving frame, finds where a profile stands on it and rounds its corners. Within a
 * leg the frame follows a rail, turns_ lines it up with the leg before, and on a closed path
 * closingTwist_ spreads the last mismatch over the whole length. The constructor works these out
 * in that order, since each step reads frames built from the ones before. stationOf and between
 * then turn a profile's place into stretches of legs, and withBends returns a new chain with arcs
 * at the corners.
 */
#include "sweep/path.h"

#include <algorithm>

#include <Geom_Circle.hxx>
#include <gp_Ax2.hxx>

#include "runtime/errors.h"

namespace kernel::sweep {
namespace {

CurveFunction leastTurningRail(const Segment& segment) {
  const int steps = segment.isStraight() ? 1 : 4 * segment.steps();
  std::vector<Heading> headings = {segment.heading(0)};
  // The axes pick some direction square to the tangent; which one does not matter, as turns_ later
  // fits the leg to the one before.
  std::vector<gp_XYZ> rails = {gp_Ax2(gp::Origin(), headings[0].tangent).XDirection().XYZ()};
  for (int i = 1; i <= steps; ++i) {
    headings.push_back(segment.heading(double(i) / steps));
    rails.push_back(transported(rails.back(), headings[i - 1], headings[i]));
  }
  return [=](double t) {
    // Goes on from the last stored step: with 8 steps, 0.3 starts from the rail at 0.25. At t = 1
    // the index is the last entry.
    const auto step = size_t(std::clamp(t * steps, 0.0, double(steps)));
    return transported(rails[step], headings[step], segment.heading(t));
  };
}

// Within this a place on a leg is its end.
constexpr double kEndSnap = 1e-7;

// Lets stations be compared exactly with the ends of a leg.
double snapped(double t) { return t < kEndSnap ? 0 : t > 1 - kEndSnap ? 1 : t; }

// How far a profile reaches from the path towards `inward`, which is given in the path's frame.
double reachOf(const Profile& profile, const Frame& frame, const gp_XYZ& inward) {
  // Starting at 0 leaves a profile wholly outside the bend with the margin alone. A reach of 5 and
  // a size of 10 give 5.1.
  double reach = 0, size = 0;
  for (const Region& region : profile) {
    for (const gp_XYZ& point : region.loops.front().polygon()) {
      reach = std::max(reach, frame.toLocal(point).Dot(inward));
      size = std::max(size, distance(point, frame.origin));
    }
  }
  // The margin keeps the inside of the bend from shrinking to a point.
  return reach + size / 100;
}

}  // namespace

Path::Path(Chain chain, std::vector<CurveFunction> rails) : chain_(std::move(chain)), rails_(std::move(rails)) {
  starts_ = {0};
  for (const Segment& segment : chain_.segments) {
    require(segment.length() > contactTolerance(), SWEEP_BAD_PATH, "a part of the path has no length");
    starts_.push_back(starts_.back() + segment.length());
    if (rails_.size() < chain_.segments.size()) rails_.push_back(leastTurningRail(segment));
  }
  turns_.resize(chain_.segments.size());
  // Must go in rising order: the frame at the end of the leg before already includes that leg's
  // turn, while the turn being found is still 0.
  for (size_t i = 1; i < turns_.size(); ++i) turns_[i] = mismatchBefore(i);
  // A frame that comes back 0.2 ahead gives a twist of -0.2, of which frameAt adds -0.1 at half
  // the length.
  if (chain_.closed) closingTwist_ = -mismatchBefore(0);
  if (std::abs(closingTwist_) < 1e-11) closingTwist_ = 0;
}

Frame Path::frameAt(const Station& at) const {
  const auto [origin, z] = leg(at.leg).heading(at.t);
  const gp_XYZ rail = direction(across(rails_[at.leg](at.t), z));
  require(rail.SquareModulus() > 0, SWEEP_BAD_PATH, "the rail runs along the path");
  const double closing = closingTwist_ == 0 ? 0 : closingTwist_ * lengthTo(at) / length();
  const gp_XYZ x = turned(rail, z, turns_[at.leg] + closing);
  return {origin, x, z.Crossed(x), z};
}

double Path::mismatchBefore(size_t leg) const {
  const Frame arriving = frameAt(leg == 0 ? end() : Station{leg - 1, 1}), leaving = frameAt({leg, 0});
  // Between opposite tangents there is no single least turn to carry the frame over by.
  require(arriving.z.Dot(leaving.z) > -1 + 1e-8, SWEEP_BAD_PATH, "the path doubles back");
  const gp_XYZ wanted = carried(arriving.x, arriving.z, leaving.z);
  return std::atan2(wanted.Dot(leaving.y), wanted.Dot(leaving.x));
}

bool Path::hasCornerBefore(size_t index) const {
  if (index == 0 && !chain_.closed) return false;
  return angleBetween(leg(index == 0 ? end().leg : index - 1).tangent(1), leg(index).tangent(0)) > 1e-8;
}

Station Path::nearestTo(const gp_XYZ& point) const {
  std::vector<Station> nearest;
  for (const Segment& segment : chain_.segments) {
    const auto away = [&](double t) { return distance(segment.point(t), point); };
    nearest.push_back({nearest.size(), snapped(minimizeBySteps(away, segment.steps()))});
  }
  return std::ranges::min(nearest, {}, [&](const Station& at) { return distance(leg(at.leg).point(at.t), point); });
}

std::vector<Station> Path::crossingsOf(const Plane& plane) const {
  std::vector<Station> crossings;
  for (size_t index = 0; index < chain_.segments.size(); ++index) {
    const auto height = [&](double t) { return plane.normal.Dot(leg(index).point(t) - plane.root); };
    const auto add = [&](double t) {
      // Where the path grazes the plane or runs in it, there is no definite crossing to record.
      if (std::abs(leg(index).tangent(t).Dot(plane.normal)) > 1e-6) crossings.push_back({index, snapped(t)});
    };
    const double steps = leg(index).steps();
    for (int i = 0; i <= steps; ++i) {
      const double t = i / steps, next = (i + 1) / steps;
      if (std::abs(height(t)) <= contactTolerance()) {
        add(t);
      } else if (i < steps && std::abs(height(next)) > contactTolerance() && height(t) * height(next) < 0) {
        add(bisect([&](double s) { return height(s) * height(t) > 0; }, t, next));
      }
    }
  }
  return crossings;
}

Station Path::stationOf(const Region& region) const {
  const Chain& outline = region.loops.front();
  const gp_XYZ centre = outline.centre();
  std::vector<Station> candidates = region.plane ? crossingsOf(*region.plane) : std::vector<Station>();
  const auto isEnd = [&](const Station& at) { return at == Station() || at == end(); };
  if (std::ranges::none_of(candidates, isEnd)) {
    // A profile that touches an end of the path belongs there, even if the path crosses its plane
    // elsewhere.
    for (const Station& at : {Station(), end()}) {
      if (outline.distanceTo(leg(at.leg).point(at.t)) <= contactTolerance()) return at;
    }
    if (candidates.empty()) return nearestTo(centre);
    if (!chain_.closed && !isStraight(chain_.polygon())) {
      // A winding path may cross the plane far from a profile that stands just off its end.
      const Station nearest = nearestTo(centre);
      if (isEnd(nearest)) candidates.push_back(nearest);
    }
  }
  // Of the two legs at a corner, the profile belongs to the one that it stands squarest to.
  return std::ranges::min(candidates, {}, [&](const Station& at) {
    const auto [point, tangent] = leg(at.leg).heading(at.t);
    // The bonus of up to 10 contact tolerances settles near ties: at equal distances a squareness
    // of 1 beats 0.5. The plane is set here, as there are no candidates without crossings.
    return distance(point, centre) - 10 * contactTolerance() * std::abs(tangent.Dot(region.plane->normal));
  });
}

std::vector<Stretch> Path::between(const Station& from, const Station& to) const {
  // A closed path may run on past its start: with 4 legs, leg 3 to leg 1 counts 3, 4, 5, which are
  // legs 3, 0 and 1. Equal stations give a full lap.
  const size_t legs = chain_.segments.size(), last = to.leg + (chain_.closed && to <= from ? legs : 0);
  std::vector<Stretch> stretches;
  for (size_t i = from.leg; i <= last; ++i) {
    const Stretch stretch{i % legs, i == from.leg ? from.t : 0, i == last ? to.t : 1};
    if (stretch.to - stretch.from > kEndSnap) stretches.push_back(stretch);
  }
  require(!stretches.empty(), SWEEP_BAD_PATH, "nothing is left of the path");
  return stretches;
}

Chain withBends(const Path& path, const Profile& profile, const Station& at) {
  const size_t legs = path.chain().segments.size();
  std::vector<std::optional<Segment>> bends(legs);
  std::vector<double> setbacks(legs);
  for (size_t i = 0; i < legs; ++i) {
    if (!path.hasCornerBefore(i)) continue;
    const Station before{(i + legs - 1) % legs, 1};
    require(path.leg(i).isStraight() && path.leg(before.leg).isStraight(), API_UNSUPPORTED,
            "only a corner between straight legs can be bent");
    const Frame frame = path.frameAt(before);
    const gp_XYZ leaving = path.leg(i).tangent(0), inward = direction(across(leaving, frame.z));
    // The inward direction is taken in the corner's frame but measured where the profile stands,
    // because the profile keeps its place in the frame as it moves.
    const double radius = reachOf(profile, path.frameAt(at), frame.toLocal(frame.origin + inward));
    const double angle = angleBetween(frame.z, leaving);
    // The distance from the corner at which the arc touches both legs: a radius of 2 at a right
    // angle gives 2.
    setbacks[i] = radius * std::tan(angle / 2);
    // The x axis points from the centre to the end of the arriving leg, so the arc runs from 0 to
    // the angle.
    const gp_Ax2 axes(frame.origin - frame.z * setbacks[i] + inward * radius, frame.z.Crossed(inward),
                      inward.Reversed());
    bends[i] = Segment(new Geom_Circle(axes, radius), 0, angle);
  }

  Chain bent{{}, path.chain().closed};
  for (size_t i = 0; i < legs; ++i) {
    // A leg of length 10 with setbacks 2 and 3 keeps 0.2 to 0.7. On an open path the setback
    // before the first leg is 0, so both outer ends stay put.
    const double from = setbacks[i] / path.leg(i).length(), to = 1 - setbacks[(i + 1) % legs] / path.leg(i).length();
    require(from < to, SWEEP_SELF_INTERSECTS, "a leg is too short for its bends");
    bent.segments.push_back(path.leg(i).part(from, to));
    if (const std::optional<Segment>& bend = bends[(i + 1) % legs]) bent.segments.push_back(*bend);
  }
  return bent;
}

}  // namespace kernel::sweep
