#include "shape/hidden_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box2d.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <HLRAlgo_EdgeIterator.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_ShapeBounds.hxx>
#include <HLRTopoBRep_OutLiner.hxx>
#include <IntTools_CommonPrt.hxx>
#include <IntTools_Context.hxx>
#include <IntTools_EdgeFace.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Elips.hxx>

#include "kernel/math.h"
#include "runtime/errors.h"
#include "shape/knot_patches.h"
#include "shape/line_of_sight.h"
#include "shape/measure.h"
#include "shape/silhouettes.h"
#include "shape/sub_shapes.h"
#include "shape/triangulation.h"

namespace kernel {
namespace {

// A face whose normal is this nearly square to the line of sight is seen edge-on.
constexpr double kEdgeOn = 1e-5;
// Faces that meet at an edge at less than this angle, in radians, run on smoothly there.
constexpr double kSmooth = 5e-3;
// Silhouettes are traced piece by piece; ends closer than this share of the chord tolerance belong together.
constexpr double kWeldShare = 1e-2;
// Rays cost far more than the algorithm that they check. In a larger scene, or one of planes, cylinders and cones,
// only the doubtful lines get them.
constexpr int kEdgesCheckedInFull = 250;
constexpr int kRaysPerStretch = 12;
constexpr double kEndRayShare = 1e-2;  // of the space between rays
// Where bodies pass through one another the algorithm misses short stretches, so rays are cast along a line that
// comes near another shape at least this often, as a share of the scene's size.
constexpr double kRaySpacing = 5e-3;
constexpr int kBisections = 16;
// Rays this share of the space between two rays from a crossing tell whether the line turns there.
constexpr double kCrossingMargin = 1e-3;
// Lines are drawn in the picture with chords this close to them, as a share of the scene's size, to find where they
// cross.
constexpr double kPictureDeflection = 1e-4;
constexpr double kPictureAngle = 0.05;

// A range of a curve's parameter with one visibility.
struct Stretch {
  double from;
  double to;
  bool visible;
};

// Appends a stretch, or lengthens the last one when it has the same visibility.
void extend(std::vector<Stretch>& stretches, double from, double to, bool visible) {
  if (!stretches.empty() && stretches.back().visible == visible) {
    stretches.back().to = to;
  } else {
    stretches.push_back({from, to, visible});
  }
}

// The stretches, each cut where the parameters fall inside it.
std::vector<Stretch> cutAt(const std::vector<Stretch>& stretches, const std::vector<double>& cuts) {
  std::vector<Stretch> pieces;
  auto cut = cuts.begin();
  for (const Stretch& stretch : stretches) {
    double from = stretch.from;
    for (; cut != cuts.end() && *cut < stretch.to; ++cut) {
      if (*cut > from) pieces.push_back({std::exchange(from, *cut), *cut, stretch.visible});
    }
    pieces.push_back({from, stretch.to, stretch.visible});
  }
  return pieces;
}

// The whole edge in order. A speck between two cuts that were meant to coincide goes to its neighbour.
std::vector<Stretch> stretchesOf(HLRBRep_EdgeData& edge, const BRepAdaptor_Curve& curve) {
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  const double speck = std::max((last - first) * 1e-7, curve.Resolution(10 * Precision::Confusion()));
  std::vector<Stretch> stretches;
  double reached = first;
  const auto advance = [&](double to, bool visible) {
    if (to - reached > speck) extend(stretches, std::exchange(reached, to), to, visible);
  };

  HLRAlgo_EdgeIterator parts;
  for (parts.InitVisible(edge.Status()); parts.MoreVisible(); parts.NextVisible()) {
    double start = 0, end = 0;
    float startTolerance = 0, endTolerance = 0;
    parts.Visible(start, startTolerance, end, endTolerance);
    advance(start, false);
    advance(end, true);
  }
  if (last - reached > speck) extend(stretches, reached, last, false);
  if (!stretches.empty()) stretches.back().to = last;
  return stretches;
}

// The hidden-line algorithm errs where lines meet at a tangent and where they pass through a face. Rays check it.
struct RayCheck {
  bool isVisible(double t, const Stretch& stretch) const {
    const gp_Pnt point = curve.Value(t);
    const LineOfSight::Verdict verdict = sight.test(point, curve.DN(t, 1), flatFaces);
    switch (verdict) {
      case LineOfSight::kClear: return true;
      case LineOfSight::kBlocked: return false;
      // Every silhouette grazes its own face, and a flat one does so for long; a smooth edge need do neither. A sharp
      // edge that grazes one of its faces lies on the body's outline there. An edge between flat faces meets no face
      // of its own, so the ray from the edge itself tells, unless one of them is seen edge-on: then it lies before the
      // edge in the picture.
      case LineOfSight::kGrazing:
      case LineOfSight::kUnderOutline:
        if (isBetweenFlatFaces && !hasFaceSeenEdgeOn(point)) return !sight.isHidden(point, flatFaces);
        return verdict == LineOfSight::kGrazing ? isSilhouette || isSharp || stretch.visible
                                                : isSilhouette && stretch.visible;
      case LineOfSight::kEndOn: break;
    }
    return stretch.visible;
  }

