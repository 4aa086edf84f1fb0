#pragma once

// Shapes for tests, made through the host's interfaces. The module must be running. A step that fails throws, which
// fails the test.

#include <string>

#include "mv/acis/sat_version.h"
#include "mv/db/modeler_creator.h"
#include "mv/db/modeler_entities.h"
#include "mv/db/modeler_geometry.h"
#include "mv/ge/matrix3d.h"

class BODY;

using Geometry = MvModelerGeometryPtr;

MvModelerGeometryCreatorPtr geometryCreator();
Geometry emptyGeometry();

// Centred at `centre`, with z as their axis.
Geometry newBox(double x, double y, double z, const MvGePoint3d& centre = {});
Geometry newBox(const MvGePoint3d& low, const MvGePoint3d& high);
Geometry newCylinder(double radius, double height, const MvGePoint3d& centre = {});
Geometry newCone(double radius, double topRadius, double height, const MvGePoint3d& centre = {});
Geometry newFrustum(double xRadius, double yRadius, double topXRadius, double height, const MvGePoint3d& centre = {});
Geometry newSphere(double radius, const MvGePoint3d& centre = {});
Geometry newTorus(double majorRadius, double minorRadius, const MvGePoint3d& centre = {});
Geometry newWedge(double x, double y, double z, const MvGePoint3d& centre = {});
Geometry newPyramid(int sides, double radius, double topRadius, double height, const MvGePoint3d& centre = {});

Geometry copyOf(const Geometry& geometry);
std::string storedFormOf(const Geometry& geometry, SatVersionWord version = kSat700);
// What SAT or SAB data holds.
Geometry geometryFrom(const std::string& bytes);
// A copy by way of the stored form, which shows what the entity graph itself holds.
Geometry restoredCopyOf(const Geometry& geometry, SatVersionWord version = kSat700);

// These answer a new geometry and leave their arguments as they are. An empty result is an empty geometry.
Geometry transformed(const Geometry& geometry, const MvGeMatrix3d& matrix);
Geometry moved(const Geometry& geometry, const MvGeVector3d& offset);
Geometry rotated(const Geometry& geometry, double angle, const MvGeVector3d& axis);
Geometry unionOf(const Geometry& a, const Geometry& b);
Geometry intersectionOf(const Geometry& a, const Geometry& b);
Geometry differenceOf(const Geometry& a, const Geometry& b);

// `booleanOper` without pieces or colours.
Mvad::ErrorStatus combine(const Geometry& blank, BooleanOperation operation, const Geometry& tool,
                          bool mustKeep = false);

// A geometry that holds a copy of a body that the test has built with the kernel.
Geometry geometryOfBody(BODY* body);
// A sheet of copies of the faces with those indices, counted from 1. One planar face makes a region.
Geometry sheetOfFaces(const Geometry& geometry, const MvIntArray& faceIndices);
// A planar region inside the corners; its normal follows their order.
Geometry newPolygon(const MvGePoint3dArray& corners);

// A host entity that shares the geometry: entityOf<MvDb3dSolid>(newSphere(1)).
template <class Entity>
MvSmartPtr<Entity> entityOf(const Geometry& geometry) {
  MvSmartPtr<Entity> entity = Entity::createObject();
  entity->setGeometry(geometry.get());
  return entity;
}

// The geometry behind a solid, region, body or surface.
Geometry geometryOf(const MvDbEntityPtr& entity);
