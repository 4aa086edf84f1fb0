/*
 * Each pair of methods has to write and read the same fields in the same order, since a reader
 * finds a field only by its position.
 */
#include "attributes/identity_attributes.h"

void ATTRIB_DXID::save_common() const {
  write_string("STEP Id#");
  write_string(fields_);
}

void ATTRIB_DXID::restore_common() {
  read_string();  // the caption, whatever it says
  fields_ = read_string();
}

void ATTRIB_SG_PID_NAME::save_common() const {
  write_string(fields_.name);
  for (const int32_t value : fields_.values) write_long(value);
}

void ATTRIB_SG_PID_NAME::restore_common() {
  fields_.name = read_string();
  for (int32_t& value : fields_.values) value = read_long();
}
