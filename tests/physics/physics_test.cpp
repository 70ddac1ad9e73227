/*
 * Checks the physics world by placing simple shapes, running frames and comparing positions,
 * velocities and logged events with values worked out by hand. Place builds an object with one
 * component, and ContactLog or MouseLog, added to the same object, records what it hears. Frames
 * and physics steps are not the same thing, so tests that depend on time count steps or wait for
 * one. Unless a size or scale is set, a box is one unit wide, and the expected distances rest on
 * its half width of 0.5.
 */
#include "bundle/bundle.h"
#include "input/input.h"
#include "physics/contact_log.h"
#include "physics/physics_raycaster.h"
#include "physics/rigidbody.h"
#include "render/drawing_fixture.h"
#include "support/engine_test.h"

#include <sys/resource.h>

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using PhysicsTest = EngineTest;

// Works for any component, not only colliders: some tests place a bare Rigidbody this way.
template <class Shape>
Ref<Shape> Place(const std::string& name, Vector3 position) {
    const auto object = New<SceneObject>(name);
    object->transform().SetPosition(position);
    return object->AddComponent<Shape>();
}

Ref<BoxCollider> Ground() {
    // One unit high and centred at -0.5, so its top lies at y = 0 and a unit crate on it rests at
    // 0.5.
    const Ref<BoxCollider> ground = Place<BoxCollider>("Ground", {0, -0.5f, 0});
    ground->SetSize({20, 1, 20});
    return ground;
}

TEST_F(PhysicsTest, ABodyFallsInTheFixedStepAndComesToRestOnTheGround) {
    Ground();
    const Ref<BoxCollider> crate = Place<BoxCollider>("Crate", {0, 5, 0});
    const Ref<Rigidbody> body = crate->sceneObject().AddComponent<Rigidbody>();
    const Ref<ContactLog> log = crate->sceneObject().AddComponent<ContactLog>();
    RunFrames(3);
    ASSERT_GT(log->steps, 0);
    // Speed gained is gravity times step length times steps, for example 9.81 * 0.02 * 3 = 0.5886
    // after three steps. The steps are taken from the log, as three frames need not bring three
    // steps.
    const float fallen = 9.81f * 0.02f * static_cast<float>(log->steps);
    EXPECT_NEAR(body->Velocity().y, -fallen, 1e-3f);
    EXPECT_LT(crate->transform().Position().y, 5);

    RunFrames(120);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
    // A single entry also shows that the crate lying on the ground does not enter it again and
    // again.
    EXPECT_THAT(log->heard, ElementsAre("enter Ground"));
    EXPECT_LT(Vector3::Distance(log->normal, Vector3::Up()), 1e-3f);

    // Lifted by hand, it falls again and leaves the ground.
    crate->transform().SetPosition({0, 3, 0});
    // The exit is heard only when a step finds the two apart, not at the moment the position is
    // set.
    RunFrames(2);
    EXPECT_THAT(log->heard, ElementsAre("enter Ground", "exit Ground"));
}

TEST_F(PhysicsTest, ForcesAndBlowsChangeTheVelocityByTheirMode) {
    const struct {
        ForceMode mode;
        // The speed expected from a push of 1 on a mass of 2: Force gives 1 / 2 * 0.02 = 0.01,
        // Acceleration ignores the mass and gives 1 * 0.02 = 0.02, Impulse ignores the time and
        // gives 1 / 2 = 0.5, and VelocityChange ignores both and gives 1.
        float speed;
    } cases[] = {{ForceMode::Force, 0.01f},
                 {ForceMode::Acceleration, 0.02f},
                 {ForceMode::Impulse, 0.5f},
                 {ForceMode::VelocityChange, 1}};
    for (const auto& [mode, speed] : cases) {
        const Ref<Rigidbody> body = Place<Rigidbody>("Puck", {0, 0, 0});
        body->SetMass(2);
        body->SetUseGravity(false);
        body->AddForce({1, 0, 0}, mode);
        const auto steps = body->sceneObject().AddComponent<ContactLog>();
        // A frame may pass without a step, and the push shows in the velocity only after one.
        while (steps->steps == 0) {
            RunFrames();
        }
        // A force acts for one step of 0.02 seconds on a mass of 2.
        EXPECT_NEAR(body->Velocity().x, speed, 1e-4f) << static_cast<int>(mode);
        Destroy(body->sceneObject());
    }
}

