/*
 * Saves and restores the fields of the material and the mapper attributes. Values are read back by
 * position, so each restore_common has to follow the order of its save_common.
 */
#include "attributes/appearance_attributes.h"

void ATTRIB_ADESK_MATERIAL::save_common() const {
  write_long(static_cast<int32_t>(handleLow()));
  write_long(static_cast<int32_t>(handleHigh()));
}

void ATTRIB_ADESK_MATERIAL::restore_common() {
  // The casts to unsigned keep a low word with its top bit set, which is read as a negative
  // number, from spreading ones into the high word.
  const auto low = static_cast<uint32_t>(read_long());
  const auto high = static_cast<uint32_t>(read_long());
  setHandle(low, high);
}

void ATTRIB_ADESK_MATERIALMAPPER::save_common() const {
  for (const int32_t value : {fields_.projection, fields_.tiling, fields_.autoTransform}) write_long(value);
  for (const auto& row : fields_.transform.entry) {
    for (const double entry : row) write_real(entry);
  }
}

void ATTRIB_ADESK_MATERIALMAPPER::restore_common() {
  for (int32_t* value : {&fields_.projection, &fields_.tiling, &fields_.autoTransform}) *value = read_long();
  for (auto& row : fields_.transform.entry) {
    for (double& entry : row) entry = read_real();
  }
}
