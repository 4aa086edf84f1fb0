#include "shape/spline_hits.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <random>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <math_DirectPolynomialRoots.hxx>

#include "support/refined_spline.h"

using namespace kernel;

namespace {

constexpr double kPi = std::numbers::pi;

Handle(Geom_BSplineSurface) splineOf(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1) {
  return GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(surface, u0, u1, v0, v1));
}

// The coefficients of a polynomial in the distance along a line, highest first, that is 0 where the line meets a
// surface in its own frame.
using Implicit = std::function<std::vector<double>(const gp_XYZ& start, const gp_XYZ& along)>;

std::vector<double> cylinderOf(double radius, const gp_XYZ& p, const gp_XYZ& d) {
  return {d.X() * d.X() + d.Y() * d.Y(), 2 * (p.X() * d.X() + p.Y() * d.Y()),
          p.X() * p.X() + p.Y() * p.Y() - radius * radius};
}

std::vector<double> sphereOf(double radius, const gp_XYZ& p, const gp_XYZ& d) {
  return {1, 2 * p.Dot(d), p.SquareModulus() - radius * radius};
}

// z = x^2 + y^2.
std::vector<double> paraboloidOf(const gp_XYZ& p, const gp_XYZ& d) {
  const std::vector<double> flat = cylinderOf(0, p, d);
  return {-flat[0], d.Z() - flat[1], p.Z() - flat[2]};
}

// (|p|^2 + R^2 - r^2)^2 = 4 R^2 (x^2 + y^2), with |d| = 1.
std::vector<double> torusOf(double major, double minor, const gp_XYZ& p, const gp_XYZ& d) {
  const double b = 2 * p.Dot(d), c = p.SquareModulus() + major * major - minor * minor, k = 4 * major * major;
  const std::vector<double> flat = cylinderOf(0, p, d);
  return {1, 2 * b, b * b + 2 * c - k * flat[0], 2 * b * c - k * flat[1], c * c - k * flat[2]};
}

// The real roots of the polynomial, each polished by Newton's method.
std::vector<double> rootsOf(const std::vector<double>& c) {
  const math_DirectPolynomialRoots roots = c.size() == 5 ? math_DirectPolynomialRoots(c[0], c[1], c[2], c[3], c[4])
                                                         : math_DirectPolynomialRoots(c[0], c[1], c[2]);
  std::vector<double> found;
  for (int i = 1; roots.IsDone() && i <= roots.NbSolutions(); ++i) {
    double t = roots.Value(i);
    for (int step = 0; step < 3; ++step) {
      double value = 0, slope = 0;
      for (const double coefficient : c) {
        slope = slope * t + value;
        value = value * t + coefficient;
      }
      if (slope != 0) t -= value / slope;
    }
    found.push_back(t);
  }
  std::ranges::sort(found);
  return found;
}

// A face on a spline surface of known shape, in its own frame and placed.
struct Case {
  const char* name;
  Handle(Geom_BSplineSurface) spline;
  double u0, u1, v0, v1;                      // the face's range
  double reach;                               // of the surface from its frame's origin
  Implicit implicit;                          // of the whole surface
  std::function<bool(const gp_Pnt&)> within;  // whether a point of the surface lies in the face's range
  std::vector<gp_Lin> grazing;                // lines within 1e-6 of the outline, on either side
};

// Lines that pass the circle of the radius about the z axis at the height, 1e-6 outside or inside, at many angles;
// each both level and climbing.
std::vector<gp_Lin> grazingCircle(double radius, double height) {
  std::vector<gp_Lin> lines;
  for (int i = 0; i < 24; ++i) {
    const double angle = 2 * kPi * (i + 0.37) / 24;
    const gp_XYZ outward(std::cos(angle), std::sin(angle), 0), sideways(-std::sin(angle), std::cos(angle), 0);
    for (const double off : {-1e-6, 1e-6}) {
      const gp_Pnt through((radius + off) * outward + gp_XYZ(0, 0, height));
      lines.emplace_back(through, gp_Dir(sideways));
      lines.emplace_back(through, gp_Dir(sideways + gp_XYZ(0, 0, 0.4)));
    }
  }
  return lines;
}

