#include <cmath>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// The rectangle spans x 10 to 40 and y 20 to 60 with both ends included, so the far corner (40,
// 60) is inside and 40.1 is not.
TEST(Rect, EdgesAreInsideAndAnEmptyRectContainsNothing) {
    const Rect r(10, 20, 30, 40);
    for (Vec2 p : {Vec2{10, 20}, Vec2{40, 60}, Vec2{25, 40}}) EXPECT_TRUE(r.containsPoint(p));
    for (Vec2 p : {Vec2{9.9f, 20}, Vec2{40.1f, 60}, Vec2{25, 60.1f}}) EXPECT_FALSE(r.containsPoint(p));
    // Each point lies exactly on the collapsed rectangle, where inclusive edge comparisons alone
    // would accept it. Emptiness therefore has to be ruled out separately.
    EXPECT_FALSE(Rect(10, 20, 0, 40).containsPoint({10, 30}));
    EXPECT_FALSE(Rect(10, 20, 30, 0).containsPoint({20, 20}));
    EXPECT_FALSE(Rect(0, 0, 0, 0).containsPoint({0, 0}));
}

class Nodes : public EngineTest {};

// The box is in the parent's space: the content is shifted so the anchor is at the origin, then
// scaled, turned and moved to the position. For "scaled about the anchor", the anchor is (20, 10)
// in a 40 by 20 node; scaling by 2 and 0.5 makes that (40, 5), so the box starts at (100 - 40, 100
// - 5) = (60, 95) and measures 80 by 10. A mirrored or turned node still reports a positive width
// and height.
TEST_F(Nodes, BoundingBoxIsTheContentThroughTheNodesOwnTransform) {
    const struct {
        const char* what;
        Size size;
        Vec2 anchor, position;
        float sx, sy, rotation;
        Rect expected;
    } cases[] = {
        {"plain", {40, 20}, {0, 0}, {5, 5}, 1, 1, 0, {5, 5, 40, 20}},
        {"centred", {40, 20}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {80, 90, 40, 20}},
        {"scaled about the anchor", {40, 20}, {0.5f, 0.5f}, {100, 100}, 2, 0.5f, 0, {60, 95, 80, 10}},
        {"mirrored", {40, 20}, {0, 0}, {0, 0}, -1, 1, 0, {-40, 0, 40, 20}},
        {"quarter turn clockwise", {40, 20}, {0, 0}, {0, 0}, 1, 1, 90, {0, -40, 20, 40}},
        {"zero scale", {40, 20}, {0.5f, 0.5f}, {100, 100}, 0, 0, 0, {100, 100, 0, 0}},
        {"zero width", {0, 20}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {100, 90, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = addNode();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        const Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-4f);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-4f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4f);
        // In these cases the position lies on the collapsed box itself, such as (100, 100) for
        // zero scale, so this relies on empty rectangles rejecting their own edge.
        if (c.expected.size.width == 0 || c.expected.size.height == 0) {
            EXPECT_FALSE(box.containsPoint(c.position)) << "an empty box is never hit";
        }
    }
}

// At scale 1 a layer's corner stays at the parent's origin whatever its anchor is; the anchor only
// fixes the point that scaling leaves in place.
TEST_F(Nodes, ALayerSitsOnItsCornerAndScalesAboutItsAnchor) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{1024, 768}));
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
    layer->setScale(0.5f);  // about the centre
    // The centre (512, 384) stays put and the corner moves halfway towards it, to (256, 192).
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{256, 192}));
    // The banner fit: anchor on the bottom edge, squeezed towards it.
    layer->setScale(1.0f, 0.9f);
    layer->setAnchorPoint({0.5f, 0});
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
    // With the anchor at height 0 the bottom edge does not move, and the top comes down to 768 *
    // 0.9 = 691.2.
    const Vec2 top = layer->convertToWorldSpace({1024, 768});
    EXPECT_FLOAT_EQ(top.x, 1024);
    EXPECT_NEAR(top.y, 691.2f, 1e-3f);
}

// Follows (1, 0) outwards: the child's position makes it (11, 0), the parent's scale (22, 0), the
// clockwise turn (0, -22), and the parent's position (100, 28). Converting back has to undo these
// steps in reverse order.
TEST_F(Nodes, PointsConvertThroughTheWholeChain) {
    Node* parent = addNode();
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(90);  // clockwise: +x goes to -y
    auto child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({1, 0});
    EXPECT_NEAR(world.x, 100, 1e-4f);
    EXPECT_NEAR(world.y, 50 - 22, 1e-4f);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 0, 1e-4f);
}