  // Appends the stretch as the rays find it, cut where their answer changes. Rays close to both ends find a cut that
  // the algorithm put in the wrong place. Between two places where the line crosses another in the picture its
  // visibility cannot change, so one ray there tells for all of it, however short.
  void appendCorrected(const Stretch& stretch, std::span<const double> crossings, std::vector<Stretch>& checked) const {
    int count = kRaysPerStretch;
    if (nearOtherShape) {
      const double length = GCPnts_AbscissaPoint::Length(curve, stretch.from, stretch.to);
      count = std::max(count, static_cast<int>(std::ceil(length / (kRaySpacing * sight.size()))));
    }
    const double step = (stretch.to - stretch.from) / count;
    const double firstRay = stretch.from + kEndRayShare * step, lastRay = stretch.to - kEndRayShare * step;
    std::vector<double> rays{firstRay};
    for (int i = 0; i < count; ++i) rays.push_back(stretch.from + (i + 0.5) * step);
    rays.push_back(lastRay);
    double start = firstRay;
    for (const double crossing : crossings) {
      if (crossing <= firstRay || crossing >= lastRay) continue;
      rays.push_back((std::exchange(start, crossing) + crossing) / 2);
    }
    if (start > firstRay) rays.push_back((start + lastRay) / 2);
    std::ranges::sort(rays);

    double from = stretch.from;
    bool visible = isVisible(rays.front(), stretch);
    for (std::size_t i = 1; i < rays.size(); ++i) {
      if (isVisible(rays[i], stretch) == visible) continue;
      const double cut = changeBetween(rays[i - 1], rays[i], visible, crossings, stretch);
      extend(checked, std::exchange(from, cut), cut, visible);
      visible = !visible;
    }
    extend(checked, from, stretch.to, visible);
  }

  // Where the line turns from `visible` between two rays that disagree. Where its picture crosses another line once
  // between them, and rays just either side of the crossing agree, it turns there; elsewhere bisection finds where.
  double changeBetween(double before, double after, bool visible, std::span<const double> crossings,
                       const Stretch& stretch) const {
    const auto crossing = std::ranges::upper_bound(crossings, before);
    if (crossing != crossings.end() && *crossing < after && (crossing + 1 == crossings.end() || crossing[1] >= after)) {
      const double margin = kCrossingMargin * (after - before);
      if (isVisible(*crossing - margin, stretch) == visible && isVisible(*crossing + margin, stretch) != visible) {
        return *crossing;
      }
    }
    for (int k = 0; k < kBisections; ++k) {
      const double middle = (before + after) / 2;
      (isVisible(middle, stretch) == visible ? before : after) = middle;
    }
    return after;
  }

  LineOfSight& sight;
  const BRepAdaptor_Curve& curve;
  bool isSilhouette;
  bool isSharp;
  bool nearOtherShape;
  // A ray from an edge meets the plane of a flat face of the edge only there, so that face never hides it. Rays
  // beside the edge pass through it: where it is seen nearly edge-on they would meet it far off. They may still start
  // inside the body, which is why an edge between flat faces is settled by its own ray.
  std::vector<TopoDS_Face> flatFaces;
  bool isBetweenFlatFaces;
  const Viewpoint& viewpoint;

