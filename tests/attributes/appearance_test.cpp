/*
 * Checks how colors, materials and mappers are attached to entities, looked up, replaced and
 * removed. The first tests put attributes on a single face or edge, and the later ones work on
 * whole bodies, up to a union that must carry the appearance of both operands into its result.
 * Attributes are made with new and handed to their entity, so the tests do not delete them.
 */
#include "attributes/appearance.h"

#include <gtest/gtest.h>

#include "attributes/appearance_attributes.h"
#include "kernel/booleans.h"
#include "kernel/primitives.h"
#include "kernel/query.h"
#include "mv/db/color.h"
#include "mv/gi/mapper.h"
#include "runtime/owned.h"

namespace {

Owned<BODY> box(double x, double y, double z) {
  Owned<BODY> body;
  check_outcome(api_make_cuboid(x, y, z, body.out()));
  return body;
}

// The result of the lookup is ignored, so an entity without a color yields kNone.
MvCmColor colorOf(const ENTITY* entity) {
  MvCmColor color(MvCmColor::kNone);
  getEntityColor(entity, color);
  return color;
}

const MvCmColor kOrange(255, 128, 0);
const MvCmColor kBlue(0, 0, 200);

TEST(Appearance, ATrueColorWinsOverAnIndexWhereverItStands) {
  EDGE edge;
  MvCmColor color;
  EXPECT_EQ(getEntityColor(&edge, color), Mvad::eNotApplicable);
  new ATTRIB_ADESK_COL(&edge, 1);
  // A second index does not displace the first, which is still the one found.
  new ATTRIB_ADESK_COL(&edge, 5);
  EXPECT_TRUE(colorOf(&edge).isByACI());
  EXPECT_EQ(colorOf(&edge).colorIndex(), 1);
  new ATTRIB_ADESK_TRUECOL(&edge, kOrange.color());
  EXPECT_EQ(colorOf(&edge), kOrange);
}

TEST(Appearance, KindsSelectTheirClasses) {
  FACE face;
  const ATTRIB* attributes[] = {
      new ATTRIB_ADESK_COL(&face),      new ATTRIB_ADESK_TRUECOL(&face),        new ATTRIB_RGB(&face),
      new ATTRIB_ADESK_MATERIAL(&face), new ATTRIB_ADESK_MATERIALMAPPER(&face), nullptr};
  // Each string has one letter per entry of the array above, in its order, the last for null.
  // Kinds 3, 5 and 7 combine 1, 2 and 4 like bits, but 6 matches nothing, so a plain bit test
  // would fail here.
  const std::pair<int, std::string> kinds[] = {{1, "x....."}, {2, ".x...."},   {3, "xx...."},  {4, "..x..."},
                                               {5, "x.x..."}, {6, "......"},   {7, "xxx..."},  {0, "......"},
                                               {8, "......"}, {256, "...x.."}, {512, "....x."}};
  for (const auto& [kind, expected] : kinds) {
    std::string matches;
    for (const ATTRIB* attribute : attributes) matches += attribMatchesKind(attribute, AttribKind{kind}) ? 'x' : '.';
    EXPECT_EQ(matches, expected) << kind;
  }
}

TEST(Appearance, SettingReplacesWhatTheEntityHad) {
  FACE face;
  new ATTRIB_RGB(&face);
  MvGiMapper mapper;
  mapper.setUTiling(MvGiMapper::kClamp);
  mapper.setTransform(MvGeMatrix3d::translation({1, 2, 3}));
  for (const MvCmColor& color : {kOrange, kBlue}) setEntityColor(&face, color);
  // The second handle needs more than 32 bits, so the loss of its upper half would show.
  for (const uint64_t handle : {uint64_t{1}, uint64_t{7} << 40}) setEntityMaterial(&face, handle);
  for (const MvGiMapper& given : {MvGiMapper(), mapper}) setEntityMapper(&face, given);

  // Six calls on top of one attribute would leave seven if setting added instead of replacing.
  EXPECT_EQ(chain_from(face.attrib()).size(), 4U);
  EXPECT_EQ(colorOf(&face), kBlue);
  uint64_t handle = 0;
  EXPECT_EQ(getEntityMaterial(&face, handle), Mvad::eOk);
  EXPECT_EQ(handle, uint64_t{7} << 40);
  MvGiMapper stored;
  EXPECT_EQ(getEntityMapper(&face, stored), Mvad::eOk);
  // Only U was set to clamp, yet the stored mapper comes back with clamp in both directions.
  mapper.setVTiling(MvGiMapper::kClamp);
  EXPECT_EQ(stored, mapper);
}

TEST(Appearance, ABodyIsColoredOnlyWhereItIsNot) {
  const Owned<BODY> body = box(1, 1, 1);
  EDGE* marked = entities_of<EDGE>(body.get()).back();
  new ATTRIB_ADESK_COL(marked, 3);
  EXPECT_TRUE(bodyHasAttribKind(body.get(), AttribKind::kHostColor));
  EXPECT_FALSE(bodyHasAttribKind(body.get(), AttribKind::kTrueColor));

  setColorWhereUnset(body.get(), kOrange);
  for (const FACE* face : entities_of<FACE>(body.get())) EXPECT_EQ(colorOf(face), kOrange);
  // Comparing two truths checks both sides at once: the marked edge is not orange and all the
  // others are.
  for (const EDGE* edge : entities_of<EDGE>(body.get())) EXPECT_EQ(colorOf(edge) == kOrange, edge != marked);

  EXPECT_EQ(removeAttribKindFromBody(body.get(), AttribKind::kAnyColor), Mvad::eOk);
  EXPECT_FALSE(bodyHasAttribKind(body.get(), AttribKind::kAnyColor));
  EXPECT_EQ(removeAttribKindFromBody(nullptr, AttribKind::kMapper), Mvad::eInvalidInput);
}

// The wall splits each of the four long faces of the slab in two.
TEST(Appearance, ColorsAndMaterialsOfBothOperandsSurviveABoolean) {
  const Owned<BODY> slab = box(10, 2, 2);
  Owned<BODY> wall = box(2, 4, 4);
  setColorWhereUnset(slab.get(), kOrange);
  setMaterialOnFaces(slab.get(), 1);
  setColorWhereUnset(wall.get(), kBlue);
  setMaterialOnFaces(wall.get(), 2);
  ASSERT_TRUE(api_boolean(wall.release(), slab.get(), UNION).ok());

  const std::vector<FACE*> faces = entities_of<FACE>(slab.get());
  // Four long faces in two pieces each and two ends make 10 from the slab; the wall adds its 6.
  EXPECT_EQ(faces.size(), 16U);
  for (const FACE* face : faces) {
    // Slab pieces run from 1 to 5 in x, so they are 4 long, and the slab's ends lie at 5 and -5.
    // Faces of the wall are at most 2 long in x and have their middle within 1 of the origin.
    const bool ofSlab = get_face_box(face).x_range().length() > 3 || std::abs(get_face_box(face).mid().x()) > 4;
    uint64_t material = 0;
    getEntityMaterial(face, material);
    EXPECT_EQ(material, ofSlab ? 1U : 2U);
    EXPECT_EQ(colorOf(face), ofSlab ? kOrange : kBlue);
  }
}

}  // namespace
