/*
 * Sweeps a profile along a path with scale and twist by lofting through scaled copies of it.
 * layOutPath walks the path's edges, builds a guide curve beside each and records stations, each
 * with a position, a frame and a scale. placeSections puts a copy of the profile at each station,
 * and the kernel skins them along the guide wire. Scale and twist grow with the length covered, so
 * the edges have to be listed in path order, and the profile has to stand at the path's start
 * already.
 */
#include "operations/scaled_sweep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/curve_entities.h"
#include "geometry/entity_edits.h"
#include "geometry/measures.h"
#include "kernel/query.h"
#include "kernel/skin.h"
#include "kernel/wires.h"
#include "mv/db/spline.h"
#include "mv/ge/curve.h"
#include "operations/sweep_alignment.h"
#include "runtime/catch_status.h"

namespace {

constexpr double kLeastTwist = 1e-10;
constexpr double kSagPerRadius = 0.005;
// A smooth skin would swing out along a straight edge between others that had sections at its ends only.
constexpr int kSectionsPerStraightLeg = 8;

// Where a section stands.
struct Station {
  MvGePoint3d position;
  AlignFrame frame;
  double scale = 1;
};

law_ptr rampLaw(const EDGE* edge, const EdgeRamp& ramp) {
  const double slope = (ramp.end - ramp.start) / edge->param_range().length();
  return make_law<plus_law>(make_law<constant_law>(ramp.start - slope * edge->start_param()),
                            make_law<times_law>(make_law<identity_law>(), make_law<constant_law>(slope)));
}

int sampleCountOf(EDGE* edge) {
  MvDbEntityPtr entity;
  if (edgeToDbCurve(edge, entity) != Mvad::eOk) return 1;
  const MvDbCurvePtr curve = MvDbCurve::cast(entity);
  double from = 0, to = 0;
  if (!curve || curve->getStartParam(from) != Mvad::eOk || curve->getEndParam(to) != Mvad::eOk) return 1;
  MvGePoint3dArray points;
  // The allowed sag follows the smallest radius, 0.01 for a radius of 2, so the count depends on
  // the curve's shape and not its size. Only the number of points is used; samplePathParams spaces
  // the parameters itself.
  curve->getMvGeCurve()->getSamplePoints(from, to, kSagPerRadius * edge_min_radius_curv(edge), points);
  return static_cast<int>(points.size());
}

// Half the reach of the profile from the path's start, within limits.
double guideDistanceOf(BODY* profileBody, const SPAposition& start) {
  const SPAbox box = entityBox(profileBody);
  double reach = 0;
  // Two opposite corners are enough, since the other corners repeat their coordinates. A reach of
  // 3 gives 1.5, which is cut to 1.
  for (const SPAvector& toCorner : {box.low() - start, box.high() - start}) {
    for (int axis = 0; axis < 3; ++axis) reach = std::max(reach, std::abs(toCorner.component(axis)));
  }
  return std::clamp(reach / 2, 0.01, 1.0);
}

// The guide lies along the cross product of this vector and the path's tangent, which vanishes
// where the two are parallel. A helix climbs about its axis, so the axis serves there.
SPAvector referenceOf(const MvGeMatrix3d& placement, const MvDbEntity* path) {
  const auto helix = MvDbHelix::cast(path);
  return toKernel(helix ? helix->axisVector() : placement * MvGeVector3d::kYAxis);
}

double lengthTo(const EDGE* edge, double param) {
  // A reversed edge has the negated parameters of its curve. With edge parameters from 2 to 5, the
  // length up to 3 is measured on the curve from -3 to -2.
  return std::abs(edge->geometry()->equation().length(edge->sense() == FORWARD ? edge->start_param() : -param,
                                                      edge->sense() == FORWARD ? param : -edge->start_param()));
}

// Lays a guide beside the edges and finds the stations along them. Null when there is no guide.
Owned<BODY> layOutPath(const std::vector<EDGE*>& edges, const SPAvector& reference, double distance,
                       const MvDbSweepOptions& options, std::vector<Station>& stations) {
  double total = 0, covered = 0;
  for (const EDGE* edge : edges) total += edge->length();
  const auto scaleAt = [&](double length) { return std::lerp(1.0, options.scaleFactor(), length / total); };

  OwnedEntityList guides;
  for (EDGE* edge : edges) {
    // With edges of length 3 and 1 and a scale factor of 2, the first edge runs from scale 1 to
    // 1.75 and the second from 1.75 to 2. The guide's distance is scaled likewise, to keep pace
    // with the sections.
    const double next = covered + edge->length(), twistRate = options.twistAngle() / total;
    Owned<EDGE> guide;
    if (makeEdgeOrientationLaw(edge, reference, {distance * scaleAt(covered), distance * scaleAt(next)},
                               {twistRate * covered, twistRate * next}, guide) != Mvad::eOk) {
      return nullptr;
    }
    const bool twoSectionsDo = edges.size() == 1 && isZeroWithTol(options.twistAngle(), kLeastTwist);
    // A count of 0 lets samplePathParams choose by curvature. A lone straight edge without twist
    // gets 2 sections, its start and its end; two straight edges get 8 + 8 + 1 = 17.
    const int count = !is_linear_edge(edge) ? 0 : twoSectionsDo ? 1 : kSectionsPerStraightLeg;
    for (const double param : samplePathParams(edge, count, edge == edges.back())) {
      const MvGeVector3d tangent = toHost(edge->derivative_at(param)).normal();
      // Guide and edge are compared at the same parameter, which works because the guide is made
      // over the edge's range. Taking out the part along the tangent squares the frame; if nothing
      // remains, there is no frame to build.
      const MvGeVector3d toGuide = toHost(guide->position_at(param) - edge->position_at(param)).orthoProject(tangent);
      if (toGuide.isZeroLength(uniformGeTol(SPAresabs))) return nullptr;
      stations.push_back(
          {toHost(edge->position_at(param)), {toGuide.normal(), tangent}, scaleAt(covered + lengthTo(edge, param))});
    }
    guides.add(guide.release());
    covered = next;
  }
  Owned<BODY> wire;
  // Once the wire is made it holds the guide edges, so the list must let go of them. After a
  // failure the list still owns them.
  if (api_make_ewire(guides.array<EDGE>(), wire.out()).ok()) guides.release();
  return wire;
}

bool placeSections(BODY* profileBody, const std::vector<Station>& stations, OwnedEntityList& sections) {
  // There is always a first station, because the last edge adds its end.
  const Station& first = stations.front();
  for (const auto& [position, frame, scale] : stations) {
    Owned<BODY> section = copyBody(profileBody);
    // The copy is moved from the first frame to this one and only then scaled about the station;
    // the other order would shift it off the path. At the path's start the scale is 1 and the copy
    // stays in place.
    const MvGeMatrix3d placement =
        MvGeMatrix3d::scaling(scale, position) * frameToFrame(first.position, first.frame, position, frame);
    if (!section || !transformEntity(section.get(), placement)) return false;
    sections.add(section.release());
  }
  return true;
}

}  // namespace

