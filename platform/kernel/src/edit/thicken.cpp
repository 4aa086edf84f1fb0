/*
 * Thickens a sheet into a solid bounded by two offset layers and the walls between their free
 * edges. The faces are first turned to agree, then the sheet is copied, so that both layers share
 * one orientation and each part can be looked up in the copy. Both layers are moved before any
 * wall is built, because the walls span the edges where they end up. Last, each shell takes in its
 * counterpart and the result is checked.
 */
#include <algorithm>
#include <unordered_set>

#include <Precision.hxx>

#include "edit/edits.h"
#include "edit/neighbours.h"
#include "edit/resurface.h"
#include "edit/spline_surfaces.h"
#include "geometry/occt_geometry.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/measure.h"
#include "sweep/spline_fit.h"

namespace kernel::edit {
namespace {

// Turns faces round until each agrees with its neighbours, going by the first.
void orientAlike(const SHELL* shell) {
  std::unordered_set<const FACE*> settled;
  // Each seed not yet settled starts another connected part, whose faces then follow that seed.
  for (FACE* seed : chain_from(shell->face())) {
    if (!settled.insert(seed).second) continue;
    for (std::vector<FACE*> open{seed}; !open.empty();) {
      const FACE* face = open.back();
      open.pop_back();
      for (const COEDGE* coedge : entities_of<COEDGE>(face)) {
        if (!coedge->partner()) continue;
        FACE* neighbour = faceAcross(coedge);
        require(neighbour, API_BAD_ARGUMENT, "the sheet branches");
        // Faces that agree run along their shared edge in opposite directions.
        const bool agrees = coedge->sense() != coedge->partner()->sense();
        // A face is settled when first reached and turned at most once. Meeting it again in
        // disagreement means that no choice works, as on a Möbius strip.
        if (settled.insert(neighbour).second) {
          if (!agrees) reverseFace(neighbour);
          open.push_back(neighbour);
        } else {
          require(agrees, API_BAD_ARGUMENT, "the sheet has only one side");
        }
      }
    }
  }
}

void offsetLayer(const BODY* layer, double distance) {
  if (distance != 0) resurface(entities_of<FACE>(layer), [&](const FACE* face) { return offsetFace(face, distance); });
}

std::unique_ptr<surface> planeThrough(const EDGE* back, const EDGE* front) {
  const SPAposition root = pointAlong(back, 0.5);
  const SPAvector along = back->geometry()->equation().eval_direction(back->curve_range().mid_pt());
  const plane flat(root, normalise(along * (pointAlong(front, 0.5) - root)));
  // Uneven fractions make it unlikely that a wavy curve meets the plane at every probe.
  for (double fraction : {0.0, 0.11, 0.23, 0.37, 0.59, 0.71, 0.87, 1.0}) {
    for (const EDGE* edge : {back, front}) {
      if (!flat.test_point(pointAlong(edge, fraction), Precision::Confusion())) return nullptr;
    }
  }
  return flat.copy();
}

std::unique_ptr<surface> coneThrough(const EDGE* back, const EDGE* front) {
  const auto *base = equation_of<ellipse>(back), *other = equation_of<ellipse>(front);
  if (!base || !other) return nullptr;
  const double height = (other->centre - base->centre) % base->normal;
  // Edges at one height span no cone, and the division below needs a height.
  if (std::abs(height) < Precision::Confusion()) return nullptr;
  // Radii of 5 and 8 at a height of 3 give atan(3 / 3), a half angle of 45 degrees. Next to no
  // slope makes a cylinder.
  const double angle = std::atan((other->GetMajorAxisLength() - base->GetMajorAxisLength()) / height);
  const cone conical = std::abs(angle) < 1e-9 ? cone(*base) : cone(*base, std::sin(angle), std::cos(angle));
  for (double fraction : {0.0, 0.23, 0.59, 0.87, 1.0}) {
    // The middles of the joining lines also expose a shifted centre: two circles of radius 5 set 2
    // apart sideways have middles 1 off the cylinder.
    const SPAposition midway = interpolate(0.5, pointAlong(back, fraction), pointAlong(front, fraction));
    if (!conical.test_point(midway, Precision::Confusion())) return nullptr;
  }
  return conical.copy();
}

// The straight lines from an edge to its offset.
std::unique_ptr<surface> ruledBetween(const EDGE* back, const EDGE* front) {
  // Exact surfaces are tried first, and a spline is fitted only when neither holds both edges.
  // Points pair up by equal fractions of the two edges, with v running from 0 at the back to 1 at
  // the front.
  if (std::unique_ptr<surface> flat = planeThrough(back, front)) return flat;
  if (std::unique_ptr<surface> conical = coneThrough(back, front)) return conical;
  const auto ruled = [&](double u, double v) {
    return toOcct(interpolate(v, pointAlong(back, u), pointAlong(front, u))).XYZ();
  };
  const double tolerance = fittingTolerance(get_edge_box(back).diagonal());
  return std::make_unique<spline>(fromOcct(*sweep::fitSurface({ruled, breaksOf(back)}, tolerance)), tolerance);
}

// Joins a sheet and its offset, a draft of it, along their free edges.
class Rim {
 public:
  explicit Rim(const Draft& front) : front_(front) {}

