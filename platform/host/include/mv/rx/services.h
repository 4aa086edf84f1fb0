#pragma once

// A numbered service of the host. Each interface names its number: `static constexpr int kServiceNumber = 4;`.
class MvRxService {
 public:
  virtual ~MvRxService() = default;
};

// Null when the host has no service of that number.
MvRxService* mvrxGetService(int number);
void mvrxSetService(int number, MvRxService* service);

// The service with the given interface, which the host always provides.
template <class Service>
Service& mvrxService() {
  return static_cast<Service&>(*mvrxGetService(Service::kServiceNumber));
}

// A static object of this type provides a service.
template <class Implementation>
class MvRxServiceProvider {
 public:
  MvRxServiceProvider() { mvrxSetService(Implementation::kServiceNumber, &service_); }
  ~MvRxServiceProvider() { mvrxSetService(Implementation::kServiceNumber, nullptr); }

 private:
  Implementation service_;
};
