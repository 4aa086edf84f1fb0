#pragma once

#include <vector>

#include "mv/db/color.h"
#include "mv/db/object.h"
#include "mv/ge/vector3d.h"
#include "mv/rx/services.h"
#include "mv/rx/string.h"

namespace MvDb {

enum MeasurementValue { kImperial = 0, kMetric = 1 };

}  // namespace MvDb

// A drawing in memory. It starts with layer "0", the linetypes "ByLayer" and "Continuous", and model space current.
class MvDbDatabase : public MvRxObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbDatabase);

  MvDbDatabase();
  MvDbDatabase(const MvDbDatabase&) = delete;
  MvDbDatabase& operator=(const MvDbDatabase&) = delete;
  ~MvDbDatabase() override;

  // Keeps a reference to the object; the null id when it is null or already in a database.
  MvDbObjectId addObject(const MvDbObjectPtr& object);
  // The null id for an unknown handle.
  MvDbObjectId getMvDbObjectId(MvDbHandle handle) const;

  // These add a record to its table; the null id when the name is taken.
  MvDbObjectId addLayer(const MvString& name, const MvCmColor& color);
  MvDbObjectId addLinetype(const MvString& name);
  MvDbObjectId addMaterial(const MvString& name);

  const MvDbObjectId& layerTableId() const { return layerTable_; }
  const MvDbObjectId& linetypeTableId() const { return linetypeTable_; }
  const MvDbObjectId& defaultLayerId() const { return defaultLayer_; }
  const MvDbObjectId& defaultLinetypeId() const { return defaultLinetype_; }

  MvDb::MeasurementValue measurement() const { return measurement_; }
  void setMeasurement(MvDb::MeasurementValue measurement) { measurement_ = measurement; }

  const MvDbObjectId& currentSpaceId() const { return inPaperSpace_ ? paper_.id : model_.id; }
  void setPaperSpaceCurrent(bool current) { inPaperSpace_ = current; }

  // The unit axes of the user coordinate system in model space, and in paper space.
  const MvGeVector3d& ucsxdir() const { return model_.ucsX; }
  const MvGeVector3d& ucsydir() const { return model_.ucsY; }
  const MvGeVector3d& pucsxdir() const { return paper_.ucsX; }
  const MvGeVector3d& pucsydir() const { return paper_.ucsY; }
  // Sets the system of the current space; its axes must be perpendicular.
  Mvad::ErrorStatus setUcs(const MvGeVector3d& xAxis, const MvGeVector3d& yAxis);

 private:
  friend class MvDbSpaceService;

  struct Space {
    MvDbObjectId id;
    MvGeVector3d ucsX = MvGeVector3d::kXAxis;
    MvGeVector3d ucsY = MvGeVector3d::kYAxis;
  };

  std::vector<MvDbObjectPtr> objects_;  // by handle, from 1
  MvDbObjectId layerTable_, linetypeTable_, materialTable_;
  MvDbObjectId defaultLayer_, defaultLinetype_;
  Space model_, paper_;
  bool inPaperSpace_ = false;
  MvDb::MeasurementValue measurement_ = MvDb::kImperial;
};

using MvDbDatabasePtr = MvSmartPtr<MvDbDatabase>;

class MvDbSpaceService : public MvRxService {
 public:
  static constexpr int kServiceNumber = 3;

  MvDbObjectId modelSpaceId(const MvDbDatabase* database) const;
};
