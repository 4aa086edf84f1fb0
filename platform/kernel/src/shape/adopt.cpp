/*
 * Makes a result shape the body of the first operand, reusing the operands' old entities so that
 * identity and attributes live on. `adopt` checks the reach, surveys the result, plans and orders
 * the new graph, and only then lets Rebuild change entities. Rebuild makes faces and wires, which
 * draw in their coedges, edges and vertices, and then groups them into shells and lumps. Loops,
 * wires, shells and lumps find their origins as the old owners of their parts' origins, recorded
 * before the first change.
 */
#include "shape/adopt.h"

#include <algorithm>
#include <unordered_set>

#include <BRepBndLib.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "geometry/disjoint_sets.h"
#include "kernel/attrib.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/assembly.h"
#include "shape/measure.h"
#include "shape/plan.h"
#include "shape/sub_shapes.h"
#include "shape/survey.h"

namespace kernel {
namespace {

// The vector is separate from the chain, so an attribute may leave its owner while a caller walks
// it.
std::vector<ATTRIB*> attributesOf(const ENTITY* entity) { return chain_from(entity ? entity->attrib() : nullptr); }

// Rebuilds a body to a plan, out of the operands' entities where it can. Nothing in it fails.
class Rebuild {
 public:
  Rebuild(Plan& plan, const std::vector<Operand>& operands, const TopoDS_Shape& result)
      : plan_(plan),
        operands_(operands),
        solids_(solidsOf(result)),
        vertices_(plan.vertices.size()),
        edges_(plan.edges.size()) {
    // Owners are noted before anything is rewired, as reused coedges and faces soon point to new
    // ones. The bodies stay out of `old_`, so they are not buried: a further operand ends as an
    // empty body.
    for (const Operand& operand : operands) {
      for (TOPOLOGY* entity : topologyOf(operand.body)) {
        if (entity != operand.body) old_.push_back(entity);
        oldOwners_.emplace(entity, static_cast<TOPOLOGY*>(entity->owner()));
      }
    }
  }

  void run() {
    std::vector<Part> parts;
    for (Plan::Face& face : plan_.faces) parts.push_back(buildFace(face));
    for (Plan::Path& wire : plan_.wires) parts.push_back(buildWire(wire));
    for (const Operand& operand : operands_) {
      operand.body->set_lump(nullptr);
      operand.body->set_wire(nullptr);
    }
    BODY* body = operands_.front().body;
    const std::vector<LUMP*> lumps = buildLumps(parts);
    for (LUMP* lump : lumps) lump->set_body(body);
    body->set_lump(chainUp(lumps));
    // Not before the last lump is claimed: until then an old entity may still find a use.
    buryTheRest(body);
    twin_->setShape(assemble(body, *twin_, solids_));
    twin_->setTidy(plan_.isTidy);
    body->twin() = twin_;
  }

 private:
  // A face or a wire.
  struct Part {
    TOPOLOGY* entity;
    std::vector<TOPOLOGY*> origins;
    // Below zero when the part belongs to no solid; it then ties no shells together.
    int solid = -1;
  };

  // Takes the first origin of type T that is not yet claimed, or makes a new entity to which the
  // first origin's attributes are split. When face F is cut in two, the first piece stays F and
  // the second is new; when F and G merge, F stays and G is noted as absorbed. Origins of another
  // type are passed over, so a loop made of a wire's coedges is new.
  template <class T>
  T* claim(const std::vector<TOPOLOGY*>& origins) {
    T* heir = nullptr;
    for (TOPOLOGY* origin : origins) {
      if (!heir && entity_cast<T>(origin) && claimed_.insert(origin).second) heir = static_cast<T*>(origin);
    }
    if (!heir) {
      heir = new T;
      const T* parent = origins.empty() ? nullptr : entity_cast<T>(origins.front());
      for (ATTRIB* attrib : attributesOf(parent)) attrib->split_owner(heir);
    }
    for (TOPOLOGY* origin : origins) {
      // An origin that is claimed elsewhere may land here too; `buryTheRest` looks at the claims
      // first.
      if (origin != heir && entity_cast<T>(origin)) absorbedBy_.try_emplace(origin, heir);
    }
    return heir;
  }

