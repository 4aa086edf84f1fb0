#include "shape/solid_boolean.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BOPAlgo_Builder.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BOPDS_DS.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "geometry/occt_geometry.h"
#include "kernel/tolerance.h"
#include "runtime/errors.h"
#include "shape/deadline.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/point_classifier.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

constexpr double kVolumeAccuracy = 1e-4;
// A face is probed on a grid of this many points each way.
constexpr int kProbes = 7;

// What probing finds, from the least telling to the most.
enum class Finding { kNothing, kInside, kOnBothSides };

// What probing faces of one operand against the other finds.
struct Probed {
  Finding finding = Finding::kNothing;
  std::vector<gp_Pnt> inside;  // points of the faces that were found inside the other
  double tolerance = 0;        // how near to the other a point lies on it
};

// Where the face lies with respect to the solid. One stray answer does not count.
Probed probe(const TopoDS_Face& face, PointClassifier& solid, const SPAbox& box) {
  const BRepAdaptor_Surface surface(face);
  const BRepTopAdaptor_FClass2d outline(face, Precision::PConfusion());
  Probed probed{.tolerance = kVolumeAccuracy * box.diagonal()};
  int outside = 0;
  for (int i = 0; i < kProbes * kProbes; ++i) {
    const gp_Pnt2d uv(std::lerp(surface.FirstUParameter(), surface.LastUParameter(), (i + 0.43) / (kProbes * kProbes)),
                      std::lerp(surface.FirstVParameter(), surface.LastVParameter(), (i % kProbes + 0.57) / kProbes));
    if (outline.Perform(uv) != TopAbs_IN) continue;
    const gp_Pnt point = surface.Value(uv.X(), uv.Y());
    const TopAbs_State state = box.contains(fromOcct(point)) ? solid.stateOf(point) : TopAbs_OUT;
    if (state == TopAbs_IN) probed.inside.push_back(point);
    outside += state == TopAbs_OUT;
  }
  probed.finding = probed.inside.size() <= 1 ? Finding::kNothing
                   : outside <= 1            ? Finding::kInside
                                             : Finding::kOnBothSides;
  if (probed.finding == Finding::kNothing) probed.inside.clear();
  return probed;
}

// The most telling finding of any of the faces, with the points of those found inside.
Probed probeFaces(const std::vector<TopoDS_Face>& faces, const TopoDS_Shape& other) {
  const SPAbox box = roughBoxOf(other);
  Probed all{.tolerance = kVolumeAccuracy * box.diagonal()};
  PointClassifier solid(other, all.tolerance);
  for (const TopoDS_Face& face : faces) {
    if (!roughBoxOf(face).overlaps(box)) continue;
    // A point takes milliseconds on a solid of some hundred faces.
    OperationTime::requireLeft();
    const Probed one = probe(face, solid, box);
    all.finding = std::max(all.finding, one.finding);
    all.inside.insert(all.inside.end(), one.inside.begin(), one.inside.end());
  }
  return all;
}

// What the volume of a result says about the volume that the operands have in common. Where pieces of the blank's faces
// were found inside the tool, the result must also put those points where the operation does.
class VolumeCheck {
 public:
  VolumeCheck(const TopoDS_Shape& blank, const TopoDS_Shape& tool, double (*measure)(const TopoDS_Shape&),
              const Probed& ofBlank, const Probed& ofTool)
      : measure_(measure), blank_(measure(blank)), tool_(measure(tool)), ofBlank_(ofBlank), ofTool_(ofTool) {
    require(blank_ > 0 && tool_ > 0, API_BAD_ARGUMENT, "a solid is inside out");
  }

  SPAinterval possible() const { return {0, std::min(blank_, tool_)}; }

  SPAinterval impliedBy(const TopoDS_Shape& result, BOOL_TYPE operation) const {
    if (operation == INTERSECTION && isKnownToOverlap() && !hasAny(result, TopAbs_SOLID)) return {};
    if (!placesInsidePoints(result, operation)) return {};
    const double volume = measure_(result);
    if (operation == INTERSECTION) return around(volume, std::min(blank_, tool_));
    const double whole = operation == UNION ? blank_ + tool_ : blank_;
    return around(whole - volume, whole);
  }

 private:
  static SPAinterval around(double value, double size) { return SPAinterval(value).enlarged(kVolumeAccuracy * size); }

  bool isKnownToOverlap() const { return !ofBlank_.inside.empty() || !ofTool_.inside.empty(); }

