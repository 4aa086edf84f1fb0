#include "mv/db/modeler_creator.h"

MVRX_DEFINE_MEMBERS(MvModelerGeometryCreator, MvRxObject);

Mvad::ErrorStatus MvModelerGeometryCreator::computeHiddenLines(const MvDbEntityArray&, const MvGePoint3d&,
                                                               const MvGePoint3d&, const MvGePoint3d&,
                                                               const MvGeVector3d&, MvDbEntityArray&, MvDbEntityArray&,
                                                               bool, bool, bool, int, MvDbEntityArray*) {
  return Mvad::eNotProvided;
}

Mvad::ErrorStatus MvModelerGeometryCreator::computeHiddenLinesOfInstances(
    const MvDbEntityArray&, const MvArray<const MvGeMatrix3d*>&, const MvGePoint3d&, const MvGePoint3d&,
    const MvGePoint3d&, const MvGeVector3d&, MvDbEntityArray&, MvDbEntityArray&, bool, bool, bool, int) {
  return Mvad::eNotProvided;
}

Mvad::ErrorStatus MvModelerGeometryCreator::computeSilhouettes(const MvDbEntityArray&, const MvGePoint3d&,
                                                               const MvGePoint3d&, const MvGeVector3d&,
                                                               MvDbEntityArray&) {
  return Mvad::eNotProvided;
}

MvDbEntityPtr MvModelerGeometryCreator::createFromAcisEntity(DbEntityKind, ENTITY*, SatVersionWord) { return nullptr; }