  // Drops only repeats that follow each other: owners A, A, B, A give A, B, A. `claim` copes with
  // the rest, as its set and map ignore a second entry. An entity that came from no operand makes
  // the lookup throw.
  std::vector<TOPOLOGY*> oldOwnersOf(const std::vector<TOPOLOGY*>& entities) const {
    std::vector<TOPOLOGY*> owners;
    for (const TOPOLOGY* entity : entities) {
      TOPOLOGY* owner = oldOwners_.at(entity);
      if (owner && (owners.empty() || owners.back() != owner)) owners.push_back(owner);
    }
    return owners;
  }

  // Builds the vertex at its first use and hands out the same one afterwards, which is what joins
  // edges in the graph. The edge that asks first becomes the vertex's edge.
  VERTEX* vertexAt(int number, EDGE* edge) {
    VERTEX*& vertex = vertices_[number];
    if (vertex) return vertex;
    const Plan::Vertex& planned = plan_.vertices[number];
    vertex = claim<VERTEX>(planned.origins);
    vertex->set_edge(edge);
    if (!vertex->geometry() || vertex->position() != planned.position)
      vertex->set_geometry(new APOINT(planned.position));
    twin_->bind(vertex, planned.piece);
    return vertex;
  }

  EDGE* edgeAt(int number) {
    EDGE*& edge = edges_[number];
    if (edge) return edge;
    const Plan::Edge& planned = plan_.edges[number];
    edge = claim<EDGE>(planned.origins);
    // Cleared once, on first use, so that `attach_to` gathers the new coedges and none from the
    // old graph.
    edge->set_coedge(nullptr);
    edge->set_start(vertexAt(planned.start, edge));
    edge->set_end(vertexAt(planned.end, edge));
    edge->set_geometry(planned.carrier->geometry());
    edge->set_sense(planned.carrier->sense());
    edge->set_curve_range(planned.carrier->curve_range());
    // The faces on either side may have changed, so an old convexity may no longer hold.
    edge->set_convexity(EDGE_cvty_unknown);
    for (const TopoDS_Shape& piece : planned.pieces) twin_->bind(edge, piece);
    return edge;
  }

  // Claims the coedges first, since their old owners decide which loop or wire lives on in the
  // path. `origins` is an output. The path must not be empty, for the callers take the front of
  // the coedges.
  template <class Owner>
  std::pair<Owner*, std::vector<COEDGE*>> buildPath(const Plan::Path& path, std::vector<TOPOLOGY*>& origins) {
    std::vector<COEDGE*> coedges;
    std::vector<TOPOLOGY*> oldCoedges;
    for (const Plan::Coedge& planned : path) {
      COEDGE* coedge = coedges.emplace_back(claim<COEDGE>(planned.origins));
      coedge->attach_to(edgeAt(planned.edge));
      coedge->set_sense(planned.sense);
      // A reused coedge must lose its old curve even when the plan gives none.
      coedge->set_geometry(planned.parameterCurve ? new PCURVE(*planned.parameterCurve) : nullptr);
      oldCoedges.insert(oldCoedges.end(), planned.origins.begin(), planned.origins.end());
    }
    origins = oldOwnersOf(oldCoedges);
    Owner* owner = claim<Owner>(origins);
    for (COEDGE* coedge : coedges) coedge->set_owner(owner);
    return {owner, coedges};
  }

  Part buildFace(const Plan::Face& planned) {
    FACE* face = claim<FACE>(planned.origins);
    std::vector<LOOP*> loops;
    for (const Plan::Path& path : planned.loops) {
      std::vector<TOPOLOGY*> origins;
      const auto [loop, ring] = buildPath<LOOP>(path, origins);
      linkAsRing(ring);
      loop->set_start(ring.front());
      loop->set_face(face);
      loops.push_back(loop);
    }
    face->set_loop(chainUp(loops));
    face->set_geometry(planned.carrier->geometry());
    face->set_sense(planned.carrier->sense());
    face->set_sides(planned.carrier->sides());
    for (const TopoDS_Shape& piece : planned.pieces) twin_->bind(face, piece);
    return {face, planned.origins, planned.solid};
  }

  Part buildWire(const Plan::Path& path) {
    std::vector<TOPOLOGY*> origins;
    const auto [wire, coedges] = buildPath<WIRE>(path, origins);
    linkAsWire(coedges);
    wire->set_coedge(coedges.front());
    return {wire, origins};
  }

