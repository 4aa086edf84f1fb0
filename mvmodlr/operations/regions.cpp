#include "operations/regions.h"

#include <algorithm>

#include "bridge/curve_edges.h"
#include "bridge/entity_bodies.h"
#include "geometry/entity_planes.h"
#include "geometry/measures.h"
#include "geometry/planar_faces.h"
#include "kernel/cover.h"
#include "kernel/edges.h"
#include "kernel/intersect.h"
#include "kernel/query.h"
#include "kernel/sheets.h"
#include "mv/db/curve.h"
#include "operations/bound_loop_builder.h"
#include "operations/region_boundaries.h"
#include "runtime/resabs_scope.h"

namespace {

EDGE* copyOfEdge(EDGE* edge) {
  EDGE* copy = nullptr;
  api_edge(edge, copy);
  return copy;
}

OwnedEntityList splitAtCorners(const ENTITY_LIST& edges) {
  OwnedEntityList smooth;
  for (EDGE* edge : edges.array<EDGE>()) {
    const int before = smooth.count();
    api_split_edge_at_disc(edge, smooth);
    if (smooth.count() == before) smooth.add(copyOfEdge(edge));
  }
  return smooth;
}

// For each edge, the parameters at which it meets another or itself.
std::vector<std::vector<double>> meetingParams(const std::vector<EDGE*>& edges) {
  std::vector<std::vector<double>> params(edges.size());
  std::vector<SPAbox> boxes;
  for (EDGE* edge : edges) boxes.push_back(entityBox(edge));
  for (size_t i = 0; i < edges.size(); ++i) {
    for (size_t j = i; j < edges.size(); ++j) {
      if (!boxes[i].overlaps(boxes[j])) continue;
      std::vector<curve_curve_int> meetings;
      i == j ? api_ed_self_inters(edges[i], meetings) : api_inter_ed_ed(edges[i], edges[j], meetings);
      for (const curve_curve_int& meeting : meetings) {
        params[i].push_back(meeting.param1);
        params[j].push_back(meeting.param2);
      }
    }
  }
  return params;
}

OwnedEntityList copiesOf(const ENTITY_LIST& edges) {
  OwnedEntityList copies;
  for (EDGE* edge : edges.array<EDGE>()) copies.add(copyOfEdge(edge));
  return copies;
}

// What covering a set of edges made.
struct Cover {
  Owned<BODY> sheet;         // null when the edges enclose nothing, or an outline stays open
  bool lostOutline = false;  // healing closed an outline that it could not cover
};

// Covers the edges. When some are left over, all of them are healed together instead, so that an outline that does
// not join cleanly still nests among the others.
Cover coverOrHeal(OwnedEntityList edges, bool nest) {
  const OwnedEntityList spare = copiesOf(edges);
  Cover cover;
  OwnedEntityList uncovered;
  if (api_cover_planar_edges(edges, cover.sheet.out(), uncovered, nest).ok()) edges.release();
  if (uncovered.empty()) return cover;
  Cover healed;
  healed.lostOutline = !api_heal_edges_to_regions(spare, SPAresabs, SPAresabs, healed.sheet.out(), nest).ok();
  return healed;
}

bool isClosedCurve(const MvDbEntity* entity) {
  const auto curve = MvDbCurve::cast(entity);
  return curve && curve->isClosed();
}

// Appends the entity's edges. False for a closed curve that gives none, such as one too small for the tolerance.
bool edgesOfLoop(const MvDbEntity* entity, ENTITY_LIST& edges) {
  const int before = edges.count();
  edgesFromEntity(entity, edges);
  return edges.count() > before || !isClosedCurve(entity);
}

MvModelerGeometryPtr regionOf(Owned<BODY> sheet) {
  return createModelerGeometryFull(OwnedEntityList({sheet.release()}), kSab700);
}

struct LoopGroups {
  std::vector<MvDbEntityArray> loops;
  // The entities in none of them: those that the builder did not take, those too small for it, and those of loops
  // that it could not close, as where a side runs past another's end, since it cuts nothing.
  MvDbEntityArray rest;
};

// The entities of each closed loop that the builder has found.
LoopGroups loopGroups(CMvBoundLoopBuilder& builder, const MvDbEntityArray& curves, MvDbEntityArray rejected) {
  LoopGroups groups{.rest = std::move(rejected)};
  for (const MvGeHatchBuilder::Loop& loop : builder.hatchBuilder().getLoops()) {
    if (!loop.closed) continue;
    MvDbEntityArray& group = groups.loops.emplace_back();
    for (void* userData : loop.userData) {
      const MvDbEntityPtr entity = static_cast<MvDbEntity*>(userData);
      if (entity && !group.contains(entity)) group.push_back(entity);
    }
  }
  for (const MvDbEntityPtr& curve : curves) {
    const auto holds = [&](const MvDbEntityArray& group) { return group.contains(curve); };
    if (!holds(groups.rest) && std::ranges::none_of(groups.loops, holds)) groups.rest.push_back(curve);
  }
  return groups;
}

// False when the builder cannot sort the curves. Entities that it does not know go to `rejected`, if that is given.
bool findLoops(const MvDbEntityArray& curves, CMvBoundLoopBuilder& builder, MvDbEntityArray* rejected) {
  MvGePlane flat;
  if (curves.size() == 1 || !findCommonPlane(curves, flat)) return false;
  builder.setPlane(flat.normal());
  return builder.addEntities(curves, rejected) && builder.hatchBuilder().evaluateHatch();
}

// What a group of edges or curves gave.
struct GroupRegions {
  Mvad::ErrorStatus status;
  bool lostOutline;  // healing closed an outline among them that it could not cover
};

GroupRegions regionsCovering(MvModelerGeometryArray& regions, OwnedEntityList edges) {
  MvGeBoundBlock3d box;
  entityListExtents(edges, box);
  const ResabsScope scope(regionTolerance(box.minPoint(), box.maxPoint()));
  Cover cover = coverOrHeal(std::move(edges), false);
  splitInnerLoopsIntoFaces(cover.sheet.get());
  const std::vector<FACE*> faces = entities_of<FACE>(cover.sheet.get());
  if (faces.empty()) return {Mvad::eModelingFailure, cover.lostOutline};

  if (faces.size() == 1) {
    regions.push_back(regionOf(std::move(cover.sheet)));
    return {Mvad::eOk, false};
  }
  const size_t before = regions.size();
  for (FACE* face : faces) {
    if (Owned<BODY> piece; api_unhook_face(face, piece.out()).ok()) regions.push_back(regionOf(std::move(piece)));
  }
  return {regions.size() > before ? Mvad::eOk : Mvad::eModelingFailure, false};
}

GroupRegions regionsOfGroup(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                            MvArray<MvDbEntityArray>* boundaries) {
  OwnedEntityList edges;
  MvDbEntityArray group;
  for (const MvDbEntityPtr& curve : curves) {
    if (isValidRegionBoundary(curve.get()) && edgesFromEntity(curve.get(), edges) == Mvad::eOk) group.push_back(curve);
  }
  if (edges.empty()) return {Mvad::eInvalidInput, false};

  const size_t before = regions.size();
  const GroupRegions made = regionsCovering(regions, std::move(edges));
  if (boundaries) boundaries->resize(boundaries->size() + regions.size() - before, group);
  return made;
}

}  // namespace

