/*
 * Checks how faces, edges and vertices of a modelled body are addressed by id, and how colour,
 * material and mapper are set on them, read back and removed. The fixture holds one cylinder with
 * ids found on it; dress() gives it its looks and lookOf() collects what the getters report into
 * one comparable value. The looks are also read from a clone and through a brep. The last test
 * covers geometry made of loose edges.
 */
#include "bridge/entity_holder.h"
#include "kernel/edges.h"
#include "mv/br/traversers.h"
#include "mv/db/database.h"
#include "mv/ge/curve.h"
#include "mv/gi/mapper.h"
#include "support/solid_checks.h"

namespace {

using MvDb::kBodySubentType;
using MvDb::kFaceSubentType;
using MvDb::kVertexSubentType;

class Subentities : public testing::Test {
 protected:
  // The mappers differ in projection, so a test can tell which of them a face carries.
  Subentities() {
    boxed.setProjection(MvGiMapper::kBox);
    boxed.setTransform(MvGeMatrix3d::scaling(3));
    round.setProjection(MvGiMapper::kSphere);
  }

  // The lid gets its own looks first, then all that has none.
  void dress() const {
    ASSERT_EQ(can->setSubentColor(lid, red), Mvad::eOk);
    ASSERT_EQ(can->setSubentMaterial(lid, wood), Mvad::eOk);
    // Replaces the wood set just before; the tests expect steel on the lid.
    ASSERT_EQ(can->setSubentMaterial(lid, steel), Mvad::eOk);
    ASSERT_EQ(can->setSubentMaterialMapper(lid, boxed), Mvad::eOk);
    // From here on the calls address the whole body, and they leave what the lid already has. Run
    // before the lid's calls, they would no longer test that.
    ASSERT_EQ(can->setColor(blue), Mvad::eOk);
    ASSERT_EQ(can->setMaterial(wood), Mvad::eOk);
    ASSERT_EQ(can->setMaterialMapper(round), Mvad::eOk);
  }

  using Look = std::tuple<std::optional<MvCmColor>, std::optional<uint64_t>, std::optional<MvGiMapper>>;
  // A slot is filled only when its getter returns eOk, so an empty slot means that the getter gave
  // no value, for whatever reason.
  static Look lookOf(const Geometry& geometry, const MvDbSubentId& id) {
    Look look;
    if (MvCmColor color; geometry->getSubentColor(id, color) == Mvad::eOk) std::get<0>(look) = color;
    if (uint64_t handle = 0; geometry->getSubentMaterial(id, handle) == Mvad::eOk) std::get<1>(look) = handle;
    if (MvGiMapper mapper; geometry->getSubentMaterialMapper(id, mapper) == Mvad::eOk) std::get<2>(look) = mapper;
    return look;
  }

