/*
 * Answers the host's questions about a loop or coedge from the kernel entity behind its wrapper.
 * Steps to a neighbour take a start and a current item, and a null start begins the walk. Where
 * isMirrored holds, the coedge walk, the vertex order and the edge sense are all turned round
 * together, so that they agree on the way the loop runs in the world. Parameter curves come from
 * the coedge's pcurve, and a coedge without one gives null or false.
 */
#include "br/loop_wrappers.h"

#include <algorithm>

#include "ge/external_geometry.h"
#include "geometry/nurbs_curves.h"
#include "kernel/containment.h"
#include "kernel/query.h"

namespace {

pcurve parameterCurveBehind(const MvIBrCoedge* coedge) {
  const COEDGE* use = entityBehind<COEDGE>(coedge);
  return use ? parameterCurveOf(use) : pcurve();
}

}  // namespace

ENTITY_LIST verticesInLoopOrder(const LOOP& loop) {
  std::vector<COEDGE*> ring = loop.coedges();
  const bool mirrored = isMirrored(&loop);
  // The first coedge stays first and only the rest turn round. With a from v0 to v1, b from v1 to
  // v2 and c from v2 to v0, the mirrored ring is a, c, b, and its ends give v1, v0, v2.
  if (mirrored && !ring.empty()) std::reverse(ring.begin() + 1, ring.end());
  ENTITY_LIST vertices;
  for (const COEDGE* coedge : ring) vertices.add(mirrored ? coedge->end() : coedge->start());
  return vertices;
}

void MvSpaBrLoop::getNextCoedge(MvIBrCoedge* start, MvIBrCoedge*& current) {
  stepAlongChain(&LOOP::start, isMirrored(entity) ? &COEDGE::previous : &COEDGE::next, start, current);
}

void MvSpaBrLoop::getNextVertex(MvIBrVertex* start, MvIBrVertex*& current) {
  // The step works on a copy, so that when it finds no vertex the caller's current one is kept.
  MvIBrVertex* next = start ? current : nullptr;
  stepInList<VERTEX>(start, next);
  if (next) current = next;
}

MvIBrCoedge* MvSpaBrLoop::getCoedge(const MvIBrEdge* edge) const {
  const EDGE* used = entityBehind<EDGE>(edge);
  if (!entity || !used) return nullptr;
  const std::vector<COEDGE*> uses = entities_of<COEDGE>(used);
  const auto ours = std::ranges::find(uses, wrapped(), &COEDGE::loop);
  return edge->getBrep() == getBrep() ? file->getWrapper(ours != uses.end() ? *ours : used->coedge()) : nullptr;
}

std::unique_ptr<MvGeCurve2d> MvSpaBrLoop::getParamCurve(const MvIBrCoedge* coedge) const {
  const pcurve onFace = parameterCurveBehind(coedge);
  return onFace.cur() ? externalCurveOf(onFace) : nullptr;
}

bool MvSpaBrLoop::getParamCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve2d& nurbs) const {
  const pcurve onFace = parameterCurveBehind(coedge);
  return onFace.cur() && setNurbCurve2dFromBs2(nurbs, onFace.cur());
}

std::unique_ptr<MvGeCurve3d> MvSpaBrLoop::getOrientedCurve(const MvIBrCoedge* coedge) const {
  const COEDGE* use = entityBehind<COEDGE>(coedge);
  return use && equation_of<curve>(use->edge()) ? externalCurveAlong(use->edge()) : nullptr;
}

bool MvSpaBrLoop::getCurveAsNurb(const MvIBrCoedge* coedge, MvGeNurbCurve3d& nurbs) const {
  const MvIBrEdge* edge = coedge ? coedge->getEdge() : nullptr;
  return edge && edge->getCurveAsNurb(nurbs);
}

bool MvSpaBrLoop::getEdgeOrientToLoop(const MvIBrCoedge* coedge) const {
  const COEDGE* use = entityBehind<COEDGE>(coedge);
  // In a mirrored body a FORWARD coedge runs against its loop, so the sense that counts as
  // agreeing is swapped.
  return use && use->sense() == (isMirrored(use) ? REVERSED : FORWARD);
}

MvBr::LoopType MvSpaBrLoop::getLoopType() const {
  // The preset makes a loop that the kernel does not classify come out as kLoopUnclassified.
  loop_type type = loop_unknown;
  api_loop_type(wrapped(), type);
  switch (type) {
    case loop_unknown: return MvBr::kLoopUnclassified;
    case loop_periphery: return MvBr::kLoopExterior;
    case loop_hole: return MvBr::kLoopInterior;
    default: return MvBr::kLoopWinding;
  }
}

void MvSpaBrCoedge::getNextCoedgeAroundEdge(MvIBrCoedge* start, MvIBrCoedge*& current) {
  // The walk begins at this coedge itself, not at the first one of the edge.
  if (!start) {
    current = this;
  } else if (wrapped()) {
    file->getNextInOwner<COEDGE>(wrapped()->edge(), start, current);
  }
}