  // A point of the blank inside the tool lies outside a subtraction and within a union; an operation that missed the
  // overlap leaves it on the boundary. Points on a boundary are not told reliably from points near it, so a common is
  // not tried. One stray answer does not count.
  bool placesInsidePoints(const TopoDS_Shape& result, BOOL_TYPE operation) const {
    if (ofBlank_.inside.empty() || operation == INTERSECTION) return true;
    // A classifier finds every point inside a shape without faces.
    if (!hasAny(result, TopAbs_SOLID)) return operation == SUBTRACTION;
    PointClassifier solid(result, ofBlank_.tolerance);
    const TopAbs_State place = operation == UNION ? TopAbs_IN : TopAbs_OUT;
    const auto isMisplaced = [&](const gp_Pnt& point) {
      OperationTime::requireLeft();
      return solid.stateOf(point) != place;
    };
    return std::ranges::count_if(ofBlank_.inside, isMisplaced) <= 1;
  }

  double (*measure_)(const TopoDS_Shape&);
  double blank_;
  double tool_;
  const Probed& ofBlank_;
  const Probed& ofTool_;
};

// Whether every two faces that may meet are two planes, or a plane and a cylinder.
bool isSimple(BOPAlgo_PaveFiller& intersection) {
  BOPDS_DS& data = *intersection.PDS();
  const auto typeOf = [&](int face) { return BRepAdaptor_Surface(TopoDS::Face(data.Shape(face)), false).GetType(); };
  return std::all_of(data.InterfFF().begin(), data.InterfFF().end(), [&](const BOPDS_InterfFF& pair) {
    const auto [plainer, other] = std::minmax({typeOf(pair.Index1()), typeOf(pair.Index2())});
    return plainer == GeomAbs_Plane && other <= GeomAbs_Cylinder;
  });
}

// The pieces into which the boolean cut the faces of an operand.
std::vector<TopoDS_Face> piecesOf(const TopoDS_Shape& shape, const BOPAlgo_Builder& builder) {
  std::vector<TopoDS_Face> pieces;
  for (const TopoDS_Face& face : facesOf(shape)) {
    const TopTools_ListOfShape* images = builder.Images().Seek(face);
    std::ranges::copy(images ? facesOf(compoundOf(*images)) : std::vector{face}, back_inserter(pieces));
  }
  return pieces;
}

// Tries the pieces into which the faces of each operand were cut against the other operand: what the blank's give, then
// what the tool's give.
std::pair<Probed, Probed> probeOperands(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank,
                                        const TopoDS_Shape& tool) {
  if (isSimple(*algorithm.DSFiller())) return {};
  const BOPAlgo_Builder& builder = *algorithm.Builder();
  return {probeFaces(piecesOf(blank, builder), tool), probeFaces(piecesOf(tool, builder), blank)};
}

// On curved faces a wrong result often has a possible volume, so one of the two other operations must agree
// with it. They cost little, since they share its intersection.
bool isPlausible(const VolumeCheck& check, BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank,
                 const TopoDS_Shape& tool, BOOL_TYPE operation) {
  const SPAinterval common = check.impliedBy(algorithm.Shape(), operation) & check.possible();
  if (common.empty()) return false;
  if (isSimple(*algorithm.DSFiller())) return true;

  return std::ranges::any_of(std::array{INTERSECTION, SUBTRACTION, UNION}, [&](BOOL_TYPE other) {
    if (other == operation) return false;
    BRepAlgoAPI_BooleanOperation witness(*algorithm.DSFiller());
    const outcome run = apiCall([&] { runBoolean(witness, blank, tool, other); });
    requireInTime(run);
    return run.ok() && !(check.impliedBy(witness.Shape(), other) & common).empty();
  });
}

// Whether the solids share neither a volume nor an area. The boolean that failed may have missed the very lines where
// they cross, and a common of faces on the same intersection would miss them too; probing the whole faces of each
// against the other needs no intersection.
bool onlyTouch(const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  const auto entersNot = [](const TopoDS_Shape& one, const TopoDS_Shape& other) {
    return probeFaces(facesOf(one), other).finding == Finding::kNothing;
  };
  const auto shareNoFace = [](const TopoDS_Shape& one, const TopoDS_Shape& other) {
    BRepAlgoAPI_BooleanOperation common;
    runBoolean(common, compoundOf(facesOf(one)), other, INTERSECTION);
    return !hasAny(common.Shape(), TopAbs_FACE);
  };
  return entersNot(blank, tool) && entersNot(tool, blank) && shareNoFace(blank, tool) && shareNoFace(tool, blank);
}

// A copy of the shape moved by `placement`, and what it made of each face, edge and vertex.
struct Moved {
  Moved(const TopoDS_Shape& shape, const gp_Trsf& placement) {
    copy = std::make_shared<BRepBuilderAPI_Transform>(shape, placement, true);
    TopExp::MapShapes(shape, *parts);
  }

