/*
 * Finds where edges meet each other, themselves, or a face. Curve against curve is left to the
 * contact search, after straight lines have been cut to a finite length when the edges' own bounds
 * are to be ignored. Curve against surface is solved here: Height gives the signed distance of the
 * curve from the surface, and its zeros, filtered by a region, are the hits. For a face, those
 * hits are then tested against its boundary.
 */
#include "kernel/intersect.h"

#include <algorithm>

#include "geometry/contacts.h"
#include "geometry/search.h"
#include "geometry/spline_definition.h"
#include "kernel/containment.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "topology/edge_stretches.h"

using namespace kernel;

namespace {

// Reports problems by throwing, so it has to be called within apiCall.
bounded_curve worldStretchOf(const EDGE* edge) {
  requireAlive(edge);
  const std::optional<bounded_curve> stretch = get_bounded_curve(edge);
  require(stretch.has_value(), GEOMETRY_DEGENERATE, "the edge has no curve");
  return *stretch;
}

// All of a curve that is not straight.
bounded_curve wholeOf(const bounded_curve& stretch) {
  const curve& path = stretch.get_curve();
  const double start = stretch.start_param();
  // An ellipse gets one full turn counted from the stretch's own start, so that parameters on the
  // stretch keep their values.
  return {path, is_ellipse(path) ? SPAinterval(start, start + SPA_2PI) : path.natural_range()};
}

// As much of the stretch's whole curve as can meet that of the other.
bounded_curve extendedTo(const bounded_curve& stretch, const bounded_curve& other) {
  if (!is_straight(stretch.get_curve())) return wholeOf(stretch);
  straight line = static_cast<const straight&>(stretch.get_curve());
  line.unlimit();
  // An endless line cannot be searched, so it is cut to the part near the other curve's box, with
  // a margin of 1.
  if (!is_straight(other.get_curve())) return {line, line.param_range(enlarge_box(wholeOf(other).bound(), 1))};

  const auto& second = static_cast<const straight&>(other.get_curve());
  // Parallel lines have no single nearest place, and the formula below would divide by zero.
  if (biparallel(line.direction, second.direction)) return stretch;
  const SPAvector normal = line.direction * second.direction;
  // The distance along the first line to its closest approach to the second. For the x axis and a
  // line through (3, -2, 0) along y, the normal is z and the result is 3. The search then covers 2
  // to 4, divided by param_scale because the range is in parameters and not in lengths.
  const double nearest = ((second.root_point - line.root_point) * second.direction) % normal / normal.len_sq();
  return {line, {(nearest - 1) / line.param_scale, (nearest + 1) / line.param_scale}};
}

// How a curve stands to a surface.
class Height {
 public:
  Height(const curve& path, const surface& target) : path_(path), target_(target) {}

  // Signed distance from the surface: positive on the side to which the normal points, zero on the
  // surface.
  double at(double param) const {
    const SPAposition point = path_.eval_position(param);
    const surface_foot foot = target_.point_perp(point);
    return (point - foot.position) % foot.normal;
  }

  // The derivative of at(). The foot moves within the surface, square to the normal, so only the
  // curve's own movement along the normal counts.
  double slopeAt(double param) const {
    const curve_point point = path_.eval(param);
    return point.first % target_.point_normal(point.position);
  }

  // Rising parameters between which the height only rises or only falls.
  std::vector<double> turningParams(const SPAinterval& range) const {
    // Over a curved surface the height also turns where the curve does not bend.
    constexpr int kLeastSamples = 256;
    std::vector<double> samples = path_.sample_params(range);
    // Adds samples so that no turn is missed between two of them. The division is in whole
    // numbers: 9 samples give a factor of 1 + 28 = 29, and more than 256 samples give 1.
    if (!is_plane(target_)) samples = subdivide(samples, 1 + kLeastSamples / static_cast<int>(samples.size()));
    const auto slope = [&](double t) { return slopeAt(t); };
    std::vector<double> params{samples.front()};
    for (size_t i = 1; i < samples.size(); ++i) {
      const SPAinterval piece = insideOf(samples[i - 1], samples[i]);
      const double before = slope(piece.start_pt());
      const double after = slope(piece.end_pt());
      // Slopes are taken just inside the span, as a sample may be a corner. Opposite signs mean
      // that the height turns in between, and that place is put in before the sample, which keeps
      // the list rising.
      if (before * after < 0) params.push_back(findRoot(slope, piece.start_pt(), before, piece.end_pt(), after));
      params.push_back(samples[i]);
    }
    return params;
  }

