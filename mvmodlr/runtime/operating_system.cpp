/*
 * Answers where the module was loaded from and how much memory the process can reach, with one
 * implementation for Windows and one for Linux.
 */
#include "runtime/operating_system.h"

#include <algorithm>

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

MvString modulePath(MvModuleHandle handle) {
  wchar_t path[MAX_PATH];
  // The call returns the length written, or 0 on failure, which makes an empty path.
  return std::wstring(path, GetModuleFileNameW(static_cast<HMODULE>(handle), path, MAX_PATH));
}

uint64_t getTotalMemory() {
  MEMORYSTATUSEX status = {.dwLength = sizeof status};
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return std::min(status.ullTotalVirtual, status.ullTotalPhys + status.ullTotalPageFile);
}

#else

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

MvString modulePath(MvModuleHandle) {
  Dl_info library;
  // The address of a variable in this module identifies the library, so the handle is not needed.
  return dladdr(&memoryCeiling, &library) ? library.dli_fname : "";
}

uint64_t getTotalMemory() {
  struct sysinfo system;
  rlimit addressSpace;
  if (sysinfo(&system) != 0 || getrlimit(RLIMIT_AS, &addressSpace) != 0) return 0;
  // An unlimited address space is reported as a huge number, so the memory size wins.
  return std::min<uint64_t>(addressSpace.rlim_cur, (uint64_t{system.totalram} + system.totalswap) * system.mem_unit);
}

#endif

const uint64_t memoryCeiling = getTotalMemory();
