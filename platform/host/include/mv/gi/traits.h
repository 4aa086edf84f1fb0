#pragma once

#include "mv/db/color.h"
#include "mv/db/object_id.h"
#include "mv/db/subent.h"

class MvGiMapper;

// How the primitives that follow look, and what picking one of them reports.
class MvGiSubEntityTraits {
 public:
  virtual ~MvGiSubEntityTraits() = default;

  virtual void setSelectionMarker(GsMarker marker) = 0;

  virtual MvCmEntityColor trueColor() const = 0;
  virtual void setTrueColor(const MvCmEntityColor& color) = 0;

  virtual MvDbObjectId material() const = 0;
  virtual void setMaterial(const MvDbObjectId& material) = 0;

  // Null for none. The traits keep a copy of the one that they are given.
  virtual const MvGiMapper* mapper() const = 0;
  virtual void setMapper(const MvGiMapper* mapper) = 0;
};