double angleOf(const gp_Pnt& point) { return std::atan2(point.Y(), point.X()); }

std::vector<Case> cases() {
  std::vector<Case> all;
  const auto cylinder = [](double radius, double height, int uCuts, int vCuts) {
    return refined(splineOf(new Geom_CylindricalSurface(gp::XOY(), radius), 0, 2 * kPi, 0, height), uCuts, vCuts);
  };
  const auto whole = [](const gp_Pnt&) { return true; };

  {
    const Handle(Geom_BSplineSurface) spline = cylinder(2, 5, 12, 10);
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    std::vector<gp_Lin> grazing = grazingCircle(2, 2.5);
    all.push_back({"cylinder of many spans", spline, u0, u1, v0, v1, 6,
                   [](const gp_XYZ& p, const gp_XYZ& d) { return cylinderOf(2, p, d); },
                   [](const gp_Pnt& p) { return p.Z() >= 0 && p.Z() <= 5; }, grazing});
  }
  {
    // Its parameters do not follow the angle, so the range's ends are measured on the surface.
    const Handle(Geom_BSplineSurface) spline = cylinder(2, 5, 4, 3);
    const double u0 = 0.5, u1 = 2.9, v0 = 1.2, v1 = 3.7;
    const double from = angleOf(spline->Value(u0, 0)), to = angleOf(spline->Value(u1, 0));
    all.push_back(
        {"cylinder restricted to part of its range", spline, u0, u1, v0, v1, 6,
         [](const gp_XYZ& p, const gp_XYZ& d) { return cylinderOf(2, p, d); },
         [=](const gp_Pnt& p) { return p.Z() >= v0 && p.Z() <= v1 && angleOf(p) >= from && angleOf(p) <= to; },
         grazingCircle(2, 2.5)});
  }
  {
    // Periodic round the axis, with its first knot moved and the face's range starting between knots.
    const Handle(Geom_BSplineSurface) spline = cylinder(1.5, 3, 3, 2);
    spline->SetUPeriodic();
    spline->SetUOrigin(4);
    const double u0 = spline->UKnot(1) + 0.4;
    all.push_back({"periodic cylinder whose origin has moved", spline, u0, u0 + spline->UPeriod(), 0, 3, 4,
                   [](const gp_XYZ& p, const gp_XYZ& d) { return cylinderOf(1.5, p, d); },
                   [](const gp_Pnt& p) { return p.Z() >= 0 && p.Z() <= 3; }, grazingCircle(1.5, 1)});
  }
  {
    // A polynomial surface: each of x and y runs from -1 to 1 with poles -1, 0, 1, and its square with 1, -1, 1.
    TColgp_Array2OfPnt poles(1, 3, 1, 3);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) poles(i + 1, j + 1) = gp_Pnt(i - 1, j - 1, (i == 1 ? -1 : 1) + (j == 1 ? -1 : 1));
    }
    const Handle(Geom_BSplineSurface) spline =
        refined(GeomConvert::SurfaceToBSplineSurface(new Geom_BezierSurface(poles)), 8, 8);
    // Along y, above and below the bottom of each parabola across x, and climbing to touch one side of it.
    std::vector<gp_Lin> grazing;
    for (const double x : {-0.61, 0.0, 0.37}) {
      for (const double off : {-1e-6, 1e-6}) {
        grazing.emplace_back(gp_Pnt(x, 0, x * x + off), gp::DY());
        grazing.emplace_back(gp_Pnt(x, 0, x * x - 0.0225 + off), gp_Dir(0, 1, 0.3));
      }
    }
    all.push_back({"polynomial paraboloid", spline, 0, 1, 0, 1, 2.5, paraboloidOf,
                   [](const gp_Pnt& p) { return std::abs(p.X()) <= 1 && std::abs(p.Y()) <= 1; }, grazing});
  }
  {
    const Handle(Geom_BSplineSurface) spline =
        refined(splineOf(new Geom_SphericalSurface(gp::XOY(), 3), 0, 2 * kPi, -kPi / 2, kPi / 2), 3, 3);
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    std::vector<gp_Lin> grazing = grazingCircle(3, 0);
    for (const double off : {-1e-6, 1e-6}) {
      grazing.emplace_back(gp_Pnt(0.3, 3 + off, -0.45), gp_Dir(1, 0, -1.5));  // past the outline, obliquely
      grazing.emplace_back(gp_Pnt(off, 0, 0), gp::DZ());                      // through both poles
    }
    all.push_back({"rational sphere", spline, u0, u1, v0, v1, 3,
                   [](const gp_XYZ& p, const gp_XYZ& d) { return sphereOf(3, p, d); }, whole, grazing});
  }
  {
    const Handle(Geom_BSplineSurface) spline =
        refined(splineOf(new Geom_ToroidalSurface(gp::XOY(), 4, 1), 0, 2 * kPi, 0, 2 * kPi), 4, 2);
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    // Round the outside, over the top and under the bottom.
    std::vector<gp_Lin> grazing = grazingCircle(5, 0);
    for (const double off : {-1e-6, 1e-6}) {
      for (int i = 0; i < 12; ++i) {
        const double angle = kPi * (i + 0.21) / 12;
        grazing.emplace_back(gp_Pnt(0, 0, 1 - off), gp_Dir(std::cos(angle), std::sin(angle), 0));
        grazing.emplace_back(gp_Pnt(0, 0, off - 1), gp_Dir(std::cos(angle), std::sin(angle), 0));
      }
    }
    all.push_back({"rational torus", spline, u0, u1, v0, v1, 5,
                   [](const gp_XYZ& p, const gp_XYZ& d) { return torusOf(4, 1, p, d); }, whole, grazing});
  }
  return all;
}

