#pragma once

#include "mv/rx/services.h"

class MvBrBrep;
struct MvGeMatrix3d;
class MvIBrFile;

// The modeler module's way into the B-rep classes: mvrxService<MvBrService>().
class MvBrService : public MvRxService {
 public:
  static constexpr int kServiceNumber = 10;

  // False when the B-rep's geometry is in world coordinates already.
  bool getBrepTransform(const MvBrBrep& brep, MvGeMatrix3d& matrix) const;
  void setBrepImplementation(MvBrBrep& brep, MvIBrFile* file) const;
};
