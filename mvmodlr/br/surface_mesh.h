#pragma once

#include "br/mesh_interfaces.h"
#include "mv/br/topology.h"

class FACE;
class MvSpaBrFile;

// The polygons of one face, in world coordinates. It must outlive the meshes that are made from it.
class FaceMeshSource {
 public:
  using Polygon = int64_t;
  struct Node {
    Polygon polygon = 0;
    int64_t corner = 0;
  };

  virtual ~FaceMeshSource() = default;

  // False when there is none.
  virtual bool firstPolygon(Polygon& polygon) const = 0;
  virtual int polygonCount() const = 0;
  virtual void nextPolygon(Polygon& polygon) const = 0;
  virtual int nodeCount(Polygon polygon) const = 0;
  virtual Node firstNode(Polygon polygon) const = 0;
  virtual void nextNode(Node& node) const = 0;
  virtual MvGePoint3d position(const Node& node) const = 0;
};

struct FaceMeshEntry {
  const FaceMeshSource* source = nullptr;
  FACE* face = nullptr;
};

class TzSpaBrNode : public TzIBrNode {
 public:
  TzSpaBrNode(const FaceMeshSource& from, const FaceMeshSource::Node& node) : source(&from), nodeData(node) {}

  Status getEntityAssociated(const MvBrEntity*&) const override { return Mvad::eNotProvided; }
  Status getPoint(MvGePoint3d& point) const override;

 private:
  const FaceMeshSource* source;
  FaceMeshSource::Node nodeData;
};

class TzSpaBrElement2d : public TzIBrElement2d {
 public:
  void setPolygon(FaceMeshSource::Polygon polygon, const FaceMeshSource& from);
  void setFace(const MvBrFace& meshed) { face = meshed; }
  FaceMeshSource::Polygon polygon() const { return polygonId; }

  Status getEntityAssociated(const MvBrEntity*& entity) const override;
  Status getNormal(MvGeVector3d& normal) const override;
  void getNextNode(TzIBrNode* start, TzIBrNode*& current) const override;
  Status getSurfaceNormal(MvGeVector3d& normal) const override;
  Status getParamOf(const MvGePoint3d& point, MvGePoint2d& param) const override;

 private:
  // Null unless the face is one of ours and has a surface.
  const FACE* kernelFace() const;

  FaceMeshSource::Polygon polygonId = 0;
  const FaceMeshSource* source = nullptr;
  MvArray<MvSmartPtr<TzIBrNode>> nodes;
  MvBrFace face;
};

class TzSpaBrMesh2d : public TzIBrMesh2d {
 public:
  // Replaces the elements by one for each polygon, and answers the number of entries.
  size_t setFaceMeshes(const MvArray<FaceMeshEntry>& entries, const MvBrEntity* meshed, MvSpaBrFile& file);

  Status getEntityAssociated(const MvBrEntity*& entity) const override;
  void getNextElement(TzIBrElement2d* start, TzIBrElement2d*& current) const override;

 private:
  MvArray<MvSmartPtr<TzIBrElement2d>> elements;
  const MvBrEntity* associated = nullptr;
};
