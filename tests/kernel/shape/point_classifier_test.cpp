#include "shape/point_classifier.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "support/refined_spline.h"

using namespace kernel;

namespace {

// A torus as a spline of 100 control points, turned and moved, and whether a point lies inside it.
struct SplineTorus {
  explicit SplineTorus(double size) : major(2 * size), minor(size) {
    placement.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), 0.7);
    placement.SetTranslationPart(gp_Vec(4, -5, 6) * size);
    const TopoDS_Shape torus = BRepBuilderAPI_NurbsConvert(BRepPrimAPI_MakeTorus(major, minor).Shape()).Shape();
    for (TopExp_Explorer face(torus, TopAbs_FACE); face.More(); face.Next())
      refined(Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(TopoDS::Face(face.Current()))), 2, 2);
    solid = BRepBuilderAPI_Transform(torus, placement).Shape();
  }

  // How far the point is from the surface, inside it when negative.
  double depthOf(const gp_Pnt& point) const {
    const gp_Pnt own = point.Transformed(placement.Inverted());
    return std::hypot(std::hypot(own.X(), own.Y()) - major, own.Z()) - minor;
  }

  double major, minor;
  gp_Trsf placement;
  TopoDS_Shape solid;
};

}  // namespace

// Open CASCADE's classifier projects each point onto the spline at great cost. Points well inside or outside are told
// as they are, or not at all, and those on the surface are on it, at every size.
TEST(PointClassifier, TellsPointsOfASplineOfManyPatchesByRays) {
  for (const double size : {1e-3, 1.0, 1e3}) {
    SCOPED_TRACE(size);
    const SplineTorus torus(size);
    ASSERT_FALSE(isQuickToClassify(torus.solid));
    const double tolerance = 1e-4 * size;
    PointClassifier classifier(torus.solid, tolerance);
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), share(0, 1);
    int told = 0, onSurface = 0;
    for (int i = 0; i < 400; ++i) {
      // About the tube's centre, out to twice its radius, and in 1 of 4 onto the surface.
      const double around = angle(engine), across = angle(engine);
      const double reach = (i % 4 == 0 ? 1 : 2 * share(engine)) * torus.minor;
      const gp_Pnt own((torus.major + reach * std::cos(across)) * std::cos(around),
                       (torus.major + reach * std::cos(across)) * std::sin(around), reach * std::sin(across));
      const gp_Pnt point = own.Transformed(torus.placement);
      const double depth = torus.depthOf(point);
      const TopAbs_State state = classifier.stateOf(point);
      if (std::abs(depth) < tolerance / 2) {
        EXPECT_EQ(state, TopAbs_ON) << i;
        ++onSurface;
      } else if (std::abs(depth) > 2 * tolerance) {
        EXPECT_TRUE(state == (depth < 0 ? TopAbs_IN : TopAbs_OUT) || state == TopAbs_UNKNOWN) << i;
        told += state != TopAbs_UNKNOWN;
      }
    }
    EXPECT_EQ(onSurface, 100);
    EXPECT_GT(told, 280);
  }
}
