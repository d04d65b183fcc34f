/*
 * Drives the scheduler through its signals alone: requests and blocking changes are dispatched,
 * frames are run, and SaveReady is counted on the other side. The saver is a stub that counts how
 * often a save is built, so a test can tell one save from several. Nothing is made until the frame
 * ends, so each expectation depends on where Frames is called. The scheduler starts out blocked by
 * the Initial context, which a test has to lift before a request can have an effect.
 */
#include "game/saves/save_scheduler.h"

#include "game/core/framework/coroutiner_context_view.h"
#include "ioc/injector.h"
#include "support/engine_fixture.h"

namespace {

using namespace rumpus;
using namespace rumpus::saves;

struct CountingSaver : ISaver {
    int created = 0;
    SaveApplyReport LoadFromSave(const SaveData&) override { return {}; }
    SaveDataPtr CreateSave() override {
        ++created;
        return std::make_shared<InitialSaveData>();
    }
    void ForgetLoadedMembers() override {}
};

class SaveSchedulerTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->Scenes().CreateScene("Test");
        auto* view = &engine::GameObject::Create("Root").AddComponent<core::CoroutinerContextView>();
        // The empty owner makes this a shared_ptr that owns nothing: the component belongs to its
        // game object, and the container must not delete it.
        injector_.Bind<core::ICoroutineProvider>().ToValue(std::shared_ptr<core::ICoroutineProvider>(
            std::shared_ptr<void>(), static_cast<core::ICoroutineProvider*>(view)));
        injector_.Bind<ISaver>().ToValue(saver_);
        injector_.Bind<SaveRequested>().AsSingleton();
        injector_.Bind<ChangeSaveBehaviour>().AsSingleton();
        injector_.Bind<SaveReady>().AsSingleton();
        injector_.Bind<SaveScheduler>().AsSingleton();
        scheduler_ = injector_.GetInstance<SaveScheduler>();
        ready_ = injector_.GetInstance<SaveReady>()->AddListener([this](SaveDataPtr) { ++ready; });
    }
    void TearDown() override {
        // The scheduler goes before the root view it registered with, as in the application.
        scheduler_.reset();
        // The singleton binding shares ownership with scheduler_, so resetting the member alone
        // would leave the scheduler alive past the view.
        injector_.Unbind<SaveScheduler>();
        EngineTest::TearDown();
    }
    void Request() { injector_.GetInstance<SaveRequested>()->Dispatch(); }
    void Change(SaveBehaviour b, SaveBlockingContext c) {
        injector_.GetInstance<ChangeSaveBehaviour>()->Dispatch(b, c);
    }

    ioc::Injector injector_;
    std::shared_ptr<CountingSaver> saver_ = std::make_shared<CountingSaver>();
    std::shared_ptr<SaveScheduler> scheduler_;
    ioc::ScopedConnection ready_;
    int ready = 0;
};

TEST_F(SaveSchedulerTest, RequestsWhileBlockedAreDroppedAndAFramesRequestsMakeOneSave) {
    Request();
    // The frame has to pass while the block is still in place; otherwise the request and the
    // unblocking would fall into the same frame.
    Frames(1);
    Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    Frames(2);
    EXPECT_EQ(ready, 0) << "the request of a blocked frame is dropped, not deferred";

    Request();
    Request();
    EXPECT_EQ(ready, 0) << "the save is made at the end of the frame";
    Frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(saver_->created, 1);
    // A further frame without a request shows that the earlier one was used up.
    Frames(1);
    EXPECT_EQ(ready, 1);
}

TEST_F(SaveSchedulerTest, BlockersAreCountedPerContext) {
    // Lifting a block that is not there must leave the Tutorial count at 0. If it fell to -1, the
    // two blocks and one lift below would add up to 0 and saving would be enabled one step too
    // early; counted from 0 they leave 1.
    Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_TRUE(log_->Contains("trying to remove Tutorial blocking context when it wasn't blocking!"));
    EXPECT_TRUE(scheduler_->IsBlocked());
    Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    Change(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_TRUE(scheduler_->IsBlocked()) << "one of two blocks is lifted";
    Change(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_FALSE(scheduler_->IsBlocked());
}

}  // namespace
