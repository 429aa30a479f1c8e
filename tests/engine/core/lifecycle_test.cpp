#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "world_fixture.h"

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Global so that it outlives the components: OnDestroy still has to record after the test has
// given its object up. SetUp must empty it, or events of an earlier test would leak into the next.
std::vector<std::string> g_events;

// Records every lifecycle call as "<tag>.<Call>".
class Recorder : public Component {
public:
  // Read at the moment of each call, so a tag assigned after a plain AddComponent comes too late
  // for Awake and OnEnable, which are then logged as "r".
  std::string tag = "r";
  void Awake() override { g_events.push_back(tag + ".Awake"); }
  void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
  void Start() override { g_events.push_back(tag + ".Start"); }
  void FixedUpdate() override { g_events.push_back(tag + ".FixedUpdate"); }
  void Update() override { g_events.push_back(tag + ".Update"); }
  void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

// Overrides a single per-frame call, which makes it the probe for phase masks, and its counter
// shows exactly how many walks reached it.
class UpdateOnly : public Component {
public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Inherits the recording and changes just the order. With -100 it is expected ahead of a plain
// Recorder even when it was added later.
class First : public Recorder {
public:
  static constexpr int kExecutionOrder = -100;
};

class LifecycleTest : public testing_world::WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_events.clear();
    // The expected lists hold exactly one FixedUpdate per default frame, which depends on this
    // step length.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
  }
  std::vector<std::string> Take() {
    // A moved-from vector is valid but has unspecified contents, so the clear that follows is what
    // guarantees an empty list for the next call.
    std::vector<std::string> e = std::move(g_events);
    g_events.clear();
    return e;
  }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOverCreationFramesDeactivationAndDestroy) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"})) << "created";

  Frames(1);
  EXPECT_EQ(Take(), (Events{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}))
      << "first frame";

  Frames(1);
  EXPECT_EQ(Take(), (Events{"r.FixedUpdate", "r.Update", "r.LateUpdate"})) << "second frame";

  go->SetActive(false);
  EXPECT_EQ(Take(), (Events{"r.OnDisable"})) << "deactivated";
  Frames(2);
  EXPECT_TRUE(Take().empty()) << "inactive objects get no per-frame calls";

  go->SetActive(true);
  EXPECT_EQ(Take(), (Events{"r.OnEnable"})) << "reactivated: no second Awake or Start";

  GameObject::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destroy is deferred";
  Frames(1);
  EXPECT_EQ(Take(), (Events{"r.OnDisable", "r.OnDestroy"})) << "flushed at the frame start";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoCallsAndStartsWhenEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  // Awake and OnEnable already ran inside AddComponent, and SetEnabled(false) added to the log
  // too. Dropping them leaves Start as the one first-time call still owed, which must come in the
  // first frame after enabling.
  Take();
  Frames(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Events{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// The frame's walks read a kept bit instead of asking the object: it must
// follow every way an object's or component's state changes.
TEST_F(LifecycleTest, ActiveAndEnabledFollowsParentsReparentingAndDestroy) {
  GameObject* root = GameObject::Create("root");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("a", &root->transform());
  auto* u = go->AddComponent<UpdateOnly>();
  Frames(1);
  // Returns the difference over one frame rather than the total, so each check stands alone
  // whatever ran before. It advances the world, so every use costs a frame.
  auto updates_of_a_frame = [&] {
    int before = u->updates;
    Frames(1);
    return u->updates - before;
  };
  EXPECT_TRUE(u->IsActiveAndEnabled());
  root->SetActive(false);
  EXPECT_FALSE(u->IsActiveAndEnabled()) << "a parent deactivated";
  EXPECT_EQ(updates_of_a_frame(), 0);
  root->SetActive(true);
  EXPECT_TRUE(u->IsActiveAndEnabled());
  EXPECT_EQ(updates_of_a_frame(), 1) << "back on the walk";
  go->transform().SetParent(&off->transform(), false);
  EXPECT_FALSE(u->IsActiveAndEnabled()) << "moved under an inactive parent";
  EXPECT_EQ(updates_of_a_frame(), 0);
  go->transform().SetParent(nullptr, false);
  EXPECT_TRUE(u->IsActiveAndEnabled()) << "moved out again";
  EXPECT_EQ(updates_of_a_frame(), 1);
  // Two switches are crossed here: the component's own flag and the object's active state.
  // Enabling while the object is off must not put the component back on the walk, but the later
  // SetActive(true) must, without another SetEnabled.
  u->SetEnabled(false);
  EXPECT_FALSE(u->IsActiveAndEnabled());
  go->SetActive(false);
  u->SetEnabled(true);
  EXPECT_FALSE(u->IsActiveAndEnabled()) << "enabled on an inactive object";
  go->SetActive(true);
  EXPECT_EQ(updates_of_a_frame(), 1);
  GameObject::Destroy(go);
  // The state drops as soon as Destroy is called. The component can still be read here because no
  // flush has run yet.
  EXPECT_FALSE(u->IsActiveAndEnabled()) << "being destroyed";
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  // The child's own active flag was never turned off. The inactive parent alone holds Awake back,
  // so adding the component logs nothing.
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, BatchDeliversAwakeInExecutionOrderAfterFieldsAreSet) {
  // Outside a batch, AddComponent calls Awake at once and the tags set below would be missed. The
  // batch holds the calls until EndBatch, which then sorts by execution order, so "first" precedes
  // "late" although it was added second. Awake and OnEnable stay paired per component.
  World::Get().BeginBatch();
  GameObject* go = GameObject::Create("a");
  auto* late = go->AddComponent<Recorder>();
  late->tag = "late";
  auto* first = go->AddComponent<First>();
  first->tag = "first";
  EXPECT_TRUE(Take().empty());
  World::Get().EndBatch();
  EXPECT_EQ(Take(), (Events{"first.Awake", "first.OnEnable", "late.Awake", "late.OnEnable"}));
  Frames(1);
  Events e = Take();
  // Guards the two index reads below. Only the order of the Start calls matters here; what follows
  // them is left open.
  ASSERT_GE(e.size(), 4u);
  EXPECT_EQ(e[0], "first.Start");
  EXPECT_EQ(e[1], "late.Start");
}

// Destroys another object from inside Update; that object must get no
// further calls and its handle must read empty after the flush.
class Killer : public Component {
public:
  // A handle rather than a raw pointer, because Update runs again in the frame after the victim is
  // gone. The second frame therefore also covers a Destroy call made through an emptied handle.
  engine::Handle<GameObject> victim;
  void Update() override { GameObject::Destroy(victim.Get()); }
};

TEST_F(LifecycleTest, DestroyingAnotherObjectFromUpdate) {
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>()->tag = "v";
  GameObject* killer = GameObject::Create("killer");
  killer->AddComponent<Killer>()->victim = victim;
  engine::Handle<GameObject> handle(victim);
  // Drops the victim's Awake and OnEnable, which were logged as "r" before the tag became "v".
  Take();
  Frames(1);
  // The victim was created first, so it updated this frame before the
  // killer; then the flush after Update destroyed it before LateUpdate.
  EXPECT_EQ(Take(), (Events{"v.Start", "v.FixedUpdate", "v.Update", "v.OnDisable", "v.OnDestroy"}));
  EXPECT_TRUE(handle.IsEmpty());
  Frames(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterTheFlushAndSlotsAreReused) {
  GameObject* a = GameObject::Create("a");
  auto* comp = a->AddComponent<UpdateOnly>();
  engine::Handle<GameObject> ha(a);
  engine::Handle<UpdateOnly> hc(comp);
  GameObject::Destroy(a);
  EXPECT_EQ(ha.Get(), a) << "still readable until the flush";
  World::Get().FlushDestroyed();
  EXPECT_TRUE(ha.IsEmpty());
  EXPECT_TRUE(hc.IsEmpty());
  // If the slot is reused, the old handle must still tell the two objects apart, so finding the
  // slot occupied is not enough for a handle to count as full.
  GameObject* b = GameObject::Create("b"); // may reuse a's slot
  EXPECT_TRUE(ha.IsEmpty()) << "a new object in the old slot is not the old one";
  EXPECT_EQ(engine::Handle<GameObject>(b).Get(), b);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Recorder>()->tag = "c";
  engine::Handle<GameObject> hc(child);
  // Only the parent is destroyed below, so whatever is logged after this point reached the child
  // through the hierarchy.
  Take();
  GameObject::Destroy(parent);
  World::Get().FlushDestroyed();
  EXPECT_TRUE(hc.IsEmpty());
  EXPECT_EQ(Take(), (Events{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
  GameObject* go = GameObject::Create("a");
  engine::Handle<GameObject> h(go);
  GameObject::Destroy(go, 0.5f);
  // Neither check sits on the 0.5 s limit: 20 frames reach 0.4 s and 10 more reach 0.6 s, so
  // rounding in the summed time cannot flip the result.
  Frames(20, 0.02f); // 0.4 s
  EXPECT_FALSE(h.IsEmpty());
  Frames(10, 0.02f);
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(LifecycleTest, UpdateListHoldsOnlyOverridingClasses) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<UpdateOnly>();
  EXPECT_EQ(engine::PhasesOf<UpdateOnly>(), engine::kPhaseUpdate);
  // Recorder also overrides Awake, Start and the enable and destroy calls, yet the mask holds just
  // the three per-frame phases.
  EXPECT_EQ(engine::PhasesOf<Recorder>(),
            engine::kPhaseFixedUpdate | engine::kPhaseUpdate | engine::kPhaseLateUpdate);
  EXPECT_EQ(engine::PhasesOf<First>(), engine::PhasesOf<Recorder>()) << "inherited overrides count";
}

// An update that creates objects: the new ones start next frame, the walk
// does not skip or repeat anybody.
class Spawner : public Component {
public:
  void Update() override {
    // The counter goes up on every update but creates something only while it was below 3, so the
    // first three frames spawn one object each and the fourth none.
    if (spawned++ < 3) GameObject::Create("spawned")->AddComponent<UpdateOnly>();
  }
  int spawned = 0;
};

TEST_F(LifecycleTest, CreatingObjectsDuringUpdate) {
  GameObject* go = GameObject::Create("spawner");
  go->AddComponent<Spawner>();
  auto* other = GameObject::Create("other")->AddComponent<UpdateOnly>();
  Frames(1);
  // Spawning happens while this same walk is under way. A repeated visit would give 2 here and a
  // skipped one 0.
  EXPECT_EQ(other->updates, 1);
  Frames(3);
  EXPECT_EQ(other->updates, 4);
  auto all = GameObject::FindObjectsOfType<UpdateOnly>();
  // One "other" plus three spawned. The indices below rely on the result being in creation order,
  // with "other" at 0.
  ASSERT_EQ(all.size(), 4u);
  // Spawned on frames 1, 2, 3; each updates from the frame after.
  EXPECT_EQ(all[1]->updates, 3);
  EXPECT_EQ(all[2]->updates, 2);
  EXPECT_EQ(all[3]->updates, 1);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
  engine::Time::SetFixedDeltaTime(0.02f);
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  (void)r;
  Take();
  Frames(1, 0.05f); // 2 fixed steps, 0.01 carried
  Frames(1, 0.01f); // 1 more
  // The two frames also log Start, Update and LateUpdate, so only the fixed calls are counted: 2
  // from the first frame, then 0.01 carried plus 0.01 new makes one more step.
  int fixed = 0;
  for (const std::string& e : Take())
    if (e == "r.FixedUpdate") ++fixed;
  EXPECT_EQ(fixed, 3);
}

} // namespace