  bool hasFaceSeenEdgeOn(const gp_Pnt& point) const {
    return std::ranges::any_of(flatFaces, [&](const TopoDS_Face& face) {
      return std::abs(BRepAdaptor_Surface(face, false).Plane().Axis().Direction().Dot(viewpoint.towardEye(point))) <=
             kEdgeOn;
    });
  }
};

// A circle or ellipse seen edge-on doubles back twice. Without points there its picture would come out short.
std::vector<double> turningPoints(const BRepAdaptor_Curve& curve, const Stretch& stretch, const Viewpoint& viewpoint) {
  const bool circle = curve.GetType() == GeomAbs_Circle;
  if (!circle && curve.GetType() != GeomAbs_Ellipse) return {};
  const gp_Elips conic =
      circle ? gp_Elips(curve.Circle().Position(), curve.Circle().Radius(), curve.Circle().Radius()) : curve.Ellipse();
  const gp_Dir sight = viewpoint.towardEye(conic.Location());
  if (std::abs(sight.Dot(conic.Axis().Direction())) > kEdgeOn) return {};

  const gp_Dir across = sight.Crossed(conic.Axis().Direction());
  const double turn = std::atan2(conic.MinorRadius() * across.Dot(conic.YAxis().Direction()),
                                 conic.MajorRadius() * across.Dot(conic.XAxis().Direction()));
  std::vector<double> turns;
  for (double t = turn + std::ceil((stretch.from + kEdgeOn - turn) / SPA_PI) * SPA_PI; t < stretch.to - kEdgeOn;
       t += SPA_PI) {
    turns.push_back(t);
  }
  return turns;
}

std::vector<gp_Pnt> pointsAlong(const BRepAdaptor_Curve& curve, const Stretch& stretch,
                                const MeshTolerances& tolerances, const Viewpoint& viewpoint) {
  std::vector<double> stops = turningPoints(curve, stretch, viewpoint);
  stops.push_back(stretch.to);
  // Callers know a conic exactly, but have only these points to fit a free-form curve through.
  const double angle = curve.GetType() <= GeomAbs_Ellipse ? tolerances.angle : tolerances.angle / 2;

  std::vector<gp_Pnt> points{curve.Value(stretch.from)};
  double from = stretch.from;
  for (const double to : stops) {
    const GCPnts_TangentialDeflection chords(curve, std::exchange(from, to), to, angle, tolerances.distance);
    for (int i = 2; i < chords.NbPoints(); ++i) points.push_back(chords.Value(i));
    points.push_back(curve.Value(to));
  }
  return points;
}

bool isOutlineOf(const TopoDS_Edge& edge, const TopoDS_Face& face, const Viewpoint& viewpoint) {
  const BRepAdaptor_Surface surface(face, false);
  if (surface.GetType() == GeomAbs_Plane) return false;
  const BRepAdaptor_Curve2d path(edge, face);
  return std::ranges::all_of(std::array{0.13, 0.5, 0.91}, [&](double share) {
    const gp_Pnt2d uv = path.Value(std::lerp(path.FirstParameter(), path.LastParameter(), share));
    gp_Pnt point;
    gp_Vec du, dv;
    surface.D1(uv.X(), uv.Y(), point, du, dv);
    const gp_Vec normal = du.Crossed(dv);
    return std::abs(normal.Dot(viewpoint.towardEye(point))) <= kEdgeOn * normal.Magnitude();
  });
}

// A place on a chord of a line's picture: the curve's parameters at the chord's ends, and the share of the way between.
struct OnChord {
  double from;
  double to;
  double share;

