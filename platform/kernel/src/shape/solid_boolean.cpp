#include "shape/solid_boolean.h"

#include <algorithm>

#include <BOPAlgo_Builder.hxx>
#include <BOPAlgo_PaveFiller.hxx>
#include <BOPDS_DS.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>

#include "geometry/occt_geometry.h"
#include "runtime/errors.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

constexpr double kVolumeAccuracy = 1e-4;
// A face is probed on a grid of this many points each way.
constexpr int kProbes = 7;

// What the volume of a result says about the volume that the operands have in common.
class VolumeCheck {
 public:
  VolumeCheck(const TopoDS_Shape& blank, const TopoDS_Shape& tool, double (*measure)(const TopoDS_Shape&),
              bool knownToOverlap)
      : measure_(measure), blank_(measure(blank)), tool_(measure(tool)), knownToOverlap_(knownToOverlap) {
    require(blank_ > 0 && tool_ > 0, API_BAD_ARGUMENT, "a solid is inside out");
  }

  SPAinterval possible() const { return {0, std::min(blank_, tool_)}; }

  SPAinterval impliedBy(const TopoDS_Shape& result, BOOL_TYPE operation) const {
    if (operation == INTERSECTION && knownToOverlap_ && !hasAny(result, TopAbs_SOLID)) return {};
    const double volume = measure_(result);
    if (operation == INTERSECTION) return around(volume, std::min(blank_, tool_));
    const double whole = operation == UNION ? blank_ + tool_ : blank_;
    return around(whole - volume, whole);
  }

 private:
  static SPAinterval around(double value, double size) { return SPAinterval(value).enlarged(kVolumeAccuracy * size); }

  double (*measure_)(const TopoDS_Shape&);
  double blank_;
  double tool_;
  bool knownToOverlap_;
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

// Probing a spline would take far longer than the boolean.
bool isQuickToProbe(const TopoDS_Shape& shape) {
  return std::ranges::all_of(facesOf(shape), [](const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, false);
    return surface.GetType() <= GeomAbs_Torus ||
           (surface.GetType() == GeomAbs_SurfaceOfExtrusion && surface.BasisCurve()->GetType() == GeomAbs_Ellipse);
  });
}

// What probing finds, from the least telling to the most.
enum class Finding { kNothing, kInside, kOnBothSides };

// Where the face lies with respect to the solid. One stray answer does not count.
Finding probe(const TopoDS_Face& face, BRepClass3d_SolidClassifier& solid, const SPAbox& box) {
  const BRepAdaptor_Surface surface(face);
  const BRepTopAdaptor_FClass2d outline(face, Precision::PConfusion());
  int inside = 0, outside = 0;
  for (int i = 0; i < kProbes * kProbes; ++i) {
    const gp_Pnt2d uv(std::lerp(surface.FirstUParameter(), surface.LastUParameter(), (i + 0.43) / (kProbes * kProbes)),
                      std::lerp(surface.FirstVParameter(), surface.LastVParameter(), (i % kProbes + 0.57) / kProbes));
    if (outline.Perform(uv) != TopAbs_IN) continue;
    const gp_Pnt point = surface.Value(uv.X(), uv.Y());
    const bool isNear = box.contains(fromOcct(point));
    if (isNear) solid.Perform(point, kVolumeAccuracy * box.diagonal());
    inside += isNear && solid.State() == TopAbs_IN;
    outside += !isNear || solid.State() == TopAbs_OUT;
  }
  return inside <= 1 ? Finding::kNothing : outside <= 1 ? Finding::kInside : Finding::kOnBothSides;
}

// The most telling finding of any of the faces.
Finding probeFaces(const std::vector<TopoDS_Face>& faces, const TopoDS_Shape& other) {
  BRepClass3d_SolidClassifier solid(other);
  const SPAbox box = roughBoxOf(other);
  Finding finding = Finding::kNothing;
  for (const TopoDS_Face& face : faces) {
    if (roughBoxOf(face).overlaps(box)) finding = std::max(finding, probe(face, solid, box));
  }
  return finding;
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

// Tries the pieces into which the faces of each operand were cut against the other operand.
Finding probeOperands(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  if (isSimple(*algorithm.DSFiller()) || !isQuickToProbe(blank) || !isQuickToProbe(tool)) return Finding::kNothing;
  const BOPAlgo_Builder& builder = *algorithm.Builder();
  return std::max(probeFaces(piecesOf(blank, builder), tool), probeFaces(piecesOf(tool, builder), blank));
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
    return apiCall([&] { runBoolean(witness, blank, tool, other); }).ok() &&
           !(check.impliedBy(witness.Shape(), other) & common).empty();
  });
}

// Whether the solids share neither a volume nor an area. The boolean that failed may have missed the very lines where
// they cross, and a common of faces on the same intersection would miss them too; probing the whole faces of each
// against the other needs no intersection.
bool onlyTouch(const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  const auto entersNot = [](const TopoDS_Shape& one, const TopoDS_Shape& other) {
    return probeFaces(facesOf(one), other) == Finding::kNothing;
  };
  const auto shareNoFace = [](const TopoDS_Shape& one, const TopoDS_Shape& other) {
    BRepAlgoAPI_BooleanOperation common;
    runBoolean(common, compoundOf(facesOf(one)), other, INTERSECTION);
    return !hasAny(common.Shape(), TopAbs_FACE);
  };
  return entersNot(blank, tool) && entersNot(tool, blank) && shareNoFace(blank, tool) && shareNoFace(tool, blank);
}

}  // namespace

void runBoolean(BRepAlgoAPI_BooleanOperation& algorithm, const TopoDS_Shape& blank, const TopoDS_Shape& tool,
                BOOL_TYPE operation) {
  algorithm.SetOperation(operation == UNION ? BOPAlgo_FUSE : operation == INTERSECTION ? BOPAlgo_COMMON : BOPAlgo_CUT);
  runOnOperands(algorithm, blank, tool);
}

Modelled combinedSolids(const TopoDS_Shape& blank, const TopoDS_Shape& tool, BOOL_TYPE operation) {
  BRepAlgoAPI_BooleanOperation algorithm;
  runBoolean(algorithm, blank, tool, operation);
  // A line of intersection that was missed leaves all three operations wrong alike, and a face uncut.
  const Finding finding = probeOperands(algorithm, blank, tool);
  require(finding != Finding::kOnBothSides, BOOLEAN_FAILED, "a line of intersection was missed");
  for (const auto measure : {roughVolumeOf, volumeOf}) {
    const VolumeCheck check(blank, tool, measure, finding == Finding::kInside);
    if (isPlausible(check, algorithm, blank, tool, operation))
      return {algorithm.Shape(), historyOf(algorithm.History())};
  }
  // Solids that only touch unite as they are: a cylinder that lies on a face can come back as a void in it. Pieces
  // found inside the other operand show that these overlap.
  require(operation == UNION && finding == Finding::kNothing && onlyTouch(blank, tool), BOOLEAN_FAILED,
          "the result has an impossible volume");
  return {compoundOf({blank, tool})};
}

}  // namespace kernel
