#pragma once

class FileInterface;

namespace kernel {

// Makes a file the one that `get_savres_file` answers on this thread.
class CurrentFile {
 public:
  explicit CurrentFile(FileInterface& file);
  CurrentFile(const CurrentFile&) = delete;
  CurrentFile& operator=(const CurrentFile&) = delete;
  ~CurrentFile();

 private:
  FileInterface* outer_;
};

}  // namespace kernel
