/*
 * Numbers the faces, edges and vertices of a result and finds what each descends from. Reading
 * adds each face with the uses of its edges, then links those uses into rings by vertex, and by
 * angle where several leave the same vertex. Tracing then follows the operands' pieces through the
 * history and notes them on their heirs. Shapes are looked up in maps whose numbers are one above
 * the indices in the survey.
 */
#include "shape/survey.h"

#include <algorithm>

#include <BRepAdaptor_Curve2d.hxx>

#include "runtime/errors.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

// Where a use leaves or reaches a vertex on its face's surface, and which way it points from there.
struct Heading {
  gp_XY at;
  gp_XY away;
};

Heading headingOf(const Survey& survey, const Survey::Use& use, bool atStart) {
  const BRepAdaptor_Curve2d path(survey.shapeOf(use), survey.faces[use.face].shape);
  // A reversed use starts at the last parameter of its curve: share 1, with the chord reaching
  // back to 0.999.
  const double end = atStart != use.reversed ? 0 : 1;
  const auto at = [&](double share) {
    return path.Value(std::lerp(path.FirstParameter(), path.LastParameter(), share)).XY();
  };
  // A chord, not the tangent, so that edges which touch are told apart.
  return {at(end), at(std::abs(end - 1e-3)) - at(end)};
}

// Of the uses that leave a vertex, the one on the same side of any seam that turns most sharply into the face.
int sharpestTurn(const Survey& survey, const Survey::Use& arriving, const std::vector<int>& leaving) {
  const Heading back = headingOf(survey, arriving, false);
  const double side = survey.faces[arriving.face].shape.Orientation() == TopAbs_REVERSED ? -1 : 1;
  std::vector<Heading> headings;
  double nearest = SPA_INFINITY;
  for (int use : leaving) {
    headings.push_back(headingOf(survey, survey.uses[use], true));
    nearest = std::min(nearest, (headings.back().at - back.at).Modulus());
  }
  // The index comes from the address, so use has to refer to an element of leaving itself, not to
  // a copy.
  const auto turn = [&](const int& use) {
    const Heading& heading = headings[&use - leaving.data()];
    // Parameters jump across a seam. With the nearest start at 0 and a chord of 0.002, a start
    // 6.28 away exceeds the limit of 0.2 and ranks last.
    if ((heading.at - back.at).Modulus() > 2 * nearest + 100 * back.away.Modulus()) return SPA_INFINITY;
    const Survey::Use& candidate = survey.uses[use];
    // Going straight back along the same edge ranks behind the real turns, which are 2 pi at most,
    // but ahead of starts across a seam.
    if (candidate.edge == arriving.edge && candidate.reversed != arriving.reversed) return 2 * SPA_2PI;
    // On a forward face, for a use arriving eastward, a way north gives pi/2, straight on pi and
    // south 3 pi/2, so north wins. A reversed face flips the sign, and south wins.
    const double angle = side * std::atan2(heading.away.Crossed(back.away), heading.away.Dot(back.away));
    return angle > 0 ? angle : angle + SPA_2PI;
  };
  return *std::ranges::min_element(leaving, {}, turn);
}

void linkUses(Survey& survey, int first) {
  std::unordered_map<int, std::vector<int>> leavingFrom;
  for (int use = first; use < std::ssize(survey.uses); ++use)
    leavingFrom[survey.startOf(survey.uses[use])].push_back(use);
  for (int use = first; use < std::ssize(survey.uses); ++use) {
    std::vector<int>& leaving = leavingFrom[survey.endOf(survey.uses[use])];
    require(!leaving.empty(), API_INVALID_RESULT, "the boundary of a face does not close");
    const int next = leaving.size() == 1 ? leaving.front() : sharpestTurn(survey, survey.uses[use], leaving);
    // A use that has been taken is struck out, so no two uses share a next one and previous
    // mirrors next.
    std::erase(leaving, next);
    survey.uses[use].next = next;
    survey.uses[next].previous = use;
  }
}

class Surveyor {
 public:
  explicit Surveyor(Survey& survey) : survey_(survey) {}

