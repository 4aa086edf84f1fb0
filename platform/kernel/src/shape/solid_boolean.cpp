#include "shape/solid_boolean.h"

#include <algorithm>

#include <BOPAlgo_PaveFiller.hxx>
#include <BOPDS_DS.hxx>
#include <BRepAdaptor_Surface.hxx>

#include "api/errors.h"
#include "shape/general_fuse.h"
#include "shape/measure.h"
#include "shape/sub_shapes.h"

namespace kernel {
namespace {

constexpr double kVolumeAccuracy = 1e-4;

// What the volume of a result says about the volume that the operands have in common.
class VolumeCheck {
 public:
  VolumeCheck(const TopoDS_Shape& blank, const TopoDS_Shape& tool, double (*measure)(const TopoDS_Shape&))
      : measure_(measure), blank_(measure(blank)), tool_(measure(tool)) {
    require(blank_ > 0 && tool_ > 0, API_BAD_ARGUMENT, "a solid is inside out");
  }

  SPAinterval possible() const { return {0, std::min(blank_, tool_)}; }

  SPAinterval impliedBy(const TopoDS_Shape& result, BOOL_TYPE operation) const {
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

// Whether the solids share neither a volume nor an area.
bool onlyTouch(const TopoDS_Shape& blank, const TopoDS_Shape& tool) {
  const auto shareNoFace = [](const TopoDS_Shape& one, const TopoDS_Shape& other) {
    BRepAlgoAPI_BooleanOperation common;
    runBoolean(common, compoundOf(facesOf(one)), other, INTERSECTION);
    return !hasAny(common.Shape(), TopAbs_FACE);
  };
  return shareNoFace(blank, tool) && shareNoFace(tool, blank);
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
  for (const auto measure : {roughVolumeOf, volumeOf}) {
    if (isPlausible(VolumeCheck(blank, tool, measure), algorithm, blank, tool, operation)) {
      return {algorithm.Shape(), historyOf(algorithm.History())};
    }
  }
  // A cylinder that lies on a face can come back as a void in it.
  require(operation == UNION && onlyTouch(blank, tool), BOOLEAN_FAILED, "the result has an impossible volume");
  return {compoundOf({blank, tool})};
}

}  // namespace kernel