  double parameter() const { return std::lerp(from, to, share); }
  // Parameters as far again beyond either end of the chord are still near it.
  bool isNear(double parameter) const { return std::abs(parameter - this->parameter()) <= 2 * std::abs(to - from); }
};

struct ChordCrossing {
  OnChord line;
  OnChord other;
};

// The parameter of `line` where its picture crosses that of `other`, found by Newton's method from where their chords
// cross, which may lie a chord's deflection off. Where the method does not settle near the chords, as where the
// pictures nearly touch, the chords' crossing it is.
double crossingOfPictures(const BRepAdaptor_Curve& line, const BRepAdaptor_Curve& other, const ChordCrossing& near,
                          const HLRAlgo_Projector& projector) {
  constexpr int kSteps = 12;
  double s = near.line.parameter(), t = near.other.parameter();
  for (int step = 0; step < kSteps; ++step) {
    gp_Pnt point, otherPoint;
    gp_Vec along, otherAlong;
    line.D1(s, point, along);
    other.D1(t, otherPoint, otherAlong);
    gp_Pnt2d picture, otherPicture;
    gp_Vec2d direction, otherDirection;
    projector.Project(point, along, picture, direction);
    projector.Project(otherPoint, otherAlong, otherPicture, otherDirection);
    const gp_Vec2d gap(otherPicture, picture);
    const double across = direction.Crossed(otherDirection);
    if (std::abs(across) <= gp::Resolution()) break;
    const double ds = -gap.Crossed(otherDirection) / across, dt = -gap.Crossed(direction) / across;
    s += ds;
    t += dt;
    if (!near.line.isNear(s) || !near.other.isNear(t)) break;
    // Newton's method doubles the digits at each step, so after a step this small the point is exact.
    if (std::abs(ds) <= line.Resolution(Precision::Confusion()) &&
        std::abs(dt) <= other.Resolution(Precision::Confusion())) {
      return s;
    }
  }
  return near.line.parameter();
}

// The algorithm samples a spline face of many spans with a few dozen points each way however many it has, so it
// cannot tell what such a face hides, and spends most of a drawing trying. Rays tell instead: every line in the
// face's picture gets them, with one between every two places where it crosses another line.
void leaveHidingToRays(HLRBRep_Data& data) {
  for (int i = 1; i <= data.NbFaces(); ++i) {
    if (hasManySpans(TopoDS::Face(data.FaceMap()(i)))) data.FDataArray()(i).Hiding(false);
  }
}

// A drawn line's curve, which keeps its intervals of continuity once found. On a spline face that is not smooth at its
// knots, finding them means finding where a silhouette crosses each knot, and the drawing asks again at each stretch.
// A traced silhouette's space curve is a loose fit, but its parameter curve keeps it on the face.
class LineCurve : public BRepAdaptor_Curve {
 public:
  LineCurve(const TopoDS_Edge& piece, const TopoDS_Shape& source) : BRepAdaptor_Curve(piece) {
    if (source.ShapeType() == TopAbs_FACE && GetType() == GeomAbs_BSplineCurve) {
      Initialize(piece, TopoDS::Face(source));
    }
  }

  Standard_Integer NbIntervals(GeomAbs_Shape continuity) const override {
    return static_cast<int>(intervalsOf(continuity).size()) - 1;
  }

  void Intervals(TColStd_Array1OfReal& bounds, GeomAbs_Shape continuity) const override {
    const std::vector<double>& kept = intervalsOf(continuity);
    for (std::size_t i = 0; i < kept.size(); ++i) bounds(bounds.Lower() + static_cast<int>(i)) = kept[i];
  }

 private:
  const std::vector<double>& intervalsOf(GeomAbs_Shape continuity) const {
    std::optional<std::vector<double>>& kept = intervals_[continuity];
    if (!kept) {
      TColStd_Array1OfReal bounds(1, BRepAdaptor_Curve::NbIntervals(continuity) + 1);
      BRepAdaptor_Curve::Intervals(bounds, continuity);
      kept.emplace(bounds.begin(), bounds.end());
    }
    return *kept;
  }

  mutable std::array<std::optional<std::vector<double>>, GeomAbs_CN + 1> intervals_;
};

// The hidden-line algorithm's run over a copy of the scene, since it writes into the shapes that it is given.
class Drawing {
 public:
  Drawing(std::span<const SceneShape> scene, const Viewpoint& viewpoint) : scene_(scene), viewpoint_(viewpoint) {
    BRep_Builder().MakeCompound(copy_);
    for (std::size_t i = 0; i < scene.size(); ++i) addCopy(i);
    TopExp::MapShapesAndUniqueAncestors(copy_, TopAbs_EDGE, TopAbs_FACE, facesOfEdge_);
    Bnd_Box box;
    BRepBndLib::Add(copy_, box, false);
    if (!box.IsVoid()) sceneSize_ = std::sqrt(box.SquareExtent());
    checksAll_ = facesOfEdge_.Extent() <= kEdgesCheckedInFull && std::ranges::any_of(facesOf(copy_), isRound);
  }

