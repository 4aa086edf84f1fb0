/*
 * Sweeps a profile along a path, offsetting and twisting it on the way. sweptAlong finds where the
 * profile stands, leaves a single straight leg to extruded where it can, and puts bends in place
 * of corners if asked. sweptFrom makes one Motion for the whole sweep and faces each region before
 * wallOf turns its loops into patches, a Row for each stretch and a patch for each segment.
 * Patches are evaluated on demand and refer through a Row to the Motion, and that to the path and
 * options, so these must live until shapeOfTubes is done.
 */
#include <algorithm>

#include "runtime/errors.h"
#include "sweep/offset_loop.h"
#include "sweep/sweeps.h"
#include "sweep/walls.h"

namespace kernel::sweep {
namespace {

// Where the points of a profile go as it moves along a path, offset and twisted.
class Motion {
 public:
  Motion(const Path& path, const Station& station, const sweep_options& options)
      : path_(path),
        options_(options),
        station_(station),
        home_(path.frameAt(station)),
        homeLength_(path.lengthTo(station)) {
    Station from, to = path.end();
    if (const std::optional<SPAposition>& point = options.get_sweep_to_point()) {
      const Station target = path.nearestTo({point->x(), point->y(), point->z()});
      // Back to the same place on a closed path is all the way round.
      if (!path.chain().closed || distance(path.frameAt(target).origin, home_.origin) > contactTolerance()) {
        // Stations sort by leg and then by t, so the sweep runs forward along the path even when
        // the target lies before the profile.
        std::tie(from, to) = std::minmax(station, target);
      }
    }
    stretches_ = path.between(from, to);
    fromLength_ = path.lengthTo(from);
    span_ = path.lengthTo(to) - fromLength_;
    ring_ = path.chain().closed && from == Station() && to == path.end();
    // True when the profile is nearer the far end, where the start draft distance must then apply.
    // On a path of length 10 with the profile at 10, 10 > 0 holds, and offsetAt takes the start
    // distance at 10 and the end distance at 0.
    fromFarEnd_ = homeLength_ - fromLength_ > fromLength_ + span_ - homeLength_;
  }

  const Path& path() const { return path_; }
  const std::vector<Stretch>& stretches() const { return stretches_; }
  const Station& station() const { return station_; }
  const Frame& home() const { return home_; }
  bool isRing() const { return ring_; }
  bool isDrafted() const { return options_.get_draft_angle() != 0; }

  // A draft angle and draft distances count from the profile, whichever way the path runs; a draft law is given the
  // length along the path, negative before the profile.
  double offsetAt(const Station& at) const {
    const double length = path_.lengthTo(at), travelled = length - homeLength_;
    const double fromStart = (length - fromLength_) / span_;
    // With a tangent of 0.1, draft distances of 0 and 1, and the profile at the start of a span of
    // 10, the offset half way is 0.1 * 5 + 0.5 = 1.
    double offset = std::tan(options_.get_draft_angle()) * std::abs(travelled) +
                    std::lerp(options_.get_start_draft_dist(), options_.get_end_draft_dist(),
                              fromFarEnd_ ? 1 - fromStart : fromStart);
    if (const law_ptr& law = options_.get_draft_law()) offset += law->eval(travelled);
    requireUsable(offset);
    return offset;
  }

  double twistAt(const Station& at) const {
    // Zero at the profile and even along the span. A profile a quarter of the way along gets -1/4
    // of the angle at the start and 3/4 at the end.
    return options_.get_twist_angle() * (path_.lengthTo(at) - homeLength_) / span_;
  }

  // Whether the sweep ends here in a plane square to the path.
  bool isCutOffAt(const Station& at) const {
    // The end where the profile itself stands keeps the profile's own plane, and a ring has no
    // ends.
    return options_.get_cut_end_off() && !ring_ && std::abs(path_.lengthTo(at) - homeLength_) > contactTolerance();
  }

