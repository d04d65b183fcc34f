/*
 * Checks how the injector finds, makes and fills objects: shared or one per request, named, given
 * as values, depending on each other, or impossible to make. Each test builds its own injector, so
 * no bindings carry over. Tracked records the calls the container makes on it, Inject first and
 * PostConstruct after, and MessageOf turns a failed request into text that can be compared.
 */
#include "ioc/injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ioctest {

using ioc::BindingError;
using ioc::Injector;

struct IService {
    virtual ~IService() = default;
    virtual std::string Id() const = 0;
};
struct ServiceA : IService {
    std::string Id() const override { return "A"; }
};
struct ServiceB : IService {
    std::string Id() const override { return "B"; }
};

// Records what the container did to it.
struct Tracked : ioc::Injectable {
    std::vector<std::string> calls;
    std::shared_ptr<IService> service;
    void Inject(ioc::Resolver& r) override {
        // Recorded before the lookup, which throws when IService is not bound.
        calls.push_back("inject");
        service = r.Get<IService>();
    }
    void PostConstruct() override { calls.push_back(service ? "post:" + service->Id() : "post:none"); }
};

struct Left;
struct Right;
struct Left : ioc::Injectable {
    std::shared_ptr<Right> right;
    bool rightReadyAtPost = false;
    void Inject(ioc::Resolver& r) override { right = r.Get<Right>(); }
    // Defined after Right, because it reads a member of Right, which is still incomplete here.
    void PostConstruct() override;
};
struct Right : ioc::Injectable {
    std::shared_ptr<Left> left;
    void Inject(ioc::Resolver& r) override { left = r.Get<Left>(); }
};
// True only if Right already received this same Left by the time Left's PostConstruct runs.
void Left::PostConstruct() { rightReadyAtPost = right && right->left.get() == this; }

// Depends on a new instance of itself: no end.
struct Endless : ioc::Injectable {
    std::shared_ptr<Endless> next;
    void Inject(ioc::Resolver& r) override { next = r.Get<Endless>(); }
};

// Gives a fixed text when nothing is thrown, so a missing error shows up as a readable mismatch.
// Exceptions of other types pass through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BindingError& error) {
        return error.what();
    }
    return "no BindingError";
}

TEST(Injector, MissingBindingIsAnErrorNamingTheTypeAndName) {
    Injector injector;
    EXPECT_EQ(MessageOf([&] { injector.Get<IService>(); }), "No binding for type 'ioctest::IService'");
    injector.Bind<IService>().To<ServiceA>();
    // A request with a name does not fall back to the unnamed binding.
    EXPECT_EQ(MessageOf([&] { injector.Get<IService>("extra"); }),
              "No binding for type 'ioctest::IService' named 'extra'");
    // A missing dependency of an object being made surfaces the dependency's name.
    injector.Unbind<IService>();
    // Without To, a concrete type is bound to itself.
    injector.Bind<Tracked>();
    EXPECT_EQ(MessageOf([&] { injector.Get<Tracked>(); }), "No binding for type 'ioctest::IService'");
}

TEST(Injector, SingletonIsSharedAndPlainBindingMakesOnePerRequest) {
    Injector injector;
    injector.Bind<IService>().To<ServiceA>().AsSingleton();
    injector.Bind<Tracked>();
    EXPECT_EQ(injector.Get<IService>(), injector.GetInstance<IService>());
    auto first = injector.Get<Tracked>();
    auto second = injector.Get<Tracked>();
    EXPECT_NE(first, second);
    // Two separate Tracked objects share the one singleton service.
    EXPECT_EQ(first->service, second->service);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"inject", "post:A"}));
}

TEST(Injector, NamedBindingsAreToldApartAndRebindingReplaces) {
    Injector injector;
    injector.Bind<IService>().To<ServiceA>();
    // Named in the same chain, so the unnamed binding to A stays in place beside it.
    injector.Bind<IService>().To<ServiceB>().ToName("b");
    EXPECT_EQ(injector.Get<IService>()->Id(), "A");
    EXPECT_EQ(injector.Get<IService>("b")->Id(), "B");

    injector.Bind<IService>().To<ServiceB>();  // unnamed again: replaces A only
    EXPECT_EQ(injector.Get<IService>()->Id(), "B");
    injector.Bind<IService>().ToName("b").To<ServiceA>();  // modifier order does not matter
    EXPECT_EQ(injector.Get<IService>("b")->Id(), "A");

    injector.Unbind<IService>("b");
    EXPECT_FALSE(injector.IsBound<IService>("b"));
    EXPECT_TRUE(injector.IsBound<IService>());
    injector.Unbind<IService>();
    EXPECT_FALSE(injector.IsBound<IService>());
}

