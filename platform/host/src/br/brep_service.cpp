/*
 * A static provider registers the service, which takes a transform from the first body and answers
 * false when there is none.
 */
#include "mv/br/brep_service.h"

#include "mv/br/topology.h"

static MvRxServiceProvider<MvBrService> brepService;

bool MvBrService::getBrepTransform(const MvBrBrep& brep, MvGeMatrix3d& matrix) const {
  MvIBrBrep* body = nullptr;
  if (!brep.isNull()) brep.implementation().getNextBrep(nullptr, body);
  return body && body->getTransformation(matrix);
}

void MvBrService::setBrepImplementation(MvBrBrep& brep, MvIBrFile* file) const { brep = MvBrBrep(file); }