 private:
  const Path& path_;
  const sweep_options& options_;
  Station station_;
  Frame home_;
  double homeLength_;
  std::vector<Stretch> stretches_;
  double fromLength_ = 0;
  double span_ = 0;
  bool ring_ = false;
  bool fromFarEnd_ = false;
};

// What the points of a profile share at one place on a stretch. It depends on v alone, so a row
// can work it out once for many points.
struct Level {
  Frame frame;
  double offset;
  double twist;
};

// How the track of one point of the profile ends: run on along its leg, and nudged to meet the track of the next leg.
struct TrackEnd {
  double overrun = 0;
  gp_XYZ nudge;
};

// The patches of one loop along one stretch. They refer to it, and it to the motion.
class Row {
 public:
  Row(const Motion& motion, const Stretch& stretch, std::shared_ptr<const OffsetLoop> loop)
      : motion_(motion), stretch_(stretch), loop_(std::move(loop)) {
    // The stretch is captured by value, as the function lives on after the constructor's
    // arguments, but the motion by reference.
    level_ = memoized([&motion, stretch](double v) {
      const Station at = stretch.at(v);
      return Level{motion.path().frameAt(at), motion.offsetAt(at), motion.twistAt(at)};
    });
  }

  size_t size() const { return loop_->chain().segments.size(); }

  Patch patch(size_t segment) const {
    // The functions hold copies of the row, since the patch lives on after wallOf has dropped its
    // own. How a track ends depends on u alone, not on v.
    const auto start = memoized([row = *this, segment](double u) { return row.trackEnd(segment, u, 0); });
    const auto end = memoized([row = *this, segment](double u) { return row.trackEnd(segment, u, 1); });
    const auto point = [row = *this, segment, start, end](double u, double v) {
      const Level level = row.level_(v);
      const gp_XYZ local = row.localPoint(segment, u, level);
      const TrackEnd &first = start(u), &last = end(u);
      // The overrun shifts t along the leg while offset and twist stay those of v. With -0.1 at
      // the start and 0.3 at the end, the middle of the patch is shifted by 0.1.
      const double overrun = std::lerp(first.overrun, last.overrun, v);
      return (overrun == 0 ? level.frame.toWorld(local)
                           : row.track(row.stretch_.leg, local)(row.stretch_.at(v).t + overrun)) +
             lerp(first.nudge, last.nudge, v);
    };
    return {point, loop_->chain().segments[segment].breaks(),
            breaksWithin(motion_.path().leg(stretch_.leg).breaks(), stretch_.from, stretch_.to)};
  }

  // Fails where a point of the loop moves backward: the path bends too tightly, or a leg is too short for its mitres.
  // `ahead` is the direction of travel in the path's frame.
  void requireAdvancing(const Patch& patch, const gp_XYZ& ahead) const {
    constexpr int kTracks = 24;
    const int steps = std::max(4, motion_.path().leg(stretch_.leg).steps());
    for (int j = 0; j <= steps; ++j) {
      // Keeps the probes just inside the patch. With 4 steps they lie at 0.00001, 0.25, 0.5, 0.75
      // and 0.99999.
      const double v = std::clamp(double(j) / steps, 1e-5, 1 - 1e-5);
      const Level level = level_(v);
      const gp_XYZ forward = level.frame.toWorld(turned(ahead, {0, 0, 1}, level.twist)) - level.frame.origin;
      for (int i = 0; i <= kTracks; ++i) {
        const gp_XYZ velocity = derivative([&](double at) { return patch.point(double(i) / kTracks, at); }, v);
        // The small allowance, scaled to the length of the path, lets a point stand still, as one
        // on the axis of a bend does.
        require(velocity.Dot(forward) > -1e-6 * motion_.path().length(), SWEEP_SELF_INTERSECTS,
                "the path bends too tightly for the profile");
      }
    }
  }

 private:
  gp_XYZ localPoint(size_t segment, double u, const Level& level) const {
    // The loop is offset where the profile stands, and only then brought into the home frame and
    // twisted about the path.
    const gp_XYZ local = motion_.home().toLocal(loop_->point(segment, u, level.offset));
    return level.twist == 0 ? local : turned(local, {0, 0, 1}, level.twist);
  }

  CurveFunction track(size_t leg, const gp_XYZ& local) const {
    return [&path = motion_.path(), leg, local](double t) { return path.frameAt({leg, t}).toWorld(local); };
  }

