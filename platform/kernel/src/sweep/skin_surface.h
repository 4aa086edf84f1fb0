#pragma once

#include <optional>
#include <vector>

#include "sweep/guide.h"
#include "sweep/skins.h"

namespace kernel::sweep {

// What all the faces of a skin share.
struct Skeleton {
  SkinPlan plan;
  bool ring = false;
  std::vector<gp_XYZ> ahead;    // the way that the skin runs at each section
  std::vector<double> levels;   // the v of each section, a length; for a ring also that of the first again
  std::vector<Frame> frames;    // of the path at each section
  std::vector<Track> tracks;    // where faces meet
  std::vector<Track> contacts;  // where the guides meet the sections
  std::vector<Detour> detours;  // of each guide
  bool spreadGuides = false;
};

// The surface of a skin between two neighbouring tracks.
class Strip {
 public:
  Strip(const Skeleton& skeleton, size_t index);

  // Along a path the point is given in the path's frame.
  SurfaceFunction surface() const;
  Breaks uBreaks() const;

 private:
  struct Passing {
    double u;
    size_t guide;
  };

  void placeGuides();
  double coordinate(size_t section, double u) const;
  CubicSpline rail(double u) const;
  gp_XYZ slope(size_t section, double u, const TakeOff& takeOff) const;
  gp_XYZ outward(size_t section, double u, const gp_XYZ& normal) const;
  gp_XYZ detourOnTrack(size_t track, double v) const;
  CubicSpline detours(double v) const;

  const Skeleton* skeleton_;
  size_t index_;
  Track from_;
  Track to_;
  bool loop_;                       // it goes all the way round without a corner
  std::vector<Passing> guides_;     // inside the strip, by u
  std::vector<CubicSpline> paces_;  // for each section, to meet those guides at one u
  std::map<size_t, gp_XYZ> normals_;
};

}  // namespace kernel::sweep
