/*
 * Sweeps a profile body along a path body, translating the host's sweep options into the kernel's.
 * setupPathSweepOptions builds them from makeSweepOptions and adds rails;
 * sweepAlongPathWithOptions then overrides some and runs the sweep. A scaled sweep without a draft
 * law is handed to sweepScaledAsLoft instead. Only that route is given newBody; the direct sweep
 * works on profileBody.
 */
#include "operations/path_sweep.h"

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "kernel/query.h"
#include "mv/db/spline.h"
#include "operations/path_extrusion.h"
#include "operations/scaled_sweep.h"
#include "runtime/api_block.h"
#include "runtime/messages.h"

namespace {

constexpr double kTol = 1e-10;

miter_type miterOf(MvDbSweepOptions::MiterOption option) {
  switch (option) {
    case MvDbSweepOptions::kOldMiter: return old_miter;
    case MvDbSweepOptions::kNewMiter: return new_miter;
    case MvDbSweepOptions::kCrimpMiter: return crimp_miter;
    case MvDbSweepOptions::kBendMiter: return bend_miter;
    default: return default_miter;
  }
}

// The end of the path that is farther from the profile.
MvGePoint3d referencePointOf(const MvGePoint3dArray& points) {
  // Needs at least one point. With three, the first two are compared by their distance from the
  // third: at 3 and 8 away, points[1] is returned, as it is on a tie.
  if (points.size() < 3) return points.back();
  return points[0].distanceTo(points[2]) > points[1].distanceTo(points[2]) ? points[0] : points[1];
}

// The rail starts out along the edge's curvature at its start and is carried on with the least
// rotation, over the edge's own parameter range.
law_ptr leastTurningRail(const EDGE* edge) {
  const SPAvector curvature = edge->geometry()->equation().point_curvature(edge->start_pos());
  return make_law<min_rotation_law>(make_curve_law(edge), make_law<vector_law>(normalise(curvature)),
                                    make_law<constant_law>(edge->start_param()),
                                    make_law<constant_law>(edge->end_param()));
}

// None after a kernel error. On a helix the profile keeps its attitude to the axis, as a thread does.
std::vector<law_ptr> railsOf(const MvDbCurve& path, BODY* pathBody) {
  std::vector<law_ptr> rails;
  if (isPolyline(&path)) return rails;
  apiBlock([&] {
    if (const auto helix = MvDbHelix::cast(&path))
      return api_make_rails(pathBody, rails, make_law<vector_law>(toKernel(helix->axisVector())));
    const std::vector<EDGE*> edges = entities_of<EDGE>(pathBody);
    // Only a closed spline that makes a single edge gets its own rail law; other paths that reach
    // this point take the rails the kernel makes by default.
    if (path.isClosed() && edges.size() == 1 && MvDbSpline::cast(&path))
      return api_make_rails(pathBody, rails, nullptr, {leastTurningRail(edges.front())});
    return api_make_rails(pathBody, rails);
  });
  return rails;
}

}  // namespace

Mvad::ErrorStatus sweepAlongPathWithOptions(BODY* profileBody, const MvGeMatrix3d& placement, BODY* pathBody,
                                            const MvDbCurve& path, const MvGePoint3dArray& meetingPoints,
                                            const MvDbSweepOptions& options, bool meets, bool solid,
                                            Owned<BODY>& newBody, const MvString* draftLaw) {
  sweep_options sweep = setupPathSweepOptions(options, meetingPoints, path, pathBody);
  // These two must follow the setup, as they override what it took from the options: the
  // self-intersection test is on whatever checkIntersections says, and the caller decides about
  // solid.
  sweep.set_self_int_test(true);
  sweep.set_solid(solid);
  // Reads the twist from the kernel options, where makeSweepOptions has put it only if it exceeds
  // the tolerance.
  if (options.align() == MvDbSweepOptions::kNoAlignment && sweep.get_twist_angle() != 0 && !meets)
    return Mvad::eInvalidInput;
  // Any draft law keeps the sweep out of the loft, even an empty one, which then runs with a null
  // law.
  if (!draftLaw && options.scaleFactor() != 1)
    return sweepScaledAsLoft(profileBody, placement, pathBody, &path, options, solid, newBody);

  law_ptr draft;
  // A law that does not parse leaves a failed outcome: the sweep is skipped, the error reported
  // and eModelingFailure returned.
  outcome result = draftLaw && !draftLaw->isEmpty() ? api_str_to_law(draftLaw->utf8(), draft) : outcome();
  sweep.set_draft_law(draft);
  if (result.ok()) result = api_sweep_with_options(profileBody, pathBody, sweep);
  reportErrorCode(result);
  return result.ok() ? Mvad::eOk : Mvad::eModelingFailure;
}

sweep_options setupPathSweepOptions(const MvDbSweepOptions& options, const MvGePoint3dArray& meetingPoints,
                                    const MvDbCurve& path, BODY* pathBody) {
  sweep_options sweep;
  // Without meeting points there is no reference point, and draft, miter and twist stay at the
  // kernel's defaults.
  if (!meetingPoints.empty()) {
    // A closed path has no far end to stop at.
    const bool allowPortion =
        options.align() == MvDbSweepOptions::kNoAlignment && meetingPoints.size() >= 3 && !path.isClosed();
    sweep = makeSweepOptions(options, toKernel(referencePointOf(meetingPoints)), allowPortion);
  }
  // Set last, because the assignment above replaces the whole options object. Banking or scaling
  // leaves the rails out.
  if (!options.bank() && options.scaleFactor() == 1) sweep.set_rail_laws(railsOf(path, pathBody));
  return sweep;
}

sweep_options makeSweepOptions(const MvDbSweepOptions& options, const SPAposition& reference, bool allowPortion) {
  sweep_options sweep;
  sweep.set_self_int_test(options.checkIntersections());
  // A fresh options object supplies the defaults to compare with. If either distance differs, both
  // are set and the draft angle is ignored.
  if (options.startDraftDist() != sweep.get_start_draft_dist() ||
      options.endDraftDist() != sweep.get_end_draft_dist()) {
    sweep.set_start_draft_dist(options.startDraftDist());
    sweep.set_end_draft_dist(options.endDraftDist());
  } else if (exceedsTol(options.draftAngle(), kTol)) {
    // The angle changes sign on its way to the kernel: 0.1 becomes -0.1.
    sweep.set_draft_angle(-options.draftAngle());
  }
  sweep.set_miter(miterOf(options.miterOption()));

  const bool scaled = !isEqualWithTol(options.scaleFactor(), 1, kTol), twisted = exceedsTol(options.twistAngle(), kTol);
  sweep.set_cut_end_off(scaled);
  if (twisted) sweep.set_twist_angle(options.twistAngle());
  // A plain sweep runs the whole path; the reference point limits it only with a twist or a scale,
  // and only if the caller allows it.
  if ((twisted || scaled) && allowPortion) sweep.set_sweep_portion(SWEEP_TO_POINT, reference);
  sweep.set_solid(mvdbSweepOptionsIsSolid(options));
  return sweep;
}
