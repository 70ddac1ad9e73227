/*
 * Builds playback tables from the packed sample dice, and makes or loads the records they play.
 * PlaceTable must run before FaceUp or FacesUp, because it fills the pictures those read; a second
 * call overwrites them, so they follow the newest table. Land then runs frames until the table's
 * playing flag drops.
 */
#include "media/dice_fixture.h"

#include "bundle/bundle.h"
#include "media/dice/dice_recorder.h"

namespace Testing {

using namespace Engine;
using ZqFrame::DiceResultAsset;
using ZqFrame::ResultPlayBack;

DiceTest::DiceTest() {
    Pack({}, {SourceFolder() / "content/sample"});
    dice = Bundle::LoadFromFile(BundlePath("dice").string());
}

Ref<ResultPlayBack> DiceTest::PlaceTable() {
    const Ref<SceneObject> group = Clone(*dice->Load<SceneObject>("PlayBackDice"));
    for (int die = 0; die < 3; ++die) {
        const Transform& anchors = *group->transform().GetChild(die).Find("TrDianshu");
        for (int face = 0; face < 6; ++face) {
            // The reference is to the icon object itself, so it still finds the picture after a
            // throw has moved it to another anchor.
            pictures[die][face] = &anchors.GetChild(face).Find("icon")->sceneObject();
        }
    }
    return group->GetComponent<ResultPlayBack>();
}

int DiceTest::FaceUp(int die) const {
    int best = 0;
    float highest = -2;
    for (int face = 0; face < 6; ++face) {
        const float up = pictures[die][face]->transform().Up().y;
        if (up > highest) {
            highest = up;
            best = face + 1;
        }
    }
    // Above 0.99 the picture leans less than about 8 degrees; a die on an edge, at about 0.71,
    // gives 0.
    return highest > 0.99f ? best : 0;
}

std::array<int, 3> DiceTest::FacesUp() const {
    return {FaceUp(0), FaceUp(1), FaceUp(2)};
}

bool DiceTest::Land(ResultPlayBack& table) {
    return RunUntil([&] { return !table.IsStartPlayBack; });
}

Ref<DiceResultAsset> DiceTest::Record(std::array<int, 3> steps, std::array<int, 3> origins,
                                      std::vector<int> collisions) {
    // A die resting with face f up, by the first entry of the face table.
    const std::array<Vector3, 6> rests = {
        {{90, 0, 0}, {0, 0, 0}, {270, 0, 0}, {0, 0, 180}, {0, 0, 270}, {0, 0, 90}}};
    std::array<std::vector<Vector3>, 3> positions;
    std::array<std::vector<Quaternion>, 3> rotations;
    for (int die = 0; die < 3; ++die) {
        for (int step = 0; step < steps[die]; ++step) {
            // Counts down to 0, so the last pose is the exact rest: 3 steps give heights 0.7, 0.6
            // and 0.5, and x turns of 14, 7 and 0 degrees beyond the rest. With 0 steps the lists
            // stay empty.
            const float left = static_cast<float>(steps[die] - 1 - step);
            positions[die].push_back({static_cast<float>(die) * 2, 0.5f + left * 0.1f, 0});
            rotations[die].push_back(
                Quaternion::Euler(rests[origins[die] - 1] + Vector3(left * 7, left * 3, 0)));
        }
    }
    const auto record = New<DiceResultAsset>();
    record->SetData(positions, rotations, collisions, origins, "made");
    return record;
}

std::vector<Ref<DiceResultAsset>> DiceTest::SampleRecords() const {
    std::vector<Ref<DiceResultAsset>> records;
    for (const Ref<EngineObject>& asset : dice->LoadAllAssets(TypeOf<DiceResultAsset>())) {
        records.push_back(asset.As<DiceResultAsset>());
    }
    return records;
}

} // namespace Testing