  // The coedge still runs the way that it does in the front.
  FACE* wallAt(const COEDGE* coedge) {
    EDGE *back = coedge->edge(), *front = front_.of(back);
    std::unique_ptr<surface> ruled = ruledBetween(back, front);
    const SPAposition middle = pointAlong(back, 0.5);
    // Points out of the sheet: along x with the normal along z this gives -y, while the face lies
    // to the left, at +y.
    const SPAvector away = directionAtMiddle(coedge) * outwardNormal(coedge->face(), middle);
    const bool facesOut = ruled->point_normal(middle) % away > 0;
    return new FACE(loopsAt(coedge), nullptr, new SURFACE(std::move(ruled)), facesOut ? FORWARD : REVERSED);
  }

 private:
  using Uses = std::vector<std::pair<EDGE*, REVBIT>>;

  LOOP* loopsAt(const COEDGE* coedge) {
    // The wall runs against the front layer's coedge. It runs with the back one, which `enclose`
    // reverses afterwards, so both joints end up opposed.
    const std::pair back(coedge->edge(), coedge->sense()), front(front_.of(coedge->edge()), !coedge->sense());
    // A closed edge has no corners for rails, so its wall, like that round a disc, is bounded by
    // two separate loops.
    if (coedge->start() == coedge->end()) return chainUp<LOOP>({makeLoop(Uses{back}), makeLoop(Uses{front})});
    return makeLoop(Uses{back, {railAt(coedge->end()), FORWARD}, front, {railAt(coedge->start()), REVERSED}});
  }

  EDGE* railAt(VERTEX* vertex) {
    // The reference into the map stores the new rail for the next wall at this vertex.
    // Neighbouring walls must share one edge, which one climbs and the other descends.
    EDGE*& rail = rails_[vertex];
    if (rail) return rail;
    VERTEX* top = front_.of(vertex);
    const straight line(vertex->position(), normalise(top->position() - vertex->position()));
    return rail = new EDGE(vertex, top, new CURVE(line));
  }

  const Draft& front_;
  std::unordered_map<const VERTEX*, EDGE*> rails_;
};

// Moves the shell's counterpart in the front to its own lump: into the shell itself, when walls join the two.
void enclose(SHELL* shell, const Draft& front) {
  Rim rim(front);
  std::vector<FACE*> faces = chain_from(shell->face()), walls;
  for (const COEDGE* coedge : entities_of<COEDGE>(shell)) {
    if (!coedge->partner() && coedge->edge()->geometry()) walls.push_back(rim.wallAt(coedge));
  }
  // The back layer's normals point into the slab until they are turned here. The walls must exist
  // by then, as they read the coedges' former direction.
  std::ranges::for_each(faces, reverseFace);
  SHELL* counterpart = front.of(shell);
  const std::vector<FACE*> frontFaces = chain_from(counterpart->face());
  counterpart->set_face(nullptr);
  // A sheet without free edges, such as a sphere, gets the front as a second shell of the same
  // lump.
  if (walls.empty()) {
    shell->set_next(new SHELL(frontFaces.front(), nullptr, shell->next()));
    shell->next()->set_lump(shell->lump());
    return;
  }
  faces.insert(faces.end(), frontFaces.begin(), frontFaces.end());
  faces.insert(faces.end(), walls.begin(), walls.end());
  shell->set_face(chainUp(faces));
  for (FACE* face : faces) face->set_shell(shell);
}

}  // namespace

Draft thickened(BODY* sheet, double back, double front) {
  Draft draft(sheet);
  // Listed before `enclose` adds shells, so the loop below does not visit the new ones.
  const std::vector<SHELL*> shells = entities_of<SHELL>(draft.body());
  std::ranges::for_each(shells, orientAlike);
  const Draft frontLayer(draft.body());
  offsetLayer(draft.body(), back);
  offsetLayer(frontLayer.body(), front);
  for (SHELL* shell : shells) enclose(shell, frontLayer);
  for (FACE* face : entities_of<FACE>(draft.body())) face->set_sides(SINGLE_SIDED);
  draft.requireSound();
  return draft;
}

TopoDS_Shape slabOver(std::span<FACE* const> faces, double distance) {
  const Held<BODY> sheet = copyFaces(faces);
  // One layer always stays in place: a distance of 3 gives offsets 0 and 3, and -2 gives -2 and 0.
  return twinOf(thickened(sheet.get(), std::min(distance, 0.0), std::max(distance, 0.0)).body()).shape();
}

}  // namespace kernel::edit