// The distances at which the line meets the face, by its closed form. The polynomial is taken about the line's point
// nearest the frame's origin, where its coefficients are least rounded.
std::vector<double> expectedHits(const Case& c, const gp_Lin& own, double from, double to) {
  const gp_XYZ along = own.Direction().XYZ();
  const double nearest = -own.Location().XYZ().Dot(along);
  const gp_XYZ middle = own.Location().XYZ() + nearest * along;
  std::vector<double> found;
  for (const double beyond : rootsOf(c.implicit(middle, along))) {
    const double t = nearest + beyond;
    if (t >= from && t <= to && c.within(gp_Pnt(middle + beyond * along))) found.push_back(t);
  }
  return found;
}

}  // namespace

// Rays from all round each surface and from inside it, in every direction and again and again along a few, and rays
// that pass its outline 1e-6 outside or inside, against the closed form; each hit's parameters must be a place on the
// face where the ray is.
TEST(SplineHits, FindsWhereRaysMeetSplinesOfKnownShape) {
  gp_Trsf placement;
  placement.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), 0.7);
  placement.SetTranslationPart(gp_Vec(4, -5, 6));
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(c.spline, c.u0, c.u1, c.v0, c.v1, 1e-7).Face();
    const TopoDS_Face placed = TopoDS::Face(face.Moved(TopLoc_Location(placement)));
    const BRepAdaptor_Surface surface(placed);
    SplineHits hits(placed);

    const auto check = [&](const gp_Lin& own, double from, double to, int index) {
      const gp_Lin ray = own.Transformed(placement);
      const std::vector<double> expected = expectedHits(c, own, from, to);
      const std::vector<Hit> found = hits.perform(ray, from, to);
      ASSERT_EQ(found.size(), expected.size()) << "ray " << index;
      for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].distance, expected[i], 1e-7 * c.reach) << "ray " << index;
        const gp_Pnt2d uv = found[i].uv;
        EXPECT_TRUE(uv.X() >= c.u0 - 1e-9 && uv.X() <= c.u1 + 1e-9 && uv.Y() >= c.v0 - 1e-9 && uv.Y() <= c.v1 + 1e-9)
            << "ray " << index;
        EXPECT_LT(surface.Value(uv.X(), uv.Y())
                      .Distance(ray.Location().Translated(found[i].distance * gp_Vec(ray.Direction()))),
                  1e-7 * c.reach)
            << "ray " << index;
      }
    };

    std::mt19937 engine(11);
    std::uniform_real_distribution<double> share(-1, 1);
    const auto around = [&] { return gp_XYZ(share(engine), share(engine), share(engine)) * c.reach; };
    for (int i = 0; i < 400; ++i) {
      // Starting anywhere in the box round the surface, inside it or not, toward a point of that box.
      const gp_XYZ start = 1.5 * around(), toward = around() - start;
      if (toward.Modulus() < 1e-3) continue;
      check(gp_Lin(gp_Pnt(start), gp_Dir(toward)), -c.reach * std::abs(share(engine)),
            c.reach * (1 + 2 * std::abs(share(engine))), i);
    }
    // Rays along a few directions, drawn at random among them, so that the pieces cut for one ray serve the next ones
    // along its direction, and more directions are used than are kept.
    std::vector<gp_Dir> directions;
    while (directions.size() < 6) {
      if (const gp_XYZ toward = around(); toward.Modulus() > 1e-3) directions.emplace_back(toward);
    }
    for (int i = 0; i < 600; ++i) {
      const gp_Dir& direction = directions[std::uniform_int_distribution<std::size_t>(0, 5)(engine)];
      check(gp_Lin(gp_Pnt(1.5 * around()), direction), -c.reach * std::abs(share(engine)),
            c.reach * (1 + 2 * std::abs(share(engine))), 2000 + i);
    }
    for (std::size_t i = 0; i < c.grazing.size(); ++i) {
      const gp_Lin& line = c.grazing[i];
      check(line.Translated(-3 * c.reach * gp_Vec(line.Direction())), 0, 6 * c.reach, 1000 + int(i));
    }
  }
}

