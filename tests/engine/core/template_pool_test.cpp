/*
 * Checks a pool that hands out instances made by a factory and takes them back for reuse. Take
 * prefers an idle instance and calls the factory when there is none; Return switches the instance
 * off and keeps it, or destroys it when the idle list is full. The test component calls Return
 * again from OnDisable, so each return through the pool re-enters it.
 */
#include "engine/core/template_pool.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::TemplatePool;

// Gives its object back to the pool when it is switched off, as a flying projectile does.
struct ReturnsOnDisable : engine::Component {
    static inline int disables = 0;
    void OnDisable() override {
        ++disables;
        // The factory below never adds a PooledInstance; the pool attaches it, and through it an
        // instance finds its way back.
        GetGameObject().GetComponent<engine::PooledInstance>()->Return();
    }
};

class TemplatePoolTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        ReturnsOnDisable::disables = 0;
        pool = &GameObject::Create("Bullets").AddComponent<TemplatePool>();
        // The factory counts what it makes, which lets tests tell a reused instance from a new
        // one. The 2 is the capacity: it fills that many and limits the idle list, not the number
        // in use.
        pool->Configure(
            [this](engine::Transform& holder) -> GameObject& {
                auto& o = GameObject::Create("Instance" + std::to_string(++made), &holder);
                o.AddComponent<ReturnsOnDisable>();
                return o;
            },
            2);
    }
    TemplatePool* pool = nullptr;
    int made = 0;
};

TEST_F(TemplatePoolTest, FillMakesIdleInstancesUnderTheHolderAndTakeReusesThem) {
    pool->Fill();
    ASSERT_EQ(made, 2);
    EXPECT_EQ(pool->IdleCount(), 2u);
    GameObject& a = pool->Take();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(a.GetComponent<engine::PooledInstance>()->Pool().Get(), pool);
    pool->Take();
    EXPECT_EQ(made, 2);
    GameObject& grown = pool->Take();  // none idle: a new one, active, that knows its pool
    EXPECT_EQ(made, 3);
    EXPECT_TRUE(grown.ActiveSelf());
    EXPECT_EQ(grown.GetComponent<engine::PooledInstance>()->Pool().Get(), pool);
}

TEST_F(TemplatePoolTest, TheLastReturnedIsTakenFirst) {
    GameObject& a = pool->Take();
    GameObject& b = pool->Take();
    pool->Return(a);
    pool->Return(b);
    EXPECT_FALSE(a.ActiveSelf());
    // b went back last, so it comes out first and a follows.
    EXPECT_EQ(&pool->Take(), &b);
    EXPECT_EQ(&pool->Take(), &a);
}

TEST_F(TemplatePoolTest, AReturnPastCapacityDestroysAndASecondReturnIsIgnored) {
    Ref<GameObject> a = &pool->Take(), b = &pool->Take(), c = &pool->Take();
    pool->Return(*a);
    pool->Return(*a);  // ignored: the idle list does not hold it twice
    EXPECT_EQ(pool->IdleCount(), 1u);
    // Deactivating returns it again from its own OnDisable: that return is ignored too.
    EXPECT_EQ(ReturnsOnDisable::disables, 1);
    // b brings the idle count to 2, the capacity, so c is switched off and destroyed at the end of
    // the frame instead of being kept.
    pool->Return(*b);
    pool->Return(*c);  // the idle list is full
    EXPECT_FALSE(c->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(c);
    EXPECT_EQ(pool->IdleCount(), 2u);
    // Two takes in a row must differ; an instance held twice in the idle list would be handed to
    // two users.
    EXPECT_NE(&pool->Take(), &pool->Take());
}

TEST_F(TemplatePoolTest, AnInstanceWhosePoolIsGoneDestroysItselfOnReturn) {
    GameObject& loose = GameObject::Create("Loose");
    GameObject& taken = pool->Take();
    // Moved out from under the pool's object, or destroying that object would take the instance
    // with it.
    taken.GetTransform().SetParent(&loose.GetTransform());
    Ref<GameObject> instance = &taken;
    GameObject::Destroy(pool->GetGameObject());
    Frames(1);
    ASSERT_TRUE(instance);
    instance->GetComponent<engine::PooledInstance>()->Return();
    Frames(1);
    EXPECT_FALSE(instance);
}

TEST_F(TemplatePoolTest, AForeignObjectIsRefused) {
    GameObject& other = GameObject::Create("Other");
    EXPECT_THROW(pool->Return(other), engine::PoolError);
    auto& second = GameObject::Create("Fxs").AddComponent<TemplatePool>();
    second.Configure([](engine::Transform& h) -> GameObject& { return GameObject::Create("Fx", &h); }, 1);
    // This instance does come from a pool, but from another one, and is refused just like an
    // object that never had a pool.
    EXPECT_THROW(second.Return(pool->Take()), engine::PoolError);
}

}  // namespace
