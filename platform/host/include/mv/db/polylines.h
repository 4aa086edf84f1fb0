#pragma once

#include <memory>

#include "mv/db/curve.h"
#include "mv/ge/arrays.h"

class MvGeCircArc3d;
class MvGeKnotVector;
class MvGeLineSeg3d;

// A corner of a polyline, in world coordinates.
class MvDbVertex {
 public:
  MvDbVertex(const MvGePoint3d& position, double bulge) : position_(position), bulge_(bulge) {}

  const MvGePoint3d& position() const { return position_; }
  // The tangent of a quarter of the angle of the arc to the next vertex, positive counter-clockwise; 0 for a line.
  double bulge() const { return bulge_; }

 private:
  MvGePoint3d position_;
  double bulge_;
};

using MvDb2dVertex = MvDbVertex;
using MvDb3dPolylineVertex = MvDbVertex;

// What all polylines share. The lines and arcs that one explodes into run the way it runs.
class MvDbVertexChain : public MvDbCurve {
 public:
  MVRX_DECLARE_MEMBERS(MvDbVertexChain);

  // A spline-fit polyline is the uniform B-spline that has the vertices as control points.
  enum PolyType { kSimplePoly = 0, kQuadSplinePoly = 1, kCubicSplinePoly = 2 };
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  const MvArray<MvDbVertex>& vertices() const { return vertices_; }
  unsigned numVerts() const { return static_cast<unsigned>(vertices_.size()); }
  bool hasBulges() const;
  PolyType polyType() const { return polyType_; }
  void setClosed(bool closed) { closed_ = closed; }

  // The segment that starts at a vertex: kPoint at the end of an open polyline, kEmpty beyond it.
  SegType segType(unsigned index) const;
  // A segment of another type answers eInvalidIndex.
  Mvad::ErrorStatus getLineSegAt(unsigned index, MvGeLineSeg3d& line) const;
  Mvad::ErrorStatus getArcSegAt(unsigned index, MvGeCircArc3d& arc) const;

  // False unless the polyline is spline-fit.
  bool getNurbData(int& degree, bool& periodic, MvGePoint3dArray& controlPoints, MvGeKnotVector& knots) const;

  std::unique_ptr<MvGeCurve3d> getMvGeCurve() const override;
  Mvad::ErrorStatus reverseCurve() override;
  bool isClosed() const override { return closed_; }
  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  // A spline-fit polyline gives the chords that it is drawn with.
  Mvad::ErrorStatus explode(MvDbEntityArray& pieces) const override;

 protected:
  void setPolyType(PolyType type) { polyType_ = type; }
  void moveVertices(const MvGeMatrix3d& matrix);

  MvArray<MvDbVertex> vertices_;
  MvGeVector3d normal_ = MvGeVector3d::kZAxis;  // what the bulges turn about

 private:
  const MvGePoint3d& positionAt(unsigned index) const { return vertices_[index % numVerts()].position(); }
  std::unique_ptr<MvGeCurve3d> segmentAt(unsigned index) const;
  std::unique_ptr<MvGeCurve3d> fitSpline() const;
  void appendChords(const MvGeCurve3d& spline, MvDbEntityArray& pieces) const;

  bool closed_ = false;
  PolyType polyType_ = kSimplePoly;
};

// A polyline in the plane that its normal and elevation name. Changing either carries the vertices along.
class MvDbPlanarPolyline : public MvDbVertexChain {
 public:
  MVRX_DECLARE_MEMBERS(MvDbPlanarPolyline);

  const MvGeVector3d& normal() const { return normal_; }
  double elevation() const { return elevation_; }
  void setNormal(const MvGeVector3d& normal) { placeOn(normal.normal(), elevation_); }
  void setElevation(double elevation) { placeOn(normal_, elevation); }

  // The point is in the coordinates of the plane.
  void appendVertex(const MvGePoint2d& point, double bulge = 0);

  Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) override;
  Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const override;
  MvGeMatrix3d getEcs() const override { return MvGeMatrix3d::planeToWorld(normal_); }

 private:
  void placeOn(const MvGeVector3d& normal, double elevation);

  double elevation_ = 0;
};

// The lightweight polyline.
class MvDbPolyline : public MvDbPlanarPolyline {
 public:
  MVDB_DECLARE_MEMBERS(MvDbPolyline);
};

class MvDb2dPolyline : public MvDbPlanarPolyline {
 public:
  MVDB_DECLARE_MEMBERS(MvDb2dPolyline);

  using MvDbVertexChain::setPolyType;
};

class MvDb3dPolyline : public MvDbVertexChain {
 public:
  MVDB_DECLARE_MEMBERS(MvDb3dPolyline);

  using MvDbVertexChain::setPolyType;
  void appendVertex(const MvGePoint3d& point) { vertices_.push_back({point, 0}); }
};

// The line from an annotation to what it points at.
class MvDbLeader : public MvDbVertexChain {
 public:
  MVDB_DECLARE_MEMBERS(MvDbLeader);

  void appendVertex(const MvGePoint3d& point) { vertices_.push_back({point, 0}); }
};

inline bool mvdb2dPolylineNurbData(const MvDb2dPolyline* polyline, int& degree, bool& periodic,
                                   MvGePoint3dArray& controlPoints, MvGeKnotVector& knots) {
  return polyline && polyline->getNurbData(degree, periodic, controlPoints, knots);
}

inline bool mvdb3dPolylineNurbData(const MvDb3dPolyline* polyline, int& degree, bool& periodic,
                                   MvGePoint3dArray& controlPoints, MvGeKnotVector& knots) {
  return polyline && polyline->getNurbData(degree, periodic, controlPoints, knots);
}
