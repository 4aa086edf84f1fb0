/*
 * Checks that SpanCachedSurface gives the same points and first and second derivatives as
 * BRepAdaptor_Surface. Two spline surfaces, one polynomial and one rational and periodic in u, are
 * each trimmed and placed as a face, and both evaluators are built from that face. They are then
 * asked at one shuffled list of parameters, with the adaptor's answers as the reference.
 */
#include "shape/span_cached_surface.h"

#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <GeomConvert.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>

#include "support/refined_spline.h"

using namespace kernel;

namespace {

constexpr double kPi = std::numbers::pi;

// Random bumps, quintic one way and cubic the other, on 12 by 20 spans that are each a polynomial of their own.
Handle(Geom_BSplineSurface) bumps() {
  constexpr int uSpans = 12, vSpans = 20, uDegree = 5, vDegree = 3;
  // With simple inner knots and clamped ends, a direction has spans + degree poles: 12 + 5 = 17 by
  // 20 + 3 = 23.
  TColgp_Array2OfPnt poles(1, uSpans + uDegree, 1, vSpans + vDegree);
  std::mt19937 engine(3);
  std::uniform_real_distribution<double> height(-1, 1);
  for (int i = poles.LowerRow(); i <= poles.UpperRow(); ++i) {
    for (int j = poles.LowerCol(); j <= poles.UpperCol(); ++j) poles(i, j) = gp_Pnt(i, j, height(engine));
  }
  const auto knots = [](int spans, int degree, TColStd_Array1OfReal& values, TColStd_Array1OfInteger& counts) {
    values.Resize(1, spans + 1, false);
    counts.Resize(1, spans + 1, false);
    for (int k = 1; k <= spans + 1; ++k) {
      values(k) = k - 1;
      // The counts must add up to poles + degree + 1, or the surface's constructor throws. In u
      // that is 6 + 11 * 1 + 6 = 23 = 17 + 5 + 1.
      counts(k) = k == 1 || k == spans + 1 ? degree + 1 : 1;
    }
  };
  TColStd_Array1OfReal uKnots, vKnots;
  TColStd_Array1OfInteger uCounts, vCounts;
  knots(uSpans, uDegree, uKnots, uCounts);
  knots(vSpans, vDegree, vKnots, vCounts);
  return new Geom_BSplineSurface(poles, uKnots, vKnots, uCounts, vCounts, uDegree, vDegree);
}

// A rational torus, closed round its axis and made periodic that way.
Handle(Geom_BSplineSurface) periodicTorus() {
  const Handle(Geom_BSplineSurface) spline =
      refined(GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(
                  new Geom_ToroidalSurface(gp::XOY(), 4, 1), 0, 2 * kPi, 0, 2 * kPi)),
              5, 3);
  // Needs a surface that is closed in u, which the full turn from 0 to 2 pi gives.
  spline->SetUPeriodic();
  return spline;
}

}  // namespace

// In any order, inside the face, on its bounds and on knots, and a little beyond the bounds, on a face that is placed
// and covers part of its surface: the spans' polynomials give what the usual adaptor gives, to rounding.
TEST(SpanCachedSurface, EvaluatesAsTheUsualAdaptor) {
  gp_Trsf placement;
  placement.SetRotation(gp_Ax1(gp::Origin(), gp_Dir(1, 2, 3)), 0.7);
  placement.SetTranslationPart(gp_Vec(4, -5, 6));
  for (const Handle(Geom_BSplineSurface) & spline : {bumps(), periodicTorus()}) {
    double u0, u1, v0, v1;
    spline->Bounds(u0, u1, v0, v1);
    const double uFirst = std::lerp(u0, u1, 0.1), uLast = std::lerp(u0, u1, 0.85);
    // On the bumps the face covers u from 1.2 to 10.2, which both lie between knots, and v from 4
    // to 20, where the surface itself ends.
    const double vFirst = std::lerp(v0, v1, 0.2), vLast = v1;
    const TopoDS_Face face = TopoDS::Face(
        BRepBuilderAPI_MakeFace(spline, uFirst, uLast, vFirst, vLast, 1e-7).Face().Moved(TopLoc_Location(placement)));
    const BRepAdaptor_Surface usual(face);
    const SpanCachedSurface cached(face);

    std::mt19937 engine(5);
    // The shares beyond 0 and 1 leave the face by 5% of its range. On the bumps v reaches 20.8,
    // past the last knot, where the end span's polynomial has to carry on.
    std::uniform_real_distribution<double> share(-0.05, 1.05);
    std::vector<std::pair<double, double>> places;
    for (int i = 0; i < 2000; ++i)
      places.emplace_back(std::lerp(uFirst, uLast, share(engine)), std::lerp(vFirst, vLast, share(engine)));
    for (const double u : {uFirst, uLast, spline->UKnot(4), spline->UKnot(5)}) {
      for (const double v : {vFirst, vLast, spline->VKnot(7), spline->VKnot(8)}) places.emplace_back(u, v);
    }
    std::shuffle(places.begin(), places.end(), engine);

    // The allowance is absolute near zero and relative for long vectors: 1e-11 at length 0, 1e-9
    // at length 99.
    const auto near = [](const gp_XYZ& a, const gp_XYZ& b) { return (a - b).Modulus() <= 1e-11 * (1 + b.Modulus()); };
    for (const auto& [u, v] : places) {
      gp_Pnt p, q;
      gp_Vec du, dv, duu, dvv, duv, eu, ev, euu, evv, euv;
      usual.D2(u, v, p, du, dv, duu, dvv, duv);
      cached.D2(u, v, q, eu, ev, euu, evv, euv);
      EXPECT_TRUE(near(q.XYZ(), p.XYZ()) && near(eu.XYZ(), du.XYZ()) && near(ev.XYZ(), dv.XYZ()) &&
                  near(euu.XYZ(), duu.XYZ()) && near(evv.XYZ(), dvv.XYZ()) && near(euv.XYZ(), duv.XYZ()))
          << "at " << u << ", " << v;
      // D1 and Value are held to the same reference from the adaptor's D2, so the three ways of
      // asking must also agree with each other.
      cached.D1(u, v, q, eu, ev);
      EXPECT_TRUE(near(q.XYZ(), p.XYZ()) && near(eu.XYZ(), du.XYZ()) && near(ev.XYZ(), dv.XYZ()))
          << "at " << u << ", " << v;
      EXPECT_TRUE(near(cached.Value(u, v).XYZ(), p.XYZ())) << "at " << u << ", " << v;
    }
  }
}
