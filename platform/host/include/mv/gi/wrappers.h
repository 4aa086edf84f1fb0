/*
 * Each wrapper holds a reference to its target and passes calls straight on, keeping no state of
 * its own. A derived class overrides the calls that it wants to watch or change and leaves the
 * rest to reach the target. The draw wrapper forwards the queries about the regeneration, but a
 * derived class must supply the traits and both geometry accessors, usually by returning wrappers
 * around those of the same draw.
 */
#pragma once

// Bases that implement a graphics interface by forwarding to another object, which must outlive them.

#include "mv/gi/draw.h"

class MvGiSubEntityTraitsWrapper : public MvGiSubEntityTraits {
 public:
  explicit MvGiSubEntityTraitsWrapper(MvGiSubEntityTraits& traits) : traits_(traits) {}

  void setSelectionMarker(GsMarker marker) override { traits_.setSelectionMarker(marker); }
  MvCmEntityColor trueColor() const override { return traits_.trueColor(); }
  void setTrueColor(const MvCmEntityColor& color) override { traits_.setTrueColor(color); }
  MvDbObjectId material() const override { return traits_.material(); }
  void setMaterial(const MvDbObjectId& material) override { traits_.setMaterial(material); }
  // The pointer comes from the wrapped traits, so how long it stays valid is up to them.
  const MvGiMapper* mapper() const override { return traits_.mapper(); }
  void setMapper(const MvGiMapper* mapper) override { traits_.setMapper(mapper); }

 private:
  MvGiSubEntityTraits& traits_;
};

// It takes exact curves whether or not the wrapped geometry does.
class TzGiWrapperWorldGeometry : public MvGiGeometryEx<MvGiWorldGeometry> {
 public:
  explicit TzGiWrapperWorldGeometry(MvGiWorldGeometry& geometry) : geometry_(geometry) {}

  // The transform stack is the target's own. A push made here also affects primitives sent to the
  // target directly, and has to be matched by a pop on either of them.
  void pushModelTransform(const MvGeMatrix3d& matrix) override { geometry_.pushModelTransform(matrix); }
  void popModelTransform() override { geometry_.popModelTransform(); }
  MvGeMatrix3d getWorldToModelTransform() const override { return geometry_.getWorldToModelTransform(); }
  // Primitives go on one for one. A derived class that alters points in `polyline` alone leaves
  // circles, arcs and shells unaltered.
  void circle(const MvGePoint3d& center, double radius, const MvGeVector3d& normal) override {
    geometry_.circle(center, radius, normal);
  }
  void circularArc(const MvGePoint3d& center, double radius, const MvGeVector3d& normal,
                   const MvGeVector3d& startVector, double sweep) override {
    geometry_.circularArc(center, radius, normal, startVector, sweep);
  }
  void ellipticalArc(const MvGePoint3d& center, const MvGeVector3d& normal, double majorRadius, double minorRadius,
                     double startAngle, double endAngle, double tilt) override {
    geometry_.ellipticalArc(center, normal, majorRadius, minorRadius, startAngle, endAngle, tilt);
  }
  void polyline(std::span<const MvGePoint3d> points) override { geometry_.polyline(points); }
  void shell(const MvGiShell& shell) override { geometry_.shell(shell); }
  // These two can't be forwarded like the others, since the target is held as a plain
  // MvGiWorldGeometry, which has no such operations.
  void nurbs(const MvGeNurbCurve3d& curve) override;
  void ellipArc(const MvGeEllipArc3d& arc) override;

 private:
  MvGiWorldGeometry& geometry_;
};

// The traits and the geometry are left to the derived class.
class TzGiWrapperWorldDraw : public MvGiWorldDraw {
 public:
  explicit TzGiWrapperWorldDraw(MvGiWorldDraw& draw) : draw_(draw) {}

  MvGiRegenType regenType() const override { return draw_.regenType(); }
  bool regenAbort() const override { return draw_.regenAbort(); }
  bool isDragging() const override { return draw_.isDragging(); }
  // Curves sampled for the wrapper get the same chord tolerance as those sampled for the wrapped
  // draw.
  double deviation(MvGiDeviationType type, const MvGePoint3d& point) const override {
    return draw_.deviation(type, point);
  }
  uint32_t numberOfIsolines() const override { return draw_.numberOfIsolines(); }
  MvGiContext* context() override { return draw_.context(); }

 private:
  MvGiWorldDraw& draw_;
};