TEST_F(PhysicsTest, RaysHitTheNearestColliderOnTheMaskedLayers) {
    const Ref<BoxCollider> near = Place<BoxCollider>("Near", {0, 0, 2});
    const Ref<BoxCollider> middle = Place<BoxCollider>("Middle", {0, 0, 4});
    middle->sceneObject().SetLayer(5);
    const Ref<Rigidbody> far = Place<Rigidbody>("Far", {0, 0, 6});
    // Kinematic, so gravity does not pull it out of the ray's way.
    far->SetIsKinematic(true);
    const auto part = New<SceneObject>("Part", far->transform());
    part->transform().SetLocalPosition({0, 0, 1});
    part->AddComponent<BoxCollider>();
    const Ref<BoxCollider> fog = Place<BoxCollider>("Fog", {0, 0, 1});
    fog->SetIsTrigger(true);
    // Nothing is cast until a frame has run with all the colliders in place.
    RunFrames();

    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, fog);
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    // Near is centred at z = 2, so its front face is at 1.5. The ray limited to 1.4 below stops
    // just short of it.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_LT(Vector3::Distance(hit.normal, {0, 0, -1}), 1e-3f);
    EXPECT_FALSE(Physics::Raycast(ray, 1.4f));

    // The mask has one bit per layer. ~1 leaves out layer 0, where Near is, and so reaches Middle
    // on layer 5; 1 takes layer 0 alone.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, ~1));
    EXPECT_EQ(hit.collider, middle);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1));
    EXPECT_EQ(hit.collider, near);

    // The fog stays out because triggers are still switched off, which leaves Near, Middle and
    // Part.
    const std::vector<RaycastHit> all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].collider->Name(), "Part");
    // Part has no body of its own; the hit names the one on its parent. Its centre is at 6 + 1 =
    // 7, hence the distance of 6.5.
    EXPECT_EQ(all[2].GetRigidbody(), far);
    EXPECT_NEAR(all[2].distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, ATriggerTellsWhatEntersAndLeavesItAndPushesNothing) {
    const Ref<BoxCollider> gate = Place<BoxCollider>("Gate", {0, 0, 0});
    gate->SetIsTrigger(true);
    gate->SetSize({4, 1, 4});
    const Ref<ContactLog> gateLog = gate->sceneObject().AddComponent<ContactLog>();
    const Ref<BoxCollider> crate = Place<BoxCollider>("Crate", {0, 2, 0});
    const Ref<Rigidbody> body = crate->sceneObject().AddComponent<Rigidbody>();
    body->SetVelocity({0, -5, 0});
    const Ref<ContactLog> crateLog = crate->sceneObject().AddComponent<ContactLog>();
    // The crate must pass right through: the gate reaches from -0.5 to 0.5, and below y = -2 the
    // crate's top is under -1.5. A gate that pushed back would hold it up.
    RunFrames(30);
    EXPECT_LT(crate->transform().Position().y, -2);
    EXPECT_THAT(gateLog->heard, ElementsAre("in Crate", "out Crate"));
    EXPECT_THAT(crateLog->heard, ElementsAre("in Gate", "out Gate"));
}

