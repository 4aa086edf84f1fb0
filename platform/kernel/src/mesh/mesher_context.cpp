#include "mesh/mesher_context.h"

#include <algorithm>
#include <numbers>
#include <unordered_map>
#include <utility>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepMesh_Context.hxx>
#include <BRepMesh_CylinderRangeSplitter.hxx>
#include <BRepMesh_DefaultRangeSplitter.hxx>
#include <BRepMesh_DelabellaMeshAlgoFactory.hxx>
#include <BRepMesh_EdgeDiscret.hxx>
#include <BRepMesh_FaceDiscret.hxx>
#include <BRepMesh_MeshAlgoFactory.hxx>
#include <BRep_Tool.hxx>
#include <IMeshData_Curve.hxx>
#include <IMeshData_Edge.hxx>
#include <IMeshData_Face.hxx>
#include <IMeshData_Model.hxx>
#include <IMeshData_PCurve.hxx>
#include <IMeshData_Wire.hxx>
#include <IMeshTools_MeshAlgo.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

namespace kernel {
namespace {

// A chord of an edge's polygon on one face, from point `index` to the next.
struct Chord {
  IMeshData_Edge* edge;
  IMeshData_PCurve* path;
  int index;

  gp_XY from() const { return path->GetPoint(index).XY(); }
  gp_XY to() const { return path->GetPoint(index + 1).XY(); }
  double low() const { return std::min(from().X(), to().X()); }
  double high() const { return std::max(from().X(), to().X()); }
};

// Calls `visit` with each edge of the face's boundary that has a polygon, and that polygon on the face.
template <class Visit>
void forEachPath(const IMeshData::IFaceHandle& face, Visit visit) {
  for (int w = 0; w < face->WiresNb(); ++w) {
    const IMeshData::IWireHandle& wire = face->GetWire(w);
    for (int e = 0; e < wire->EdgesNb(); ++e) {
      IMeshData_Edge* edge = wire->GetEdge(e);
      if (edge->GetDegenerated() || edge->IsSet(IMeshData_Failure)) continue;
      visit(*edge, *edge->GetPCurve(face.get(), wire->GetEdgeOrientation(e)));
    }
  }
}

std::vector<Chord> chordsOf(const IMeshData::IFaceHandle& face) {
  std::vector<Chord> chords;
  forEachPath(face, [&](IMeshData_Edge& edge, IMeshData_PCurve& path) {
    for (int index = 0; index + 1 < path.ParametersNb(); ++index) chords.push_back({&edge, &path, index});
  });
  return chords;
}

// Fits a range to the face's boundary, as the mesher does before it triangulates the face; answers whether it is valid.
bool fitToBoundary(BRepMesh_DefaultRangeSplitter& range, const IMeshData::IFaceHandle& face,
                   const IMeshTools_Parameters& parameters) {
  range.Reset(face, parameters);
  forEachPath(face, [&](IMeshData_Edge&, IMeshData_PCurve& path) {
    for (int i = 0; i < path.ParametersNb(); ++i) range.AddPoint(path.GetPoint(i));
  });
  range.AdjustRange();
  return range.IsValid();
}

// Whether the chords cross. Chords that end where the other begins meet there: where two edges meet, their polygons may
// end a hair apart, and the mesher joins them.
bool cross(const Chord& one, const Chord& other) {
  constexpr double kNearEnd = 1e-3;
  const gp_XY a = one.from(), b = one.to(), c = other.from(), d = other.to();
  const double reach = kNearEnd * std::max((b - a).Modulus(), (d - c).Modulus());
  for (const gp_XY& end : {a, b}) {
    if ((end - c).Modulus() <= reach || (end - d).Modulus() <= reach) return false;
  }
  const double across = (b - a).Crossed(d - c);
  if (across == 0) return false;
  const double s = (c - a).Crossed(d - c) / across, t = (c - a).Crossed(b - a) / across;
  return s > 0 && s < 1 && t > 0 && t < 1;
}

// The chords of a face's boundary that cross another of them, found by sweeping across u.
std::vector<Chord> crossingChords(const IMeshData::IFaceHandle& face) {
  std::vector<Chord> chords = chordsOf(face);
  std::ranges::sort(chords, {}, &Chord::low);
  std::vector<Chord> crossing;
  for (size_t i = 0; i < chords.size(); ++i) {
    for (size_t j = i + 1; j < chords.size() && chords[j].low() <= chords[i].high(); ++j) {
      if (!cross(chords[i], chords[j])) continue;
      crossing.push_back(chords[i]);
      crossing.push_back(chords[j]);
    }
  }
  return crossing;
}

// Inserts the point halfway between those parameters, unless it is there already.
void halve(IMeshData_Edge& edge, double from, double to) {
  IMeshData_Curve& points = *edge.GetCurve();
  const double middle = (from + to) / 2;
  for (int i = 1; i < points.ParametersNb(); ++i) {
    const double before = points.GetParameter(i - 1), after = points.GetParameter(i);
    if (std::min(before, after) < middle && middle < std::max(before, after)) {
      points.InsertPoint(i, BRepAdaptor_Curve(edge.GetEdge()).Value(middle), middle);
      return;
    }
  }
}

// The ends of the edges' polygons on a face, by the vertex that each lies at.
class VertexEnds {
 public:
  void add(const IMeshData_Edge& edge, IMeshData_PCurve& path) {
    const TopoDS_Edge forward = TopoDS::Edge(edge.GetEdge().Oriented(TopAbs_FORWARD));
    double first = 0, last = 0;
    BRep_Tool::Range(forward, first, last);
    const bool startsAtFirst = std::abs(path.GetParameter(0) - first) <= std::abs(path.GetParameter(0) - last);
    const TopoDS_Vertex start = startsAtFirst ? TopExp::FirstVertex(forward) : TopExp::LastVertex(forward);
    const TopoDS_Vertex end = startsAtFirst ? TopExp::LastVertex(forward) : TopExp::FirstVertex(forward);
    add(start, path.GetPoint(0));
    add(end, path.GetPoint(path.ParametersNb() - 1));
  }

