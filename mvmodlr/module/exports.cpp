#include <cstdint>

extern "C" void mvrxGetApiVersion(uint32_t* major, uint32_t* minor, uint32_t* majorBuild, uint32_t* minorBuild) {
  *major = 24;
  *minor = *majorBuild = *minorBuild = 0;
}
