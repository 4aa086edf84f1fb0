#pragma once

#include "mv/acis/sat_version.h"

class ENTITY_LIST;
class FileInfo;

// What the module's own modeler geometry offers beyond the host's interface. Reach it with dynamic_cast.
class KvEntityHolder {
 public:
  // Deletes what was held and takes the entities over. None of them may be held already.
  virtual void setEntities(const ENTITY_LIST& entities, SatVersionWord version) = 0;
  // They stay the holder's.
  virtual const ENTITY_LIST& entities() const = 0;
  // What came with the entities from their file, and is saved with them again.
  virtual void setFileInfo(const FileInfo& info) = 0;

 protected:
  ~KvEntityHolder() = default;
};