  // Gives the ends at one vertex that lie within those distances of one another a point in common. A vertex on a seam
  // has ends on either side of it, which stay apart.
  void join(double uDistance, double vDistance) {
    for (const std::vector<gp_Pnt2d*>& atVertex : ends_) {
      std::vector<std::vector<gp_Pnt2d*>> groups;
      for (gp_Pnt2d* point : atVertex) {
        const auto near = std::ranges::find_if(groups, [&](const std::vector<gp_Pnt2d*>& group) {
          return std::abs(group[0]->X() - point->X()) <= uDistance && std::abs(group[0]->Y() - point->Y()) <= vDistance;
        });
        near == groups.end() ? groups.push_back({point}) : near->push_back(point);
      }
      for (const std::vector<gp_Pnt2d*>& group : groups) {
        gp_XY sum;
        for (const gp_Pnt2d* point : group) sum += point->XY();
        for (gp_Pnt2d* point : group) point->SetXY(sum / static_cast<double>(group.size()));
      }
    }
  }

 private:
  void add(const TopoDS_Vertex& vertex, gp_Pnt2d& point) {
    const int index = vertices_.Add(vertex);
    if (index > std::ssize(ends_)) ends_.resize(index);
    ends_[index - 1].push_back(&point);
  }

  TopTools_IndexedMapOfShape vertices_;
  std::vector<std::vector<gp_Pnt2d*>> ends_;
};

// Where loops of a face meet at a vertex, as where a hole touches the outer loop, their polygons may end a hair apart
// there. The mesher takes such ends as one node, but its check of the boundary sees the chords that leave them cross,
// and gives the face up. So ends at one vertex that the mesher would take as one are made one beforehand.
void joinEndsAtVertices(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters) {
  BRepMesh_DefaultRangeSplitter range;
  if (!fitToBoundary(range, face, parameters)) return;
  VertexEnds ends;
  forEachPath(face, [&](IMeshData_Edge& edge, IMeshData_PCurve& path) { ends.add(edge, path); });
  const auto [uDistance, vDistance] = range.GetToleranceUV();
  ends.join(uDistance, vDistance);
}

// An edge as it lies on one face.
struct EdgeUse {
  const FacetGauge& gauge;
  BRepAdaptor_Curve2d path;

  FacetNode nodeAt(IMeshData_Curve& points, int index) const {
    return gauge.nodeAt(path.Value(points.GetParameter(index)).XY(), points.GetPoint(index));
  }

