#pragma once

#include <cstdint>
#include <utility>

#include "mv/db/color.h"
#include "mv/db/object.h"
#include "mv/ge/extents.h"
#include "mv/ge/matrix3d.h"
#include "mv/rx/array.h"
#include "mv/rx/string.h"

namespace MvDb {

enum Planarity : uint32_t { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

// Any other value is a width in hundredths of a millimetre.
enum LineWeight : int32_t { kLineWeightByLayer = -1 };

}  // namespace MvDb

class MvDbEntity;
class MvGePlane;

using MvDbEntityPtr = MvSmartPtr<MvDbEntity>;
using MvDbEntityArray = MvArray<MvDbEntityPtr>;

// An object that is drawn.
class MvDbEntity : public MvDbObject {
 public:
  MVRX_DECLARE_MEMBERS(MvDbEntity);

  const MvCmColor& color() const { return properties_.color; }
  const MvDbObjectId& layerId() const { return properties_.layer; }
  const MvDbObjectId& linetypeId() const { return properties_.linetype; }
  double linetypeScale() const { return properties_.linetypeScale; }
  MvDb::LineWeight lineWeight() const { return properties_.lineWeight; }
  const MvString& plotStyleName() const { return properties_.plotStyleName; }

  void setColor(const MvCmColor& color) { properties_.color = color; }
  void setLayer(const MvDbObjectId& layer) { properties_.layer = layer; }
  void setLinetype(const MvDbObjectId& linetype) { properties_.linetype = linetype; }
  void setLinetypeScale(double scale) { properties_.linetypeScale = scale; }
  void setLineWeight(MvDb::LineWeight weight) { properties_.lineWeight = weight; }
  void setPlotStyleName(MvString name) { properties_.plotStyleName = std::move(name); }
  void setPropertiesFrom(const MvDbEntity* source) { properties_ = source->properties_; }
  // Everything by layer, on the database's default layer; without a database, on none.
  void setDatabaseDefaults(const MvDbDatabase* database);

  // An entity that cannot keep its kind under the map, as a circle under a stretch, answers eNotApplicable.
  virtual Mvad::ErrorStatus transformBy(const MvGeMatrix3d& matrix) = 0;
  // Replaces the extents.
  virtual Mvad::ErrorStatus getGeomExtents(MvDbExtents& extents) const = 0;
  // Appends new, simpler entities with this one's properties. One that has no parts answers eNotApplicable.
  virtual Mvad::ErrorStatus explode(MvDbEntityArray& pieces) const;
  // A linear entity gives one of the planes that hold it. One that lies in no plane answers eNotApplicable.
  virtual Mvad::ErrorStatus getPlane(MvGePlane& plane, MvDb::Planarity& planarity) const;
  // The axes of the entity's own coordinate system, as a map into the world.
  virtual MvGeMatrix3d getEcs() const { return {}; }

 protected:
  // Appends the piece with this entity's properties.
  void appendPiece(MvDbEntityPtr piece, MvDbEntityArray& pieces) const;

 private:
  struct Properties {
    MvCmColor color;
    MvDbObjectId layer;
    MvDbObjectId linetype;
    double linetypeScale = 1;
    MvDb::LineWeight lineWeight = MvDb::kLineWeightByLayer;
    MvString plotStyleName;
  };

  Properties properties_;
};
