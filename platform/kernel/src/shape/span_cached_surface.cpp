/*
 * Evaluates a face's surface through one polynomial cache for each pair of u and v spans, kept
 * once built. The D0, D1 and D2 overrides ask cacheAt for the cache that covers the point,
 * evaluate it in the spline's own frame, then move the result by the face's transformation;
 * without a cache they hand over to the base class. Evaluation is const but fills the shared table
 * and the last-used pointer, so one object must not be evaluated by two threads at once.
 */
#include "shape/span_cached_surface.h"

#include <BSplCLib.hxx>
#include <Geom_BSplineSurface.hxx>

namespace kernel {
namespace {

// For degree 3, the flat knots 0 0 0 0 1 2 2 2 2 give 9 - 6 - 1 = 2 spans. A repeated inner knot
// adds a span of no length.
int spanCount(int degree, const TColStd_Array1OfReal& flatKnots) { return flatKnots.Length() - 2 * degree - 1; }

}  // namespace

SpanCachedSurface::SpanCachedSurface(const TopoDS_Face& face) : BRepAdaptor_Surface(face) {
  if (GetType() != GeomAbs_BSplineSurface) return;
  // Taken from the underlying surface, so the poles lack the face's transformation; place()
  // applies it.
  spline_ = Surface().BSpline();
  spansU_ = spanCount(spline_->UDegree(), spline_->UKnotSequence());
  spansV_ = spanCount(spline_->VDegree(), spline_->VKnotSequence());
  caches_.resize(static_cast<std::size_t>(spansU_) * spansV_);
}

gp_Pnt SpanCachedSurface::Value(double u, double v) const {
  gp_Pnt point;
  D0(u, v, point);
  return point;
}

void SpanCachedSurface::D0(double u, double v, gp_Pnt& point) const {
  const BSplSLib_Cache* cache = cacheAt(u, v);
  if (!cache) return BRepAdaptor_Surface::D0(u, v, point);
  cache->D0(u, v, point);
  place(point);
}

void SpanCachedSurface::D1(double u, double v, gp_Pnt& point, gp_Vec& du, gp_Vec& dv) const {
  const BSplSLib_Cache* cache = cacheAt(u, v);
  if (!cache) return BRepAdaptor_Surface::D1(u, v, point, du, dv);
  cache->D1(u, v, point, du, dv);
  place(point);
  for (gp_Vec* vector : {&du, &dv}) place(*vector);
}

void SpanCachedSurface::D2(double u, double v, gp_Pnt& point, gp_Vec& du, gp_Vec& dv, gp_Vec& duu, gp_Vec& dvv,
                           gp_Vec& duv) const {
  const BSplSLib_Cache* cache = cacheAt(u, v);
  if (!cache) return BRepAdaptor_Surface::D2(u, v, point, du, dv, duu, dvv, duv);
  cache->D2(u, v, point, du, dv, duu, dvv, duv);
  place(point);
  for (gp_Vec* vector : {&du, &dv, &duu, &dvv, &duv}) place(*vector);
}

// None on a surface that is not a spline. Beyond the spans, the first or last span's polynomial goes on, as in the
// usual adaptor.
const BSplSLib_Cache* SpanCachedSurface::cacheAt(double u, double v) const {
  if (spline_.IsNull()) return nullptr;
  // Successive points often share a span, and this spares them both knot searches.
  if (last_ && last_->IsCacheValid(u, v)) return last_;
  // Rows run along u: with 4 spans along v, spans 2 and 1 share slot 9.
  Handle(BSplSLib_Cache)& cache = caches_[static_cast<std::size_t>(spanIndex(u, true)) * spansV_ + spanIndex(v, false)];
  if (cache.IsNull()) {
    cache = new BSplSLib_Cache(spline_->UDegree(), spline_->IsUPeriodic(), spline_->UKnotSequence(), spline_->VDegree(),
                               spline_->IsVPeriodic(), spline_->VKnotSequence(), spline_->Weights());
    cache->BuildCache(u, v, spline_->UKnotSequence(), spline_->VKnotSequence(), spline_->Poles(), spline_->Weights());
  }
  last_ = cache.get();
  return last_;
}

// The span that the usual adaptor's cache would be made for, counted from 0.
int SpanCachedSurface::spanIndex(double parameter, bool alongU) const {
  const int degree = alongU ? spline_->UDegree() : spline_->VDegree();
  const TColStd_Array1OfReal& flatKnots = alongU ? spline_->UKnotSequence() : spline_->VKnotSequence();
  int index = 0;
  BSplCLib::LocateParameter(degree, flatKnots, BSplCLib::NoMults(), parameter,
                            alongU ? spline_->IsUPeriodic() : spline_->IsVPeriodic(), index, parameter);
  // With those knots, 1.5 is located at index 5 of an array from 1, so 5 - 1 - 3 = 1, the second
  // span. The clamp keeps the slot inside the table.
  return std::clamp(index - flatKnots.Lower() - degree, 0, (alongU ? spansU_ : spansV_) - 1);
}

void SpanCachedSurface::place(gp_Pnt& point) const { point.Transform(Trsf()); }

// A vector takes the rotation and scale but no translation, as derivatives need.
void SpanCachedSurface::place(gp_Vec& vector) const { vector.Transform(Trsf()); }

}  // namespace kernel