  Part buildShell(const std::vector<Part>& parts, const std::vector<int>& members) {
    ENTITY_LIST entities;
    std::vector<TOPOLOGY*> oldParts;
    for (int member : members) {
      entities.add(parts[member].entity);
      oldParts.insert(oldParts.end(), parts[member].origins.begin(), parts[member].origins.end());
    }
    const std::vector<TOPOLOGY*> origins = oldOwnersOf(oldParts);
    SHELL* shell = claim<SHELL>(origins);
    shell->set_face(chainUp(entities.array<FACE>()));
    shell->set_wire(chainUp(entities.array<WIRE>()));
    for (FACE* face : entities.array<FACE>()) face->set_shell(shell);
    for (WIRE* wire : entities.array<WIRE>()) wire->set_owner(shell);
    return {shell, origins};
  }

  // Parts that share vertices are one shell, and shells of one solid one lump.
  std::vector<LUMP*> buildLumps(const std::vector<Part>& parts) {
    std::vector<TOPOLOGY*> entities;
    for (const Part& part : parts) entities.push_back(part.entity);
    const std::vector<std::vector<int>> groups = connectedGroups(entities);
    DisjointSets sets(groups.size());
    std::unordered_map<int, int> firstShellOfSolid;
    std::vector<Part> shells;
    for (int shell = 0; shell < std::ssize(groups); ++shell) {
      shells.push_back(buildShell(parts, groups[shell]));
      for (int member : groups[shell]) {
        const int solid = parts[member].solid;
        // The first shell seen of a solid stands for it, and later ones join it. If shells 0 and 1
        // are the outside and the cavity of solid 0, the first is entered for the solid and the
        // second finds it there and joins. A shell whose faces bound two solids ties both into one
        // lump.
        if (solid >= 0) sets.join(shell, firstShellOfSolid.try_emplace(solid, shell).first->second);
      }
    }
    std::vector<LUMP*> lumps;
    for (const std::vector<int>& group : sets.groups()) lumps.push_back(buildLump(shells, group));
    return lumps;
  }

  LUMP* buildLump(const std::vector<Part>& parts, const std::vector<int>& members) {
    std::vector<SHELL*> shells;
    std::vector<TOPOLOGY*> oldShells;
    for (int member : members) {
      shells.push_back(static_cast<SHELL*>(parts[member].entity));
      oldShells.insert(oldShells.end(), parts[member].origins.begin(), parts[member].origins.end());
    }
    if (shells.size() > 1) putOuterFirst(shells);
    LUMP* lump = claim<LUMP>(oldOwnersOf(oldShells));
    for (SHELL* shell : shells) shell->set_lump(lump);
    lump->set_shell(chainUp(shells));
    return lump;
  }

  // Only the outer shell encloses a positive volume.
  void putOuterFirst(std::vector<SHELL*>& shells) const {
    // A cavity's faces point into the hollow, so its volume comes out negative: a cube of side 10
    // with a hollow of side 2 gives 1000 and -8. The pieces come from the new twin, so the faces
    // must be built by now.
    std::stable_partition(shells.begin(), shells.end(), [&](const SHELL* shell) {
      std::vector<TopoDS_Shape> pieces;
      for (const FACE* face : chain_from(shell->face()))
        std::ranges::copy(twin_->piecesOf(face), back_inserter(pieces));
      return volumeOf(compoundOf(pieces)) > 0;
    });
  }

  // A claimed entity lives on. For an absorbed one the attributes of both sides are told of the
  // merge before it is buried, and the flag says whether the attribute's own owner is the one that
  // goes. The rest are buried with their attributes.
  void buryTheRest(BODY* body) {
    for (TOPOLOGY* entity : old_) {
      if (claimed_.contains(entity)) continue;
      if (const auto heir = absorbedBy_.find(entity); heir != absorbedBy_.end()) {
        for (ATTRIB* attrib : attributesOf(heir->second)) attrib->merge_owner(entity, false);
        for (ATTRIB* attrib : attributesOf(entity)) attrib->merge_owner(heir->second, true);
      }
      body->bury(entity);
    }
  }

