// The attribute classes register with the kernel as the library loads, in this order, and leave as it unloads.

#include "attributes/appearance_attributes.h"
#include "attributes/history_attributes.h"
#include "attributes/identity_attributes.h"

namespace {

// Joins a class's name, its parent's definition and a factory that makes an empty object, which
// the class must allow by having a default constructor. Without a parent argument the class
// registers at the top level.
template <class Attrib>
restore_def registerAttribClass(const char* name, const restore_def* parent = nullptr) {
  return {parent, name, []() -> STORED_ATTRIB* { return new Attrib; }};
}

}  // namespace

// Within one file such objects are initialised from top to bottom, so each parent stands above its
// children, which take its address.
const restore_def ATTRIB_ADESK::kDefinition = registerAttribClass<ATTRIB_ADESK>("adesk");
const restore_def ATTRIB_ADESK_COL::kDefinition =
    registerAttribClass<ATTRIB_ADESK_COL>("color", &ATTRIB_ADESK::kDefinition);
const restore_def ATTRIB_ADESK_MATERIAL::kDefinition =
    registerAttribClass<ATTRIB_ADESK_MATERIAL>("material", &ATTRIB_ADESK::kDefinition);
const restore_def ATTRIB_ADESK_MATERIALMAPPER::kDefinition =
    registerAttribClass<ATTRIB_ADESK_MATERIALMAPPER>("materialmapper", &ATTRIB_ADESK::kDefinition);
const restore_def ATTRIB_ADESK_TRUECOL::kDefinition =
    registerAttribClass<ATTRIB_ADESK_TRUECOL>("truecolor", &ATTRIB_ADESK::kDefinition);

const restore_def ATTRIB_DXID::kDefinition = registerAttribClass<ATTRIB_DXID>("DXID");

const restore_def ATTRIB_ADESKSOLIDHISTORY::kDefinition =
    registerAttribClass<ATTRIB_ADESKSOLIDHISTORY>("acadsolidhistory");
// The name persubent occurs again further down; only the parent tells the two classes apart.
const restore_def ATTRIB_PERSUBENT_ADESKSOLIDHISTORY::kDefinition =
    registerAttribClass<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY>("persubent", &ATTRIB_ADESKSOLIDHISTORY::kDefinition);
// Differs from acadsolidhistory only in the case of two letters, so evening out the spelling would
// make the two families collide.
const restore_def ATTRIB_ADESKSOLIDHISTORY_CS::kDefinition =
    registerAttribClass<ATTRIB_ADESKSOLIDHISTORY_CS>("acadSolidHistory");
const restore_def ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS::kDefinition =
    registerAttribClass<ATTRIB_PERSUBENT_ADESKSOLIDHISTORY_CS>("persubent", &ATTRIB_ADESKSOLIDHISTORY_CS::kDefinition);

const restore_def ATTRIB_SG::kDefinition = registerAttribClass<ATTRIB_SG>("sg");
const restore_def ATTRIB_SG_PID_NAME::kDefinition =
    registerAttribClass<ATTRIB_SG_PID_NAME>("pid_name", &ATTRIB_SG::kDefinition);
