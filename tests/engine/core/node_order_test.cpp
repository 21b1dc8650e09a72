// Draw order of a node's children: local depth first, order of arrival second, and the cached
// order following every addition and depth change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace {

using engine::Node;

std::vector<Node*> addPlain(Node& parent, const std::vector<int>& depths) {
    std::vector<Node*> added;
    for (int depth : depths) {
        added.push_back(parent.addChild(std::make_unique<Node>(), depth));
    }
    return added;
}

TEST(NodeDrawOrder, SortsByDepthThenArrival) {
    Node root;
    const auto n = addPlain(root, {2, 1, 2, -1, 1});
    EXPECT_EQ(root.childrenInDrawOrder(), (std::vector<Node*>{n[3], n[1], n[4], n[0], n[2]}));
    ASSERT_EQ(root.children().size(), 5u);
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(root.children()[i].get(), n[i]) << "children() keeps order of arrival";
        EXPECT_EQ(n[i]->parent(), &root);
    }
    EXPECT_LT(n[0]->arrivalOrder(), n[1]->arrivalOrder());
}

TEST(NodeDrawOrder, CachedOrderFollowsDepthChangesAndAdditions) {
    Node root;
    const auto n = addPlain(root, {0, 0, 0});
    EXPECT_EQ(root.childrenInDrawOrder(), (std::vector<Node*>{n[0], n[1], n[2]}));

    n[0]->setLocalDepth(5);
    EXPECT_EQ(root.childrenInDrawOrder(), (std::vector<Node*>{n[1], n[2], n[0]}));

    // Back at the shared depth the node keeps its first arrival: it is not re-queued behind.
    n[0]->setLocalDepth(0);
    EXPECT_EQ(root.childrenInDrawOrder(), (std::vector<Node*>{n[0], n[1], n[2]}));
    EXPECT_EQ(n[0]->localDepth(), 0);

    Node* late = root.addChild(std::make_unique<Node>(), 0);
    Node* front = root.addChild(std::make_unique<Node>(), -3);
    EXPECT_EQ(root.childrenInDrawOrder(), (std::vector<Node*>{front, n[0], n[1], n[2], late}));
}

TEST(NodeDrawOrder, NullChildIsRefused) {
    Node root;
    EXPECT_EQ(root.addChild(nullptr, 0), nullptr);
    EXPECT_TRUE(root.children().empty());
    EXPECT_TRUE(root.childrenInDrawOrder().empty());
}

}  // namespace
