#pragma once

#include "mv/db/entity.h"
#include "mv/ge/plane.h"

// How flat the entity is; non-planar when it cannot tell. `plane` receives a plane that holds it, if there is one.
inline MvDb::Planarity planarityOf(const MvDbEntity& entity, MvGePlane* plane = nullptr) {
  MvGePlane unwanted;
  MvDb::Planarity planarity = MvDb::kNonPlanar;
  return entity.getPlane(plane ? *plane : unwanted, planarity) == Mvad::eOk ? planarity : MvDb::kNonPlanar;
}
