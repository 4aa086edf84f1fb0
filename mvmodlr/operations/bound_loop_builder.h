#pragma once

#include "mv/db/entity.h"
#include "mv/ge/hatch_builder.h"

class MvDbArc;
class MvDbCircle;
class MvDbCurve;
class MvDbEllipse;
class MvDbLine;
class MvDbPolyline;
class MvDbSpline;

// Hands curve entities, flattened into their common plane, to the host's loop finder.
class CMvBoundLoopBuilder {
 public:
  // Ends within the tolerance of each other join.
  explicit CMvBoundLoopBuilder(double tolerance) : hatchBuilder_(tolerance) {}

  // Answers whether the plane is another than the xy plane.
  bool setPlane(const MvGeVector3d& normal);

  bool addLine(const MvDbLine& line, void* userData);
  bool addArc(const MvDbArc& arc, void* userData);
  bool addCircle(const MvDbCircle& circle, void* userData);
  bool addEllipse(const MvDbEllipse& oval, void* userData);
  // False for a spline that is not flat, or is straight and rises out of the xy plane.
  bool addSpline(const MvDbSpline& spline, void* userData);
  bool addPolyline(const MvDbPolyline& polyline, void* userData);

  // With the entity as its user data. False for any class but the six above.
  bool addEntity(MvDbEntity* entity);
  // Stops with false at a null entry and, unless `rejected` is there to take it, at an entity of another class.
  bool addEntities(const MvDbEntityArray& entities, MvDbEntityArray* rejected);

  MvGeHatchBuilder& hatchBuilder() { return hatchBuilder_; }

 private:
  MvGePoint2d flatten(const MvGePoint3d& point) const;
  MvGeVector2d flatten(const MvGeVector3d& vector) const;
  void addThroughThreePoints(const MvDbCurve& arc, void* userData);

  MvGeHatchBuilder hatchBuilder_;
  MvGeVector3d normal_ = MvGeVector3d::kZAxis;
  MvGeMatrix3d worldToPlane_;
  bool tilted_ = false;
};