// A ray that runs along a line of the surface meets it everywhere: the cutting ends, and what it finds is on the ray.
// On a cylinder the line is one of constant u; on a flat spline it runs across the knots.
TEST(SplineHits, EndsOnARayThatLiesInTheSurface) {
  TColgp_Array2OfPnt corners(1, 2, 1, 2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) corners(i + 1, j + 1) = gp_Pnt(i, j, 0);
  }
  const Handle(Geom_BSplineSurface) flat =
      refined(GeomConvert::SurfaceToBSplineSurface(new Geom_BezierSurface(corners)), 4, 4);
  const Handle(Geom_BSplineSurface) cylinder = cases().front().spline;
  const std::pair<Handle(Geom_BSplineSurface), std::vector<gp_Lin>> surfaces[] = {
      {cylinder,
       {gp_Lin(cylinder->Value(0.3, -1), gp::DZ()), gp_Lin(cylinder->Value(2.0944, -1), gp::DZ()),
        gp_Lin(cylinder->Value(4, -1), gp::DZ())}},
      {flat, {gp_Lin(gp_Pnt(-1, -1, 0), gp_Dir(1, 1, 0)), gp_Lin(gp_Pnt(-1, -0.6, 0), gp_Dir(1, 0.7, 0))}}};
  for (const auto& [spline, rays] : surfaces) {
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(spline, u0, u1, v0, v1, 1e-7).Face();
    const BRepAdaptor_Surface surface(face);
    SplineHits hits(face);
    for (const gp_Lin& ray : rays) {
      for (const Hit& hit : hits.perform(ray, 0, 7)) {
        const gp_Pnt along = ray.Location().Translated(hit.distance * gp_Vec(ray.Direction()));
        EXPECT_LT(surface.Value(hit.uv.X(), hit.uv.Y()).Distance(along), 1e-7);
      }
    }
  }
}
