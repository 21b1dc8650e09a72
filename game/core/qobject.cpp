// The object registry and the signal map.
#include "game/core/qobject.h"

#include "game/core/trace.h"

std::list<QObject*> QObject::sm_objectList;
std::map<Signal, Slot> QObject::sm_singalSlotMap;

QObject::QObject(QObject* parent) {
    if (parent != nullptr) {
        sm_objectList.push_back(this);
    }
}

void QObject::timerEvent(QObject*) {}

void QObject::executeSlot(int) {}

void QObject::removeObject(QObject* object) {
    sm_objectList.remove(object);
}

void QObject::removeAllObjects() {
    sm_objectList.clear();
    sm_singalSlotMap.clear();
}

void QObject::connectSignalSlot(QObject* sender, int signal, QObject* receiver, int slot) {
    if (sender == nullptr || receiver == nullptr) {
        return;
    }
    // An existing entry keeps its key (and so its first sender): only the number matters.
    sm_singalSlotMap[Signal{sender, signal}] = Slot{receiver, slot};
}

void QObject::emitSignal(QObject* sender, int signal) {
    if (sender == nullptr) {
        return;
    }
    traceEvent("signal", {traceNumber("number", signal)});
    auto found = sm_singalSlotMap.find(Signal{sender, signal});
    if (found == sm_singalSlotMap.end()) {
        return;
    }
    found->second.object->executeSlot(found->second.id);
}