  const TopoDS_Shape& shape() const { return copy->Shape(); }

  History history() const {
    return [copy = copy, parts = parts](const TopoDS_Shape& shape) {
      return parts->Contains(shape) ? TopTools_ListOfShape(copy->Modified(shape)) : TopTools_ListOfShape();
    };
  }

  std::shared_ptr<BRepBuilderAPI_Transform> copy;
  std::shared_ptr<TopTools_IndexedMapOfShape> parts = std::make_shared<TopTools_IndexedMapOfShape>();
};

// Some hundred thousand from the origin, Open CASCADE misses where a plane cuts a cylinder, and answers a box that
// pokes out of a cylinder's wall as their common. Solids that lie farther from the origin than their own size are
// combined about it. The shift is a whole number of a power of two no finer than any coordinate's last digit, so that
// moving there and back is exact. Open CASCADE traces where two curved faces meet to a few millionths at best, so small
// solids are combined at a larger size.
gp_Trsf workingPlacement(const SPAbox& box) {
  gp_Trsf placement;
  const double size = box.diagonal();
  if (!(size > 0) || !std::isfinite(size)) return placement;
  const gp_XYZ centre = toOcct(box.mid()).XYZ();
  if (centre.Modulus() > size) {
    const double unit = std::exp2(std::ceil(std::log2(size)));
    const auto rounded = [&](double value) { return std::round(value / unit) * unit; };
    placement.SetTranslation(-gp_Vec(rounded(centre.X()), rounded(centre.Y()), rounded(centre.Z())));
  }
  if (const double enlargement = enlargementFor(size); enlargement > 1) {
    gp_Trsf scaling;
    scaling.SetScale(gp::Origin(), enlargement);
    placement.PreMultiply(scaling);
  }
  return placement;
}

Modelled combinedAtSize(const TopoDS_Shape& blank, const TopoDS_Shape& tool, BOOL_TYPE operation) {
  BRepAlgoAPI_BooleanOperation algorithm;
  runBoolean(algorithm, blank, tool, operation);
  // A line of intersection that was missed leaves all three operations wrong alike, and a face uncut.
  const auto [ofBlank, ofTool] = probeOperands(algorithm, blank, tool);
  const Finding finding = std::max(ofBlank.finding, ofTool.finding);
  require(finding != Finding::kOnBothSides, BOOLEAN_FAILED, "a line of intersection was missed");
  for (const auto measure : {roughVolumeOf, volumeOf}) {
    const VolumeCheck check(blank, tool, measure, ofBlank, ofTool);
    if (isPlausible(check, algorithm, blank, tool, operation))
      return {algorithm.Shape(), historyOf(algorithm.History())};
  }
  // Solids that only touch unite as they are: a cylinder that lies on a face can come back as a void in it. Pieces
  // found inside the other operand show that these overlap.
  require(operation == UNION && finding == Finding::kNothing && onlyTouch(blank, tool), BOOLEAN_FAILED,
          "the result has an impossible volume");
  return {compoundOf({blank, tool})};
}

}  // namespace

void runBoolean(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank, const TopoDS_Shape& tool,
                BOOL_TYPE operation) {
  algorithm.SetOperation(operation == UNION ? BOPAlgo_FUSE : operation == INTERSECTION ? BOPAlgo_COMMON : BOPAlgo_CUT);
  runOnOperands(algorithm, blank, tool);
}

Modelled combinedSolids(const TopoDS_Shape& blank, const TopoDS_Shape& tool, BOOL_TYPE operation) {
  const gp_Trsf placement = workingPlacement(roughBoxOf(compoundOf({blank, tool})));
  if (placement.Form() == gp_Identity) return combinedAtSize(blank, tool, operation);
  const Moved placedBlank(blank, placement), placedTool(tool, placement);
  // The fuzzy value grows with the shapes.
  const double tolerance = std::exchange(SPAresabs, SPAresabs * placement.ScaleFactor());
  std::optional<Modelled> result;
  const outcome run = apiCall([&] {
    const Modelled placed = combinedAtSize(placedBlank.shape(), placedTool.shape(), operation);
    const Moved back(placed.shape, placement.Inverted());
    History history = [ofBlank = placedBlank.history(), ofTool = placedTool.history()](const TopoDS_Shape& shape) {
      TopTools_ListOfShape images = ofBlank(shape), fromTool = ofTool(shape);
      images.Append(fromTool);
      return images;
    };
    if (placed.history) history = chained(history, placed.history);
    result = Modelled{back.shape(), chained(history, back.history())};
  });
  SPAresabs = tolerance;
  check_outcome(run);
  return std::move(*result);
}

}  // namespace kernel
