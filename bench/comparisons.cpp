/*
 * Most jobs are timed twice, on a Geometry through the module and on a TopoDS_Shape in direct Open
 * CASCADE calls. Both start from a plate with the same holes, which the functions of plate.h
 * supply before the clock starts. The two timings of the hole walls have no plain partner, since
 * they are set against each other. The names given at registration are the ones by which the table
 * of ratios finds its pairs.
 */
#include <sstream>

#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>

#include "mv/br/topology.h"
#include "plate.h"
#include "support/uses.h"
#include "timing.h"

namespace {

constexpr int kProbes = 1000;
const MvGeVector3d kOblique{1, -2, 3};

// The module's default of 15 degrees puts 24 points on a circle; Open CASCADE needs twice the angle for as many.
constexpr double kPlainAngle = kTwoPi / 12;
// A chord over 30 degrees of a hole of radius 3 strays 3 * (1 - cos 15°), about 0.1, from the
// circle. A limit of 1 is never reached there, so the angle decides the mesh.
constexpr double kPlainDeflection = 1;

bool meshPlainly(const TopoDS_Shape& plate) {
  // Open CASCADE keeps the mesh in the shape's own faces, so each run needs a copy that has not
  // been meshed.
  return BRepMesh_IncrementalMesh(plate, kPlainDeflection, false, kPlainAngle).IsDone();
}

TopoDS_Shape storePlainly(const TopoDS_Shape& plate) {
  std::stringstream stream;
  BRepTools::Write(plate, stream);
  TopoDS_Shape read;
  BRepTools::Read(read, stream, BRep_Builder());
  return read;
}

int countInside(const Geometry& plate) {
  MvBrBrep brep;
  plate->attachBrep(brep);
  int inside = 0;
  for (const MvGePoint3d& point : scatteredPoints(kProbes)) {
    MvBr::PointContainment containment = MvBr::kOutside;
    std::unique_ptr<MvBrEntity> container;
    brep.getPointContainment(point, containment, container);
    inside += containment == MvBr::kInside;
  }
  return inside;
}

int countInsidePlainly(const TopoDS_Shape& plate) {
  // One classifier serves the whole loop, so its set-up on the plate is paid once, not for each
  // point.
  BRepClass3d_SolidClassifier classifier(plate);
  int inside = 0;
  for (const MvGePoint3d& point : scatteredPoints(kProbes)) {
    classifier.Perform({point.x, point.y, point.z}, Precision::Confusion());
    // A point within the tolerance of a face comes back as TopAbs_ON and is not counted.
    inside += classifier.State() == TopAbs_IN;
  }
  return inside;
}

std::array<TopoDS_Shape, 4> projectPlainly(const TopoDS_Shape& plate) {
  const Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo;
  algorithm->Add(plate);
  algorithm->Projector(HLRAlgo_Projector(gp_Ax2(gp::Origin(), gp_Dir(kOblique.x, kOblique.y, kOblique.z))));
  algorithm->Update();
  // Hiding works on the outlines that Update has projected, so it has to come after it.
  algorithm->Hide();
  HLRBRep_HLRToShape lines(algorithm);
  return {lines.VCompound(), lines.OutLineVCompound(), lines.HCompound(), lines.OutLineHCompound()};
}

// Every hole wall leans by the same draft, or moves out by the same distance.
Mvad::ErrorStatus taperHoleWalls(const Geometry& plate) {
  // Looking up the walls is part of the time here and in offsetHoleWalls alike.
  return plate->taperFaces(holeWallsOf(plate), {}, {0, 0, 1}, 0.05);
}
Mvad::ErrorStatus offsetHoleWalls(const Geometry& plate) { return plate->offsetFaces(holeWallsOf(plate), 0.5); }

template <class Module, class Plain>
void compareOnThePlate(const std::string& name, Module module, Plain plain) {
  registerTiming(
      name + "/module", [] { return freshPlate(kManyHoles); }, module);
  registerTiming(name + "/plain", freshPlainPlate, plain);
}

}  // namespace

void registerComparisons() {
  // The subject is just the number of holes, so the drilling itself falls within the time.
  const auto fewHoles = [] { return kFewHoles; };
  registerTiming("drill/module", fewHoles, drilledPlate);
  registerTiming("drill/plain", fewHoles, drilledPlainPlate);
  const auto fewHolePlate = [] { return freshPlate(kFewHoles); };
  registerTiming("hole walls/taper", fewHolePlate, taperHoleWalls);
  registerTiming("hole walls/offset", fewHolePlate, offsetHoleWalls);
  compareOnThePlate("mesh", drawShaded, meshPlainly);
  compareOnThePlate("export", exportMesh, meshPlainly);
  compareOnThePlate("store", savedAndRestored, storePlainly);
  compareOnThePlate("contain", countInside, countInsidePlainly);
  compareOnThePlate(
      "project", [](const Geometry& plate) { return projectAlong(plate, kOblique); }, projectPlainly);
}