  TrackEnd trackEnd(size_t segment, double u, double v) const {
    const Station at = stretch_.at(v);
    const Level level = level_(v);
    const bool atEnd = v == 1;
    const Stretch& outermost = atEnd ? motion_.stretches().back() : motion_.stretches().front();
    // The comparison can be exact because std::lerp gives back its ends unchanged. The outermost
    // ends of a ring meet each other, so they go on to be treated like an inner joint.
    if (at == outermost.at(v) && !motion_.isRing()) {
      if (!motion_.isCutOffAt(at)) return {};
      return {planeCrossing(track(at.leg, localPoint(segment, u, level)), level.frame.origin, level.frame.z, at.t) -
              at.t};
    }
    // The leg that leaves the joint. With 3 legs, the end of leg 2 gives 0, and the leg arriving
    // there is (0 + 3 - 1) % 3 = 2.
    const size_t legs = motion_.path().chain().segments.size(), after = (at.leg + (atEnd ? 1 : 0)) % legs;
    // A stretch that stops inside its leg has no corner there: an end at t = 0.6 differs from v =
    // 1.
    if (at.t != v || !motion_.path().hasCornerBefore(after)) return {};

    const gp_XYZ local = localPoint(segment, u, level);
    const CurveFunction arriving = track((after + legs - 1) % legs, local), leaving = track(after, local);
    const auto [last, first] = mitre(arriving, leaving, {1, 0});
    const gp_XYZ gap = leaving(first) - arriving(last);
    // The tracks may miss each other by a quarter of the point's distance from the path: a point
    // 20 away may leave a gap of 5.
    require(gap.Modulus() <= local.Modulus() / 4 + contactTolerance(), SWEEP_SELF_INTERSECTS,
            "the profile cannot turn a corner of the path");
    // Each side takes half of the gap, so the two patches meet in its middle. Both rows work out
    // the same mitre, one for its end and the other for its start.
    return atEnd ? TrackEnd{last - 1, gap / 2} : TrackEnd{first, gap / -2};
  }

