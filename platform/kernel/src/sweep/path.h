#pragma once

#include <compare>
#include <vector>

#include "sweep/chain.h"
#include "sweep/profile.h"

namespace kernel::sweep {

// Right-handed, with z along the path.
struct Frame {
  gp_XYZ origin, x, y, z;

  gp_XYZ toLocal(const gp_XYZ& point) const {
    const gp_XYZ offset = point - origin;
    return {offset.Dot(x), offset.Dot(y), offset.Dot(z)};
  }
  gp_XYZ toWorld(const gp_XYZ& local) const { return origin + x * local.X() + y * local.Y() + z * local.Z(); }
};

struct Station {
  size_t leg = 0;
  double t = 0;

  auto operator<=>(const Station&) const = default;  // NOLINT(modernize-use-nullptr)
};

// A part of one leg.
struct Stretch {
  size_t leg;
  double from;
  double to;

  Station at(double fraction) const { return {leg, std::lerp(from, to, fraction)}; }
};

// A chain with a frame that moves along it. The frame turns least at corners, and on a closed path comes back to where
// it began.
class Path {
 public:
  // There is a rail for each segment, or none. The frame's x axis keeps a fixed angle to it.
  explicit Path(Chain chain, std::vector<CurveFunction> rails = {});

  const Chain& chain() const { return chain_; }
  const Segment& leg(size_t index) const { return chain_.segments[index]; }
  Station end() const { return {chain_.segments.size() - 1, 1}; }
  double length() const { return starts_.back(); }
  double lengthTo(const Station& at) const { return starts_[at.leg] + leg(at.leg).lengthTo(at.t); }

  Frame frameAt(const Station& at) const;
  bool hasCornerBefore(size_t leg) const;

  Station nearestTo(const gp_XYZ& point) const;
  // Where the path touches a region or passes through its plane.
  Station stationOf(const Region& region) const;

  // On a closed path the way leads past the start if `to` does not lie after `from`.
  std::vector<Stretch> between(const Station& from, const Station& to) const;

 private:
  // The angle about the leg that brings its frame in line with that at the end of the leg before.
  double mismatchBefore(size_t leg) const;
  std::vector<Station> crossingsOf(const Plane& plane) const;

  Chain chain_;
  std::vector<CurveFunction> rails_;
  std::vector<double> starts_;
  std::vector<double> turns_;
  double closingTwist_ = 0;
};

// The chain with each corner between straight legs rounded just widely enough for a profile at `at` to pass.
Chain withBends(const Path& path, const Profile& profile, const Station& at);

}  // namespace kernel::sweep