  std::vector<DrawnLine> lines() {
    if (origins_.IsEmpty()) return {};
    require(viewpoint_.canShow(copy_), API_BAD_ARGUMENT, "a body reaches behind the eye");
    const Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo;
    algorithm->Load(outlinedShape(copy_, viewpoint_));
    algorithm->Projector(viewpoint_.projector());
    algorithm->Update();
    leaveHidingToRays(*algorithm->DataStructure());
    algorithm->Hide();

    HLRBRep_Data& data = *algorithm->DataStructure();
    const HLRTopoBRep_Data& outlines = algorithm->ShapeBounds(1).Shape()->DataStructure();
    for (int i = 1; i <= data.NbEdges(); ++i) {
      const TopoDS_Edge& edge = TopoDS::Edge(data.EdgeMap()(i));
      const TopoDS_Shape& source = outlines.NewSOldS(edge);
      if (!data.EDataArray()(i).Vertical() && !BRep_Tool::Degenerated(edge) && origins_.IsBound(source)) {
        drawable_.push_back({edge, source, &data.EDataArray()(i)});
      }
    }
    for (const PlacedFace& face : faces_) {
      if (hasManySpans(face.face)) manySpansInPicture_.push_back(pictureOf(face.box));
    }
    for (std::size_t i = 0; i < drawable_.size(); ++i) draw(i);
    return std::move(lines_);
  }

 private:
  struct Origin {
    std::size_t shape;
    TopoDS_Shape subShape;
  };

  struct DrawableLine {
    TopoDS_Edge piece;
    TopoDS_Shape source;
    HLRBRep_EdgeData* state;
  };

  // A line as the picture shows it: points of its projection, each with the curve's parameter there.
  struct Picture {
    std::vector<double> parameters;
    std::vector<gp_Pnt2d> points;
    Bnd_Box2d box;
  };

  struct PlacedFace {
    std::size_t shape;
    TopoDS_Face face;
    Bnd_Box box;
  };

  void addCopy(std::size_t index) {
    const auto& [shape, placement, normalDegrees, surfaceDistance] = scene_[index];
    BRepBuilderAPI_Transform copier(shape, placement, true);
    BRep_Builder().Add(copy_, copier.Shape());
    for (const TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE}) {
      for (TopExp_Explorer parts(shape, type); parts.More(); parts.Next()) {
        origins_.Bind(copier.ModifiedShape(parts.Current()), {index, parts.Current()});
      }
    }
    BRepBndLib::Add(copier.Shape(), boxes_.emplace_back(), false);
    for (const TopoDS_Face& face : facesOf(copier.Shape())) {
      Bnd_Box box;
      BRepBndLib::Add(face, box, false);
      faces_.push_back({index, face, box});
    }
    tolerances_.emplace_back(copier.Shape(), normalDegrees, surfaceDistance);
  }

