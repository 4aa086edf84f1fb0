#pragma once

// What the graphics system hands to an object that is to draw itself. None of it is reference counted.

#include <cstdint>

#include "mv/gi/geometry.h"
#include "mv/gi/traits.h"

enum class MvGiRegenType { kUnspecified = 0, kStandardDisplay = 2, kHideOrShade = 3 };
enum class MvGiDeviationType { kForCurve = 3 };

class MvGiContext {
 public:
  virtual ~MvGiContext() = default;

  // Null when what is drawn belongs to no drawing.
  virtual MvDbDatabase* database() const = 0;
};

// A context that can find objects by their handles. Both answer the null id when there is none.
class MvGiContextEx : public MvGiContext {
 public:
  static MvGiContextEx* cast(MvGiContext* context) { return dynamic_cast<MvGiContextEx*>(context); }

  virtual MvDbObjectId getStubByID(MvDbHandle handle) const = 0;
  virtual MvDbObjectId getStubByMaterialId(const MvDbDatabase* database, MvDbHandle handle) const = 0;
};

class MvGiCommonDraw {
 public:
  virtual ~MvGiCommonDraw() = default;

  virtual MvGiRegenType regenType() const = 0;
  virtual bool regenAbort() const = 0;
  virtual MvGiSubEntityTraits& subEntityTraits() = 0;
  virtual MvGiGeometry& rawGeometry() = 0;
  virtual bool isDragging() const = 0;
  // How far chords may stray from a curve near that point; 0 leaves it to the curve.
  virtual double deviation(MvGiDeviationType type, const MvGePoint3d& point) const = 0;
  virtual uint32_t numberOfIsolines() const = 0;
  // May be null.
  virtual MvGiContext* context() = 0;
};

class MvGiWorldDraw : public MvGiCommonDraw {
 public:
  virtual MvGiWorldGeometry& geometry() = 0;
};

class MvGiViewport {
 public:
  virtual ~MvGiViewport() = default;

  // From the scene towards the viewer, in the world.
  virtual MvGeVector3d viewDir() const = 0;
};

class MvGiViewportDraw : public MvGiCommonDraw {
 public:
  virtual const MvGiViewport& viewport() const = 0;
};
