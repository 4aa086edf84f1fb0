/*
 * One layout of the grid, given by sideOf and centreOf, serves both the module's plate and the
 * Open CASCADE one, so their holes match. drilledPlate and drilledPlainPlate do the drilling that
 * is itself timed, while freshPlate and freshPlainPlate keep a finished original and hand out
 * copies for other work.
 */
#include "plate.h"

#include <cmath>
#include <map>
#include <random>
#include <stdexcept>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include "kernel/query.h"

namespace {

constexpr double kThickness = 5;
constexpr double kRadius = 3;
constexpr double kPitch = 10;

// The count has to be a square number, or the last holes would fall outside the square plate: 400
// gives 20 in a row.
int holesInARow(int holes) { return static_cast<int>(std::lround(std::sqrt(holes))); }

double sideOf(int holes) { return kPitch * holesInARow(holes); }

MvGePoint3d centreOf(int hole, int holes) {
  // Hole 23 of 400 is in row 1, column 3, so its centre is (35, 15, 2.5).
  const int row = hole / holesInARow(holes), column = hole % holesInARow(holes);
  return {kPitch * (column + 0.5), kPitch * (row + 0.5), kThickness / 2};
}

TopoDS_Shape plainBlank(int holes) { return BRepPrimAPI_MakeBox(sideOf(holes), sideOf(holes), kThickness).Shape(); }

TopoDS_Shape plainDrill(int hole, int holes) {
  const MvGePoint3d centre = centreOf(hole, holes);
  // The drill reaches from z = -2.5 to 7.5, well past both faces of the plate, so no end of it
  // coincides with a face.
  return BRepPrimAPI_MakeCylinder({{centre.x, centre.y, centre.z - kThickness}, gp::DZ()}, kRadius, 2 * kThickness)
      .Shape();
}

TopoDS_Shape plainPlateInOneCut() {
  TopTools_ListOfShape blank, drills;
  blank.Append(plainBlank(kManyHoles));
  for (int hole = 0; hole < kManyHoles; ++hole) drills.Append(plainDrill(hole, kManyHoles));
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(blank);
  // Passing the drills as one list makes this a single boolean, far less work than 400 in turn.
  cut.SetTools(drills);
  cut.Build();
  return cut.Shape();
}

}  // namespace

Geometry drilledPlate(int holes) {
  Geometry plate = newBox({0, 0, 0}, {sideOf(holes), sideOf(holes), kThickness});
  for (int hole = 0; hole < holes; ++hole) {
    const Geometry drill = newCylinder(kRadius, 2 * kThickness, centreOf(hole, holes));
    if (combine(plate, BooleanOperation::kSubtract, drill) != Mvad::eOk) throw std::runtime_error("drilling failed");
  }
  return plate;
}

TopoDS_Shape drilledPlainPlate(int holes) {
  TopoDS_Shape plate = plainBlank(holes);
  for (int hole = 0; hole < holes; ++hole) plate = BRepAlgoAPI_Cut(plate, plainDrill(hole, holes)).Shape();
  return plate;
}

Geometry freshPlate(int holes) {
  static std::map<int, Geometry> plates;
  Geometry& plate = plates[holes];
  // A new entry in the map is null, which marks a plate not drilled yet.
  if (!plate) plate = drilledPlate(holes);
  return copyOf(plate);
}

TopoDS_Shape freshPlainPlate() {
  static const TopoDS_Shape plate = plainPlateInOneCut();
  // The copy leaves out any triangulation, so meshing starts from nothing.
  return BRepBuilderAPI_Copy(plate).Shape();
}

MvDbSubentIdArray holeWallsOf(const Geometry& plate) {
  MvDbSubentIdArray walls;
  const std::vector<FACE*> faces = entities_of<FACE>(plate->body());
  for (size_t i = 0; i < faces.size(); ++i) {
    // Ids count from 1 over the faces of every kind, not just the walls: a wall at index 6 has id
    // 7.
    if (is_cylindrical_face(faces[i])) walls.append({MvDb::kFaceSubentType, static_cast<int64_t>(i) + 1});
  }
  return walls;
}

std::vector<MvGePoint3d> scatteredPoints(int count) {
  // The engine starts from its fixed default seed.
  std::mt19937 engine;
  // Heights run from -1 to 6 about a plate from 0 to 5, so some points fall above and below it.
  std::uniform_real_distribution<> across(0, sideOf(kManyHoles)), up(-1, kThickness + 1);
  std::vector<MvGePoint3d> points;
  while (std::ssize(points) < count) points.push_back({across(engine), across(engine), up(engine)});
  return points;
}
