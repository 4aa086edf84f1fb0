#pragma once

#include "br/entity_base.h"

// It is of use for as long as its file lives.
class TzSpaBrHit final : public MvIBrHit {
 public:
  TzSpaBrHit(ENTITY* met, const MvGePoint3d& place, const MvSpaBrEntity& tested)
      : hit(met), associated(tested.getEntity()), file(tested.getFile()), point(place) {}

  std::unique_ptr<MvIBrHit> clone() const override;
  bool isNull() const override { return false; }
  bool reservedA() const override { return false; }
  Status getEntityHit(MvIBrEntity*& entity, MvDb::SubentType& type) const override;
  Status getEntityEntered(MvIBrEntity*& entity, MvDb::SubentType& type) const override;
  Status getEntityAssociated(MvIBrEntity*& entity, MvDb::SubentType& type) const override;
  Status getPoint(MvGePoint3d& place) const override;
  virtual Status setValidationLevel(int level);
  virtual Status getValidationLevel(int& level) const;

  const MvGePoint3d& position() const { return point; }
  void setEntered(ENTITY* entity) { entered = entity; }

 private:
  ENTITY* hit;
  ENTITY* entered = nullptr;
  ENTITY* associated;
  int validationLevel = 0;
  MvSpaBrFile* file;
  MvGePoint3d point;
};

// At most `wanted` hits of a line, ray or segment, in this order: its start when that is inside or on the entity;
// the crossings behind the line's own point and then those ahead, nearest first; its end when that is inside or on.
MvIBrHitArray findLineHits(const MvSpaBrEntity& wrapper, const MvGeLinearEnt3d& line, uint32_t wanted);