  void read(const TopoDS_Shape& result) {
    for (const TopoDS_Solid& solid : solidsOf(result)) {
      for (const TopoDS_Face& face : facesOf(solid)) addFace(face, survey_.solidCount);
      ++survey_.solidCount;
    }
    for (TopExp_Explorer faces(result, TopAbs_FACE, TopAbs_SOLID); faces.More(); faces.Next()) {
      addFace(TopoDS::Face(faces.Current()), -1);
    }
    for (TopExp_Explorer edges(result, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(edges.Current());
      if (!BRep_Tool::Degenerated(edge))
        survey_.edges[numberOf(edge)].reversedInWire = edge.Orientation() == TopAbs_REVERSED;
    }
    for (TopExp_Explorer vertices(result, TopAbs_VERTEX, TopAbs_EDGE); vertices.More(); vertices.Next()) {
      const TopoDS_Vertex& vertex = TopoDS::Vertex(vertices.Current());
      if (survey_.edges.empty() && !vertices_.Contains(vertex)) survey_.loneVertices.push_back(numberOf(vertex));
    }
  }

  void trace(const Operand& operand, const History& history) {
    for (TOPOLOGY* entity : topologyOf(operand.body)) {
      const std::vector<TopoDS_Shape>& pieces = operand.twin->piecesOf(entity);
      for (const TopoDS_Shape& piece : pieces) {
        for (Survey::Lineage* heir : heirsOf(piece, history))
          heir->origins.push_back({entity, piece, pieces.size() == 1});
      }
    }
    for (TopAbs_ShapeEnum type : {TopAbs_EDGE, TopAbs_VERTEX}) {
      for (const TopoDS_Shape& piece : subShapes<TopoDS_Shape>(operand.twin->shape(), type)) {
        if (operand.twin->entityOf(piece)) continue;
        for (Survey::Lineage* heir : heirsOf(piece, history)) heir->fromHidden = true;
      }
    }
  }

 private:
  int numberOf(const TopoDS_Vertex& vertex) {
    require(!vertex.IsNull(), API_INVALID_RESULT, "an edge has no end");
    // The map counts from 1 and returns the old number of a vertex it knows, so a number equal to
    // the size of the vector marks a new one.
    const int number = vertices_.Add(vertex) - 1;
    if (number == std::ssize(survey_.vertices)) survey_.vertices.emplace_back().shape = vertex;
    return number;
  }

  int numberOf(const TopoDS_Edge& edge) {
    const int number = edges_.Add(edge) - 1;
    if (number < std::ssize(survey_.edges)) return number;
    Survey::Edge& added = survey_.edges.emplace_back();
    // Held forward so that start and end follow the curve. The direction of travel is kept in the
    // uses.
    added.shape = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
    added.start = numberOf(TopExp::FirstVertex(added.shape));
    added.end = numberOf(TopExp::LastVertex(added.shape));
    return number;
  }

  void addFace(const TopoDS_Face& face, int solid) {
    require(face.Orientation() == TopAbs_FORWARD || face.Orientation() == TopAbs_REVERSED, API_INVALID_RESULT,
            "a face lies inside a solid");
    const int number = faces_.Add(face) - 1;
    // A face met before gets its old number, which is below the size, so a face shared by two
    // solids is refused.
    require(number == std::ssize(survey_.faces), API_INVALID_RESULT, "a face is used twice");
    survey_.faces.push_back({{}, face, solid});
    const int first = static_cast<int>(survey_.uses.size());
    for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
      const TopAbs_Orientation way = edges.Current().Orientation();
      if (way == TopAbs_EXTERNAL) continue;
      const int edge = numberOf(TopoDS::Edge(edges.Current()));
      survey_.edges[edge].isSlit |= way == TopAbs_INTERNAL;
      for (bool reversed : {false, true}) {
        // An internal edge passes in both directions, so it gets two uses and the boundary can run
        // out along it and back.
        if (way == (reversed ? TopAbs_FORWARD : TopAbs_REVERSED)) continue;
        survey_.edges[edge].uses.push_back(static_cast<int>(survey_.uses.size()));
        survey_.uses.push_back({edge, number, reversed});
      }
    }
    // Linking needs all uses of the face in place. They are the ones from first to the end.
    linkUses(survey_, first);
  }

  Survey::Lineage* find(const TopoDS_Shape& shape) const {
    const auto among = [&](const TopTools_IndexedMapOfShape& numbers, auto& items) -> Survey::Lineage* {
      const int number = numbers.FindIndex(shape);
      return number > 0 ? &items[number - 1] : nullptr;
    };
    if (shape.ShapeType() == TopAbs_FACE) return among(faces_, survey_.faces);
    return shape.ShapeType() == TopAbs_EDGE ? among(edges_, survey_.edges) : among(vertices_, survey_.vertices);
  }

  std::vector<Survey::Lineage*> heirsOf(const TopoDS_Shape& piece, const History& history) const {
    // A piece that is itself in the result is its own only heir, and the history is not asked.
    if (Survey::Lineage* itself = find(piece)) return {itself};
    std::vector<Survey::Lineage*> heirs;
    for (const TopoDS_Shape& image : history ? history(piece) : TopTools_ListOfShape()) {
      // Images of another type, or that did not end up in the result, are passed over.
      Survey::Lineage* heir = !image.IsNull() && image.ShapeType() == piece.ShapeType() ? find(image) : nullptr;
      if (heir) heirs.push_back(heir);
    }
    return heirs;
  }

  Survey& survey_;
  TopTools_IndexedMapOfShape vertices_;
  TopTools_IndexedMapOfShape edges_;
  TopTools_IndexedMapOfShape faces_;
};

}  // namespace

Survey::Survey(const TopoDS_Shape& result, const std::vector<Operand>& operands, const History& history) {
  Surveyor surveyor(*this);
  // Reading comes first: tracing looks shapes up in the maps it fills and points into vectors that
  // must not grow any more.
  surveyor.read(result);
  for (const Operand& operand : operands) surveyor.trace(operand, history);
}

// The orientation matters on a seam, where it picks which of the edge's two parameter curves is
// read.
TopoDS_Edge Survey::shapeOf(const Use& use) const {
  return TopoDS::Edge(edges[use.edge].shape.Oriented(use.reversed ? TopAbs_REVERSED : TopAbs_FORWARD));
}

}  // namespace kernel