  // `source` is the edge that `piece` was cut from, or the face whose silhouette it is.
  void draw(std::size_t index) {
    const auto& [piece, source, state] = drawable_[index];
    const Origin* origin = origins_.Seek(source);
    const bool isSilhouette = source.ShapeType() == TopAbs_FACE;
    const TopoDS_Face outlined = isSilhouette ? TopoDS::Face(source) : faceOutlinedBy(TopoDS::Edge(source));
    DrawnLine line{origin->shape, {}, {}, false, {}};
    if (!isSilhouette) line.edge = origin->subShape;
    if (!outlined.IsNull()) line.outlined = origins_(outlined).subShape;

    const LineCurve& curve = curveOf(index);

    std::vector<Stretch> stretches = stretchesOf(*state, curve);
    const bool mayPierce = mayPierceOtherShape(piece, origin->shape);
    const bool mayLieBehindManySpans = mayLieBehindFaceOfManySpans(index);
    if (checksAll_ || isDoubtfulOutline(curve, outlined) || mayPierce || mayLieBehindManySpans) {
      if (!sight_) sight_.emplace(copy_, viewpoint_);
      const std::vector<TopoDS_Face> flatFaces =
          isSilhouette ? std::vector<TopoDS_Face>() : flatFacesOf(TopoDS::Edge(source));
      const RayCheck check{*sight_,
                           curve,
                           isSilhouette || hasTracedSilhouette(outlined),
                           !isSilhouette && isSharp(TopoDS::Edge(source)),
                           mayPierce,
                           flatFaces,
                           !flatFaces.empty() && !isSilhouette &&
                               std::cmp_equal(flatFaces.size(), facesOfEdge_.FindFromKey(source).Extent()),
                           viewpoint_};
      const std::vector<double> piercings = mayPierce ? piercingsOf(piece, origin->shape) : std::vector<double>();
      const std::vector<double> crossings =
          mayPierce || mayLieBehindManySpans ? crossingsInPicture(index) : std::vector<double>();
      for (const Stretch& stretch : cutAt(std::exchange(stretches, {}), piercings)) {
        check.appendCorrected(stretch, crossings, stretches);
      }
    }
    for (const Stretch& stretch : stretches) {
      line.visible = stretch.visible;
      line.points = pointsAlong(curve, stretch, tolerances_[line.shape], viewpoint_);
      if (!outlined.IsNull()) weldEnds(line, stretch, curve);
      lines_.push_back(line);
    }
  }

  // Whether the edge parts two faces that meet at an angle.
  bool isSharp(const TopoDS_Edge& edge) const {
    const TopTools_ListOfShape& faces = facesOfEdge_.FindFromKey(edge);
    return faces.Extent() == 2 && BRepLib::ContinuityOfFaces(edge, TopoDS::Face(faces.First()),
                                                             TopoDS::Face(faces.Last()), kSmooth) == GeomAbs_C0;
  }

  std::vector<TopoDS_Face> flatFacesOf(const TopoDS_Edge& edge) const {
    std::vector<TopoDS_Face> flat;
    for (const TopoDS_Shape& face : facesOfEdge_.FindFromKey(edge)) {
      if (BRepAdaptor_Surface(TopoDS::Face(face), false).GetType() == GeomAbs_Plane) flat.push_back(TopoDS::Face(face));
    }
    return flat;
  }

  TopoDS_Face faceOutlinedBy(const TopoDS_Edge& edge) const {
    for (const TopoDS_Shape& face : facesOfEdge_.FindFromKey(edge)) {
      if (isOutlineOf(edge, TopoDS::Face(face), viewpoint_)) return TopoDS::Face(face);
    }
    return {};
  }

  // The algorithm misses where a torus or free-form face begins to hide its own silhouette without a crossing, and it
  // flickers along a free-form edge that lies under an outline.
  static bool isDoubtfulOutline(const BRepAdaptor_Curve& curve, const TopoDS_Face& face) {
    return hasTracedSilhouette(face) || (!face.IsNull() && curve.GetType() > GeomAbs_Ellipse);
  }

  static bool isRound(const TopoDS_Face& face) { return BRepAdaptor_Surface(face, false).GetType() >= GeomAbs_Sphere; }

  static bool hasTracedSilhouette(const TopoDS_Face& face) {
    return !face.IsNull() && BRepAdaptor_Surface(face, false).GetType() >= GeomAbs_Torus;
  }

  bool mayPierceOtherShape(const TopoDS_Edge& edge, std::size_t own) const {
    if (boxes_.size() < 2) return false;
    Bnd_Box box;
    BRepBndLib::Add(edge, box, false);
    return std::ranges::any_of(boxes_,
                               [&](const Bnd_Box& other) { return &other != &boxes_[own] && !box.IsOut(other); });
  }

