/*
 * Gives modeler code one object through which it sets, fetches, reads and writes the geometry held
 * by solids, regions, surfaces and bodies, and the NURBS data of splines. The service has no
 * fields, and its inline methods hand their arguments straight to the entity and return its answer
 * unchanged. Whatever they change therefore lives in the entity, and no call here prepares for
 * another.
 */
#pragma once

#include "mv/db/modeler_entities.h"
#include "mv/ge/arrays.h"
#include "mv/rx/services.h"

// Declared only, which is enough for the pointers and references below; a caller that builds a
// knot vector needs its full header.
class MvDbSpline;
class MvGeKnotVector;

// The modeler module's way to the geometry inside entities: mvrxService<MvDbGeometryService>().
class MvDbGeometryService : public MvRxService {
 public:
  static constexpr int kServiceNumber = 4;

  // None of the inline methods tests the entity pointer before using it, so the caller must pass a
  // real entity.
  void setSolidGeometry(MvDb3dSolid* solid, MvModelerGeometry* geometry) const { solid->setGeometry(geometry); }
  void setRegionGeometry(MvDbRegion* region, MvModelerGeometry* geometry) const { region->setGeometry(geometry); }
  void setSurfaceGeometry(MvDbSurface* surface, MvModelerGeometry* geometry) const { surface->setGeometry(geometry); }
  void setBodyGeometry(MvDbBody* body, MvModelerGeometry* geometry) const { body->setGeometry(geometry); }

  // The entity keeps its reference; null when it has no geometry.
  MvModelerGeometry* getSolidGeometry(const MvDb3dSolid* solid) const { return solid->geometry(); }
  MvModelerGeometry* getRegionGeometry(const MvDbRegion* region) const { return region->geometry(); }
  MvModelerGeometry* getSurfaceGeometry(const MvDbSurface* surface) const { return surface->geometry(); }
  MvModelerGeometry* getBodyGeometry(const MvDbBody* body) const { return body->geometry(); }

  // Regions are the one kind that can be read from a stream here, while all four kinds can be
  // written.
  Mvad::ErrorStatus readRegionGeometry(MvDbRegion* region, MvStreamBuf* stream) const {
    return region->readGeometry(stream);
  }

  Mvad::ErrorStatus writeSolidGeometry(const MvDb3dSolid* solid, MvStreamBuf* stream, SatVersionWord version) const {
    return solid->writeGeometry(stream, version);
  }
  Mvad::ErrorStatus writeRegionGeometry(const MvDbRegion* region, MvStreamBuf* stream, SatVersionWord version) const {
    return region->writeGeometry(stream, version);
  }
  Mvad::ErrorStatus writeSurfaceGeometry(const MvDbSurface* surface, MvStreamBuf* stream,
                                         SatVersionWord version) const {
    return surface->writeGeometry(stream, version);
  }
  Mvad::ErrorStatus writeBodyGeometry(const MvDbBody* body, MvStreamBuf* stream, SatVersionWord version) const {
    return body->writeGeometry(stream, version);
  }

  Mvad::ErrorStatus getRegionBrep(const MvDbRegion* region, MvBrBrep& brep) const { return region->getBrep(brep); }
  Mvad::ErrorStatus getSurfaceBrep(const MvDbSurface* surface, MvBrBrep& brep) const { return surface->getBrep(brep); }

  // Data that defines no curve answers eInvalidInput and changes nothing.
  Mvad::ErrorStatus setSplineNurbsData(MvDbSpline* spline, int degree, bool rational, bool closed, bool periodic,
                                       const MvGePoint3dArray& controlPoints, const MvGeKnotVector& knots,
                                       const MvDoubleArray& weights, double tolerance) const;
  // The results come in the order that setSplineNurbsData takes them, so a caller can fetch, alter
  // and set them again.
  Mvad::ErrorStatus getSplineNurbsData(const MvDbSpline* spline, int& degree, bool& rational, bool& closed,
                                       bool& periodic, MvGePoint3dArray& controlPoints, MvGeKnotVector& knots,
                                       MvDoubleArray& weights, double& tolerance) const;
};
