#pragma once

#include <string>
#include <utility>

#include "kernel/outcome.h"

class ENTITY_LIST;
class FileInterface;

// What stored data says about its origin.
class FileInfo {
 public:
  const std::string& product_id() const { return product_id_; }
  void set_product_id(std::string id) { product_id_ = std::move(id); }

  // Millimetres per model unit; 0 or less when none are set.
  double units() const { return units_; }
  void set_units(double units) { units_ = units; }

 private:
  std::string product_id_;
  double units_ = -1;
};

enum FileInfoMask : unsigned { FileId = 1, FileUnits = 2 };

// The file information and the save version belong to the calling thread. A restore replaces the information.
outcome api_set_file_info(unsigned mask, const FileInfo& info);
outcome api_get_file_info(FileInfo& info);

// Versions 4.0 to 7.0, and 208.0 on, are written as asked. Saving another one fails: those between have layouts of
// their own.
void set_save_file_version(int major, int minor);

// Text records are numbered while the option "sequence_save_files" is on.
outcome api_save_entity_list_file(FileInterface& file, const ENTITY_LIST& entities);

// Appends the file's top-level entities, which the caller then owns. Damaged data fails and appends nothing.
outcome api_restore_entity_list_file(FileInterface& file, ENTITY_LIST& entities);