TEST(Injector, RenamingACommittedBindingMovesIt) {
    Injector injector;
    auto& binding = injector.Bind<IService>().To<ServiceA>();
    EXPECT_TRUE(injector.IsBound<IService>());
    // The same binding moves to the new name: the unnamed request no longer finds it, and its
    // target stays ServiceA. The reference is used after a lookup, so it has to stay valid until
    // then.
    binding.ToName("late");
    EXPECT_FALSE(injector.IsBound<IService>());
    EXPECT_EQ(injector.Get<IService>("late")->Id(), "A");
}

TEST(Injector, ValueIsHandedOutAsItIsWithoutInjection) {
    Injector injector;
    auto value = std::make_shared<Tracked>();
    injector.Bind<Tracked>().ToValue(value).CrossContext();
    EXPECT_EQ(injector.Get<Tracked>(), value);
    // IService is not even bound here, so an attempt to inject the value would have thrown.
    EXPECT_TRUE(value->calls.empty());
    EXPECT_TRUE(injector.FindBinding(typeid(Tracked))->IsCrossContext());
    // A null value is refused when it is bound, not at the first request.
    EXPECT_THROW(injector.Bind<IService>().ToValue(nullptr), BindingError);
}

TEST(Injector, InjectIntoFillsAnOutsideObjectThenRunsPostConstruct) {
    Injector injector;
    injector.Bind<IService>().To<ServiceB>().AsSingleton();
    // Lives on the stack: the container fills it but never owns it.
    Tracked outside;
    injector.InjectInto(outside);
    EXPECT_EQ(outside.calls, (std::vector<std::string>{"inject", "post:B"}));
}

TEST(Injector, SingletonsDependingOnEachOtherResolve) {
    Injector injector;
    injector.Bind<Left>().AsSingleton();
    injector.Bind<Right>().AsSingleton();
    // Left has to be available as the singleton before its own injection ends, so that Right's
    // request gets the same object instead of making another. Right is filled during Left's
    // injection, which is why it is ready when Left's PostConstruct runs.
    auto left = injector.Get<Left>();
    EXPECT_EQ(left->right->left, left);
    EXPECT_TRUE(left->rightReadyAtPost);
    EXPECT_EQ(injector.Get<Right>(), left->right);
    left->right->left.reset();  // break the cycle for the leak checker
}

TEST(Injector, PerRequestCycleFailsInsteadOfOverflowing) {
    Injector injector;
    injector.Bind<Endless>();
    // Each Endless asks for a new one, so the injector has to stop at a depth limit and name the
    // type it was making.
    EXPECT_NE(MessageOf([&] { injector.Get<Endless>(); }).find("too deep while making 'ioctest::Endless'"),
              std::string::npos);
}

TEST(Injector, SingletonWhoseInjectionFailedIsMadeAgainLater) {
    Injector injector;
    injector.Bind<Tracked>().AsSingleton();
    EXPECT_THROW(injector.Get<Tracked>(), BindingError);
    injector.Bind<IService>().To<ServiceA>();
    // A single "inject" shows that this is a new object: the one from the failed attempt had
    // already recorded its own and was not kept.
    EXPECT_EQ(injector.Get<Tracked>()->calls, (std::vector<std::string>{"inject", "post:A"}));
}

TEST(Injector, BindingWithoutTargetIsAnError) {
    Injector injector;
    injector.Bind<IService>();  // abstract: nothing to make
    // The binding counts as bound although it cannot make anything; the error comes only with the
    // request.
    EXPECT_TRUE(injector.IsBound<IService>());
    EXPECT_EQ(MessageOf([&] { injector.Get<IService>(); }),
              "Binding for type 'ioctest::IService' has no target");
}

}  // namespace ioctest
