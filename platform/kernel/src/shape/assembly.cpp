/*
 * Builds the Open CASCADE shape of an entity from the pieces its twin holds. `of` sorts by the
 * entity's type, and the add functions append to one list of parts, which begins with the solids
 * given and ends as a compound. Single-sided faces of closed shells become solids, other faces
 * become shells, and coedges become wires. The list is not cleared, so an Assembly serves for one
 * entity.
 */
#include "shape/assembly.h"

#include <algorithm>

#include <BOPAlgo_BuilderSolid.hxx>

#include "geometry/disjoint_sets.h"
#include "kernel/query.h"
#include "runtime/errors.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

const BRep_Builder kBuilder{};

class Assembly {
 public:
  Assembly(const Twin& twin, const std::vector<TopoDS_Solid>& solids)
      : twin_(twin), hasSolids_(!solids.empty()), parts_(solids.begin(), solids.end()) {}

  TopoDS_Shape of(const ENTITY* entity) {
    if (const auto* body = entity_cast<BODY>(entity)) {
      // Lump by lump, so that the closed shells of separate lumps do not end up in one solid.
      for (const LUMP* lump : chain_from(body->lump())) addShells(chain_from(lump->shell()));
      for (const WIRE* wire : chain_from(body->wire())) addCoedges(wire->coedges());
    } else if (entity->identity(1) & (LUMP_TYPE | SHELL_TYPE)) {
      addShells(entities_of<SHELL>(entity));
    } else if (is_FACE(entity)) {
      addSheets(entities_of<FACE>(entity));
    } else if (const auto* edge = entity_cast<EDGE>(entity)) {
      addEdges({{edge, FORWARD}});
    } else if (is_VERTEX(entity)) {
      parts_.push_back(twin_.piecesOf(entity).front());
    } else {
      const auto* loop = entity_cast<LOOP>(entity);
      addCoedges(loop ? loop->coedges() : entities_of<COEDGE>(entity));
    }
    return compoundOf(parts_);
  }

 private:
  // One shell for each group of faces that hang together through edges.
  std::vector<TopoDS_Shape> shellsOfFaces(const std::vector<FACE*>& faces) const {
    // Say faces 0 and 2 share an edge: it is entered under 0, and face 2 finds 0 there and joins
    // it, while face 1, sharing none, gets a shell of its own. Meeting in a vertex is not enough.
    DisjointSets sets(faces.size());
    std::unordered_map<const EDGE*, int> firstUser;
    for (int i = 0; i < std::ssize(faces); ++i) {
      for (const EDGE* edge : entities_of<EDGE>(faces[i])) sets.join(i, firstUser.try_emplace(edge, i).first->second);
    }
    std::vector<TopoDS_Shape> shells;
    for (const std::vector<int>& group : sets.groups()) {
      TopoDS_Shell shell;
      kBuilder.MakeShell(shell);
      for (int member : group) {
        for (const TopoDS_Shape& piece : twin_.piecesOf(faces[member])) kBuilder.Add(shell, piece);
      }
      // Adding faces does not set the flag, so it is worked out once the shell is complete.
      shell.Closed(BRep_Tool::IsClosed(shell));
      shells.push_back(shell);
    }
    return shells;
  }

  void addSheets(const std::vector<FACE*>& faces) {
    for (const TopoDS_Shape& shell : shellsOfFaces(faces)) parts_.push_back(shell);
  }

  void addShells(const std::vector<SHELL*>& shells) {
    std::vector<FACE*> bounding, sheets;
    size_t closedCount = 0;
    for (const SHELL* shell : shells) {
      const bool closed = isClosed(shell);
      closedCount += closed;
      // A face that is not single-sided goes to the sheets, even in a closed shell.
      for (FACE* face : chain_from(shell->face()))
        (closed && face->sides() == SINGLE_SIDED ? bounding : sheets).push_back(face);
    }
    // Solids that were given already stand for the bounding faces; sheets and wires are still
    // added.
    if (!bounding.empty() && !hasSolids_) addSolids(bounding, closedCount);
    addSheets(sheets);
    for (const SHELL* shell : shells) {
      for (const WIRE* wire : chain_from(shell->wire())) addCoedges(wire->coedges());
    }
  }

  void addSolids(const std::vector<FACE*>& faces, size_t shellCount) {
    const std::vector<TopoDS_Shape> shells = shellsOfFaces(faces);
    // Two cubes touching in a vertex are one closed shell in the graph but two groups through
    // edges, so the counts differ, 2 against 1. Touching along an edge, they give that edge four
    // coedges. Either way one plain solid would not describe them.
    if (shells.size() != shellCount || !std::ranges::all_of(faces, isManifold)) return addTouchingSolids(faces);
    TopoDS_Solid solid;
    kBuilder.MakeSolid(solid);
    for (const TopoDS_Shape& shell : shells) kBuilder.Add(solid, shell);
    parts_.push_back(solid);
  }

  static bool isManifold(const FACE* face) {
    return std::ranges::all_of(entities_of<EDGE>(face), [](const EDGE* edge) { return coedgesOf(edge).size() <= 2; });
  }

  // Volumes that touch in an edge or a vertex are one lump to the graph, but several solids.
  void addTouchingSolids(const std::vector<FACE*>& faces) {
    TopTools_ListOfShape pieces;
    for (const FACE* face : faces) {
      for (const TopoDS_Shape& piece : twin_.piecesOf(face)) pieces.Append(piece);
    }
    BOPAlgo_BuilderSolid builder;
    builder.SetShapes(pieces);
    builder.Perform();
    // Faces left unused show up as a warning, so warnings fail too rather than yield part of a
    // lump.
    require(!builder.HasErrors() && !builder.HasWarnings(), TOPOLOGY_BROKEN, "the faces of a lump enclose no volume");
    parts_.insert(parts_.end(), builder.Areas().begin(), builder.Areas().end());
  }

  void addCoedges(const std::vector<COEDGE*>& coedges) {
    std::vector<std::pair<const EDGE*, REVBIT>> uses;
    for (const COEDGE* coedge : coedges) uses.emplace_back(coedge->edge(), coedge->sense());
    addEdges(uses);
  }

  void addEdges(const std::vector<std::pair<const EDGE*, REVBIT>>& uses) {
    TopoDS_Wire wire;
    kBuilder.MakeWire(wire);
    for (const auto& [edge, sense] : uses) {
      // The pieces run along the edge. A backward use of p0, p1, p2 adds p2, p1, p0, each
      // reversed, so the wire stays in walking order.
      const std::vector<TopoDS_Shape>& pieces = twin_.piecesOf(edge);
      for (size_t i = 0; i < pieces.size(); ++i)
        kBuilder.Add(wire, sense == FORWARD ? pieces[i] : pieces.rbegin()[i].Reversed());
    }
    wire.Closed(BRep_Tool::IsClosed(wire));
    // When no edge had a piece, the vertex where the first one starts stands for the whole path.
    if (wire.NbChildren() > 0) return parts_.push_back(wire);
    if (!uses.empty()) parts_.push_back(twin_.piecesOf(uses.front().first->start()).front());
  }

  const Twin& twin_;
  bool hasSolids_;
  std::vector<TopoDS_Shape> parts_;
};

}  // namespace

TopoDS_Shape assemble(const ENTITY* entity, const Twin& twin, const std::vector<TopoDS_Solid>& solids) {
  return Assembly(twin, solids).of(entity);
}

}  // namespace kernel