  // The chord that ends at that point. The face is triangulated in its parameters, where the chord is straight, so near
  // a pole it must also be short enough not to swerve on the surface.
  bool refuses(IMeshData_Curve& points, int index) const {
    constexpr double kWidestSwerve = 0.05;
    const FacetNode from = nodeAt(points, index - 1);
    const FacetNode to = nodeAt(points, index);
    const FacetNode middle = gauge.between(from, to);
    const gp_XYZ chord = to.point.XYZ() - from.point.XYZ();
    const double swerve = std::abs((middle.point.XYZ() - from.point.XYZ()).DotCross(chord, middle.normal));
    return FacetGauge::isTooMuch(gauge.excess(from, to)) || swerve > kWidestSwerve * chord.SquareModulus();
  }
};

class EdgeCutter : public BRepMesh_EdgeDiscret {
 public:
  EdgeCutter(const FacetLimits& limits, FacetTally& tally, EdgePolygons& polygons)
      : limits_(limits), tally_(tally), polygons_(polygons) {}

 private:
  Standard_Boolean performInternal(const Handle(IMeshData_Model) & model, const IMeshTools_Parameters& parameters,
                                   const Message_ProgressRange& progress) override {
    // Open CASCADE lets a chord span half the angle that it is given.
    IMeshTools_Parameters forEdges = parameters;
    forEdges.Angle = 2 * limits_.tolerances.angle;
    forEdges.Deflection = limits_.tolerances.distance;
    if (!BRepMesh_EdgeDiscret::performInternal(model, forEdges, progress)) return false;
    for (int i = 0; i < model->EdgesNb(); ++i) {
      const IMeshData::IEdgeHandle& edge = model->GetEdge(i);
      if (!edge->GetDegenerated() && !edge->IsSet(IMeshData_Failure) && halveLongChords(*edge)) {
        retrace(*edge);
      }
    }
    if (!tally_.allows(chordUses(*model) / kMostChordsOfAFacet)) return false;
    if (!isUsual(limits_)) {
      for (IMeshData_Edge* edge : edgesOfCrowdedFaces(*model)) coarsen(*edge);
    }
    for (int i = 0; i < model->FacesNb(); ++i) {
      separateCrossingChords(model->GetFace(i));
      joinEndsAtVertices(model->GetFace(i), parameters);
    }
    return true;
  }

  // Each chord of an edge is a side of a facet on every face that it bounds.
  static size_t chordUses(const IMeshData_Model& model) {
    size_t uses = 0;
    for (int i = 0; i < model.EdgesNb(); ++i) {
      const IMeshData::IEdgeHandle& edge = model.GetEdge(i);
      if (!edge->GetDegenerated())
        uses += static_cast<size_t>((edge->GetCurve()->ParametersNb() - 1) * edge->PCurvesNb());
    }
    return uses;
  }

  static void retrace(IMeshData_Edge& edge) {
    for (int use = 0; use < edge.PCurvesNb(); ++use) edge.GetPCurve(use)->Clear(false);
    Tessellate2d(&edge, true);
  }

  // Where an edge leaves a vertex along another, as where a hole touches the outer loop, a long chord of the flatter
  // one cuts across the other's polygon, and the mesher gives the face up. Halving the crossing chords ends that, since
  // the chords that leave the vertex can cross only later chords of the other edge.
  static void separateCrossingChords(const IMeshData::IFaceHandle& face) {
    constexpr int kMostRounds = 20;
    for (int round = 0; round < kMostRounds; ++round) {
      const std::vector<Chord> crossing = crossingChords(face);
      if (crossing.empty()) return;
      std::vector<IMeshData_Edge*> changed;
      for (const Chord& chord : crossing) {
        halve(*chord.edge, chord.path->GetParameter(chord.index), chord.path->GetParameter(chord.index + 1));
        if (std::ranges::count(changed, chord.edge) == 0) changed.push_back(chord.edge);
      }
      for (IMeshData_Edge* edge : changed) retrace(*edge);
    }
  }

  std::vector<EdgeUse> strictUsesOf(const IMeshData_Edge& edge) {
    std::vector<EdgeUse> uses;
    for (int i = 0; i < edge.PCurvesNb(); ++i) {
      const IMeshData_Face* face = edge.GetPCurve(i)->GetFace();
      const FacetGauge& gauge = gauges_.try_emplace(face, face->GetFace(), limits_).first->second;
      if (!gauge.isLenient()) uses.push_back({gauge, BRepAdaptor_Curve2d(edge.GetEdge(), face->GetFace())});
    }
    return uses;
  }

