#pragma once
#include "engine/events/EventRegistry.h"

namespace EVT {

// Base of every class that receives events of type T; a class receives several types by
// deriving from several of these. A receiver gets the events sent while it listens: from its
// construction on, unless it is made not listening, until it stops or is destroyed. It neither
// starts nor stops during a send of its type.
template <typename T>
class EventReceiver {
public:
    explicit EventReceiver(bool listening = true) { listen(listening); }
    virtual ~EventReceiver() { listen(false); }
    EventReceiver(const EventReceiver&) = delete;
    EventReceiver& operator=(const EventReceiver&) = delete;

    virtual void receive(const T& event) = 0;

    // A receiver that starts listening again gets events after those that kept listening.
    void listen(bool listening) {
        if (listening == m_listening) return;
        m_listening = listening;
        if (listening) {
            EventRegistry<T>::instance().addReceiver(this);
        } else {
            EventRegistry<T>::instance().removeReceiver(this);
        }
    }

private:
    bool m_listening = false;
};

// A receiver that listens only once told to: what a logic state takes only while it is the
// current state.
template <typename T>
class QuietReceiver : public EventReceiver<T> {
public:
    QuietReceiver() : EventReceiver<T>(false) {}
};

}  // namespace EVT