  // Nor does it see a line pass through a face of another shape, where the line's visibility may change though no
  // line crosses it in the picture. These are the curve's parameters there, in order.
  std::vector<double> piercingsOf(const TopoDS_Edge& edge, std::size_t own) {
    Bnd_Box box;
    BRepBndLib::Add(edge, box, false);
    double first = 0, last = 0;
    BRep_Tool::Range(edge, first, last);
    std::vector<double> piercings;
    for (const auto& [shape, face, faceBox] : faces_) {
      if (shape == own || box.IsOut(faceBox)) continue;
      IntTools_EdgeFace crossing;
      crossing.SetEdge(edge);
      crossing.SetFace(face);
      // Unset, the range is empty and nothing is found.
      crossing.SetRange(first, last);
      crossing.SetContext(context_);
      crossing.Perform();
      if (!crossing.IsDone()) continue;
      for (const IntTools_CommonPrt& part : crossing.CommonParts()) {
        if (part.Type() == TopAbs_VERTEX) piercings.push_back(part.VertexParameter1());
        // A stretch that lies in the face.
        if (part.Type() == TopAbs_EDGE)
          piercings.insert(piercings.end(), {part.Range1().First(), part.Range1().Last()});
      }
    }
    std::ranges::sort(piercings);
    return piercings;
  }

  // Nor does it always see a line pass behind the outline of another shape, and it leaves what a spline face of many
  // spans hides to the rays. There the line's visibility may change too. These are the line's parameters where its
  // picture crosses that of any line, its own included, exact and in order.
  std::vector<double> crossingsInPicture(std::size_t index) {
    const Picture& line = pictureOfLine(index);
    std::vector<double> crossings;
    for (std::size_t other = 0; other < pictures_.size(); ++other) {
      if (line.box.IsOut(pictures_[other].box)) continue;
      for (const ChordCrossing& crossing : chordCrossings(line, pictures_[other])) {
        crossings.push_back(crossingOfPictures(curveOf(index), curveOf(other), crossing, viewpoint_.projector()));
      }
    }
    std::ranges::sort(crossings);
    return crossings;
  }

  const LineCurve& curveOf(std::size_t index) {
    curves_.resize(drawable_.size());
    if (!curves_[index]) curves_[index] = std::make_unique<LineCurve>(drawable_[index].piece, drawable_[index].source);
    return *curves_[index];
  }

  const Picture& pictureOfLine(std::size_t index) {
    if (pictures_.empty()) {
      for (std::size_t line = 0; line < drawable_.size(); ++line) pictures_.push_back(pictureOf(curveOf(line)));
    }
    return pictures_[index];
  }

  bool mayLieBehindFaceOfManySpans(std::size_t index) {
    if (manySpansInPicture_.empty()) return false;
    const Bnd_Box2d& line = pictureOfLine(index).box;
    return std::ranges::any_of(manySpansInPicture_, [&](const Bnd_Box2d& face) { return !line.IsOut(face); });
  }

  // The box round the picture of a box.
  Bnd_Box2d pictureOf(const Bnd_Box& box) const {
    Bnd_Box2d picture;
    const gp_Pnt low = box.CornerMin(), high = box.CornerMax();
    for (int corner = 0; corner < 8; ++corner) {
      picture.Add(viewpoint_.project(
          {corner & 1 ? high.X() : low.X(), corner & 2 ? high.Y() : low.Y(), corner & 4 ? high.Z() : low.Z()}));
    }
    return picture;
  }

  Picture pictureOf(const LineCurve& curve) const {
    const GCPnts_TangentialDeflection chords(curve, kPictureAngle, kPictureDeflection * sceneSize_);
    Picture picture;
    for (int i = 1; i <= chords.NbPoints(); ++i) {
      gp_Pnt2d point;
      viewpoint_.projector().Project(chords.Value(i), point);
      picture.parameters.push_back(chords.Parameter(i));
      picture.points.push_back(point);
      picture.box.Add(point);
    }
    return picture;
  }

  // Where the chords of `line` cross those of `other`. A line that winds may cross itself, and pass behind itself
  // there; chords next to each other only meet at their ends.
  static std::vector<ChordCrossing> chordCrossings(const Picture& line, const Picture& other) {
    const bool itself = &line == &other;
    std::vector<ChordCrossing> crossings;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      const gp_XY start = line.points[i - 1].XY(), along = line.points[i].XY() - start;
      for (std::size_t j = 1; j < other.points.size(); ++j) {
        if (itself && j + 1 >= i && j <= i + 1) continue;
        const gp_XY otherStart = other.points[j - 1].XY(), otherAlong = other.points[j].XY() - otherStart;
        const double across = along.Crossed(otherAlong);
        if (std::abs(across) <= gp::Resolution()) continue;  // parallel chords cross nowhere or all along
        const gp_XY gap = otherStart - start;
        const double share = gap.Crossed(otherAlong) / across, otherShare = gap.Crossed(along) / across;
        if (share < 0 || share > 1 || otherShare < 0 || otherShare > 1) continue;
        crossings.push_back({{line.parameters[i - 1], line.parameters[i], share},
                             {other.parameters[j - 1], other.parameters[j], otherShare}});
      }
    }
    return crossings;
  }

