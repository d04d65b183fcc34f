#pragma once
// C++ has no reflection, so every class the container fills declares its own injection:
// Inject() pulls its dependencies from the resolver, PostConstruct() runs once they are all set.
namespace ioc {

class Resolver;

class Injectable {
  public:
    virtual ~Injectable() = default;
    // Fills injected members, e.g. `wallet_ = r.Get<IWallet>();`.
    virtual void Inject(Resolver& r) { (void)r; }
    // Runs after Inject(); dependencies are available here.
    virtual void PostConstruct() {}
};

}  // namespace ioc
