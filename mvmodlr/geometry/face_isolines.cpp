/*
 * Makes isolines of a face as edges added to the caller's list, and finds the edges of a face and
 * the faces of an edge. getFaceIsolines sets the kernel's tolerance from faceTolerance, then sends
 * a torus band between two cross-section circles to bandFaceIsolines and any other face to the
 * kernel's general routine.
 */
#include "geometry/face_isolines.h"

#include <algorithm>
#include <unordered_set>

#include "geometry/comparisons.h"
#include "geometry/conversions.h"
#include "geometry/size_tolerance.h"
#include "kernel/face_curves.h"
#include "kernel/query.h"
#include "runtime/owned.h"
#include "runtime/resabs_scope.h"

namespace {

bool isCrossSection(const LOOP* loop, const torus& tube) {
  const COEDGE* coedge = loop->start();
  // A coedge that is its own successor is the whole loop. The circle must also make a full turn,
  // with its normal across the torus axis, so that it runs round the tube.
  if (!coedge || coedge->next() != coedge || !is_circular_edge(coedge->edge())) return false;
  return isEqualWithTol(coedge->edge()->param_range().length(), kTwoPi, 1e-10) &&
         perpendicular(equation_of<ellipse>(coedge->edge())->normal, tube.normal);
}

bool passesQuarterTurns(const EDGE* edge) {
  const MvGeInterval range = intervalFromAcis(edge->curve_range());
  double straightOn = 0;
  double across = SPA_PI / 2;
  // The range must hold a multiple of pi and also an odd multiple of pi / 2. From 3.0 to 4.8
  // passes with 3.142 and 4.712; from 0.2 to 2.0 fails for want of the first.
  return range.isPeriodicallyOn(SPA_PI, straightOn) && range.isPeriodicallyOn(SPA_PI, across);
}

// The i-th of `count` values from the start of the range; the last is at its end unless that is the start again.
double spread(const SPAinterval& range, bool periodic, int i, int count) {
  // Four values over 0 to 6.28 are 0, 1.57, 3.14, 4.71 if periodic, else 0, 2.09, 4.19, 6.28.
  // Taking i == 0 apart avoids 0 / 0 for a count of one.
  return i == 0 ? range.start_pt() : range.interpolate(static_cast<double>(i) / (periodic ? count : count - 1));
}

}  // namespace

void getFaceIsolines(FACE* face, int nu, int nv, ENTITY_LIST& edges) {
  const ResabsScope scope(faceTolerance(face, 1e-6));
  if (isToroidalBandFace(face)) {
    bandFaceIsolines(edges, face, nu, nv);
  } else {
    api_face_nu_nv_isolines(nu, nv, face, {}, edges);
  }
}

double faceTolerance(FACE* face, double preferred) {
  if (!face) return preferred;
  if (const cone* surface = equation_of<cone>(face)) {
    const double radius = surface->base.GetMajorAxisLength();
    // The larger limit is tested first: a radius of 2e10 gives 1e-3, and 5e9 gives 1e-5.
    if (radius > 1e10) return 1e-3;
    if (radius > 1e8) return 1e-5;
  }
  return entityTolerance(face, preferred);
}

bool isToroidalBandFace(const FACE* face) {
  const torus* tube = equation_of<torus>(face);
  if (!tube) return false;
  const std::vector<LOOP*> loops = chain_from(face->loop());
  return loops.size() == 2 && isCrossSection(loops[0], *tube) && isCrossSection(loops[1], *tube);
}

void bandFaceIsolines(ENTITY_LIST& edges, FACE* face, int nu, int nv) {
  const surface& tube = face->geometry()->equation();
  const SPAinterval uRange = tube.param_range_u();
  const SPAinterval vRange = tube.param_range_v();

  // A trial line at the start of u, held apart from the caller's edges, decides whether the band
  // is drawn line by line.
  OwnedEntityList probe;
  api_face_v_iso(uRange.start_pt(), face, {}, probe);
  if (probe.empty()) return;
  if (!passesQuarterTurns(entity_cast<EDGE>(probe.first()))) {
    api_face_nu_nv_isolines(nu, nv, face, {}, edges);
    return;
  }
  for (int i = 0; i < nv; ++i) api_face_v_iso(spread(uRange, tube.periodic_u(), i, nv), face, {}, edges);
  for (int i = 0; i < nu; ++i) api_face_u_iso(spread(vRange, tube.periodic_v(), i, nu), face, {}, edges);
}

void edgeFacesOfCoedge(const EDGE* edge, FACE*& first, FACE*& second) {
  const COEDGE* coedge = edge ? edge->coedge() : nullptr;
  first = coedge ? coedge->face() : nullptr;
  // Only the first partner is followed, so a third face on the edge is not reported.
  second = coedge && coedge->partner() ? coedge->partner()->face() : nullptr;
}

void collectFaceEdges(const FACE* face, MvArray<EDGE*>& edges) {
  // Starting from the edges already in the array keeps those from being added again, as well as an
  // edge that two coedges of this face share.
  std::unordered_set<const EDGE*> listed(edges.begin(), edges.end());
  for (const LOOP* loop : chain_from(face->loop())) {
    for (const COEDGE* coedge : loop->coedges()) {
      if (coedge->edge() && listed.insert(coedge->edge()).second) edges.append(coedge->edge());
    }
  }
}
