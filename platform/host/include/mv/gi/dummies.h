/*
 * Each base overrides an interface's operations with empty bodies or fixed answers, so a derived
 * class writes just the ones it needs. Setters drop their argument, and the getters answer the
 * same before and after a set. The draw base stays abstract until a derived class adds the traits
 * and the geometry.
 */
#pragma once

// Bases that implement a graphics interface by doing nothing, for classes that care about a few of its operations.

#include "mv/gi/draw.h"

template <class Traits>
class TzGiDummySubEntityTraits : public Traits {
 public:
  void setSelectionMarker(GsMarker) override {}
  MvCmEntityColor trueColor() const override { return MvCmEntityColor(MvCmEntityColor::kNone); }
  void setTrueColor(const MvCmEntityColor&) override {}
  MvDbObjectId material() const override { return {}; }
  void setMaterial(const MvDbObjectId&) override {}
  const MvGiMapper* mapper() const override { return nullptr; }
  void setMapper(const MvGiMapper*) override {}
};

// For an MvGiGeometryEx.
template <class Geometry>
class TzGiDummyGeometry : public Geometry {
 public:
  void pushModelTransform(const MvGeMatrix3d&) override {}
  void popModelTransform() override {}
  // The answer ignores earlier pushes; a derived class that needs the current transform has to
  // track the push and the pop itself.
  MvGeMatrix3d getWorldToModelTransform() const override { return {}; }
  // No primitive is broken down into another: a class that overrides just `polyline` hears nothing
  // of circles or arcs.
  void circle(const MvGePoint3d&, double, const MvGeVector3d&) override {}
  void circularArc(const MvGePoint3d&, double, const MvGeVector3d&, const MvGeVector3d&, double) override {}
  void ellipticalArc(const MvGePoint3d&, const MvGeVector3d&, double, double, double, double, double) override {}
  void polyline(std::span<const MvGePoint3d>) override {}
  void shell(const MvGiShell&) override {}
  // On an MvGiGeometryEx base, `MvGiGeometryEx::cast` succeeds, so code that prefers exact curves
  // calls this and `ellipArc` instead of `polyline` and `ellipticalArc`.
  void nurbs(const MvGeNurbCurve3d&) override {}
  void ellipArc(const MvGeEllipArc3d&) override {}
};

using TzGiDummyWorldGeometry = TzGiDummyGeometry<MvGiGeometryEx<MvGiWorldGeometry>>;

// The traits and the geometry are left to the derived class.
template <class Draw>
class TzGiDummyDraw : public Draw {
 public:
  MvGiRegenType regenType() const override { return MvGiRegenType::kUnspecified; }
  bool regenAbort() const override { return false; }
  bool isDragging() const override { return false; }
  double deviation(MvGiDeviationType, const MvGePoint3d&) const override { return 0; }
  uint32_t numberOfIsolines() const override { return 0; }
  MvGiContext* context() override { return nullptr; }
};

using TzGiDummyWorldDraw = TzGiDummyDraw<MvGiWorldDraw>;

class TzGiDummyContext : public MvGiContextEx {
 public:
  MvDbDatabase* database() const override { return nullptr; }
  MvDbObjectId getStubByID(MvDbHandle) const override { return {}; }
  MvDbObjectId getStubByMaterialId(const MvDbDatabase*, MvDbHandle) const override { return {}; }
};
