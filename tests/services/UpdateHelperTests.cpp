#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/LogCapture.h"
#include "resources/ResmgrNative.h"
#include "resources/UpdateHelper.h"

namespace {

// Steps the resource queue on its own (as a later helper would) until `done` or 10 s.
template <class Done>
bool StepQueueUntil(Done&& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        game::ResmgrNative::Instance().Update(1.f / 60.f);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Logged(const game::LogCapture& log, const std::string& part) {
    for (const std::string& text : log.Texts())
        if (text.find(part) != std::string::npos) return true;
    return false;
}

// The start-up update's answers come through the resource queue, which goes on after the
// helper that asked for them: once the helper is gone they do nothing.
TEST(UpdateHelperTest, QueueAnswersAfterTheHelperIsGoneDoNothing) {
    for (bool helperStays : {true, false}) {
        SCOPED_TRACE(helperStays ? "helper stays" : "helper gone");
        std::random_device random;
        const auto data = std::filesystem::temp_directory_path() / ("update-helper-" + std::to_string(random()));
        {
            engine::EngineConfig config;  // the game's assets and packaged lists
            config.roots.persistentData = data;
            engine::Engine engine(config);
            game::LogCapture log;

            game::UpdateHelper* helper = game::UpdateHelper::GetOrCreate();
            helper->BeginUpdate("", {"game-118", "resources"}, 5, false);
            if (!helperStays) engine::GameObject::Destroy(helper->GetGameObject());
            engine.Step(1.f / 60.f);
            ASSERT_EQ(game::UpdateHelper::Find() != nullptr, helperStays);

            ASSERT_TRUE(StepQueueUntil([&] { return Logged(log, "(ver)onInitLocal"); })) << "the local lists were read";
            if (helperStays) {
                EXPECT_TRUE(StepQueueUntil([&] { return Logged(log, "Finish Update"); }));
                EXPECT_FALSE(helper->IsWaiting());
            } else {
                for (int i = 0; i < 120; ++i) game::ResmgrNative::Instance().Update(1.f / 60.f);
                EXPECT_FALSE(Logged(log, "Finish Update"));
            }
        }
        std::error_code error;
        std::filesystem::remove_all(data, error);
    }
}

}  // namespace
