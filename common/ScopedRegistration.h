#pragma once
// Registers a provider with a service seam for a scope and puts the one it
// replaced back on every way out. `Register` installs its argument and answers
// the provider it replaces, as every seam's registration does.
namespace tolv {

template <typename Provider, Provider* (*Register)(Provider*)>
class ScopedRegistration {
 public:
  explicit ScopedRegistration(Provider* provider) : previous_(Register(provider)) {}
  ~ScopedRegistration() { Register(previous_); }
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

 private:
  Provider* previous_;
};

}  // namespace tolv
