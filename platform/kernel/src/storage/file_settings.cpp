/*
 * Keeps the file information and the save version per thread, so what one thread sets does not
 * reach another.
 */
#include "storage/file_settings.h"

#include "runtime/errors.h"
#include "runtime/per_thread.h"

using namespace kernel;

FileSettings& kernel::fileSettings() { return perThread<FileSettings>(); }

outcome api_set_file_info(unsigned mask, const FileInfo& info) {
  return apiCall([&] {
    if (mask & FileId) fileSettings().info.set_product_id(info.product_id());
    if (mask & FileUnits) fileSettings().info.set_units(info.units());
  });
}

outcome api_get_file_info(FileInfo& info) {
  return apiCall([&] { info = fileSettings().info; });
}

// Version 7.3 is held as 703; a minor number of 100 would read as the next major one.
void set_save_file_version(int major, int minor) { fileSettings().saveVersion = major * 100 + minor; }
