#include "mv/rx/services.h"

#include <array>

#include "mv/rx/error.h"

namespace {

constinit std::array<MvRxService*, 16> services = {};

bool isServiceNumber(int number) { return number >= 0 && number < std::ssize(services); }

}  // namespace

MvRxService* mvrxGetService(int number) { return isServiceNumber(number) ? services[number] : nullptr; }

void mvrxSetService(int number, MvRxService* service) {
  if (!isServiceNumber(number)) throw MvError_InvalidIndex();
  services[number] = service;
}
