#include "mv/rx/system_services.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace {

MvRxSystemServices standardServices;
MvRxSystemServices* installedServices = &standardServices;

// Holds the file's content in memory and writes every change through, so that a failure shows at once.
class FileStream : public MvMemoryStream {
 public:
  explicit FileStream(int descriptor) : descriptor_(descriptor) {}
  ~FileStream() override { close(descriptor_); }

  bool load() {
    char block[1 << 14];
    ssize_t count = 0;
    while ((count = read(descriptor_, block, sizeof block)) > 0) MvMemoryStream::putBytes(block, count);
    rewind();
    return count == 0;
  }

  void truncate() override {
    if (ftruncate(descriptor_, static_cast<off_t>(tell())) != 0) throw MvError(Mvad::eFileAccessError);
    MvMemoryStream::truncate();
  }

  void putBytes(const void* buffer, std::size_t count) override {
    const ssize_t written = pwrite(descriptor_, buffer, count, static_cast<off_t>(tell()));
    if (written != static_cast<ssize_t>(count)) throw MvError(Mvad::eFileAccessError);
    MvMemoryStream::putBytes(buffer, count);
  }

 private:
  int descriptor_;
};

}  // namespace

MvStreamBufPtr MvRxSystemServices::createFile(const MvString& path, FileAccess access, FileShare,
                                              FileCreation creation) {
  const int flags = (access == kFileWrite ? O_RDWR : O_RDONLY) | (creation == kCreateAlways ? O_CREAT | O_TRUNC : 0);
  const int descriptor = open(path.utf8().c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  MvSmartPtr<FileStream> stream = MvRxObjectImpl<FileStream>::createObject(descriptor);
  if (creation == kOpenExisting && !stream->load()) return nullptr;
  return stream;
}

MvRxSystemServices* mvrxSystemServices() { return installedServices; }

MvRxSystemServices* mvrxSetSystemServices(MvRxSystemServices* services) {
  return std::exchange(installedServices, services);
}