TEST_F(PhysicsTest, ABodyAndItsCollidersComeFromATemplate) {
    Pack({{"bundles/dice/Bouncy.physicsMaterial", R"({"Bounciness": 0.8, "Friction": 0.1})"},
          {"bundles/dice/Die.template", R"({"components": {
              "Rigidbody": {"Mass": 2, "AngularDrag": 0.5},
              "BoxCollider": {"Size": [0.5, 0.5, 0.5], "Material": "|Bouncy"}}})"}});
    // The test moves a clone, not the template that the bundle loaded. "|Bouncy" in the template
    // refers to the material packed beside it.
    const Ref<Rigidbody> die = Clone(*Bundle::LoadFromFile(BundlePath("dice"))->Load<Rigidbody>("Die"));
    const Ref<BoxCollider> box = die->GetComponent<BoxCollider>();
    EXPECT_EQ(std::tuple(die->Mass(), die->AngularDrag(), box->Material()->Bounciness()),
              std::tuple(2.0f, 0.5f, 0.8f));
    EXPECT_EQ(box->AttachedRigidbody(), die);
    die->transform().SetPosition({0, 3, 0});
    Ground();
    // A bouncy die comes back up after it first meets the ground.
    float lowest = 3;
    bool rose = false;
    for (int frame = 0; frame < 60 && !rose; ++frame) {
        RunFrames();
        const float height = die->transform().Position().y;
        // Compared before lowest is updated, so the die has to climb more than 0.1 above its
        // lowest point so far. With a lowest height of 0.25, a height of 0.36 counts as a bounce.
        // While it only falls, this stays false.
        rose = height > lowest + 0.1f;
        lowest = std::min(lowest, height);
    }
    EXPECT_TRUE(rose);
    EXPECT_NEAR(box->WorldBounds().size.y, 0.5f, 0.1f);
}

TEST_F(PhysicsTest, ABoxInTheWorldFollowsItsObjectAtOnceNotAtTheNextStep) {
    // Compares with a tolerance, since scaling and turning leave small rounding errors.
    const auto near = [](Bounds bounds, Bounds expected) {
        return Vector3::Distance(bounds.center, expected.center) < 1e-4f &&
               Vector3::Distance(bounds.size, expected.size) < 1e-4f;
    };
    const Ref<BoxCollider> box = Place<BoxCollider>("Box", {1, 2, 3});
    RunFrames();
    EXPECT_PRED2(near, box->WorldBounds(), Bounds({1, 2, 3}, {1, 1, 1}));

    // Scaled, moved and turned by a quarter about y, between two steps.
    box->transform().SetLocalScale({2, 1, 4});
    box->transform().SetPosition({-1, 0, 5});
    EXPECT_PRED2(near, box->WorldBounds(), Bounds({-1, 0, 5}, {2, 1, 4}));
    box->transform().SetEulerAngles({0, 90, 0});
    // The box in the world stays parallel to the axes, so a quarter turn about y swaps the extents
    // in x and z: 2 by 4 becomes 4 by 2. No frame has run since the changes.
    EXPECT_PRED2(near, box->WorldBounds(), Bounds({-1, 0, 5}, {4, 1, 2}));

    // A collider that takes no part has no box.
    box->SetEnabled(false);
    EXPECT_EQ(box->WorldBounds(), Bounds());
}

/// The most memory that the process has held so far, in megabytes.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a peak and never falls, so the difference of two
    // calls is how far the peak has risen between them.
    return usage.ru_maxrss / 1024;
}

TEST_F(PhysicsTest, BodiesHeapedAtOneSpotCostBoundedMemoryAndSaySoOnce) {
    // Each pair of these overlaps: 244,650 pairs, which a step would each give a contact cache.
    const long before = PeakMegabytes();
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < 700; ++i) {
        // All crates share one position, so every body overlaps every other: 700 * 699 / 2 pairs.
        bodies.push_back(Place<BoxCollider>("Crate", {0, 1, 0})->sceneObject().AddComponent<Rigidbody>());
    }
    RunFrames(3);
    // The address sanitizer holds up to 256 MB of freed memory back before it reuses any.
#if __has_feature(address_sanitizer)
    constexpr long Limit = 500;
#else
    constexpr long Limit = 200;
#endif
    EXPECT_LT(PeakMegabytes() - before, Limit);
    // Several frames have run with the heap in place, so a message repeated at each step would be
    // counted more than once.
    const auto said = std::ranges::count_if(messages, [](const std::string& line) {
        return line.find("pairs of bodies overlap; the step leaves the pairs beyond them apart") !=
               std::string::npos;
    });
    EXPECT_EQ(said, 1) << "one line while the heap lasts";
    // The bodies that the step kept apart still fall.
    EXPECT_LT(bodies.back()->transform().Position().y, 1);
}

