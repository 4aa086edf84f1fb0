#pragma once

#include "kernel/save_restore.h"
#include "storage/versions.h"

namespace kernel {

struct FileSettings {
  FileInfo info;
  int saveVersion = kCurrentVersion;
};

// The calling thread's.
FileSettings& fileSettings();

}  // namespace kernel
