/*
 * Checks the attribute classes through their stored records and through their calls. The record
 * tests wrap one attribute record in a minimal body, restore it, and look at the class, the field
 * values or the failure that results. The others build attributes directly to test the class
 * hierarchy and the rules for moving to another owner.
 */
#include <gtest/gtest.h>

#include "attributes/appearance_attributes.h"
#include "attributes/history_attributes.h"
#include "attributes/identity_attributes.h"
#include "kernel/copy.h"
#include "runtime/owned.h"
#include "support/stored_text.h"

namespace {

// The text before the fields already ends in a space, so an empty list adds only the end mark. The
// result must match saved text exactly, as it is also used to search for it.
std::string recordOf(const std::string& id, const std::string& fields) {
  return id + "-attrib $-1 -1 $-1 $-1 $0 " + fields + (fields.empty() ? "#" : " #");
}

std::string bodyWith(const std::string& id, const std::string& fields) {
  return satOf("body $1 -1 $-1 $-1 $-1 $-1 #\n" + recordOf(id, fields));
}

TEST(AttributeClasses, EachSurvivesReadingCopyingAndSavingInBothForms) {
  struct Case {
    const char* id;
    bool (*isOfClass)(const ENTITY*);
    const char* fields;
    // Cases that leave this out must be saved with the very fields they were read with.
    const char* savedFields = fields;
  };
  // Some fields change on the way. 3254779904 does not fit a signed 32-bit number and is saved
  // less 2^32, as -1040187392. A count of 2 followed by nine numbers keeps two groups of three and
  // drops the rest, and a count of -4 becomes 0. The name in a DXID record is replaced by a fixed
  // one.
  const Case cases[] = {
      {"adesk", is_ATTRIB_ADESK, ""},
      {"color-adesk", is_ATTRIB_ADESK_COL, "256"},
      {"truecolor-adesk", is_ATTRIB_ADESK_TRUECOL, "-1"},
      {"truecolor-adesk", is_ATTRIB_ADESK_TRUECOL, "3254779904", "-1040187392"},
      {"material-adesk", is_ATTRIB_ADESK_MATERIAL, "-5 7"},
      {"materialmapper-adesk", is_ATTRIB_ADESK_MATERIALMAPPER, "2 3 4 1 0 0 7.5 0 1 0 8 0 0 1 9 0 0 0 1"},
      {"DXID", is_ATTRIB_DXID, "@5 other @3 a #", "@8 STEP Id# @3 a #"},
      {"DXID", is_ATTRIB_DXID, "@8 STEP Id# @0 "},
      {"acadsolidhistory", is_ATTRIB_ADESKSOLIDHISTORY, ""},
      {"acadSolidHistory", is_ATTRIB_ADESKSOLIDHISTORY_CS, ""},
      {"persubent-acadsolidhistory", is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY, "3 1 2 3 4 5 6 7 8 9"},
      {"persubent-acadSolidHistory", is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS, "1 1 2 3"},
      {"persubent-acadSolidHistory", is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS, "2000000000 1 2 3"},
      {"persubent-acadSolidHistory", is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS, "-4", "0"},
      {"persubent-acadSolidHistory", is_ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS, "2 1 2 3 4 5 6 7 8 9", "2 1 2 3 4 5 6"},
      {"sg", is_ATTRIB_SG, ""},
      {"pid_name-sg", is_ATTRIB_SG_PID_NAME, "@3 abc 7 -1 0"},
      {"rgb_color-st", is_ATTRIB_RGB, "1 0.5 0"},
  };
  for (const auto& [id, isOfClass, fields, savedFields] : cases) {
    const Restored original(converted(bodyWith(id, fields), kSab700));
    Owned<BODY> copy;
    ASSERT_TRUE(api_copy_body(entity_cast<BODY>(original.entities.first()), copy.out()).ok()) << id;
    EXPECT_TRUE(isOfClass(copy->attrib())) << id;
    // The line break ties the match to the start of a record; otherwise a short id would also be
    // found at the end of a longer one. A count of one rules out duplicates as well as loss.
    EXPECT_EQ(occurrences(savedAs({copy.get()}, kSat700), '\n' + recordOf(id, savedFields)), 1) << id << ' ' << fields;
  }
}

TEST(AttributeClasses, FieldsHaveTheirPlacesInTheRecord) {
  const Restored material(bodyWith("material-adesk", "-1 2"));
  // The first field is the low half, read as unsigned, and the second the high half: -1 and 2 give
  // 0xFFFFFFFF + 2 * 2^32.
  EXPECT_EQ(findAttrib<ATTRIB_ADESK_MATERIAL>(material.entities.first())->handle(), 0x2FFFFFFFFU);
  const Restored mapper(bodyWith("materialmapper-adesk", "2 3 4 1 0 0 7 0 1 0 8 0 0 1 9 0 0 0 1"));
  const auto* attribute = findAttrib<ATTRIB_ADESK_MATERIALMAPPER>(mapper.entities.first());
  EXPECT_EQ(attribute->tiling(), 3);
  // The matrix is stored by rows, so the 4th, 8th and 12th of its numbers are the translation.
  EXPECT_EQ(attribute->transform() * MvGePoint3d(), MvGePoint3d(7, 8, 9));
}

TEST(AttributeClasses, ARecordThatEndsEarlyFailsTheRestore) {
  // Besides records that run out, these hold counts far beyond the data that follows, and a matrix
  // with a value that is not a number.
  const std::pair<const char*, const char*> cases[] = {
      {"color-adesk", ""},
      {"materialmapper-adesk", "2 3 4 1 0 0"},
      {"materialmapper-adesk", "2 3 4 nan 0 0 7 0 1 0 8 0 0 1 9 0 0 0 1"},
      {"pid_name-sg", "@3 abc"},
      {"DXID", "@8 STEP Id# @2000000000 a"},
      {"persubent-acadsolidhistory", "2000000000 1 2 3 4 5 6"},
  };
  for (const auto& [id, fields] : cases)
    EXPECT_FALSE(Restored(bodyWith(id, fields)).result.ok()) << id << ' ' << fields;
}

TEST(AttributeClasses, IdentityNamesTheAncestors) {
  const ATTRIB_ADESK_COL color;
  const int own = ATTRIB_ADESK_COL::attribTypeNumber();
  const int parent = ATTRIB_ADESK::attribTypeNumber();
  // Positive levels count down from ATTRIB at 1 to the own class at 3, and negative ones count up
  // from the own class, so -1 is the parent. Level 0 is the class itself, and a level past the own
  // class gives -1.
  const std::pair<int, int> levels[] = {{0, own}, {3, own},         {2, parent},      {-1, parent},
                                        {4, -1},  {1, ATTRIB_TYPE}, {-2, ATTRIB_TYPE}};
  for (const auto& [level, type] : levels) EXPECT_EQ(color.identity(level), type) << level;
  EXPECT_NE(own, parent);
  EXPECT_EQ(ATTRIB_ADESK().identity(3), -1);
  EXPECT_STREQ(color.type_name(), "color");
}

TEST(AttributeClasses, AnAttributeMovesOnlyToASurvivorThatHasNoneOfItsClass) {
  for (const auto notify : {&ATTRIB::merge_owner, &ATTRIB::replace_owner}) {
    // The refusals are tried before the move that succeeds, because the attribute changes owner
    // only then. A false flag keeps it in place, and so does a survivor with an index color; a
    // true color is of another class and does not block it.
    FACE goes, colored, trueColored;
    ATTRIB* attribute = new ATTRIB_ADESK_COL(&goes, 1);
    new ATTRIB_ADESK_COL(&colored, 2);
    new ATTRIB_ADESK_TRUECOL(&trueColored, 3);

    (attribute->*notify)(&trueColored, false);
    (attribute->*notify)(&colored, true);
    EXPECT_EQ(attribute->owner(), &goes);
    (attribute->*notify)(&trueColored, true);
    EXPECT_EQ(attribute->owner(), &trueColored);
  }
}

}  // namespace
