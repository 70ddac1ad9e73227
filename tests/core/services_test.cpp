#include "assets/service/scene_loader.h"
#include "core/services/services.h"
#include "core/services/wait_service.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::Contains;
using testing::ElementsAre;

using ServicesTest = EngineTest;

/// Starts a service as the system manager does, and answers whether its start-up has ended.
bool StartService(ServiceBehaviour& service) {
    return service.StartRoutine(service.Initialize())->IsDone();
}

TEST_F(ServicesTest, AServiceIsFoundByItsTypeItsInterfacesAndItsBases) {
    EXPECT_EQ(Services::GetService<ISceneLoad>(), nullptr);
    EXPECT_EQ(Services::GetClassService(TypeOf<ZqBehaviour>()), nullptr);

    const Ref<SceneLoader> loader = Spawn<SceneLoader>("System");
    EXPECT_TRUE(StartService(*loader));
    EXPECT_EQ(Services::GetService<ISceneLoad>(), loader);
    EXPECT_EQ(Services::GetService(TypeOf<SceneLoader>()), nullptr);
    EXPECT_EQ(Services::GetClassService(TypeOf<SceneLoader>()), Ref<IService>(loader.Get()));

    // Answers are remembered, none included.
    const Ref<SceneLoader> other = Spawn<SceneLoader>("Other");
    Services::AddService(TypeOf<SceneLoader>(), Ref<IService>(other.Get()));
    Services::AddService(TypeOf<ZqBehaviour>(), Ref<IService>(other.Get()));
    EXPECT_EQ(Services::GetClassService(TypeOf<SceneLoader>()), Ref<IService>(loader.Get()));
    EXPECT_EQ(Services::GetClassService(TypeOf<ZqBehaviour>()), nullptr);
    EXPECT_EQ(Services::GetClassService(TypeOf<ServiceBehaviour>()), Ref<IService>(other.Get()));
}

TEST_F(ServicesTest, ATypeIsRegisteredOnce) {
    const Ref<SceneLoader> first = Spawn<SceneLoader>();
    const Ref<SceneLoader> second = Spawn<SceneLoader>();
    Services::AddService<ISceneLoad>(first);
    EXPECT_THROW(Services::AddService<ISceneLoad>(second), ArgumentError);
    EXPECT_EQ(Services::GetService<ISceneLoad>(), first);
}

TEST_F(ServicesTest, TheSceneLoaderTellsOfEveryLoad) {
    Pack({{"resources/Room.scene", R"({"children": [{"name": "Lamp"}]})"}});
    const Ref<SceneLoader> loader = Spawn<SceneLoader>();
    EngineObject::DontDestroyOnLoad(loader);
    StartService(*loader);
    int loads = 0;
    const ZqEventHandler counter = [&](Ref<Object> sender, Ref<ZqEventArgs> args) {
        EXPECT_EQ(sender, loader);
        EXPECT_EQ(args, nullptr);
        ++loads;
    };
    Services::GetService<ISceneLoad>()->SceneLoadEndHandler += counter;
    ASSERT_TRUE(SceneManager::LoadScene("Room"));
    EXPECT_EQ(loads, 1);
    EXPECT_THAT(messages, Contains("SceneLoader OnSceneLoaded:Room mode:Single"));

    Destroy(loader);
    RunFrames();
    ASSERT_TRUE(SceneManager::LoadScene("Room"));
    EXPECT_EQ(loads, 1);
}

struct Job : WaitService {
    std::vector<std::string>* trace;

    explicit Job(std::vector<std::string>& log) : trace(&log) {}
    void Start() override { trace->push_back("start"); }
    void Stop() override { trace->push_back("stop"); }
};

TEST_F(ServicesTest, TheWaitManagerTellsWhenEveryJobIsDone) {
    std::vector<std::string> trace;
    const Ref<WaitServiceManager> manager = WaitServiceManager::Instance();
    EXPECT_TRUE(manager->IsAllFinished());
    manager->AllFinishedCallback = [&] { trace.push_back("all"); };

    const auto first = New<Job>(trace);
    const auto second = New<Job>(trace);
    first->FinishedCallback = [&] { trace.push_back("first"); };
    EXPECT_TRUE(manager->AddService(first));
    EXPECT_FALSE(manager->AddService(first));
    EXPECT_TRUE(manager->AddService(second));
    EXPECT_EQ(manager->GetService<Job>(), first);
    manager->StartAll();

    first->SetIsDone(true);
    first->SetIsDone(true);
    second->SetIsDone(true);
    second->SetIsDone(false);
    second->SetIsDone(true);
    EXPECT_THAT(trace, ElementsAre("start", "start", "first", "all", "all"));

    trace.clear();
    EXPECT_TRUE(manager->StopAndRemoveService(first));
    EXPECT_FALSE(manager->RemoveService(first));
    manager->Clear();
    EXPECT_THAT(trace, ElementsAre("stop", "stop"));
    EXPECT_FALSE(manager->ContainsService(second));
}

} // namespace
} // namespace Testing