  bool halveLongChords(const IMeshData_Edge& edge) {
    constexpr double kShortestStep = 1e-5;
    const std::vector<EdgeUse> uses = strictUsesOf(edge);
    const BRepAdaptor_Curve path(edge.GetEdge());
    IMeshData_Curve& points = *edge.GetCurve();
    const int before = points.ParametersNb();
    // Two edges of one chord each would enclose nothing.
    const bool needsBend = path.GetType() != GeomAbs_Line && before == 2;
    for (int i = 1; i < points.ParametersNb();) {
      const double from = points.GetParameter(i - 1);
      const double to = points.GetParameter(i);
      const bool tooLong = (needsBend && points.ParametersNb() == 2) ||
                           std::ranges::any_of(uses, [&](const EdgeUse& use) { return use.refuses(points, i); });
      if (tooLong && to - from > kShortestStep * (path.LastParameter() - path.FirstParameter()) &&
          tally_.allows(static_cast<size_t>(points.ParametersNb()) / kMostChordsOfAFacet)) {
        points.InsertPoint(i, path.Value((from + to) / 2), (from + to) / 2);
      } else {
        ++i;
      }
    }
    return points.ParametersNb() > before;
  }

  // The edges of faces that have so many points round them that the mesher's triangulation of them would take long.
  static std::vector<IMeshData_Edge*> edgesOfCrowdedFaces(const IMeshData_Model& model) {
    constexpr int kManyPoints = 1000;
    std::vector<IMeshData_Edge*> edges;
    for (int i = 0; i < model.FacesNb(); ++i) {
      const IMeshData::IFaceHandle& face = model.GetFace(i);
      int points = 0;
      forEachPath(face, [&](IMeshData_Edge&, IMeshData_PCurve& path) { points += path.ParametersNb(); });
      if (points <= kManyPoints) continue;
      forEachPath(face, [&](IMeshData_Edge& edge, IMeshData_PCurve&) {
        if (std::ranges::count(edges, &edge) == 0) edges.push_back(&edge);
      });
    }
    return edges;
  }

  // Where the edge's polygon is much finer than the mesher's own tolerances need, keeps it aside and leaves the mesher
  // only the points that they need.
  void coarsen(IMeshData_Edge& edge) {
    constexpr int kMuchFiner = 4;
    IMeshData_Curve& points = *edge.GetCurve();
    const std::vector<int> kept = usualPoints(points, BRepAdaptor_Curve(edge.GetEdge()).GetType() == GeomAbs_Line);
    if (points.ParametersNb() <= kMuchFiner * std::ssize(kept)) return;
    std::vector<double> all;
    for (int i = 0; i < points.ParametersNb(); ++i) all.push_back(points.GetParameter(i));
    std::vector<std::pair<gp_Pnt, double>> inner;
    for (size_t k = 1; k + 1 < kept.size(); ++k) inner.emplace_back(points.GetPoint(kept[k]), all[kept[k]]);
    points.Clear(true);
    for (const auto& [point, parameter] : inner) points.InsertPoint(points.ParametersNb() - 1, point, parameter);
    polygons_.keep(edge.GetEdge(), std::move(all));
    retrace(edge);
  }

  // The points that a polygon within the mesher's tolerances keeps: from each, the farthest that a chord reaches while
  // the points between stay within the distance of it and the polygon between turns by no more than half the angle, as
  // the mesher's own chords do. A curve keeps a point between its ends.
  std::vector<int> usualPoints(IMeshData_Curve& points, bool isLine) const {
    constexpr int kLongestReach = 64;
    const int last = points.ParametersNb() - 1;
    std::vector<int> kept{0};
    while (kept.back() < last) {
      const int from = kept.back();
      int to = from + 1;
      while (to < last && to - from < kLongestReach && reaches(points, from, to + 1)) ++to;
      kept.push_back(to);
    }
    if (!isLine && kept.size() == 2 && last > 1) kept.insert(kept.begin() + 1, last / 2);
    return kept;
  }