  void weldEnds(DrawnLine& line, const Stretch& stretch, const BRepAdaptor_Curve& curve) {
    if (!line.edge.IsNull()) return;
    if (!silhouetteEnds_.IsBound(line.outlined)) silhouetteEnds_.Bind(line.outlined, {});
    std::vector<gp_Pnt>& ends = silhouetteEnds_(line.outlined);
    const double reach = kWeldShare * tolerances_[line.shape].distance;
    const auto weld = [&](gp_Pnt& end) {
      const auto known = std::ranges::find_if(ends, [&](const gp_Pnt& other) { return other.IsEqual(end, reach); });
      if (known == ends.end()) return ends.push_back(end);
      end = *known;
    };
    if (stretch.from == curve.FirstParameter()) weld(line.points.front());
    if (stretch.to == curve.LastParameter()) weld(line.points.back());
  }

  std::span<const SceneShape> scene_;
  const Viewpoint& viewpoint_;
  TopoDS_Compound copy_;
  NCollection_DataMap<TopoDS_Shape, Origin, TopTools_ShapeMapHasher> origins_;
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge_;
  std::vector<Bnd_Box> boxes_;
  double sceneSize_ = 0;
  std::vector<DrawableLine> drawable_;
  std::vector<Picture> pictures_;                   // made for the first line that needs them
  std::vector<std::unique_ptr<LineCurve>> curves_;  // of the drawable lines, each made when first needed
  std::vector<PlacedFace> faces_;
  std::vector<Bnd_Box2d> manySpansInPicture_;  // of the spline faces of many spans
  Handle(IntTools_Context) context_ = new IntTools_Context;
  std::vector<MeshTolerances> tolerances_;
  bool checksAll_ = false;
  std::optional<LineOfSight> sight_;
  NCollection_DataMap<TopoDS_Shape, std::vector<gp_Pnt>, TopTools_ShapeMapHasher> silhouetteEnds_;
  std::vector<DrawnLine> lines_;
};

// Far from the origin the algorithm loses silhouettes, so it works on the scene moved there; and on a small scene
// enlarged, which it draws faster and as it would draw the scene at a usual size.
gp_Trsf placementToDraw(const Bnd_Box& box) {
  gp_Trsf placement;
  placement.SetTranslation(-gp_Vec((box.CornerMin().XYZ() + box.CornerMax().XYZ()) / 2));
  if (const double enlargement = enlargementFor(std::sqrt(box.SquareExtent())); enlargement > 1) {
    gp_Trsf scaling;
    scaling.SetScale(gp::Origin(), enlargement);
    placement.PreMultiply(scaling);
  }
  return placement;
}

}  // namespace

std::vector<DrawnLine> drawHiddenLines(std::span<const SceneShape> scene, const Viewpoint& viewpoint) {
  Bnd_Box box;
  for (const SceneShape& part : scene) {
    Bnd_Box own;
    BRepBndLib::Add(part.shape, own, false);
    if (!own.IsVoid()) box.Add(own.Transformed(part.placement));
  }
  if (box.IsVoid()) return {};
  const gp_Trsf move = placementToDraw(box);
  std::vector<SceneShape> moved(scene.begin(), scene.end());
  for (SceneShape& part : moved) {
    part.placement.PreMultiply(move);
    part.surfaceDistance *= move.ScaleFactor();
  }

  std::vector<DrawnLine> lines = Drawing(moved, viewpoint.forSceneMovedBy(move)).lines();
  const gp_Trsf back = move.Inverted();
  for (DrawnLine& line : lines) {
    for (gp_Pnt& point : line.points) point.Transform(back);
  }
  return lines;
}

}  // namespace kernel
