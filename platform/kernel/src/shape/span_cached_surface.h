#pragma once

#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BSplSLib_Cache.hxx>

namespace kernel {

// A face on a spline surface whose evaluations keep each span's polynomial once it is made. The usual adaptor keeps
// one span's, and remakes it whenever a point falls in another span; on a surface of many spans of high degree that
// the outliner samples all over, remaking it is most of the outliner's work. Points come out as from the usual
// adaptor, but for rounding on the bounds of the face's range, where it takes another way to the same polynomial.
class SpanCachedSurface : public BRepAdaptor_Surface {
 public:
  explicit SpanCachedSurface(const TopoDS_Face& face);

  gp_Pnt Value(double u, double v) const override;
  void D0(double u, double v, gp_Pnt& point) const override;
  void D1(double u, double v, gp_Pnt& point, gp_Vec& du, gp_Vec& dv) const override;
  void D2(double u, double v, gp_Pnt& point, gp_Vec& du, gp_Vec& dv, gp_Vec& duu, gp_Vec& dvv,
          gp_Vec& duv) const override;

 private:
  // The cache of the span that holds the point, made on first use.
  const BSplSLib_Cache* cacheAt(double u, double v) const;
  int spanIndex(double parameter, bool alongU) const;
  void place(gp_Pnt& point) const;
  void place(gp_Vec& vector) const;

  Handle(Geom_BSplineSurface) spline_;
  int spansU_ = 0, spansV_ = 0;
  mutable std::vector<Handle(BSplSLib_Cache)> caches_;
  mutable const BSplSLib_Cache* last_ = nullptr;
};

}  // namespace kernel
