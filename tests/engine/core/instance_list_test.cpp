// Class-wide instance lists keep the order everyone observes through adds,
// removals, re-adds and whole-tree teardowns.

#include "engine/core/instance_list.h"
#include "world_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace instance_list_test {

using engine::GameObject;
using engine::InstanceList;
using engine::InstanceOrder;

class Tag : public engine::Component {
public:
  std::string label;
};

// Lists its instances while enabled, as renderers do.
class Listed : public engine::Component {
public:
  // The lists are static and outlive the components in them, so each Add needs its matching Remove
  // in the opposite callback. Otherwise a destroyed instance would stay listed.
  static inline InstanceList<Listed> enabled;
  static inline InstanceList<Listed> created{InstanceOrder::Created};
  std::string label;
  void Awake() override { created.Add(this); }
  void OnEnable() override { enabled.Add(this); }
  void OnDisable() override { enabled.Remove(this); }
  void OnDestroy() override { created.Remove(this); }
};

// Joins the labels in list order, so one string comparison checks both the contents and the order.
template <typename T> std::string Labels(const InstanceList<T>& list) {
  std::string out;
  for (T* item : list.All()) out += item->label;
  return out;
}

class InstanceListTest : public testing_world::WorldTest {
protected:
  Tag* Make(const std::string& label) {
    auto* tag = GameObject::Create(label)->AddComponent<Tag>();
    tag->label = label;
    return tag;
  }
  Listed* MakeListed(const std::string& label) {
    auto* listed = GameObject::Create(label)->AddComponent<Listed>();
    // The label is set after AddComponent returns. The lists hold pointers, so a later read still
    // sees it.
    listed->label = label;
    return listed;
  }
};

TEST_F(InstanceListTest, KeepsOrderThroughRemovalsAndReAdds) {
  struct Case {
    InstanceOrder order;
    std::string expected; // after removing b and d, then adding d, b again
  };
  for (const Case& c :
       {Case{InstanceOrder::Added, "acedb"}, Case{InstanceOrder::Created, "abcde"}}) {
    InstanceList<Tag> list(c.order);
    Tag* a = Make("a");
    Tag* b = Make("b");
    Tag* cc = Make("c");
    Tag* d = Make("d");
    Tag* e = Make("e");
    for (Tag* t : {a, b, cc, d, e}) list.Add(t);
    list.Add(b); // a second add keeps one entry
    EXPECT_EQ(Labels(list), "abcde");
    list.Remove(b);
    list.Remove(d);
    list.Remove(d); // not there any more: nothing happens
    EXPECT_EQ(Labels(list), "ace");
    EXPECT_FALSE(list.Contains(b));
    list.Add(d);
    list.Add(b);
    EXPECT_EQ(Labels(list), c.expected);
    EXPECT_EQ(list.Count(), 5u);
    EXPECT_TRUE(list.Contains(b) && list.Contains(d));
    // Instances re-added out of creation order are found again.
    list.Remove(d);
    list.Remove(a);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_FALSE(list.Contains(d));
    list.Clear();
  }
}

TEST_F(InstanceListTest, RemovalsInsideATeardownCloseUpBeforeTheNextRead) {
  for (InstanceOrder order : {InstanceOrder::Added, InstanceOrder::Created}) {
    InstanceList<Tag> list(order);
    std::vector<Tag*> tags;
    for (const char* label : {"a", "b", "c", "d", "e"}) tags.push_back(Make(label));
    for (Tag* t : tags) list.Add(t);
    {
      // While this object lives, removals may leave gaps in the list. Counting, searching and
      // reading must still answer as if the gaps were closed.
      engine::InstanceRemovalBatch removals;
      list.Remove(tags[0]);
      list.Remove(tags[2]);
      EXPECT_EQ(list.Count(), 3u);
      EXPECT_FALSE(list.Contains(tags[0]));
      list.Add(tags[2]); // back in while its old place is still a gap
      list.Remove(tags[4]);
      // Removing a and c leaves b, d, e. Adding c puts it last in Added order, or between b and d
      // in Created order. Removing e then leaves "bdc" or "bcd".
      EXPECT_EQ(Labels(list), order == InstanceOrder::Added ? "bdc" : "bcd") << "read mid-teardown";
      list.Remove(tags[2]);
      list.Remove(tags[1]);
    }
    EXPECT_EQ(Labels(list), "d");
    // The tags were all created without a position, so distance cannot tell them apart. Only d is
    // still listed, and a removed tag must not be returned.
    EXPECT_EQ(list.GetNearest(glm::vec3(0.0f), 1.0f), tags[3]);
    list.Clear();
  }
}

TEST_F(InstanceListTest, ReEnabledComponentsGoLastAndTheWorldsTeardownEmptiesTheLists) {
  Listed* a = MakeListed("a");
  Listed* b = MakeListed("b");
  MakeListed("c");
  b->SetEnabled(false);
  EXPECT_EQ(Labels(Listed::enabled), "ac");
  b->SetEnabled(true);
  EXPECT_EQ(Labels(Listed::enabled), "acb");
  // Disabling and enabling moves b only in the `enabled` list. The other list changes on Awake and
  // OnDestroy, so b keeps its place there.
  EXPECT_EQ(Labels(Listed::created), "abc");

  GameObject::Destroy(&a->gameObject());
  // Destroy only marks the object. The flush completes the removal, after which both lists have
  // dropped it and kept the order of the rest.
  engine::World::Get().FlushDestroyed();
  EXPECT_EQ(Labels(Listed::enabled), "cb");
  EXPECT_EQ(Labels(Listed::created), "bc");

  // A larger number of instances makes Reset tear down many entries in one go, together with the b
  // and c that are still alive.
  for (int i = 0; i < 100; ++i) MakeListed("x");
  engine::World::Get().Reset();
  EXPECT_EQ(Listed::enabled.Count(), 0u);
  EXPECT_TRUE(Listed::created.All().empty());
}

} // namespace instance_list_test
