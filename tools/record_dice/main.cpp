// Records dice throws for the sample table with the throw recorder on the real physics, and writes each as a
// record asset: zqrecorddice CONTENT_DIR COUNT. It throws the physics dice of CONTENT_DIR's "dice" bundle
// onto a walled table, seed after seed, and keeps the throws in which every die lands flat.

#include "bundle/bundle.h"
#include "host/application.h"
#include "math/random.h"
#include "media/dice/creat_lucky_dice_result.h"
#include "media/dice/result_play_back.h"
#include "packer.h"
#include "physics/collider.h"
#include "physics/rigidbody.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace Engine;
using ZqFrame::CreatLuckyDiceResult;
using ZqFrame::DiceResultAsset;

constexpr float FrameLength = 1.0f / 30;
constexpr int MostFrames = 600;
constexpr int RestFrames = 10;
constexpr int MostTriesAThrow = 20;
constexpr float TableHalf = 5;
/// Dice centres stay within this less half a die, and a turned throw within the table.
constexpr float WallRadius = 4.4f;

void Wall(const std::string& name, Vector3 position, float turn, Vector3 size) {
    const auto wall = New<SceneObject>(name);
    wall->transform().SetPosition(position);
    wall->transform().SetEulerAngles({0, turn, 0});
    wall->AddComponent<BoxCollider>()->SetSize(size);
}

/// A round wall inside the square table, so that the throw stays on the table whichever way the playback
/// turns it.
void BuildTable() {
    Wall("Ground", {0, -0.5f, 0}, 0, {2 * TableHalf, 1, 2 * TableHalf});
    constexpr int Segments = 16;
    constexpr float Pi = 3.14159265f;
    const float width = 2 * WallRadius * std::tan(Pi / Segments) + 0.2f;
    for (int segment = 0; segment < Segments; ++segment) {
        const float angle = 2 * Pi * static_cast<float>(segment) / Segments;
        const float distance = WallRadius + 0.5f;
        const Vector3 place = {distance * std::sin(angle), 2, distance * std::cos(angle)};
        Wall("Wall" + std::to_string(segment), place, angle * 180 / Pi, {width, 6, 1});
    }
}

/// Whether every die has all but stopped, which is when the operator ends a recording.
bool AtRest(const CreatLuckyDiceResult& recorder) {
    constexpr float Speed = 0.05f;
    constexpr float Spin = 0.1f;
    for (const Ref<SceneObject>& die : std::vector(Ref<SceneObject>(recorder.DiceObj)->Children())) {
        const Ref<Rigidbody> body = die->GetComponent<Rigidbody>();
        if (body->Velocity().Magnitude() > Speed || body->AngularVelocity().Magnitude() > Spin) {
            return false;
        }
    }
    return true;
}

/// Throws once and answers the replayed record, or none when a die came to rest on an edge.
Ref<DiceResultAsset> Throw(CreatLuckyDiceResult& recorder) {
    if (recorder.DiceObj) {
        DestroyImmediate(Ref<SceneObject>(recorder.DiceObj));
    }
    recorder.DiceObj = recorder.CreateDice();
    recorder.StartRecords();
    for (int frame = 0, still = 0; frame < MostFrames && still < RestFrames; ++frame) {
        FrameLoop::RunFrame();
        still = AtRest(recorder) ? still + 1 : 0;
    }
    recorder.RecordStart = false;
    recorder.ViewRecords();
    const Ref<SceneObject> replay = Ref<SceneObject>(recorder.DiceObj);
    const auto playback = replay ? replay->GetComponent<ZqFrame::ResultPlayBack>() : nullptr;
    if (!playback) {
        return nullptr;
    }
    return playback->Curr;
}

/// Tenths of a millimetre and of a thousandth of a turn are finer than the screen shows.
double Rounded(float value, double scale) {
    return std::round(value * scale) / scale;
}