  // Between neighbouring parameters the height is taken to run one way, so a change of sign there
  // means exactly one crossing. A curve that touches the surface without crossing shows up as a
  // height within tolerance at a turning parameter.
  std::vector<double> zerosIn(const SPAinterval& range) const {
    const std::vector<double> params = turningParams(range);
    std::vector<double> heights;
    for (const double param : params) heights.push_back(at(param));
    const auto touches = [&](size_t i) { return i < heights.size() && std::abs(heights[i]) <= SPAresabs; };
    // Two neighbouring touches that are far apart along the curve mean that it runs within the
    // surface, where no single point can be named.
    const auto liesAlong = [&](size_t i) {
      return touches(i) && touches(i + 1) && path_.length(params[i], params[i + 1]) > std::sqrt(SPAresabs);
    };

    std::vector<double> zeros;
    for (size_t i = 0; i < params.size(); ++i) {
      if (touches(i)) {
        // Of a run of touching parameters only the first is reported. Heights 2, 0, 0, -1 with the
        // zeros close together give one hit, and the step from 0 to -1 adds no second one.
        if (!(i > 0 && touches(i - 1)) && !liesAlong(i)) zeros.push_back(params[i]);
      } else if (i > 0 && !touches(i - 1) && heights[i - 1] * heights[i] < 0) {
        zeros.push_back(
            findRoot([&](double t) { return at(t); }, params[i - 1], heights[i - 1], params[i], heights[i]));
      }
    }
    return zeros;
  }

 private:
  const curve& path_;
  const surface& target_;
};

}  // namespace

outcome api_intersect_curves(const EDGE* first, const EDGE* second, bool bounded, std::vector<curve_curve_int>& found) {
  found.clear();
  return apiCall([&] {
    const bounded_curve a = worldStretchOf(first);
    const bounded_curve b = worldStretchOf(second);
    if (bounded) {
      found = contactsOf(a, b, SPAresabs);
    } else if (!same_curve(a.get_curve(), b.get_curve())) {
      found = contactsOf(extendedTo(a, b), extendedTo(b, a), SPAresabs);
    }
  });
}

outcome api_ed_self_inters(const EDGE* edge, std::vector<curve_curve_int>& found) {
  found.clear();
  return apiCall([&] { found = selfContactsOf(worldStretchOf(edge), SPAresabs); });
}

std::vector<curve_surf_int> int_cur_sur(const curve& path, const surface& target, const SPAbox& region) {
  require(region.finite(), API_BAD_ARGUMENT, "the region is not finite");
  // The box bounds the search on an endless curve. It is wider than the region, so hits outside
  // the region are dropped below.
  const SPAinterval range = path.param_range(enlarge_box(region, region.diagonal()));
  if (range.empty()) return {};
  std::vector<curve_surf_int> found;
  for (const double param : Height(path, target).zerosIn(range)) {
    const SPAposition point = path.eval_position(param);
    // On a closed curve the start and end of the range are the same point. Parameters rise, so a
    // repeat can be recognised by comparing with the first hit.
    const bool repeats = !found.empty() && same_point(point, found.front().int_point);
    if (!repeats && region.contains(point) && target.test_point(point, toleranceAt(point, 2 * SPAresabs)))
      found.push_back({point, param, target.param(point)});
  }
  return found;
}

outcome api_edfa_int(const EDGE* edge, FACE* face, std::vector<SPAposition>& points) {
  points.clear();
  return apiCall([&] {
    const bounded_curve stretch = worldStretchOf(edge);
    requireAlive(face);
    require(face->geometry() != nullptr, GEOMETRY_DEGENERATE, "the face has no surface");
    // The edge's stretch is in world space, so the surface and the box are brought there too. The
    // transform is applied to a copy, as the face's own equation must not change.
    const std::unique_ptr<surface> carrier = face->geometry()->equation().copy();
    *carrier *= get_owner_transf(face);
    const SPAbox box = get_face_box(face) * get_owner_transf(face);
    for (const curve_surf_int& hit : int_cur_sur(stretch.get_curve(), *carrier, enlarge_box(box, SPAresfit))) {
      point_face_containment containment = point_outside_face;
      check_outcome(api_point_in_face(hit.int_point, face, containment));
      // Hits on the face's border count as well as those inside.
      if (containment != point_outside_face) points.push_back(hit.int_point);
    }
  });
}