Mvad::ErrorStatus createRegion(const MvDbEntityArray& curves, MvModelerGeometryPtr& region, bool splitAtIntersections) {
  const ResabsScope scope(regionTolerance(extentsOf(curves)));
  if (!std::ranges::all_of(curves, isValidRegionBoundary, &MvDbEntityPtr::get)) return Mvad::eInvalidInput;
  OwnedEntityList edges;
  if (!std::ranges::all_of(curves, [&](const MvDbEntityPtr& curve) { return edgesOfLoop(curve.get(), edges); }))
    return Mvad::eInvalidInput;
  if (edges.empty()) return Mvad::eInvalidInput;

  edges = splitAtCorners(edges);
  if (splitAtIntersections) {
    OwnedEntityList pieces;
    splitEdgesAtIntersections(edges, pieces);
    edges = std::move(pieces);
  }
  Cover cover = coverOrHeal(std::move(edges), true);
  if (!cover.sheet) return Mvad::eModelingFailure;
  region = regionOf(std::move(cover.sheet));
  return Mvad::eOk;
}

Mvad::ErrorStatus createRegions(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                                MvArray<MvDbEntityArray>* boundaries) {
  CMvBoundLoopBuilder builder(regionTolerance(extentsOf(curves)));
  MvDbEntityArray rejected;
  if (!findLoops(curves, builder, boundaries ? &rejected : nullptr))
    return createRegionsFromCurves(curves, regions, boundaries);

  // A loop that makes no region fails the request, which then leaves the results as they were. The rest may enclose
  // nothing, unless a closed curve is among it or healing closes an outline in it.
  const size_t regionCount = regions.size();
  const size_t boundaryCount = boundaries ? boundaries->size() : 0;
  const auto refuse = [&] {
    regions.resize(regionCount);
    if (boundaries) boundaries->resize(boundaryCount);
    return Mvad::eInvalidInput;
  };
  const LoopGroups groups = loopGroups(builder, curves, std::move(rejected));
  for (const MvDbEntityArray& loop : groups.loops) {
    if (regionsOfGroup(loop, regions, boundaries).status != Mvad::eOk) return refuse();
  }
  const GroupRegions rest = regionsOfGroup(groups.rest, regions, boundaries);
  if (rest.lostOutline ||
      (rest.status != Mvad::eOk && std::ranges::any_of(groups.rest, isClosedCurve, &MvDbEntityPtr::get)))
    return refuse();
  return groups.loops.empty() ? Mvad::eInvalidInput : Mvad::eOk;
}

Mvad::ErrorStatus createRegionsFromCurves(const MvDbEntityArray& curves, MvModelerGeometryArray& regions,
                                          MvArray<MvDbEntityArray>* boundaries) {
  return regionsOfGroup(curves, regions, boundaries).status;
}

Mvad::ErrorStatus regionsFromEdges(MvModelerGeometryArray& regions, OwnedEntityList edges) {
  return regionsCovering(regions, std::move(edges)).status;
}

bool splitEdgesAtIntersections(const ENTITY_LIST& edges, ENTITY_LIST& pieces) {
  constexpr double kSameParam = 1e-6;
  const std::vector<EDGE*> all = edges.array<EDGE>();
  std::vector<std::vector<double>> meetings = meetingParams(all);
  for (size_t i = 0; i < all.size(); ++i) {
    std::ranges::sort(meetings[i]);
    std::vector<double> cuts{all[i]->start_param()};
    for (const double param : meetings[i]) {
      if (param > cuts.back() + kSameParam && param < all[i]->end_param() - kSameParam) cuts.push_back(param);
    }
    cuts.push_back(all[i]->end_param());
    for (size_t k = 1; k < cuts.size(); ++k) {
      EDGE* piece = copyOfEdge(all[i]);
      if (piece && cuts.size() > 2) piece->set_param_range({cuts[k - 1], cuts[k]});
      pieces.add(piece);
    }
  }
  return true;
}