template <class Item>
nlohmann::json Points(const std::vector<Item>& items) {
    nlohmann::json list = nlohmann::json::array();
    for (const Item& item : items) {
        if constexpr (std::is_same_v<Item, Vector3>) {
            constexpr double Scale = 1e4;
            list.push_back({Rounded(item.x, Scale), Rounded(item.y, Scale), Rounded(item.z, Scale)});
        } else {
            constexpr double Scale = 1e5;
            list.push_back({Rounded(item.x, Scale), Rounded(item.y, Scale), Rounded(item.z, Scale),
                            Rounded(item.w, Scale)});
        }
    }
    return list;
}

void Write(const DiceResultAsset& record, const std::filesystem::path& file) {
    const nlohmann::json json = {{"$type", "DiceResultAsset"},
                                 {"Poss1", Points(record.Poss1)},
                                 {"Poss2", Points(record.Poss2)},
                                 {"Poss3", Points(record.Poss3)},
                                 {"Quaternions1", Points(record.Quaternions1)},
                                 {"Quaternions2", Points(record.Quaternions2)},
                                 {"Quaternions3", Points(record.Quaternions3)},
                                 {"CollisionFrame", record.CollisionFrame},
                                 {"OriginResult", record.OriginResult},
                                 {"_name", record._name}};
    std::ofstream(file) << json.dump() << '\n';
}

/// Records `count` throws into the content folder's dice bundle.
void RecordThrows(const std::filesystem::path& content, int count) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zqrecorddice-" + std::to_string(getpid()));
    Pack::WritePackage({{content}, scratch / "package"});
    Application::SetFolders(scratch / "package", scratch / "data");
    Time::SetFrameStep(FrameLength);

    const auto dice = Bundle::LoadFromFile((scratch / "package/assets/AssetBundles/Android/dice").string());
    BuildTable();
    const auto start = New<SceneObject>("TrStart");
    const Ref<CreatLuckyDiceResult> recorder =
        New<SceneObject>("SampleThrow")->AddComponent<CreatLuckyDiceResult>();
    recorder->DiceTemplate = dice ? dice->Load<SceneObject>("PhysicsDice") : nullptr;
    recorder->DicePlayBack = dice ? dice->Load<SceneObject>("PlayBackDice") : nullptr;
    if (!recorder->DiceTemplate || !recorder->DicePlayBack) {
        throw std::runtime_error("the content has no dice bundle with PhysicsDice and PlayBackDice");
    }
    recorder->TrStart = start;
    recorder->Speed = 9;
    recorder->Power = 6000;
    FrameLoop::RunFrame();

    int written = 0;
    for (int seed = 1; written < count; ++seed) {
        if (seed > count * MostTriesAThrow) {
            throw std::runtime_error("too many throws came to rest on an edge");
        }
        Random::InitState(seed);
        const Ref<DiceResultAsset> record = Throw(*recorder);
        if (!record) {
            continue;
        }
        const auto file = content / "bundles/dice" / ("Throw" + std::to_string(++written) + ".asset");
        Write(*record, file);
        std::cout << file.filename().string() << ": seed " << seed << ", faces " << record->OriginResult[0]
                  << ' ' << record->OriginResult[1] << ' ' << record->OriginResult[2] << ", "
                  << record->CollisionFrame.size() << " collisions\n";
    }
    FrameLoop::Shutdown();
    std::filesystem::remove_all(scratch);
}

} // namespace

int main(int argc, char** argv) {
    const std::string count = argc == 3 ? argv[2] : "";
    if (count.empty() || count.size() > 3 || !std::ranges::all_of(count, ::isdigit) || std::stoi(count) < 1) {
        std::cerr << "usage: zqrecorddice CONTENT_DIR COUNT, with COUNT from 1 to 999\n";
        return 2;
    }
    try {
        RecordThrows(argv[1], std::stoi(count));
    } catch (const std::exception& error) {
        std::cerr << "zqrecorddice: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