  Plan& plan_;
  const std::vector<Operand>& operands_;
  std::vector<TopoDS_Solid> solids_;
  // By number in the plan, null until first used; two edges that name vertex 3 thus share one
  // VERTEX.
  std::vector<VERTEX*> vertices_;
  std::vector<EDGE*> edges_;
  std::vector<TOPOLOGY*> old_;
  std::unordered_map<const TOPOLOGY*, TOPOLOGY*> oldOwners_;
  std::unordered_set<const TOPOLOGY*> claimed_;
  std::unordered_map<const TOPOLOGY*, TOPOLOGY*> absorbedBy_;
  std::shared_ptr<Twin> twin_ = std::make_shared<Twin>();
};

// Farther out, doubles cannot hold the least distance and the shapes are invalid: no result may reach there, as no
// primitive or transform may. What the operands bring along unchanged lies within reach already, so only what the
// operation made is boxed; a whole plate of holes would cost more than the boolean that drilled one. An affine map
// takes a box into the hull of its mapped corners.
void requireWithinReach(const TopoDS_Shape& result, const std::vector<Operand>& operands, const SPAtransf& toWorld) {
  // The map compares shapes without their orientation, so a face that the operation merely turned
  // over counts as brought along.
  TopTools_IndexedMapOfShape brought;
  for (const Operand& operand : operands) {
    if (operand.twin) TopExp::MapShapes(operand.twin->shape(), brought);
  }
  Bnd_Box box;
  for (const TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    // Edges are sought outside faces and vertices outside edges, so what a face holds is not
    // visited again.
    const TopAbs_ShapeEnum within = kind == TopAbs_FACE   ? TopAbs_SHAPE
                                    : kind == TopAbs_EDGE ? TopAbs_FACE
                                                          : TopAbs_EDGE;
    for (TopExp_Explorer pieces(result, kind, within); pieces.More(); pieces.Next()) {
      if (!brought.Contains(pieces.Current())) BRepBndLib::Add(pieces.Current(), box, false);
    }
  }
  if (box.IsVoid()) return;
  const gp_Pnt low = box.CornerMin(), high = box.CornerMax();
  // The three bits pick low or high for x, y and z: corner 5, binary 101, is high x, low y, high
  // z.
  for (int corner = 0; corner < 8; ++corner) {
    const SPAposition point =
        SPAposition((corner & 1 ? high : low).X(), (corner & 2 ? high : low).Y(), (corner & 4 ? high : low).Z()) *
        toWorld;
    const double farthest = std::max({std::abs(point.x()), std::abs(point.y()), std::abs(point.z())});
    require(farthest <= kFarthestPlace, GEOMETRY_DEGENERATE, "the result reaches too far from the origin");
  }
}

}  // namespace

History historyOf(const Handle(BRepTools_History) & history) {
  return [history](const TopoDS_Shape& shape) { return history->Modified(shape); };
}

History chained(History first, History second) {
  // The shape itself joins the list because `first` need not name one that it left alone, yet
  // `second` may have changed it. If `first` cuts F into A and B and `second` trims A to C, the
  // answer is A, B, F and C.
  return [first = std::move(first), second = std::move(second)](const TopoDS_Shape& shape) {
    TopTools_ListOfShape between = first(shape);
    between.Append(shape);
    TopTools_ListOfShape images = between;
    for (const TopoDS_Shape& step : between) {
      for (const TopoDS_Shape& image : second(step)) images.Append(image);
    }
    return images;
  };
}

void adopt(const std::vector<Operand>& operands, const TopoDS_Shape& result, const History& history,
           const AdoptOptions& options) {
  // The result lies in the body's own space, but reach is measured in the world, hence the body's
  // transform.
  requireWithinReach(result, operands, get_owner_transf(operands.front().body));
  Survey survey(result, operands, history);
  Plan plan = planOf(survey, options);
  // Must precede the rebuild, which claims and chains entities in the plan's order.
  putInOrder(plan, operands);
  Rebuild(plan, operands, result).run();
  // Later algorithms are faster and more exact on the simple surfaces, and faces must end on the curves that the graph
  // holds, as they will once it is stored and restored.
  if (plan.simplifiesSurfaces || plan.movesBoundaries || plan.bendsSeams) tidyTwinOf(operands.front().body);
}

// A blank body with an empty twin plays the operand: it brings no shapes along, so the whole
// result is checked for reach.
Held<BODY> adoptNew(const TopoDS_Shape& shape, const AdoptOptions& options) {
  Held<BODY> body(new BODY);
  const Twin nothing(compoundOf({}));
  adopt({{body.get(), &nothing}}, shape, {}, options);
  return body;
}

}  // namespace kernel
