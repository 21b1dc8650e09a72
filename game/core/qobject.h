// The toolkit's object base: a registry of object addresses and one global table that routes
// numbered signals to numbered slots. Signals are plain calls made at once; signal numbers are
// global, so each number has at most one connection in the whole program.
#pragma once

#include <list>
#include <map>

class QObject;

// Map key: ordered and compared by id alone; the sender is kept but never looked at.
struct Signal {
    QObject* object = nullptr;
    int id = 0;
    bool operator<(const Signal& other) const { return id < other.id; }
};

// Map value: the receiver and the slot number its executeSlot gets.
struct Slot {
    QObject* object = nullptr;
    int id = 0;
};

class QObject {
  public:
    // The parent is not kept; a non-null parent only puts the new object into sm_objectList.
    explicit QObject(QObject* parent = nullptr);
    // Leaves the registry entry in place: the registry is a record of addresses only.
    virtual ~QObject() = default;
    QObject(const QObject&) = delete;
    QObject& operator=(const QObject&) = delete;

    // Called by a timer that fires, with the timer itself as argument.
    virtual void timerEvent(QObject* timer);
    // Called when a signal connected to this object's slot is emitted.
    virtual void executeSlot(int slot);

    // Removes every registry entry equal to object.
    static void removeObject(QObject* object);
    // Empties the registry and the signal map; no object is touched.
    static void removeAllObjects();
    // Routes signal to receiver's slot, replacing any earlier connection of that signal number.
    // Does nothing when sender or receiver is null.
    static void connectSignalSlot(QObject* sender, int signal, QObject* receiver, int slot);
    // Calls the connected receiver's executeSlot at once; nothing for a null sender or a signal
    // number without a connection.
    static void emitSignal(QObject* sender, int signal);
    // Returns text unchanged: every text of the game is an English literal.
    static const char* tr(const char* text) { return text; }

    static std::list<QObject*> sm_objectList;
    static std::map<Signal, Slot> sm_singalSlotMap;
};