Mvad::ErrorStatus sweepScaledAsLoft(BODY* profileBody, const MvGeMatrix3d& placement, BODY* pathBody,
                                    const MvDbEntity* path, const MvDbSweepOptions& options, bool solid,
                                    Owned<BODY>& result) {
  return catchStatus([&] {
    const std::vector<EDGE*> edges = entities_of<EDGE>(pathBody);
    if (edges.empty()) return Mvad::eInvalidInput;
    std::vector<Station> stations;
    const double distance = guideDistanceOf(profileBody, edges.front()->start_pos());
    const Owned<BODY> guide = layOutPath(edges, referenceOf(placement, path), distance, options, stations);
    if (!guide) return Mvad::eInvalidInput;

    skin_options skin;
    skin.set_solid(solid);
    skin.set_no_twist(false);
    skin.set_virtualGuides(true);
    skin.set_align(false);
    OwnedEntityList sections;
    const bool lofted = placeSections(profileBody, stations, sections) &&
                        api_skin_wires(sections.array<BODY>(), std::array{guide.get()}, result.out(), skin).ok();
    return lofted ? Mvad::eOk : Mvad::eModelingFailure;
  });
}

std::vector<double> samplePathParams(EDGE* edge, int count, bool appendEnd) {
  if (count == 0) count = sampleCountOf(edge);
  std::vector<double> params;
  // The end is left out, as the next edge's start supplies that section. A range of 0 to 10 with a
  // count of 4 gives 0, 2.5, 5 and 7.5, and 10 only with `appendEnd`.
  for (int i = 0; i < count; ++i) params.push_back(edge->param_range().interpolate(static_cast<double>(i) / count));
  if (appendEnd) params.push_back(edge->end_param());
  return params;
}

law_ptr makeTwistPathLaw(const EDGE* edge, const SPAvector& reference, const EdgeRamp& twist) {
  if (!edge) return nullptr;
  const curve_law_ptr path = make_curve_law(edge);
  law_ptr across = make_law<norm_law>(make_law<cross_law>(make_law<vector_law>(reference), make_law<dcurve_law>(path)));
  // With no twist at either end the plain sideways direction is enough.
  if (isZeroWithTol(twist.start, kLeastTwist) && isZeroWithTol(twist.end, kLeastTwist)) return across;
  return make_law<twist_path_law>(across, path, rampLaw(edge, twist));
}

Mvad::ErrorStatus makeEdgeOrientationLaw(const EDGE* edge, const SPAvector& reference, const EdgeRamp& distance,
                                         const EdgeRamp& twist, Owned<EDGE>& guide) {
  const law_ptr direction = makeTwistPathLaw(edge, reference, twist);
  // A null edge yields no direction, and it has to be caught here, before rampLaw reads the edge's
  // parameters.
  if (!direction) return Mvad::eInvalidInput;
  const law_ptr position =
      make_law<plus_law>(make_curve_law(edge), make_law<times_law>(direction, rampLaw(edge, distance)));
  return api_edge_law(position, edge->start_param(), edge->end_param(), guide.out()).ok() ? Mvad::eOk
                                                                                          : Mvad::eInvalidInput;
}
