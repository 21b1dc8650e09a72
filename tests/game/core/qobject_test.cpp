// The object registry and the signal map: registration by parent, removal, connections keyed by
// signal number alone, and emission straight into the receiver's slot.
#include "tests/game/core/core_fixture.h"

namespace {

using ObjectTest = CoreTest;

TEST_F(ObjectTest, OnlyObjectsWithAParentAreRegisteredInOrder) {
    Recorder parent;
    Recorder orphan;
    Recorder first(&parent);
    Recorder second(&orphan);
    EXPECT_EQ(QObject::sm_objectList, (std::list<QObject*>{&first, &second}));
}

TEST_F(ObjectTest, DestructionLeavesTheRegistryEntry) {
    Recorder parent;
    QObject* address = nullptr;
    {
        Recorder child(&parent);
        address = &child;
    }
    EXPECT_EQ(QObject::sm_objectList, (std::list<QObject*>{address}));
}

TEST_F(ObjectTest, RemoveObjectDropsEveryEntryOfThatAddress) {
    Recorder parent;
    Recorder kept(&parent);
    Recorder removed(&parent);
    // An address can be listed twice when a dead object's memory is reused by a new one.
    QObject::sm_objectList.push_back(&removed);
    QObject::removeObject(&removed);
    EXPECT_EQ(QObject::sm_objectList, (std::list<QObject*>{&kept}));
}

TEST_F(ObjectTest, RemoveAllObjectsEmptiesRegistryAndSignalMap) {
    Recorder parent;
    Recorder child(&parent);
    QObject::connectSignalSlot(&parent, 3, &child, 4);
    QObject::removeAllObjects();
    EXPECT_TRUE(QObject::sm_objectList.empty());
    EXPECT_TRUE(QObject::sm_singalSlotMap.empty());
    QObject::emitSignal(&parent, 3);
    EXPECT_TRUE(child.slots.empty());
}

TEST_F(ObjectTest, EmitCallsTheConnectedSlotAtOnce) {
    Recorder sender;
    Recorder receiver;
    QObject::connectSignalSlot(&sender, 0, &receiver, 7);
    QObject::emitSignal(&sender, 0);
    EXPECT_EQ(receiver.slots, (std::vector<int>{7}));
    EXPECT_TRUE(sender.slots.empty());
}

TEST_F(ObjectTest, SignalNumbersAreGlobalAndTheLatestConnectionWins) {
    Recorder firstSender;
    Recorder secondSender;
    Recorder firstReceiver;
    Recorder secondReceiver;
    QObject::connectSignalSlot(&firstSender, 8, &firstReceiver, 3);
    QObject::connectSignalSlot(&secondSender, 8, &secondReceiver, 4);
    EXPECT_EQ(QObject::sm_singalSlotMap.size(), 1u);
    QObject::emitSignal(&firstSender, 8);
    QObject::emitSignal(&secondSender, 8);
    // Any sender reaches the one connection of the number, even one that never connected it.
    QObject::emitSignal(&firstReceiver, 8);
    EXPECT_TRUE(firstReceiver.slots.empty());
    EXPECT_EQ(secondReceiver.slots, (std::vector<int>{4, 4, 4}));
}

TEST_F(ObjectTest, DistinctNumbersKeepDistinctConnections) {
    Recorder sender;
    Recorder receiver;
    QObject::connectSignalSlot(&sender, 1, &receiver, 1);
    QObject::connectSignalSlot(&sender, 0, &receiver, 0);
    QObject::connectSignalSlot(&sender, -5, &receiver, 9);
    QObject::emitSignal(&sender, 0);
    QObject::emitSignal(&sender, -5);
    QObject::emitSignal(&sender, 1);
    EXPECT_EQ(receiver.slots, (std::vector<int>{0, 9, 1}));
}

TEST_F(ObjectTest, NullEndsAndUnconnectedNumbersDoNothing) {
    Recorder sender;
    Recorder receiver;
    QObject::connectSignalSlot(nullptr, 1, &receiver, 1);
    QObject::connectSignalSlot(&sender, 2, nullptr, 2);
    EXPECT_TRUE(QObject::sm_singalSlotMap.empty());

    QObject::connectSignalSlot(&sender, 3, &receiver, 3);
    QObject::emitSignal(nullptr, 3);
    QObject::emitSignal(&sender, 4);
    EXPECT_TRUE(receiver.slots.empty());
    EXPECT_EQ(QObject::sm_singalSlotMap.size(), 1u);
}

TEST_F(ObjectTest, SlotMayConnectAndEmitFurtherSignals) {
    // Emission is a plain call: a slot can rewire the map and emit again before emit returns.
    struct Chain : Recorder {
        void executeSlot(int slot) override {
            Recorder::executeSlot(slot);
            if (slot == 1) {
                QObject::connectSignalSlot(this, 2, this, 2);
                QObject::emitSignal(this, 2);
            }
        }
    } chain;
    QObject::connectSignalSlot(&chain, 1, &chain, 1);
    QObject::emitSignal(&chain, 1);
    EXPECT_EQ(chain.slots, (std::vector<int>{1, 2}));
}

TEST_F(ObjectTest, TrReturnsItsArgument) {
    const char* text = "Next Level";
    EXPECT_EQ(QObject::tr(text), text);
}

}  // namespace