TEST_F(Nodes, NothingMapsIntoALayerAtScaleZero) {
    // A button in a layer at scale 0 cannot be hit.
    auto layer = Layer::create();
    scene->addChild(layer);
    auto button = Node::create();
    button->setContentSize({100, 100});
    button->setPosition(500, 380);
    layer->addChild(button);
    layer->setScale(0);
    // A zero scale has no inverse. Returning the point unchanged would give (512, 384), which is
    // inside the button's box, so the conversion must produce something that misses it.
    const Vec2 p = layer->convertToNodeSpace({512, 384});
    EXPECT_FALSE(button->getBoundingBox().containsPoint(p));
}

TEST_F(Nodes, ChildrenDrawByLocalZThenArrivalAndGlobalZAcrossTheScene) {
    auto names = [](const DrawQueue& q) {
        std::string s;
        for (const auto& item : q.items) s += item.node->getName();
        return s;
    };
    Node* root = addNode();
    root->setName("r");
    auto add = [&](const char* name, int z) {
        auto n = Node::create();
        n->setName(name);
        root->addChild(n, z);
        return n.get();
    };
    add("a", 0);
    Node* b = add("b", -1);
    add("c", 0);
    Node* d = add("d", 2);
    DrawQueue queue;
    root->visit(queue, Affine{}, 255);
    EXPECT_EQ(names(queue), "bracd");
    b->setLocalZOrder(1);  // a re-ordered node comes after its new equals
    d->setGlobalZOrder(-1);
    queue = {};
    root->visit(queue, Affine{}, 255);
    queue.sortByGlobalZ();
    EXPECT_EQ(names(queue), "drac" + std::string("b"));
}

TEST_F(Nodes, HiddenSubtreesAreNotQueuedAndOpacityCascadesWhenAsked) {
    Node* parent = addNode();
    parent->setOpacity(128);
    auto child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    DrawQueue queue;
    parent->visit(queue, Affine{}, 255);
    ASSERT_EQ(queue.items.size(), 2u);
    // Item 0 is the parent and item 1 the child. Without cascading the child keeps its own 128;
    // with it, 128 * 128 / 255 comes to 64.
    EXPECT_EQ(queue.items[1].opacity, 128);
    parent->setCascadeOpacityEnabled(true);
    queue = {};
    parent->visit(queue, Affine{}, 255);
    EXPECT_EQ(queue.items[1].opacity, 64);
    parent->setVisible(false);
    queue = {};
    parent->visit(queue, Affine{}, 255);
    EXPECT_TRUE(queue.items.empty());
    // The child's own visible flag was never changed; the answer comes from its hidden parent.
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST_F(Nodes, ADestroyedNodeTakesItsActionsTimersAndListenersWithIt) {
    auto owned = Node::create();
    Node* node = owned.get();
    scene->addChild(owned);
    // Dropping this handle leaves the scene as the owner, so removeFromParent() below destroys the
    // node. After that the test uses the pointer just as a key for lookups.
    owned = nullptr;
    int timerCalls = 0;
    node->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    node->scheduleOnce([&](float) { ++timerCalls; }, 0.1f, "t");
    auto listener = TouchListener::create();
    engine.getEventDispatcher().addListenerWithSceneGraphPriority(listener, node);
    node->removeFromParent();
    EXPECT_EQ(engine.getActionManager().getNumberOfRunningActionsInTarget(node), 0u);
    EXPECT_FALSE(engine.getScheduler().isScheduled("t", node));
    // The test still holds the listener, so it outlives the node and must no longer point at it.
    EXPECT_EQ(listener->getNode(), nullptr);
    // Ten frames go past the timer's 0.1 s, which would have been due on the sixth.
    steps(10);
    EXPECT_EQ(timerCalls, 0);
}

// Being in a parent is not enough to run: the leaf starts when its branch joins the running scene
// and stops when the branch leaves, so both changes must reach descendants.
TEST_F(Nodes, AddingToARunningTreeEntersAndRemovingExits) {
    auto branch = Node::create();
    auto leaf = Node::create();
    branch->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene->addChild(branch);
    EXPECT_TRUE(leaf->isRunning());
    branch->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    EXPECT_EQ(branch->getParent(), nullptr);
}

}  // namespace
}  // namespace engine