TEST_F(PhysicsTest, ABoxSetOffItsObjectStaysWhereItsCentreIsAndCatchesAFallingOne) {
    const Ref<BoxCollider> shelf = Place<BoxCollider>("Shelf", {0, 0, 0});
    // Moves the box two units from its object, to right under the crate. Were the offset ignored,
    // the shelf would end at x = 0.5 and the crate, which starts at x = 1.5, would fall past it.
    shelf->SetCenter({2, 0, 0});
    const Ref<BoxCollider> crate = Place<BoxCollider>("Crate", {2, 3, 0});
    crate->sceneObject().AddComponent<Rigidbody>();
    RunFrames(120);
    // The shelf's top is at 0.5 and half the crate's height is 0.5, so the crate rests at 1.
    EXPECT_NEAR(crate->transform().Position().y, 1, 0.02f);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

class PhysicsPointerTest : public DrawingTest {};

TEST_F(PhysicsPointerTest, ThePointerFindsTheCollidersThatItsCameraSeesNearestFirst) {
    const auto eye = New<SceneObject>("Eye");
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    const Ref<PhysicsRaycaster> raycaster = eye->AddComponent<PhysicsRaycaster>();
    const Ref<BoxCollider> front = Place<BoxCollider>("Front", {0, 0, 0});
    const Ref<BoxCollider> back = Place<BoxCollider>("Back", {0, 0, 3});
    Place<BoxCollider>("Aside", {5, 0, 0});
    RunFrames();

    const auto pointer = New<PointerEventData>();
    // The middle of the screen, so the ray runs straight ahead from the eye through Front and Back
    // and misses Aside at x = 5.
    pointer->position = {Size / 2.0f, Size / 2.0f};
    std::vector<RaycastResult> results;
    raycaster->Raycast(*pointer, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.Get(), &front->sceneObject());
    EXPECT_EQ(results[1].gameObject.Get(), &back->sceneObject());
    // From the eye at z = -10 to the front face at -0.5.
    EXPECT_NEAR(results[0].distance, 9.5f, 1e-3f);

    back->sceneObject().SetLayer(3);
    // 1 << 3 is the bit of layer 3, so the inverted mask sees every layer but the one that Back
    // has just moved to.
    raycaster->SetEventMask(~(1 << 3));
    raycaster->SetMaxRayIntersections(1);
    // Emptied so that the count below comes from the second cast alone.
    results.clear();
    raycaster->Raycast(*pointer, results);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(PhysicsPointerTest, TheMouseTellsTheColliderUnderItThroughTheMainCamera) {
    const auto eye = New<SceneObject>("Eye");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 0, -10});
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    const Ref<MouseLog> box = Place<BoxCollider>("Box", {0, 0, 0})->sceneObject().AddComponent<MouseLog>();
    const Ref<MouseLog> aside =
        Place<BoxCollider>("Aside", {3, 0, 0})->sceneObject().AddComponent<MouseLog>();
    RunFrames();

    Input::FeedMouseMove({Size / 2.0f, Size / 2.0f});
    RunFrames(2);
    // The mouse rests on the box for two frames, and each one counts, while "enter" is noted once.
    EXPECT_EQ(box->overs, 2);
    Input::FeedMouseButton(0, true);
    // The first of these frames brings "down" and the second "drag", so holding for more frames
    // would add more drags to the list.
    RunFrames(2);
    Input::FeedMouseButton(0, false);
    RunFrames();
    EXPECT_THAT(box->heard, ElementsAre("enter", "down", "drag", "up", "click"));

    // Pressed on the box and let go elsewhere, it is no click.
    Input::FeedMouseButton(0, true);
    RunFrames();
    // Moved before the button is released, both within one frame. The box hears "exit" and still
    // gets the "up", because the press began on it, but no "click". Aside hears only that the
    // mouse has entered.
    Input::FeedMouseMove(camera->WorldToScreenPoint({3, 0, 0}).XY());
    Input::FeedMouseButton(0, false);
    RunFrames();
    EXPECT_THAT(box->heard, ElementsAre("enter", "down", "drag", "up", "click", "down", "exit", "up"));
    EXPECT_THAT(aside->heard, ElementsAre("enter"));
}

} // namespace
} // namespace Testing
