#pragma once

// A faceted body as the host's B-rep classes see it: a mesh of polygons, its elements, whose corners are nodes. The
// steps work as those of mv/br/interfaces.h do.

#include "mv/ge/point2d.h"
#include "mv/ge/point3d.h"
#include "mv/rx/object.h"

class MvBrEntity;

class TzIBrMeshEntity : public MvRxObject {
 public:
  using Status = Mvad::ErrorStatus;

  virtual Status getEntityAssociated(const MvBrEntity*& entity) const = 0;
  virtual bool isNull() const { return false; }
};

class TzIBrNode : public TzIBrMeshEntity {
 public:
  virtual Status getPoint(MvGePoint3d& point) const = 0;
};

class TzIBrElement : public TzIBrMeshEntity {};

class TzIBrElement2d : public TzIBrElement {
 public:
  // That of the polygon.
  virtual Status getNormal(MvGeVector3d& normal) const = 0;
  virtual int reservedA() const { return 0; }
  virtual void getNextNode(TzIBrNode* start, TzIBrNode*& current) const = 0;
  // That of the face, at the parameters (0, 0).
  virtual Status getSurfaceNormal(MvGeVector3d& normal) const = 0;
  virtual Status getParamOf(const MvGePoint3d& point, MvGePoint2d& param) const = 0;
};

class TzIBrMesh : public TzIBrMeshEntity {};

class TzIBrMesh2d : public TzIBrMesh {
 public:
  virtual void getNextElement(TzIBrElement2d* start, TzIBrElement2d*& current) const = 0;
};