  // Members are initialised in the order of declaration: the ids are looked up on this cylinder
  // and the materials added to the drawing, so both must stay ahead of what uses them. The
  // cylinder is centred on the origin, with its ends at z = 3 and z = -3.
  const Geometry can = newCylinder(2, 6);
  const MvDbSubentId lid = faceAt(can, {0, 0, 3}), mantle = faceAt(can, {});
  const MvDbSubentId upperRim = edgeAt(can, {0, 0, 3}), lowerRim = edgeAt(can, {0, 0, -3});
  const MvDbDatabasePtr drawing = MvDbDatabase::createObject();
  const MvDbObjectId steel = drawing->addMaterial("steel"), wood = drawing->addMaterial("wood");
  const MvCmColor red{255, 0, 0}, blue{0, 0, 255};
  MvGiMapper boxed, round;
};

TEST_F(Subentities, IdsAndKernelEntitiesLeadToEachOther) {
  for (const MvDbSubentId& id : {lid, lowerRim, MvDbSubentId(kVertexSubentType, 2)})
    EXPECT_EQ(can->getSubentIdOf(can->getAcisEntityOf(id)), id);
  EXPECT_EQ(can->getAcisEntityOf({kBodySubentType, 1}), can->body());
  // The way back is not symmetric for the body: id 1 leads to it, but asking for its id yields a
  // default one.
  EXPECT_EQ(can->getSubentIdOf(can->body()), MvDbSubentId());

  // Indices start at 1, so 0 is refused, and so is face 4 because the cylinder has three faces.
  // The last id has a type that leads to no entity. Getters and setters refuse all three alike.
  for (const MvDbSubentId& id : {MvDbSubentId(kBodySubentType, 0), {kFaceSubentType, 4}, {MvDb::SubentType{4}, 1}}) {
    MvCmColor color;
    EXPECT_EQ(can->getAcisEntityOf(id), nullptr);
    EXPECT_EQ(can->getSubentColor(id, color), Mvad::eInvalidInput);
    EXPECT_EQ(can->setSubentColor(id, red), Mvad::eInvalidInput);
    EXPECT_EQ(can->setSubentMaterial(id, steel), Mvad::eInvalidInput);
    EXPECT_EQ(can->setSubentMaterialMapper(id, boxed), Mvad::eInvalidInput);
  }
}

TEST_F(Subentities, KeepTheirOwnLooksAlsoInStoredData) {
  dress();
  const Geometry restored = geometryOf(MvDbEntity::cast(entityOf<MvDb3dSolid>(can)->clone()));
  for (const Geometry& geometry : {can, restored}) {
    EXPECT_EQ(lookOf(geometry, lid), Look(red, steel.handle(), boxed));
    EXPECT_EQ(lookOf(geometry, mantle), Look(blue, wood.handle(), round));
    // Colouring the lid also colours its rim, and the later blue leaves that edge alone although
    // the mantle shares it. Edges report neither a material nor a mapper.
    EXPECT_EQ(lookOf(geometry, upperRim), Look(red, {}, {}));
    EXPECT_EQ(lookOf(geometry, lowerRim), Look(blue, {}, {}));
  }
}

TEST_F(Subentities, ShowTheirLooksInTheBrep) {
  MvBrBrep brep;
  // The brep is attached before the looks are set, so the test also requires it to show later
  // changes.
  ASSERT_TRUE(can->attachBrep(brep));
  dress();
  int faces = 0;
  for (const MvBrFace& face : MvBrBrepFaceTraverser(brep)) {
    // Counts from 1 like the subentity index, and relies on the traverser visiting faces in index
    // order.
    const bool isLid = ++faces == lid.index();
    uint32_t color = 0;
    MvDbHandle material = 0;
    MvGeMatrix3d transform;
    uint8_t projection = 0, tiling = 0, autoTransform = 0;
    const MvIBrFace& asked = face.implementation();
    ASSERT_TRUE(asked.getTrueColor(color) && asked.getMaterial(material) &&
                asked.getMaterialMapper(transform, projection, tiling, autoTransform));
    EXPECT_EQ(color, (isLid ? red : blue).color());
    EXPECT_EQ(material, (isLid ? steel : wood).handle());
    EXPECT_EQ(projection, (isLid ? boxed : round).projection());
  }
  // Without this count a traversal that finds no faces would pass, since the checks sit inside the
  // loop.
  EXPECT_EQ(faces, 3);
}

TEST_F(Subentities, LoseOneKindOfLookAtATime) {
  EXPECT_FALSE(can->hasColorAttributes());
  dress();
  EXPECT_TRUE(can->hasColorAttributes() && can->hasTrueColorAttributes());
  ASSERT_EQ(can->removeColorAttributes(), Mvad::eOk);
  // Each removal must clear its own kind and leave the others, so the expected look loses one slot
  // per step.
  EXPECT_FALSE(can->hasColorAttributes() || can->hasTrueColorAttributes());
  EXPECT_EQ(lookOf(can, lid), Look({}, steel.handle(), boxed));
  ASSERT_EQ(can->removeMaterialAttributes(), Mvad::eOk);
  EXPECT_EQ(lookOf(can, lid), Look({}, {}, boxed));
  ASSERT_EQ(can->removeMaterialMapperAttributes(), Mvad::eOk);
  EXPECT_EQ(lookOf(can, lid), Look());
}

TEST_F(Subentities, RefuseLooksThatHaveNoPlace) {
  MvCmColor color;
  uint64_t handle = 0;
  EXPECT_EQ(can->setSubentMaterial(upperRim, steel), Mvad::eInvalidInput);
  EXPECT_EQ(can->getSubentMaterial(upperRim, handle), Mvad::eInvalidInput);
  // A valid face without a colour answers differently from an id that cannot carry the look.
  EXPECT_EQ(can->getSubentColor(lid, color), Mvad::eNotApplicable);

  const Geometry empty = emptyGeometry();
  // A null material id is reported as such even when there is no body; with a real id the missing
  // body is the failure.
  EXPECT_EQ(empty->setMaterial({}), Mvad::eInvalidInput);
  EXPECT_EQ(empty->setMaterial(steel), Mvad::eModelingFailure);
  EXPECT_EQ(empty->setColor(red), Mvad::eModelingFailure);
  EXPECT_EQ(empty->setMaterialMapper(boxed), Mvad::eModelingFailure);
  EXPECT_EQ(empty->removeColorAttributes(), Mvad::eInvalidInput);
  EXPECT_FALSE(empty->hasColorAttributes());
}

TEST_F(Subentities, OnlyBareEdgesGiveTheirCurves) {
  EDGE *line = nullptr, *arc = nullptr;
  check_outcome(api_mk_ed_line({0, 0, 0}, {3, 4, 0}, line));
  check_outcome(api_mk_ed_ellipse({}, {0, 0, 1}, {2, 0, 0}, 1, 0, kPi, arc));
  const Geometry edges = emptyGeometry();
  dynamic_cast<KvEntityHolder&>(*edges).setEntities({line, arc}, kSab700);

  MvArray<std::shared_ptr<MvGeCurve3d>> curves;
  EXPECT_TRUE(edges->getEdgeCurves(curves));
  EXPECT_TRUE(can->getEdgeCurves(curves));
  // The call on the cylinder returns true but neither adds its rims nor clears the array, so the
  // two loose edges remain.
  ASSERT_EQ(curves.size(), 2u);
  // The curves keep the bounds of their edges: (6, 8, 0) is on the endless line but past its end,
  // and (0, -2, 0) is on the other half of the circle.
  EXPECT_TRUE(curves[0]->isOn(MvGePoint3d(3, 4, 0)) && !curves[0]->isOn(MvGePoint3d(6, 8, 0)));
  EXPECT_TRUE(curves[1]->isOn(MvGePoint3d(0, 2, 0)) && !curves[1]->isOn(MvGePoint3d(0, -2, 0)));
}

}  // namespace