  bool reaches(IMeshData_Curve& points, int from, int to) const {
    const gp_XYZ start = points.GetPoint(from).XYZ(), chord = points.GetPoint(to).XYZ() - start;
    if (chord.Modulus() <= gp::Resolution()) return false;
    const gp_XYZ direction = chord.Normalized();
    double turn = 0;
    for (int i = from + 1; i < to; ++i) {
      const gp_XYZ point = points.GetPoint(i).XYZ();
      if ((point - start).Crossed(direction).Modulus() > limits_.mesher.distance) return false;
      const gp_Vec before(points.GetPoint(i - 1), points.GetPoint(i)),
          after(points.GetPoint(i), points.GetPoint(i + 1));
      if (before.Magnitude() > gp::Resolution() && after.Magnitude() > gp::Resolution()) turn += before.Angle(after);
    }
    return turn <= limits_.mesher.angle / 2;
  }

  static constexpr size_t kMostChordsOfAFacet = 3;

  FacetLimits limits_;
  FacetTally& tally_;
  EdgePolygons& polygons_;
  std::unordered_map<const IMeshData_Face*, FacetGauge> gauges_;
};

// The cylinder's own triangulator scales its parameters so that one step of its grid across u spans the face's height.
// A face narrower than one step, such as a speck that a boolean leaves beside a seam, is then squeezed into a strip too
// thin to triangulate, and given up or left with gaps. No node of that grid falls inside such a face. The plane's
// triangulator scales the parameters to lengths, which on a cylinder is the face unrolled.
bool isNarrowerThanAStep(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters) {
  BRepMesh_CylinderRangeSplitter range;
  if (!fitToBoundary(range, face, parameters)) return false;
  const auto [uScale, vScale] = range.GetDelta();
  const auto [uLow, uHigh] = range.GetRangeU();
  const auto [vLow, vHigh] = range.GetRangeV();
  return (uHigh - uLow) / uScale < (vHigh - vLow) / vScale;
}

// The standard triangulator takes quadratic time over the holes of a face. The other one does not, but it may never
// return from a curved face.
class FaceTriangulator : public IMeshTools_MeshAlgo {
 public:
  explicit FaceTriangulator(double angle) : angle_(angle) {}

 private:
  void Perform(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters,
               const Message_ProgressRange& progress) override {
    const GeomAbs_SurfaceType type = face->GetSurface()->GetType();
    IMeshTools_Parameters forFace = parameters;
    if (hasApex(face->GetFace())) forFace.Angle = forFace.AngleInterior = angle_;
    // The angle must hold along the diagonals of a grid too.
    if (type == GeomAbs_Torus) forFace.Angle /= std::numbers::sqrt2;
    triangulatorFor(face, forFace)->Perform(face, forFace, progress);
  }

  static Handle(IMeshTools_MeshAlgo)
      triangulatorFor(const IMeshData::IFaceHandle& face, const IMeshTools_Parameters& parameters) {
    constexpr int kManyLoops = 8;
    const GeomAbs_SurfaceType type = face->GetSurface()->GetType();
    if (type == GeomAbs_Plane && face->WiresNb() > kManyLoops) {
      return BRepMesh_DelabellaMeshAlgoFactory().GetAlgo(type, parameters);
    }
    if (type == GeomAbs_Cylinder && isNarrowerThanAStep(face, parameters)) {
      return BRepMesh_MeshAlgoFactory().GetAlgo(GeomAbs_Plane, parameters);
    }
    return BRepMesh_MeshAlgoFactory().GetAlgo(type, parameters);
  }

  double angle_;
};

class FaceTriangulators : public IMeshTools_MeshAlgoFactory {
 public:
  explicit FaceTriangulators(double angle) : angle_(angle) {}

 private:
  Handle(IMeshTools_MeshAlgo) GetAlgo(GeomAbs_SurfaceType, const IMeshTools_Parameters&) const override {
    return new FaceTriangulator(angle_);
  }

  double angle_;
};

}  // namespace

Handle(IMeshTools_Context) mesherContext(const FacetLimits& limits, FacetTally& tally, EdgePolygons& polygons) {
  Handle(IMeshTools_Context) context = new BRepMesh_Context;
  context->SetEdgeDiscret(new EdgeCutter(limits, tally, polygons));
  context->SetFaceDiscret(new BRepMesh_FaceDiscret(new FaceTriangulators(limits.tolerances.angle)));
  return context;
}

}  // namespace kernel
