/*
 * Checks the way from a kernel body to a database entity and back, and the way from any modeler
 * geometry to a body. Bodies that come back are copies, recognised by their pointer and volume. A
 * geometry of a foreign class is covered too, whose shape can be had only by letting it write
 * itself to a stream.
 */
#include "bridge/entity_bodies.h"

#include <utility>

#include "modeler/modeler_geometry_base.h"
#include "operations/primitives.h"
#include "support/running_module.h"
#include "support/solid_checks.h"

namespace {

TEST(EntityBodies, EachKindOfEntityHoldsABodyAndGivesCopies) {
  using enum DbEntityKind;
  for (const auto& [kind, rxClass] : {std::pair{kBody, MvDbBody::desc()},
                                      {kSolid, MvDb3dSolid::desc()},
                                      {kRegion, MvDbRegion::desc()},
                                      {kSurface, MvDbSurface::desc()},
                                      {kNurbSurface, MvDbNurbSurface::desc()}}) {
    // The kind alone decides the class of the entity; the same box is used for every kind.
    const MvDbEntityPtr entity = dbEntityFromAcisEntity(kind, makeBox(1, 2, 3), kSab700);
    ASSERT_EQ(entity->isA(), rxClass);
    const Owned<BODY> copy = bodyFromDbEntity(entity.get());
    EXPECT_NE(copy.get(), geometryOf(entity)->body());
    EXPECT_TRUE(isSolidOfVolume(geometryOfBody(copy.get()), 6));
  }
  EXPECT_FALSE(dbEntityFromAcisEntity(DbEntityKind{6}, makeBox(1, 1, 1), kSab700));
  // A solid that was never given a shape yields no body.
  EXPECT_FALSE(bodyFromDbEntity(MvDb3dSolid::createObject().get()));
}

// Another implementation: it shows no kernel body, but can store its shape.
class ForeignGeometry : public KvModelerGeometryBase {
 public:
  explicit ForeignGeometry(Geometry shape) : shape_(std::move(shape)) {}

  // Passes the call on to the wrapped shape, with its status, so failures such as having nothing
  // to write reach the caller too.
  Status writeSat(MvStreamBuf* stream, SatVersionWord version, bool kernelWrites) const override {
    return shape_->writeSat(stream, version, kernelWrites);
  }

 private:
  Geometry shape_;
};

TEST(EntityBodies, AForeignGeometryGivesItsBodyThroughItsStoredForm) {
  Owned<BODY> body;
  const auto bodyOfForeign = [&](const Geometry& shape) {
    return bodyFromModelerGeometry(MvRxObjectImpl<ForeignGeometry>::createObject(shape).get(), body);
  };
  // A sphere of radius 3 has the volume 4 / 3 * pi * 27 = 36 * pi.
  ASSERT_EQ(bodyOfForeign(newSphere(3)), Mvad::eOk);
  EXPECT_TRUE(isSolidOfVolume(geometryOfBody(body.get()), 36 * kPi));

  // Stored data with two bodies cannot fill a single body, so it is refused.
  OwnedEntityList two({makeBox(1, 1, 1).release(), makeBox(2, 2, 2).release()});
  EXPECT_EQ(bodyOfForeign(createModelerGeometryFull(std::move(two), kSab700)), Mvad::eInvalidInput);
  EXPECT_EQ(bodyOfForeign(emptyGeometry()), Mvad::eNothingToWrite);
  // body held the sphere before the failing calls, so a failure must also clear the old result.
  EXPECT_FALSE(body);
}

}  // namespace