  const Motion& motion_;
  Stretch stretch_;
  std::shared_ptr<const OffsetLoop> loop_;
  std::function<Level(double)> level_;
};

std::pair<double, double> offsetRange(const Motion& motion) {
  // The range starts from 0 so that it takes in the profile as drawn, even if the offset is the
  // same all along.
  double least = 0, most = 0;
  for (const Stretch& stretch : motion.stretches()) {
    for (int i = 0; i <= 16; ++i) {
      least = std::min(least, motion.offsetAt(stretch.at(i / 16.0)));
      most = std::max(most, motion.offsetAt(stretch.at(i / 16.0)));
    }
  }
  return {least, most};
}

// A stretch in two at a profile between the ends of a drafted sweep, where the draft turns back.
std::vector<Stretch> splitAtProfile(const Motion& motion, const Stretch& stretch) {
  const Station& home = motion.station();
  // Without this cut, offsets that fall towards the profile and rise again could pass a change
  // twice, which cutAt would miss as it compares only the ends of a stretch. A profile right at an
  // end needs no cut.
  if (!motion.isDrafted() || home.leg != stretch.leg || !(stretch.from < home.t && home.t < stretch.to))
    return {stretch};
  return {{stretch.leg, stretch.from, home.t}, {stretch.leg, home.t, stretch.to}};
}

// The stretches of a motion, cut there and wherever the offset passes one of `changes`.
std::vector<Stretch> cutAt(const Motion& motion, const std::vector<double>& changes) {
  std::vector<Stretch> parts;
  for (const Stretch& whole : motion.stretches()) {
    for (const Stretch& stretch : splitAtProfile(motion, whole)) {
      Breaks cuts = {stretch.from, stretch.to};
      for (double change : changes) {
        const auto below = [&](double t) { return motion.offsetAt({stretch.leg, t}) < change; };
        if (below(stretch.from) == below(stretch.to)) continue;
        cuts.push_back(bisect([&](double t) { return below(t) == below(stretch.from); }, stretch.from, stretch.to));
      }
      cuts = distinct(cuts, 1e-8);
      // Puts back the exact end, as a cut within 1e-8 of it may have been kept instead. trackEnd
      // compares stations exactly and would otherwise miss a corner or the end of the sweep.
      cuts.back() = stretch.to;
      for (size_t i = 1; i < cuts.size(); ++i) parts.push_back({stretch.leg, cuts[i - 1], cuts[i]});
    }
  }
  return parts;
}

// The normal about which a region is offset. A straight line takes the one nearest to the path's direction.
gp_XYZ draftNormal(const Region& region, const gp_XYZ& travel) {
  if (region.plane) return region.plane->normal;
  const Chain& chain = region.loops.front();
  require(isStraight(chain.polygon()), SWEEP_BAD_PROFILE, "only a planar profile can be drafted");
  // The part of the travel that is square to the line.
  return direction(across(travel, chain.segments.front().tangent(0)));
}

Wall wallOf(const Chain& loop, const Region& region, const Motion& motion) {
  const Frame& home = motion.home();
  const auto [least, most] = offsetRange(motion);
  const OffsetStages stages(loop, least < most ? draftNormal(region, home.z) : gp_XYZ(), least, most);
  // The normal of an open chain's plane may be square to the path, so only a closed planar region
  // is measured by its normal.
  const gp_XYZ ahead = region.isClosed() && region.plane ? region.plane->normal : home.z;

  Wall wall;
  for (const Stretch& stretch : cutAt(motion, stages.changes())) {
    // The middle of the stretch picks the stage, as its ends may lie right on a change.
    const Row row(motion, stretch, stages.at(motion.offsetAt(stretch.at(0.5))));
    wall.emplace_back();
    for (size_t segment = 0; segment < row.size(); ++segment) {
      wall.back().push_back(row.patch(segment));
      // Adding the origin before toLocal leaves just the components of the direction.
      row.requireAdvancing(wall.back().back(), home.toLocal(home.origin + ahead));
    }
  }
  return wall;
}

bool hasCorners(const Path& path) {
  // Leg 0 is asked too, for the corner where a closed path meets its start.
  for (size_t leg = 0; leg <= path.end().leg; ++leg) {
    if (path.hasCornerBefore(leg)) return true;
  }
  return false;
}

}  // namespace

Swept sweptFrom(Profile profile, const Path& path, const Station& station, const sweep_options& options) {
  const Motion motion(path, station, options);
  // Equal offsets at both ends are not enough: a profile half way round a drafted ring has them,
  // as the draft grows alike both ways. So the draft over the whole length must vanish too.
  require(!motion.isRing() || (std::abs(std::tan(options.get_draft_angle())) * path.length() <= contactTolerance() &&
                               std::abs(motion.offsetAt({}) - motion.offsetAt(path.end())) <= contactTolerance()),
          SWEEP_DOES_NOT_CLOSE, "a draft keeps a closed sweep from closing");
  TubeOptions building{.ring = motion.isRing(), .selfTest = options.get_self_int_test()};
  std::vector<Tube> tubes;
  bool split = false;
  for (Region& region : profile) {
    // Comes before the walls are made, as it may reverse the loops and the normal that wallOf
    // reads.
    region.face(motion.home().z);
    Tube& tube = tubes.emplace_back(Tube{{}, region.sweepsSolid(options.get_solid(), motion.isRing())});
    for (const Chain& loop : region.loops) {
      tube.walls.push_back(wallOf(loop, region, motion));
      // A wall has more rows than the motion has stretches only if cutAt has cut one.
      split |= tube.walls.back().size() > motion.stretches().size();
      building.inputGap = std::max(building.inputGap, loop.gap() + path.chain().gap());
    }
  }
  return {shapeOfTubes(tubes, building), split, motion.isRing()};
}

Swept sweptAlong(Profile profile, const Path& path, const sweep_options& options) {
  const Station station = path.stationOf(profile.front());
  if (path.end().leg == 0 && path.leg(0).isStraight() && !options.get_sweep_to_point()) {
    const gp_XYZ start = path.chain().start(), end = path.chain().end();
    if (station.t == 0) return extruded(std::move(profile), start, end - start, options);
    // Extruding from the far end turns the direction of travel round, which would change the sign
    // of the length given to a draft law and of the twist. So it is done only for a profile that
    // keeps its shape.
    if (station.t == 1 && keepsShape(options)) return extruded(std::move(profile), end, start - end, options);
  }
  if (options.get_miter() < crimp_miter || !hasCorners(path))
    return sweptFrom(std::move(profile), path, station, options);
  require(options.get_miter() == bend_miter, API_UNSUPPORTED, "corners cannot be crimped");

  // The profile keeps to its leg, even where a bend has taken that part of the leg away.
  const Path bent(withBends(path, profile, station));
  const Frame home = path.frameAt(station);
  // Bends add segments and shift the indices, so the leg is found again by the middle of the old
  // one.
  const size_t leg = bent.nearestTo(path.leg(station.leg).point(0.5)).leg;
  // The station is where the leg crosses the profile's old cross plane. It may lie outside 0 to 1
  // where a bend has shortened the leg.
  const double t = planeCrossing([&](double at) { return bent.leg(leg).point(at); }, home.origin, home.z, station.t);
  return sweptFrom(std::move(profile), bent, {leg, t}, options);
}

}  // namespace kernel::sweep
